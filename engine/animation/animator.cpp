/*
 * Plays one object's animation from an AnimatorController: it keeps a current state and a
 * normalised time in it, fires the events that time passes, takes transitions and hands frame
 * names to the object's frame sink. A full update goes from AdvanceFully through FireEvents and
 * ChooseTransition to Enter and ShowFrame. Play enters a state directly, while Drive sets state
 * and time from outside until Release gives them back. Events run component code that may destroy
 * the object or switch its state, so callers check IsAlive before they go on.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/animation/animator_system.hpp"
#include "engine/animation/frame_sink.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// A huge step (a stall, a debugger) must not call a short clip's events thousands of times.
constexpr int kMaxPassesPerUpdate = 100;

// Completes the type mismatch warning in Lookup, as in "it is a trigger".
const char* KindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Int:
            return "an int";
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    return "?";
}

// The frame of `frames` frames shown at a normalised time.
size_t FrameAt(double normalized, size_t frames, bool loop) {
    // A looping time keeps only its fraction, so 2.75 shows what 0.75 shows; a time that does not
    // loop stops at 1.
    const double phase = loop ? normalized - std::floor(normalized) : std::min(normalized, 1.0);
    // With 4 frames, 0.75 gives frame 3; a phase of 1 would give 4 and is held at the last frame.
    // There must be at least one frame, or frames - 1 wraps round.
    return std::min(static_cast<size_t>(phase * static_cast<double>(frames)), frames - 1);
}

// The doubles next to a time (never negative, never infinite) in either direction.
double NextUp(double time) {
    // The bit patterns of doubles that are not negative rise with their values, so adding one to
    // the integer gives the next double.
    return std::bit_cast<double>(std::bit_cast<uint64_t>(time) + 1);
}
double NextDown(double time) {
    // Zero is returned unchanged, because taking one from its bit pattern would wrap round.
    return time > 0 ? std::bit_cast<double>(std::bit_cast<uint64_t>(time) - 1) : time;
}

// The latest time from `from` on that still shows the frame shown at `from` (infinity when it stays).
// Within one pass of a loop (or at all, for a clip that does not loop) the frame only moves forward
// with the time, so every time between `from` and the answer shows it too. The first time past the
// frame is worked out and stepped back until it shows the frame; nullopt when that takes too long.
std::optional<double> LastTimeOfFrame(double from, size_t frames, bool loop) {
    const size_t index = FrameAt(from, frames, loop);
    // A single frame never changes, and a clip that does not loop stays on its last frame once it
    // is there.
    if (frames == 1 || (!loop && (from >= 1 || index + 1 == frames)))
        return std::numeric_limits<double>::infinity();
    const double pass = loop ? std::floor(from) : 0;
    // With 4 looping frames and from = 0.3 the index is 1 and the first guess is 2/4 = 0.5. That
    // already shows frame 2, so one step down gives the answer just below 0.5.
    double last = pass + static_cast<double>(index + 1) / static_cast<double>(frames);
    for (int tries = 0; tries < 8 && last >= from; ++tries) {
        // The pass is compared too: the end of a loop's last frame is a whole number, which
        // belongs to the next pass.
        if ((!loop || std::floor(last) == pass) && FrameAt(last, frames, loop) == index) return last;
        last = NextDown(last);
    }
    return std::nullopt;
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

// registered_ records that Add has run, so OnDestroy removes the Animator from the system only if
// it was added.
void Animator::Awake() {
    Owner().GetWorld().Service<AnimatorSystem>().Add(*this);
    registered_ = true;
}

void Animator::OnEnable() {
    if (!Bind()) return;
    // Forgetting the last frame makes ShowFrame hand the current one to the sink again, even if it
    // is the same.
    frame_.clear();
    shownFrame_ = nullptr;
    ShowFrame();
}

void Animator::OnDestroy() {
    if (registered_) Owner().GetWorld().Service<AnimatorSystem>().Remove(*this);
    registered_ = false;
}

// Adopts the controller when it differs from the bound one and tells whether one is bound. With no
// change it is a single comparison, so the other methods can call it freely. A change resets
// parameters, state and time to the new controller's defaults.
bool Animator::Bind() {
    const AnimatorController* wanted = controller.Get();
    if (wanted == bound_) return bound_ != nullptr;
    bound_ = wanted;
    // Both records describe clips and frames of the old controller and must not outlive it.
    settled_ = {};
    quiet_ = {};
    numbers_.clear();
    flags_.clear();
    state_ = -1;
    normalized_ = 0;
    frame_.clear();
    shownFrame_ = nullptr;
    preparedFrames_.clear();
    if (!bound_) return false;
    // Each parameter gets a place in both arrays whatever its type, so one index serves both. A
    // trigger starts lowered, since only a Bool takes over its flag.
    for (const AnimatorParameter& p : bound_->Parameters()) {
        numbers_.push_back(p.number);
        flags_.push_back(p.type == AnimatorParameterType::Bool && p.flag);
    }
    if (AnimationFrameSink* sink = Sink()) {
        // The handles lie in one flat list, by state, then motion, then frame. CurrentClip finds a
        // motion's part by adding its firstFrame, so this order must be kept. Without a sink the
        // list stays empty.
        preparedFrames_.reserve(bound_->FrameCount());
        for (const AnimatorState& state : bound_->States()) {
            for (const AnimatorMotion& motion : state.motions) {
                for (const std::string& frame : motion.frames)
                    preparedFrames_.push_back(sink->PrepareAnimationFrame(frame));
            }
        }
    }
    // The default state's events at time 0 wait for the first update: during Awake the other
    // components of the object may not be ready for them.
    state_ = bound_->DefaultState();
    pendingEntry_ = true;
    return true;
}

void Animator::Warn(std::string_view key, const std::string& message) const {
    // A key warns once per Animator, so a mistake repeated each frame does not flood the log.
    if (!warned_.insert(std::string(key)).second) return;
    std::string controllerName = bound_ ? " (" + bound_->File() + ")" : "";
    log::Warning("animation: the Animator on \"" + Owner().Name() + "\"" + controllerName + " " + message);
}

// Gives the parameter's index, or -1 after a warning when there is no controller, no such
// parameter or the wrong type. The setters ignore -1, and the getters turn it into 0 or false.
int Animator::Lookup(std::string_view name, AnimatorParameterType type, const char* operation) const {
    // Bind is not const, but reading parameters before the first update must see the controller's
    // defaults; the controller is only adopted, nothing observable changes.
    if (!const_cast<Animator*>(this)->Bind()) {
        Warn(name,
             std::string("has no controller; ") + operation + " \"" + std::string(name) + "\" is ignored");
        return -1;
    }
    int index = bound_->FindParameter(name);
    if (index < 0) {
        Warn(name, "has no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    AnimatorParameterType actual = bound_->Parameters()[index].type;
    // The type must match exactly, with one exception: GetBool may read a trigger. SetBool on a
    // trigger is refused.
    bool fits =
        actual == type || (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger &&
                           std::string_view(operation) == "GetBool");
    if (!fits) {
        Warn(name, "cannot " + std::string(operation) + " \"" + std::string(name) + "\": it is " +
                       KindName(actual));
        return -1;
    }
    return index;
}

// The key remembers the index found last, which saves the search by name. The place is checked
// against type and name each time, so a key stays correct when the controller changes or when it
// is used with another Animator.
int Animator::Lookup(AnimatorParameterKey& key, AnimatorParameterType type, const char* operation) {
    // Names are unique in a controller: a parameter of the name and type at the place found last is
    // what the search would find.
    if (Bind() && key.index_ >= 0 && static_cast<size_t>(key.index_) < bound_->Parameters().size()) {
        const AnimatorParameter& known = bound_->Parameters()[key.index_];
        if (known.type == type && known.name == key.name_) return key.index_;
    }
    // A failed search stores -1, which never passes the check above, so the next call searches
    // again.
    key.index_ = Lookup(key.name_, type, operation);
    return key.index_;
}

// Ints are kept in the same float array as the other numbers, so they are exact only up to
// 16777216 in size.
void Animator::SetInteger(AnimatorParameterKey& key, int value) {
    SetFloatAt(Lookup(key, AnimatorParameterType::Int, "SetInteger"), static_cast<float>(value));
}

void Animator::SetFloat(AnimatorParameterKey& key, float value) {
    SetFloatAt(Lookup(key, AnimatorParameterType::Float, "SetFloat"), value);
}

void Animator::SetBool(AnimatorParameterKey& key, bool value) {
    SetFlagAt(Lookup(key, AnimatorParameterType::Bool, "SetBool"), value);
}

void Animator::SetTrigger(AnimatorParameterKey& key) {
    SetFlagAt(Lookup(key, AnimatorParameterType::Trigger, "SetTrigger"), true);
}

void Animator::SetInteger(std::string_view name, int value) {
    SetFloatAt(Lookup(name, AnimatorParameterType::Int, "SetInteger"), static_cast<float>(value));
}

void Animator::SetFloat(std::string_view name, float value) {
    SetFloatAt(Lookup(name, AnimatorParameterType::Float, "SetFloat"), value);
}

void Animator::SetBool(std::string_view name, bool value) {
    SetFlagAt(Lookup(name, AnimatorParameterType::Bool, "SetBool"), value);
}

void Animator::SetTrigger(std::string_view name) {
    SetFlagAt(Lookup(name, AnimatorParameterType::Trigger, "SetTrigger"), true);
}

// Lowers a trigger that no transition has used up yet.
void Animator::ResetTrigger(std::string_view name) {
    SetFlagAt(Lookup(name, AnimatorParameterType::Trigger, "ResetTrigger"), false);
}

void Animator::SetFloatAt(int index, float value) {
    if (index < 0) return;
    // Writing the same value again is not a change, so code may set a parameter every frame
    // without forcing the transitions to be tested again.
    if (numbers_[index] != value) NoteParameterChange();  // NaN counts as a change each time
    numbers_[index] = value;
}

// A trigger is a flag and not a count: raising it twice before a transition takes it has the
// effect of raising it once.
void Animator::SetFlagAt(int index, bool value) {
    if (index < 0 || flags_[index] == value) return;
    flags_[index] = value;
    NoteParameterChange();
}

int Animator::GetInteger(std::string_view name) const {
    int i = Lookup(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(numbers_[i]) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Lookup(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? numbers_[i] : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Lookup(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && flags_[i];
}

bool Animator::HasParameter(std::string_view name) const {
    // This neither binds nor warns, so the answer is false until a controller has been adopted.
    return bound_ && bound_->FindParameter(name) >= 0;
}

const std::string& Animator::CurrentStateName() const {
    // The method returns a reference, so the empty name needs a string that outlives the call.
    static const std::string none;
    return bound_ && state_ >= 0 ? bound_->States()[state_].name : none;
}

int Animator::StateToPlay(std::string_view stateName) {
    if (!Bind()) {
        // The prefix keeps this warning apart from one about a parameter of the same name, which
        // would otherwise use up the key.
        Warn(std::string("state:") + std::string(stateName),
             "has no controller to play \"" + std::string(stateName) + "\"");
        return -1;
    }
    int state = bound_->FindState(stateName);
    if (state < 0) {
        Warn(std::string("state:") + std::string(stateName),
             "has no state \"" + std::string(stateName) + "\"");
    }
    return state;
}

// Starts the state again even if it is the current one. The start time is a fraction of the clip,
// so 0.5 begins halfway, and a negative one counts as 0.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    int state = StateToPlay(stateName);
    if (state < 0) return;
    // An explicit start replaces the default state's entry, whose waiting events are then not
    // fired.
    pendingEntry_ = false;
    Enter(state, std::max(0.0f, normalizedTime));
    if (IsAlive()) ShowFrame();
}

void Animator::Enter(int state, double normalizedTime) {
    state_ = state;
    normalized_ = normalizedTime;
    // Counted before the events run, so a caller further up that remembered the old count sees
    // that the state was entered anew.
    ++entries_;
    FireEvents(normalizedTime, normalizedTime, true);
}

// Fires the events after `from` up to and including `to`; `from` itself counts only on entry. An
// event exactly where one update ends and the next begins is therefore called once. From 0.9 to
// 1.2 in a loop, an event at 0.1 is reached in pass 1, at 1.1.
void Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorState& state = bound_->States()[state_];
    if (state.events.empty()) return;
    const unsigned entry = entries_;
    // Bind can swap the controller without counting an entry, so the pointer is compared as well.
    // Going on after a swap would read events of a controller no longer bound.
    const AnimatorController* controllerAtStart = bound_;
    // One pass is looked at before the one `from` is in, because an event at normalised time 1
    // falls on the next whole number: in pass 1 it lies at 2.0, which entering at 2.0 must find.
    const long firstPass = state.loop ? std::max<long>(0, static_cast<long>(std::floor(from)) - 1) : 0;
    const long lastPass =
        state.loop ? std::min<long>(static_cast<long>(std::floor(to)), firstPass + kMaxPassesPerUpdate) : 0;
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimatorEvent& event : state.events) {
            double at = event.normalizedTime + static_cast<double>(pass);
            bool reached = (at > from || (includeFrom && at == from)) && at <= to;
            if (!reached) continue;
            CallEvent(event);
            // The event may have destroyed the object, switched state or swapped the controller.
            if (!IsAlive() || entries_ != entry || bound_ != controllerAtStart) return;
        }
    }
}

void Animator::CallEvent(const AnimatorEvent& event) {
    struct Target {
        Component* component;
        ObjectHandle handle;  // an earlier call may destroy a later target
        const MethodInfo* method;
    };
    // The targets are gathered before the first call, since a called method may add or remove
    // components and so disturb the list being walked.
    std::vector<Target> targets;
    for (const auto& component : Owner().Components()) {
        if (!component->IsAlive() || !component->Type()) continue;
        const MethodInfo* method = component->Type()->FindMethod(event.function);
        if (method && (method->invoke || method->invokeInt))
            targets.push_back({component.get(), component->Handle(), method});
    }
    if (targets.empty()) {
        Warn("event:" + event.function,
             "runs an animation event \"" + event.function + "\" that no component of the object offers");
        return;
    }
    for (const Target& t : targets) {
        // The handle is tested before the pointer is used, as the component may be gone by now.
        if (!detail::IsHandleAlive(t.handle)) continue;
        void* object = static_cast<void*>(t.component);
        // The int form is used when the event carries an int, or when the method has no other
        // form, and then gets 0. An event's int is dropped if the method takes none.
        if (t.method->invokeInt && (event.intParameter || !t.method->invoke)) {
            t.method->invokeInt(object, event.intParameter.value_or(0));
        } else {
            t.method->invoke(object);
        }
    }
}

bool Animator::Holds(const AnimatorTransition& transition) const {
    // Normalised time keeps counting through the loops, so an exit time of 2.5 means the middle of
    // the third pass.
    if (transition.exitTime && normalized_ < *transition.exitTime) return false;
    // Every condition has to hold. With none listed, the exit time alone decides, and without that
    // the transition holds at once.
    for (const AnimatorCondition& c : transition.conditions) {
        const float number = numbers_[c.parameter];
        const bool flag = flags_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
            case AnimatorConditionMode::True:
            // A raised trigger is only read here; AdvanceFully lowers it when the transition is
            // really taken.
            case AnimatorConditionMode::Trigger:
                ok = flag;
                break;
            case AnimatorConditionMode::False:
                ok = !flag;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

const AnimatorTransition* Animator::ChooseTransition() const {
    // The state's own transitions come before those from any state, and within each list the first
    // that holds wins, so the order in the controller is the priority.
    for (const AnimatorTransition& t : bound_->States()[state_].transitions) {
        if (Holds(t)) return &t;
    }
    for (const AnimatorTransition& t : bound_->AnyStateTransitions()) {
        // Otherwise a condition that stays true would enter the same state again on each update
        // and hold its clip at the start.
        if (t.target == state_ && !t.canTransitionToSelf) continue;
        if (Holds(t)) return &t;
    }
    return nullptr;
}

// Puts the Animator at a given time of a state, in place of its own updates, which AdvanceFully
// skips while driven_ is set. Repeated calls in one state follow the time given to them.
void Animator::Drive(std::string_view stateName, float seconds) {
    int state = StateToPlay(stateName);
    if (state < 0) return;
    // Only the first call saves the Animator's own state and time; later ones would save the
    // driven state over them.
    if (!driven_) {
        driven_ = true;
        ownState_ = state_;
        ownNormalized_ = normalized_;
    }
    const AnimatorState& target = bound_->States()[state];
    // Seconds become normalised time through the motion's length: 1 s at speed 1 in a motion of
    // 0.5 s gives 2.0, the start of the third pass.
    const AnimatorMotion& motion = target.motions[target.ChooseMotion(numbers_)];
    const double normalized =
        std::max(0.0, static_cast<double>(seconds) * target.speed * speed / motion.Length());
    if (state != state_) {
        pendingEntry_ = false;
        Enter(state, normalized);
    } else if (normalized > normalized_) {
        // Moving forward fires the events passed on the way. Moving back, in the branch below,
        // only sets the time and fires none.
        const double from = normalized_;
        normalized_ = normalized;
        FireEvents(from, normalized, false);
    } else {
        normalized_ = normalized;
    }
    if (IsAlive()) ShowFrame();
}

void Animator::Release() {
    if (!driven_) return;
    driven_ = false;
    if (!bound_) return;
    state_ = ownState_ >= 0 ? ownState_ : bound_->DefaultState();
    normalized_ = ownNormalized_;
    // The state is put back without firing events, but it still counts as an entry, so that what
    // Settle noted for the driven state no longer fits.
    ++entries_;
    ShowFrame();
}

void Animator::AdvanceFully(float deltaTime) {
    if (driven_ || !Bind()) return;
    quiet_.valid = false;
    // If an event switches state during this update, the count differs, and the steps below leave
    // the new state alone until the next update.
    const unsigned entry = entries_;
    if (pendingEntry_) {
        pendingEntry_ = false;
        FireEvents(0, 0, true);
        if (!IsAlive()) return;
    }
    if (entries_ == entry) {
        const bool settled = Settled();
        // The motion may depend on the parameters, so the noted clip is reused only while the
        // settled record still applies.
        const Clip clip = settled ? settled_.clip : CurrentClip();
        // A negative product gives a step of 0, so the clip stands still and does not run
        // backwards. At speed 1, 1/120 s in a clip of 0.5 s is a step of about 0.0167.
        const double step =
            std::max(0.0, static_cast<double>(deltaTime) * clip.stateSpeed * speed / clip.length);
        const double from = normalized_;
        normalized_ += step;
        if (clip.events) FireEvents(from, normalized_, false);
        if (!IsAlive() || !bound_) return;
        // Nothing a transition tests has changed since none held, and no exit time was reached.
        if (settled && Settled() && normalized_ < settled_.transitionsFrom) {
            ShowFrame(clip);
            if (!clip.events) NoteQuiet(clip, deltaTime, step);
            return;
        }
    }
    if (entries_ == entry) {
        // At most one transition is taken per update, and the new state begins at 0 with no time
        // carried over.
        if (const AnimatorTransition* t = ChooseTransition()) {
            // Triggers are lowered before Enter, because the events it fires may raise them again,
            // and lowering them afterwards would lose that.
            for (const AnimatorCondition& c : t->conditions) {
                if (c.mode == AnimatorConditionMode::Trigger) SetFlagAt(c.parameter, false);
            }
            Enter(t->target, 0);
            if (!IsAlive() || !bound_) return;
        } else {
            Settle();
        }
    }
    ShowFrame();
}

// The pointers lead into the bound controller and preparedFrames_, so a clip must not be used
// after Bind has adopted another controller.
Animator::Clip Animator::CurrentClip() const {
    const AnimatorState& state = bound_->States()[state_];
    const AnimatorMotion& motion = state.motions[state.ChooseMotion(numbers_)];
    const int* prepared = preparedFrames_.empty() ? nullptr : preparedFrames_.data() + motion.firstFrame;
    return {motion.frames.data(), prepared,   motion.frames.size(), motion.Length(),
            state.speed,          state.loop, !state.events.empty()};
}

// Notes that no transition holds now, together with the counts this rests on, so that later
// updates can skip the tests. It is right only directly after ChooseTransition has found nothing.
void Animator::Settle() {
    const AnimatorState& state = bound_->States()[state_];
    settled_.controller = bound_;
    settled_.entries = entries_;
    settled_.parameterChanges = parameterChanges_;
    settled_.clip = CurrentClip();
    // A transition whose exit time is still ahead fails on it until then; the others failed on their
    // conditions, which hold as long as the parameters stay as they are.
    double from = std::numeric_limits<double>::infinity();
    auto note = [&](const AnimatorTransition& t) {
        if (t.exitTime && normalized_ < *t.exitTime) from = std::min(from, static_cast<double>(*t.exitTime));
    };
    for (const AnimatorTransition& t : state.transitions)
        note(t);
    for (const AnimatorTransition& t : bound_->AnyStateTransitions())
        note(t);
    // The earliest exit time still ahead: at 0.5, with exit times 0.9 and 2, testing starts again
    // at 0.9. Infinity means that time alone cannot make a transition hold.
    settled_.transitionsFrom = from;
}

// Records how long the shown frame stays when deltaTime and speed do not change. Nothing is
// recorded if the frame's last time could not be found.
void Animator::NoteQuiet(const Clip& clip, float deltaTime, double step) {
    if (clip.frameCount == 0) return;
    std::optional<double> last = LastTimeOfFrame(normalized_, clip.frameCount, clip.loop);
    if (!last) return;
    quiet_.valid = true;
    quiet_.deltaTime = deltaTime;
    quiet_.speed = speed;
    quiet_.frame = shownFrame_;
    quiet_.step = step;
    // Both limits are the first time at which something may change: one double past the frame's
    // last time, or the next exit time. Infinity is handled apart because NextUp would turn it
    // into NaN.
    quiet_.until =
        std::isinf(*last) ? settled_.transitionsFrom : std::min(NextUp(*last), settled_.transitionsFrom);
}

void Animator::ShowFrame() {
    if (!bound_ || state_ < 0) return;
    ShowFrame(CurrentClip());
}

void Animator::ShowFrame(const Clip& clip) {
    const size_t index = FrameAt(normalized_, clip.frameCount, clip.loop);
    const std::string& frame = clip.frames[index];
    // Comparing addresses settles the usual case, the same place in the same clip, without
    // comparing text.
    if (&frame == shownFrame_) return;
    shownFrame_ = &frame;
    // Different places may name the same frame; the sink is then not called again.
    if (frame == frame_) return;
    frame_ = frame;
    // An object without a sink still keeps its frame name up to date. The sink gets -1 as the
    // handle when no frames were prepared.
    if (AnimationFrameSink* sink = Sink())
        sink->ShowPreparedAnimationFrame(frame_, clip.prepared ? clip.prepared[index] : -1);
}

AnimationFrameSink* Animator::Sink() const {
    return sink_.Get(Owner());
}

}  // namespace engine
