#pragma once
// A small finite state machine: a table from a key to a state object, one current key, and three hooks
// per state. It knows nothing of its owner; the states decide every transition by calling SwitchState.
//
// Owners construct it, add every state (the default key among them), switch once to the first state
// and call OnUpdate every frame. States may switch from inside Enter and Execute; a switch inside Enter
// runs after the outer switch has made its key current, so the inner target stays current.

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/log.hpp"

namespace embers {

class IFSMState {
public:
    virtual ~IFSMState() = default;
    // When the state becomes current.
    virtual void Enter() = 0;
    // Once per owner frame while it is current.
    virtual void Execute() = 0;
    // When it stops being current.
    virtual void Exit() = 0;
};

template <class T>
class FSMBase {
public:
    // `owner` names the machine's owner in the warning about a missing current state.
    explicit FSMBase(std::string owner = {}) : owner_(std::move(owner)) {}

    // The first registration of a key wins; a second one is refused with an error line.
    void AddState(T state, std::unique_ptr<IFSMState> fsmState) {
        if (stateDic.contains(state)) {
            engine::log::Error("FSMBase:addState: state already exists");
            return;
        }
        IFSMState* added = stateDic.emplace(state, std::move(fsmState)).first->second.get();
        if (state == currentState) current_ = added;
    }

    // Exit of the current state, then Enter of the new one; switching to the current key restarts it.
    // An unregistered key is refused with an error line and changes nothing.
    void SwitchState(T state) {
        auto target = stateDic.find(state);
        if (target == stateDic.end()) {
            engine::log::Error("FSMBase:switchState: state not exists");
            return;
        }
        if (!NoneCurrent()) {
            if (IFSMState* current = Current()) current->Exit();
        }
        currentState = state;
        current_ = target->second.get();
        target->second->Enter();
    }

    void OnUpdate() {
        if (NoneCurrent()) return;
        if (IFSMState* current = Current()) current->Execute();
    }

    T CurrentState() const { return currentState; }
    // The state object under a key, or null.
    IFSMState* StateOf(T state) const {
        auto it = stateDic.find(state);
        return it == stateDic.end() ? nullptr : it->second.get();
    }

private:
    // A pointer key starts out null: no state is current.
    bool NoneCurrent() const {
        if constexpr (std::is_pointer_v<T>) return currentState == nullptr;
        return false;
    }

    // The current state; when its key holds none (a machine whose default key was never registered),
    // one warning naming the owner, and the step that needed it is skipped.
    IFSMState* Current() {
        IFSMState* current = current_;
        if (!current && !warnedMissing_) {
            warnedMissing_ = true;
            engine::log::Warning(owner_ + "的状态机里没有当前状态的状态对象，跳过这一步");
        }
        return current;
    }

    T currentState{};
    // Always StateOf(currentState), kept so that the machine looks nothing up every frame: states are
    // never removed, so it changes only when a switch makes another key current or the current key is
    // registered.
    IFSMState* current_ = nullptr;
    std::unordered_map<T, std::unique_ptr<IFSMState>> stateDic;
    std::string owner_;
    bool warnedMissing_ = false;
};

}  // namespace embers
