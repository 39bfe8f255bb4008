#pragma once
// Plays an animation controller on its scene object: keeps the parameter values, runs the current
// state's frames in game time (slow motion slows it), takes transitions and calls animation events.
// The frames go to the AnimationFrameSink on the same scene object (the sprite renderer).
//
// In a scene or template:
//   {"type": "Animator", "controller": "Animations/Player.controller", "speed": 1}
//
// One update, every frame after the behaviours' Update and the routines:
//   1. the state's time advances by the frame's game time x state speed x animator speed;
//   2. the events whose time was reached are called, in time order, once per pass of the clip;
//   3. the current state's transitions are tried in the order listed, then the "any state" ones; the
//      first whose conditions all hold (and whose exit time, if any, is reached) is taken: the
//      triggers its conditions test are consumed and the target state starts from its beginning
//      (its events at time 0 are called at once). At most one transition per update.
//   4. the frame to show is worked out (a blend picks its nearest motion now) and handed on if changed.
// A trigger stays set until a transition that tests it is taken, or until ResetTrigger.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.hpp"
#include "engine/scene/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

class AnimationFrameSink;

// A parameter name for code that sets the parameter every frame: the first use finds it by name, later
// ones check the place found (a controller swap moves it) instead of searching the parameters again.
class AnimatorParameterKey {
public:
    explicit AnimatorParameterKey(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    friend class Animator;
    std::string name_;
    int index_ = -1;  // where the last use found it; -1: not found yet
};

class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;
    // Multiplies the playback speed of every state.
    float speed = 1.0f;

    // An unknown name, or one of another type, logs a warning once per name and changes nothing;
    // the getters then answer 0 or false.
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // Also tells whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // The same as by name (warnings included), without the search once the key has been found.
    void SetInteger(AnimatorParameterKey& key, int value);
    void SetFloat(AnimatorParameterKey& key, float value);
    void SetBool(AnimatorParameterKey& key, bool value);
    void SetTrigger(AnimatorParameterKey& key);

    // Switches to a state at once, at a normalised time (a timeline drives the animator so); events at
    // exactly that time are called. An unknown state logs a warning.
    void Play(std::string_view state, float normalizedTime = 0);
    // One update by `deltaTime` seconds of game time; the animation system calls it every frame.
    // Inline, as most updates of most animators are the quiet step alone.
    void Advance(float deltaTime) {
        if (!StepQuietly(deltaTime)) AdvanceFully(deltaTime);
    }

    // Driven from outside (a timeline's animation track): while driven the animator neither advances
    // nor takes transitions by itself; Drive shows a state `seconds` into it (entering it, with its
    // events at that time, when it is not the current state; calling the events passed over when the
    // time moves forward within it). An unknown state logs a warning and changes nothing. Release hands
    // the animator back to its own states: the state and time it was at when the drive began.
    void Drive(std::string_view state, float seconds);
    void Release();
    bool IsDriven() const { return driven_; }

    // Empty before the animator has a controller.
    const std::string& CurrentStateName() const;
    // Passes of the current state since it started (1.5 is half-way through the second pass).
    double NormalizedTime() const { return normalized_; }
    // The sprite resource path of the frame shown; empty when there is none.
    const std::string& CurrentFrame() const { return frame_; }

    static void Reflect(TypeBuilder<Animator>& t);

protected:
    // Joins the world's animation system.
    void Awake() override;
    // Shows the current frame again (the sink may have shown something else meanwhile).
    void OnEnable() override;
    // Leaves the world's animation system.
    void OnDestroy() override;

private:
    bool Bind();
    // The state that Play or Drive names, or -1 (warned once) when there is no controller or no such state.
    int StateToPlay(std::string_view stateName);
    int Lookup(std::string_view name, AnimatorParameterType type, const char* operation) const;
    int Lookup(AnimatorParameterKey& key, AnimatorParameterType type, const char* operation);
    void Warn(std::string_view name, const std::string& message) const;
    void Enter(int state, double normalizedTime);
    void FireEvents(double from, double to, bool includeFrom);
    void CallEvent(const AnimatorEvent& event);
    bool Holds(const AnimatorTransition& transition) const;
    const AnimatorTransition* ChooseTransition() const;
    // What an update reads of the current state and its motion (a blend's motion picked).
    struct Clip {
        const std::string* frames = nullptr;
        const int* prepared = nullptr;  // what the sink answered for each frame; null: nothing
        size_t frameCount = 0;
        float length = 1;  // seconds of one pass
        float stateSpeed = 1;
        bool loop = true;
        bool events = false;
    };
    Clip CurrentClip() const;
    // The update of a settled animator between its frame changes and exit times (see quiet_): only
    // its time moves. False when the whole update is needed.
    bool StepQuietly(float deltaTime) {
        if (!quiet_.valid || driven_ || pendingEntry_ || controller.Get() != bound_ || !Settled() ||
            deltaTime != quiet_.deltaTime || speed != quiet_.speed || shownFrame_ != quiet_.frame)
            return false;
        const double next = normalized_ + quiet_.step;
        if (!(next < quiet_.until)) return false;
        normalized_ = next;
        return true;
    }
    void AdvanceFully(float deltaTime);
    bool Settled() const {
        return settled_.controller == bound_ && settled_.entries == entries_ &&
               settled_.parameterChanges == parameterChanges_;
    }
    void Settle();
    void NoteQuiet(const Clip& clip, float deltaTime, double step);
    void ShowFrame();
    void ShowFrame(const Clip& clip);
    void NoteParameterChange() { ++parameterChanges_; }
    void SetFloatAt(int index, float value);
    void SetFlagAt(int index, bool value);
    AnimationFrameSink* Sink() const;

    // What every update reads comes first, close together: an update of a settled animator then
    // touches few cache lines.
    const AnimatorController* bound_ = nullptr;
    uint64_t parameterChanges_ = 0;  // counts changed values of numbers_ and flags_
    double normalized_ = 0;
    unsigned entries_ = 0;  // counts state entries, so events notice a change made by an event
    int state_ = -1;
    bool pendingEntry_ = false;
    bool driven_ = false;
    // The controller's string frame_ was last set from: while the same one is picked, nothing changed
    // (no string compare); null when frame_ was cleared.
    const std::string* shownFrame_ = nullptr;
    // What an update that took no transition found, for the updates after it while the state and the
    // parameters stay as they were: the clip playing, and the time before which no transition can hold
    // (the nearest exit time still ahead), so that those updates try none and read no more than the
    // animator itself.
    struct Settlement {
        const AnimatorController* controller = nullptr;  // null: not settled
        unsigned entries = 0;
        uint64_t parameterChanges = 0;
        Clip clip;
        double transitionsFrom = 0;
    } settled_;
    // While settled on a clip without events, the updates before `until` (the next frame or exit time)
    // only add `step` to the time: they may skip the rest as long as the step would be the same.
    struct Quiet {
        bool valid = false;
        float deltaTime = 0;
        float speed = 0;
        const std::string* frame = nullptr;  // shown when noted
        double step = 0;
        double until = 0;
    } quiet_;
    std::vector<float> numbers_;  // int and float parameters
    std::vector<bool> flags_;     // bool parameters and triggers
    int ownState_ = -1;           // where the animator was when the drive began
    double ownNormalized_ = 0;
    // What the sink answered when each of the controller's frames was prepared (in the controller's
    // numbering of its frames), handed back when the frame shows.
    std::vector<int> preparedFrames_;
    std::string frame_;
    mutable ComponentLookup<AnimationFrameSink> sink_;
    bool registered_ = false;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
