#pragma once
// An animation controller asset: named parameters, states that play sprite frame sequences, and the
// transitions between them. It is read-only; each Animator keeps its own parameter values and state.
//
//   {"kind": "animatorController",
//    "parameters": [{"name": "walk", "type": "int", "default": 0},      // int, float, bool, trigger
//                   {"name": "dead", "type": "trigger"}],
//    "defaultState": "idle",                                              // else the first state
//    "states": [
//      {"name": "idle", "frames": {"prefix": "Sprites/Player/idle_", "count": 4},  // or a list of paths
//       "frameRate": 6, "loop": true, "speed": 1,                         // the defaults: 12, true, 1
//       "transitions": [{"to": "walk", "exitTime": 0.5,                   // exit time is optional
//                        "conditions": [{"parameter": "walk", "mode": "greater", "threshold": 0}]}]},
//      {"name": "dash", "blend": {"parameters": ["Blend", "Blend2"],      // one parameter: "threshold"
//         "motions": [{"position": [1, 0], "frames": ["Sprites/Player/dash_right_0"]}]}},
//      {"name": "death", "frames": [...], "loop": false,
//       "events": [{"time": 1.0, "function": "PushDeadPanel"}]}],       // or "normalizedTime"
//    "anyState": [{"to": "death", "canTransitionToSelf": false,
//                  "conditions": [{"parameter": "dead", "mode": "trigger"}]}]}
//
// Condition modes: "greater", "less" (int, float); "equals", "notEqual" (int); "true", "false" (bool);
// "trigger" (trigger). An exit time is in passes of the state (1 is the end of one pass) and holds from
// then on. A transition needs a condition or an exit time. Event times in seconds count on the state's
// first motion; an event may carry an "intParameter" for an operation that takes an int. Frames are sprite
// resource paths; missing sprite files are reported with the state.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/resources/resources.hpp"

namespace engine {

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // Int and float defaults are held in `number`, bool defaults in `flag`; triggers start unset.
    float number = 0;
    bool flag = false;
};

enum class AnimatorConditionMode { Greater, Less, Equals, NotEqual, True, False, Trigger };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0;
};

struct AnimatorTransition {
    int target = -1;
    std::vector<AnimatorCondition> conditions;
    // Normalised time of the current state (1 is one whole pass) from which the transition may be
    // taken; none means at any time.
    std::optional<float> exitTime;
    // Only for "any state" transitions: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
};

// One frame sequence. In a blend, `position` places it: x is the threshold of a 1D blend.
struct AnimatorMotion {
    std::vector<std::string> frames;
    float frameRate = 12;
    Vec2 position;
    // Where its frames start when all the controller's frames are counted, state by state and motion by
    // motion: an animator keeps what it resolved for each frame in that order.
    size_t firstFrame = 0;
    // Seconds of one pass; an empty motion counts as one second so exit times still work.
    float Length() const {
        if (frames.empty() || frameRate <= 0) return 1.0f;
        return static_cast<float>(frames.size()) / frameRate;
    }
};

struct AnimatorEvent {
    float normalizedTime = 0;  // within one pass, 0..1
    std::string function;
    // Handed to an operation that takes an int; one without arguments is called without it.
    std::optional<int> intParameter;
};

struct AnimatorState {
    std::string name;
    std::vector<AnimatorMotion> motions;  // one, or the motions of a blend
    std::vector<int> blendParameters;     // empty, or one or two float parameters
    bool loop = true;
    float speed = 1;
    std::vector<AnimatorEvent> events;  // sorted by time
    std::vector<AnimatorTransition> transitions;

    // The motion a blend picks for the parameter values: the nearest (first listed on a tie).
    int ChooseMotion(const std::vector<float>& numbers) const;
};

class AnimatorController {
public:
    // Reads a controller; a bad state, transition, condition or event is reported naming `file` and
    // left out. Nothing when the document has no usable state.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& document,
                                                        const std::string& file);

    const std::string& File() const { return file_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState_; }
    int DefaultState() const { return defaultState_; }
    // All the frames of all the states' motions, repeats counted.
    size_t FrameCount() const { return frameCount_; }
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    friend class AnimatorControllerReader;
    std::string file_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    int defaultState_ = 0;
    size_t frameCount_ = 0;
};

template <>
struct AssetLoader<AnimatorController> {
    // "Animations/Player.controller" is content/Animations/Player.controller.json (kind
    // "animatorController").
    static std::shared_ptr<AnimatorController> Load(std::string_view resourcePath);
};

}  // namespace engine
