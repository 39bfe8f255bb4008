#pragma once
// The pool of one original: idle copies, the one idle longest first, and the copies in use. Copies are
// made on demand and belong to the pool for the rest of its life; the pool never destroys one. Once the
// pool is warm (it holds as many copies as were ever in use at once), handing out and back allocates
// nothing.
//
// What a copy is comes from PoolTraits<T>, specialised for each kind of pooled thing:
//   using Original = ...;                  // what copies are made from
//   using Key = ...;                       // names a live copy (hashable)
//   static T Copy(const Original&);        // a new copy; one that does not exist when none can be made
//   static bool Exists(const T&);          // false once the copy was destroyed behind the pool's back
//   static Key KeyOf(const T&);            // asked only of existing copies
//   static std::string Name(const T&);     // for log lines
//   static std::string Name(const Original&);

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "game/tavrin/objects/object_container.hpp"

namespace Tavrin::Objects {

template <class T>
struct PoolTraits;

template <class T>
class SingleObjPool {
public:
    using Traits = PoolTraits<T>;
    using Original = typename Traits::Original;
    using Key = typename Traits::Key;
    using Container = ObjectContainer<T>;

    explicit SingleObjPool(Original original_) : original(std::move(original_)) {}
    SingleObjPool(const SingleObjPool&) = delete;
    SingleObjPool& operator=(const SingleObjPool&) = delete;

    // An idle copy or a new one, now in use. Idle copies that were destroyed meanwhile (their scene
    // ended) are dropped with a warning. A T that does not exist when no copy could be made.
    T Get() {
        Container* container = nullptr;
        while (!unUseList.empty() && !container) {
            Container* oldest = unUseList.front();
            unUseList.pop_front();
            if (Traits::Exists(oldest->Item())) {
                container = oldest;
            } else {
                engine::log::Warning(Traits::Name(original) +
                                     "的对象池里有一个闲置对象已被销毁，改用新建的对象");
                Drop(*oldest);
            }
        }
        if (!container) {
            container = CreateObjContainer();
            if (!container) return T{};
            unUseList.pop_back();  // the new container was appended last
        }
        container->Consume();
        useDict.emplace(Traits::KeyOf(container->Item()), container);
        return container->Item();
    }

    // Puts a copy in use back at the end of the idle list; false, with a log line, when it is not in
    // use here.
    bool Release(const T& item) {
        auto it = Traits::Exists(item) ? useDict.find(Traits::KeyOf(item)) : useDict.end();
        if (it == useDict.end()) {
            engine::log::Info("名为" + Traits::Name(item) + "的对象可能已经被回收");
            return false;
        }
        Container* container = it->second;
        unUseList.push_back(container);
        useDict.erase(it);
        container->Release();
        return true;
    }

    // The number of the hand-out a copy in use is in; 0 when the item is not in use here.
    uint64_t HandOutOf(const T& item) const {
        return Traits::Exists(item) ? HandOutOf(Traits::KeyOf(item)) : 0;
    }
    uint64_t HandOutOf(const Key& key) const {
        auto it = useDict.find(key);
        return it == useDict.end() ? 0 : it->second->HandOut();
    }

    const Original& GetOriginal() const { return original; }
    size_t IdleCount() const { return unUseList.size(); }
    size_t InUseCount() const { return useDict.size(); }

private:
    // A new container holding a new copy, appended to the idle list; null when no copy could be made.
    Container* CreateObjContainer() {
        T copy = Traits::Copy(original);
        if (!Traits::Exists(copy)) return nullptr;
        containers_.push_back(std::make_unique<Container>(std::move(copy)));
        unUseList.push_back(containers_.back().get());
        return containers_.back().get();
    }

    void Drop(Container& container) {
        auto it = std::find_if(containers_.begin(), containers_.end(),
                               [&](const std::unique_ptr<Container>& c) { return c.get() == &container; });
        if (it == containers_.end()) return;
        std::swap(*it, containers_.back());
        containers_.pop_back();
    }

    // The lists recycle their nodes here, so a warm pool does not allocate.
    std::pmr::unsynchronized_pool_resource memory_;
    std::pmr::unordered_map<Key, Container*> useDict{&memory_};
    std::pmr::deque<Container*> unUseList{&memory_};
    Original original;
    std::vector<std::unique_ptr<Container>> containers_;
};

}  // namespace Tavrin::Objects
