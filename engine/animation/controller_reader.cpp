// Reading an animation controller from JSON. Every fault is one line naming the file and where in it;
// the faulty piece is left out and the rest of the controller is kept.

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/animation/animator_controller.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"

namespace engine {

using nlohmann::json;

namespace {
// A motion listed as a prefix and a count has at most this many frames.
constexpr int kMaxFrames = 4096;
// Starting at 1 makes the reader refuse a count of 0 or less, so the prefix form cannot give an
// empty list; the upper end bounds how many paths one short entry can expand to.
constexpr NumberRange kFrameCount{1, kMaxFrames};
constexpr NumberRange kFirstFrame{0, limits::kMagnitude};
constexpr NumberRange kExitTime{0, limits::kMagnitude};
}  // namespace

// Builds one controller from one parsed document, for a single call of Read. The order there
// matters because names are turned into indices as they are met: parameters come first since
// blends and conditions look them up, then states, then the transitions that point at states. A
// dropped piece therefore has effects further on: a condition naming a dropped parameter, or a
// transition leading to a dropped state, is reported and left out in its turn. The reader works on
// the controller's private fields directly.
class AnimatorControllerReader {
public:
    // The document is held by reference and must outlive the reader. The name is copied into
    // reader_ by the initialiser list before the body moves it into the controller; moving it
    // earlier would leave reader_ reporting without a file name.
    AnimatorControllerReader(const json& document, std::string file)
        : doc_(document), reader_(file, "", "animation: ") {
        controller_ = std::make_shared<AnimatorController>();
        controller_->file_ = std::move(file);
    }

    // Gives null only when there is no "states" list or no state in it could be used. Other faults
    // are reported and still give a controller, so a result that is not null does not mean the
    // document had no faults.
    std::shared_ptr<AnimatorController> Read() {
        CheckKeys(doc_, "", {"kind", "parameters", "defaultState", "states", "anyState"});
        ReadParameters();
        auto states = doc_.find("states");
        if (states == doc_.end() || !states->is_array()) {
            Problem("", "a controller needs a \"states\" list");
            return nullptr;
        }
        // States first, transitions after, so a transition may lead to a state listed later.
        std::vector<const json*> kept;
        // ReadState appends exactly one state when it gives true and none when it gives false, so
        // kept[i] is the JSON of states_[i]. With states A, a faulty one and C, kept holds A and
        // C, and C is states_[1] though it was third in the document. The pointers stay good
        // because the document is not changed.
        for (const json& entry : *states) {
            if (ReadState(entry)) kept.push_back(&entry);
        }
        if (controller_->states_.empty()) {
            Problem("", "a controller needs at least one usable state");
            return nullptr;
        }
        // Walks kept rather than the document's list, whose positions no longer match once a state
        // has been dropped.
        for (size_t i = 0; i < kept.size(); ++i) {
            AnimatorState& state = controller_->states_[i];
            state.transitions =
                ReadTransitions(*kept[i], "transitions", "state \"" + state.name + "\"", false);
        }
        // The transitions that belong to no single state sit at the top level of the document, so
        // the document itself is passed as the owner. The flag also admits "canTransitionToSelf"
        // as a known key.
        controller_->anyState_ = ReadTransitions(doc_, "anyState", "anyState", true);
        ReadDefaultState();
        NumberFrames();
        return controller_;
    }

private:
    // Gives the frames of the whole controller one running number, state by state and motion by
    // motion. Motions of 3, 4 and 2 frames get firstFrame 0, 3 and 7, and frameCount_ becomes 9;
    // frame i of a motion is then firstFrame + i. It must run after the last change to the states
    // or their frames, or ranges would overlap or leave gaps. A path used by two motions gets a
    // number in each.
    void NumberFrames() {
        size_t next = 0;
        for (AnimatorState& state : controller_->states_) {
            for (AnimatorMotion& motion : state.motions) {
                motion.firstFrame = next;
                next += motion.frames.size();
            }
        }
        controller_->frameCount_ = next;
    }

    // For faults in the shape of the document, found by this class. Faults in a single value are
    // mostly reported by reader_, which was given the same "animation: " prefix so that both kinds
    // read alike.
    void Problem(const std::string& where, const std::string& message) {
        ReportLoadProblem(controller_->file_, where, "animation: " + message);
    }

    // Catches misspelt keys, which would otherwise be ignored in silence. It only reports: the
    // object is still read. A value that is not an object passes without a word, because the
    // callers test the shape themselves and would report it a second time.
    void CheckKeys(const json& object, const std::string& where,
                   std::initializer_list<std::string_view> allowed) {
        if (!object.is_object()) return;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                Problem(where, "unknown key \"" + it.key() + "\"");
        }
    }

    // A missing key keeps `out`; a bad value is reported and gives false.
    bool ReadNumber(const json& object, const char* key, float& out, const std::string& where) {
        // True here means "no fault", not "a value was read"; a caller that must tell a missing
        // key from a given one has to ask contains itself.
        if (!object.is_object() || !object.contains(key)) return true;
        auto v = reader_.At(where).Number(object, key);
        if (v) out = static_cast<float>(*v);
        return v.has_value();
    }

    bool ReadFlag(const json& object, const char* key, bool& out, const std::string& where) {
        if (!object.is_object() || !object.contains(key)) return true;
        auto v = reader_.At(where).Bool(object, key);
        if (v) out = *v;
        return v.has_value();
    }

    // A parameter without a usable name or type, or with a name already taken, is dropped. A
    // faulty default is milder: it is reported and the parameter stays with its initial value, so
    // the conditions and blends that name it still work.
    void ReadParameters() {
        auto list = doc_.find("parameters");
        if (list == doc_.end()) return;
        if (!list->is_array()) {
            Problem("", "\"parameters\" must be a list");
            return;
        }
        // Counts by index because an entry without a name can only be pointed out by its place in
        // the list, as in "parameters[2]".
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                reader_.Problem("parameters[" + std::to_string(i) + "]",
                                "a parameter needs a name, got " + DescribeJson(entry));
                continue;
            }
            AnimatorParameter p;
            p.name = entry["name"].get<std::string>();
            std::string where = "parameter " + p.name;
            CheckKeys(entry, where, {"name", "type", "default"});
            // A type that is missing or not a string becomes an empty string, matches none of the
            // names below and ends in the one message for wrong types.
            std::string type = entry.contains("type") && entry["type"].is_string()
                                   ? entry["type"].get<std::string>()
                                   : std::string();
            if (type == "int") {
                p.type = AnimatorParameterType::Int;
            } else if (type == "float") {
                p.type = AnimatorParameterType::Float;
            } else if (type == "bool") {
                p.type = AnimatorParameterType::Bool;
            } else if (type == "trigger") {
                p.type = AnimatorParameterType::Trigger;
            } else {
                Problem(where, "the type must be int, float, bool or trigger, got " +
                                   (entry.contains("type") ? DescribeJson(entry["type"]) : "none"));
                continue;
            }
            // Tested against the parameters kept so far, so the first usable one wins. An earlier
            // entry dropped for its type does not hold the name.
            if (controller_->FindParameter(p.name) >= 0) {
                Problem(where, "the name is used twice");
                continue;
            }
            if (p.type == AnimatorParameterType::Bool) {
                // The result is ignored on purpose here and for numbers below: a fault is already
                // reported and p keeps its initial value.
                ReadFlag(entry, "default", p.flag, where);
            } else if (p.type == AnimatorParameterType::Trigger) {
                if (entry.contains("default")) Problem(where, "a trigger has no default");
            } else {
                ReadNumber(entry, "default", p.number, where);
                // Int and float parameters share the field `number`, so a whole value has to be
                // made here: a default of 2.6 for an int becomes 3.
                if (p.type == AnimatorParameterType::Int) p.number = std::round(p.number);
            }
            controller_->parameters_.push_back(std::move(p));
        }
    }

    // Takes either a list of paths or the short form {"prefix", "count", "first"}. Gives nothing
    // when the form is wrong or a path is unusable: one bad entry drops the whole list, since
    // leaving out a single frame would shift the ones after it and change the timing. Sprites that
    // cannot be found are reported but do not drop the list.
    std::optional<std::vector<std::string>> ReadFrames(const json& value, const std::string& where) {
        std::vector<std::string> frames;
        if (value.is_array()) {
            for (const json& f : value) {
                if (!f.is_string() || f.get<std::string>().empty()) {
                    Problem(where, "a frame must be a sprite path, got " + DescribeJson(f));
                    return std::nullopt;
                }
                frames.push_back(f.get<std::string>());
            }
        } else if (value.is_object() && value.contains("prefix") && value.contains("count")) {
            CheckKeys(value, where, {"prefix", "count", "first"});
            const JsonReader reader = reader_.At(where);
            auto prefix = reader.String(value, "prefix");
            auto count = reader.Int(value, "count", kFrameCount);
            // "first" may be left out and is then 0; a "first" that is given but faulty comes back
            // empty and drops the list.
            auto first = value.contains("first") ? reader.Int(value, "first", kFirstFrame) : 0;
            if (!prefix || !count || !first) return std::nullopt;
            // The numbers are appended without leading zeros: prefix "run_", first 9 and count 3
            // give "run_9", "run_10" and "run_11".
            for (int i = 0; i < *count; ++i)
                frames.push_back(*prefix + std::to_string(*first + i));
        } else {
            Problem(where, "\"frames\" must be a list of sprite paths or {\"prefix\": ..., \"count\": ...}");
            return std::nullopt;
        }
        if (frames.empty()) {
            Problem(where, "a motion needs at least one frame");
            return std::nullopt;
        }
        // Missing sprites are gathered into one message with a count and the first path, so that a
        // wrong prefix with hundreds of frames gives one line. The pointer refers into `frames`,
        // which must not grow while it is in use.
        int missing = 0;
        const std::string* firstMissing = nullptr;
        for (const std::string& f : frames) {
            if (resources::Locate(f, {".png"})) continue;
            if (!firstMissing) firstMissing = &f;
            ++missing;
        }
        if (missing > 0)
            Problem(where,
                    std::to_string(missing) + " missing sprite(s), the first \"" + *firstMissing + "\"");
        return frames;
    }

    // `frameRate` is the rate to use when `value` has none of its own. `value` is either a whole
    // state or one motion of a blend, as both hold "frames" and "frameRate" under the same keys.
    // The position is left for ReadBlend to fill in.
    std::optional<AnimatorMotion> ReadMotion(const json& value, float frameRate, const std::string& where) {
        AnimatorMotion motion;
        motion.frameRate = frameRate;
        if (!ReadNumber(value, "frameRate", motion.frameRate, where)) return std::nullopt;
        // Tested after the key has been read, so it also catches a rate of 0 or less handed down
        // from the state. Event times are later divided by the motion's length, which needs a
        // usable rate.
        if (motion.frameRate <= 0) {
            Problem(where, "the frame rate must be above 0");
            return std::nullopt;
        }
        auto frames = value.find("frames");
        if (frames == value.end()) {
            Problem(where, "the motion has no \"frames\"");
            return std::nullopt;
        }
        auto list = ReadFrames(*frames, where);
        if (!list) return std::nullopt;
        motion.frames = std::move(*list);
        return motion;
    }

    // Fills the blend parameters and motions of `state`. A wrong parameter fails the whole blend,
    // as the number of parameters decides how the motions are placed; a wrong motion is only
    // skipped. On false the state may be half filled, so the caller must throw it away.
    bool ReadBlend(const json& blend, AnimatorState& state, const std::string& where) {
        CheckKeys(blend, where, {"parameters", "motions"});
        auto parameters = blend.find("parameters");
        auto motions = blend.find("motions");
        if (!blend.is_object() || parameters == blend.end() || !parameters->is_array() ||
            parameters->empty() || parameters->size() > 2 || motions == blend.end() || !motions->is_array() ||
            motions->empty()) {
            Problem(where, "a blend needs one or two \"parameters\" and a list of \"motions\"");
            return false;
        }
        for (const json& name : *parameters) {
            int p = name.is_string() ? controller_->FindParameter(name.get<std::string>()) : -1;
            if (p < 0 || (controller_->parameters_[p].type != AnimatorParameterType::Float &&
                          controller_->parameters_[p].type != AnimatorParameterType::Int)) {
                Problem(where,
                        "the blend parameter " + DescribeJson(name) + " is not a float or int parameter");
                return false;
            }
            // Stored as an index into parameters_, which holds because the list is complete before
            // the first state is read.
            state.blendParameters.push_back(p);
        }
        // One parameter places motions on a line by "threshold", two place them in a plane by
        // "position". The key of the other kind does not count: a 2D motion with only a threshold
        // is reported and skipped.
        const bool twoD = state.blendParameters.size() == 2;
        for (const json& entry : *motions) {
            CheckKeys(entry, where, {"threshold", "position", "frames", "frameRate"});
            auto motion = ReadMotion(entry, 12.0f, where);
            if (!motion) continue;
            const JsonReader reader = reader_.At(where);
            // The JSON type is tested first so that a missing or non-numeric value gets the
            // message below, which says what this kind of blend needs. The reader then reports a
            // number it does not accept, and the motion is skipped without a second line.
            if (!twoD && entry.contains("threshold") && entry["threshold"].is_number()) {
                auto threshold = reader.Number(entry, "threshold");
                if (!threshold) continue;
                motion->position = {static_cast<float>(*threshold), 0.0f};
            } else if (twoD && entry.contains("position") && entry["position"].is_array() &&
                       entry["position"].size() == 2 && entry["position"][0].is_number() &&
                       entry["position"][1].is_number()) {
                auto x = reader.AsNumber(entry["position"][0], "position[0]");
                auto y = reader.AsNumber(entry["position"][1], "position[1]");
                if (!x || !y) continue;
                motion->position = {static_cast<float>(*x), static_cast<float>(*y)};
            } else {
                Problem(where, twoD ? "each motion of a 2D blend needs a \"position\" [x, y]"
                                    : "each motion of a 1D blend needs a \"threshold\"");
                continue;
            }
            state.motions.push_back(std::move(*motion));
        }
        // No message of its own: if nothing is left, each motion has already been reported.
        return !state.motions.empty();
    }

    // Needs the state's motions to be in place, with at least one, since times in seconds are
    // turned into a share of the motion's length. A faulty event is dropped and the state is kept.
    void ReadEvents(const json& entry, AnimatorState& state, const std::string& where) {
        auto events = entry.find("events");
        if (events == entry.end()) return;
        if (!events->is_array()) {
            Problem(where, "\"events\" must be a list");
            return;
        }
        // In a blend the first motion that was kept sets the scale for every event given in
        // seconds, however long the others are.
        const float length = state.motions.front().Length();
        for (const json& e : *events) {
            CheckKeys(e, where, {"time", "normalizedTime", "function", "intParameter"});
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                e["function"].get<std::string>().empty()) {
                Problem(where, "an event needs a \"function\" to call, got " + DescribeJson(e));
                continue;
            }
            AnimatorEvent event;
            event.function = e["function"].get<std::string>();
            const JsonReader reader = reader_.At(where + " event " + event.function);
            if (auto arg = e.find("intParameter"); arg != e.end()) {
                // Tests the JSON type, not the value, so 3.0 is refused although it is whole.
                if (!arg->is_number_integer()) {
                    Problem(where, "the event " + event.function +
                                       " has an \"intParameter\" that is not an integer");
                    continue;
                }
                event.intParameter = reader.Int(e, "intParameter");
                if (!event.intParameter) continue;
            }
            // "time" is looked at first and wins if both keys hold numbers. With a length of 0.5
            // seconds, a time of 0.2 becomes 0.4.
            if (e.contains("time") && e["time"].is_number()) {
                auto time = reader.Number(e, "time");
                if (!time) continue;
                event.normalizedTime = static_cast<float>(*time) / length;
            } else if (e.contains("normalizedTime") && e["normalizedTime"].is_number()) {
                auto time = reader.Number(e, "normalizedTime");
                if (!time) continue;
                event.normalizedTime = static_cast<float>(*time);
            } else {
                Problem(where, "the event " + event.function +
                                   " needs a \"time\" in seconds or a \"normalizedTime\"");
                continue;
            }
            // The small allowance above 1 covers rounding in the division, so an event placed at
            // the very end of the clip gives no message. A time of 0.6 in a clip of 0.5 seconds
            // gives 1.2, is reported and becomes 1.
            if (event.normalizedTime < 0 || event.normalizedTime > 1.0001f) {
                Problem(where, "the event " + event.function +
                                   " lies outside the clip; it is moved to its nearer end");
            }
            event.normalizedTime = std::clamp(event.normalizedTime, 0.0f, 1.0f);
            state.events.push_back(std::move(event));
        }
        // The order is by time whatever the order in the document. The sort is stable so that
        // events at the same moment keep the order they were listed in, which includes several
        // moved to the same end.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimatorEvent& a, const AnimatorEvent& b) {
                             return a.normalizedTime < b.normalizedTime;
                         });
    }

    // Appends the state to the controller only as the last step, after everything that can fail,
    // so false means the controller is unchanged. Transitions are not read here because their
    // targets may not exist yet; the key is merely accepted as known.
    bool ReadState(const json& entry) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            Problem("", "a state needs a name, got " + DescribeJson(entry));
            return false;
        }
        AnimatorState state;
        state.name = entry["name"].get<std::string>();
        const std::string where = "state \"" + state.name + "\"";
        CheckKeys(entry, where,
                  {"name", "frames", "frameRate", "blend", "loop", "speed", "events", "transitions"});
        // The first state of a name wins, and transitions to that name lead to it. The later one
        // is dropped along with its transitions.
        if (controller_->FindState(state.name) >= 0) {
            Problem(where, "the name is used twice");
            return false;
        }
        float frameRate = 12;
        if (!ReadNumber(entry, "frameRate", frameRate, where) ||
            !ReadFlag(entry, "loop", state.loop, where) || !ReadNumber(entry, "speed", state.speed, where))
            return false;
        // Equal when both keys are there or both are missing, so one test refuses the two cases.
        if (entry.contains("blend") == entry.contains("frames")) {
            Problem(where, "a state plays either \"frames\" or a \"blend\"");
            return false;
        }
        if (entry.contains("frames")) {
            auto motion = ReadMotion(entry, frameRate, where);
            if (!motion) return false;
            state.motions.push_back(std::move(*motion));
        } else {
            // A copy, because the document is read-only and the loop below writes the state's rate
            // into the motions. With a state rate of 8, a motion without "frameRate" gets 8 and
            // one that gives 24 keeps 24.
            json blend = entry["blend"];
            // Motions of a blend take the state's frame rate unless they give their own.
            if (blend.is_object() && blend.contains("motions") && blend["motions"].is_array()) {
                for (json& m : blend["motions"]) {
                    if (m.is_object() && !m.contains("frameRate")) m["frameRate"] = frameRate;
                }
            }
            if (!ReadBlend(blend, state, where)) return false;
        }
        ReadEvents(entry, state, where);
        controller_->states_.push_back(std::move(state));
        return true;
    }

    // Gives a condition only if its parameter is known, its mode is known and the two suit each
    // other. An empty answer has already been reported, and the caller then drops the whole
    // transition.
    std::optional<AnimatorCondition> ReadCondition(const json& c, const std::string& where) {
        CheckKeys(c, where, {"parameter", "mode", "threshold"});
        if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string() ||
            !c.contains("mode") || !c["mode"].is_string()) {
            Problem(where, "a condition needs a \"parameter\" and a \"mode\", got " + DescribeJson(c));
            return std::nullopt;
        }
        AnimatorCondition condition;
        const std::string name = c["parameter"].get<std::string>();
        condition.parameter = controller_->FindParameter(name);
        if (condition.parameter < 0) {
            Problem(where, "the condition names an unknown parameter \"" + name + "\"");
            return std::nullopt;
        }
        static const std::pair<std::string_view, AnimatorConditionMode> kModes[] = {
            {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
            {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
            {"true", AnimatorConditionMode::True},       {"false", AnimatorConditionMode::False},
            {"trigger", AnimatorConditionMode::Trigger}};
        const std::string mode = c["mode"].get<std::string>();
        auto found = std::find_if(std::begin(kModes), std::end(kModes),
                                  [&](const auto& m) { return m.first == mode; });
        if (found == std::end(kModes)) {
            Problem(where, "unknown condition mode \"" + mode + "\"");
            return std::nullopt;
        }
        condition.mode = found->second;
        using Mode = AnimatorConditionMode;
        using Type = AnimatorParameterType;
        // Floats take only "greater" and "less", without the equality modes that ints have; bools
        // take "true" and "false", triggers only "trigger". So "equals" on a float parameter is
        // refused here, and code that uses the controller need not expect such a pair. A new mode
        // has to be added to both the table above and this test.
        const Type type = controller_->parameters_[condition.parameter].type;
        const bool fits =
            (type == Type::Int && (condition.mode == Mode::Greater || condition.mode == Mode::Less ||
                                   condition.mode == Mode::Equals || condition.mode == Mode::NotEqual)) ||
            (type == Type::Float && (condition.mode == Mode::Greater || condition.mode == Mode::Less)) ||
            (type == Type::Bool && (condition.mode == Mode::True || condition.mode == Mode::False)) ||
            (type == Type::Trigger && condition.mode == Mode::Trigger);
        if (!fits) {
            Problem(where, "the mode \"" + mode + "\" does not suit the parameter \"" + name + "\"");
            return std::nullopt;
        }
        if (!ReadNumber(c, "threshold", condition.threshold, where)) return std::nullopt;
        return condition;
    }

    // Serves both a state's own list and the "anyState" list. A missing key is no fault and gives
    // an empty list. Every state must have been read before the first call, because targets are
    // stored as indices into states_.
    std::vector<AnimatorTransition> ReadTransitions(const json& owner, const char* key,
                                                    const std::string& where, bool anyState) {
        std::vector<AnimatorTransition> result;
        auto list = owner.find(key);
        if (list == owner.end()) return result;
        if (!list->is_array()) {
            Problem(where, std::string("\"") + key + "\" must be a list");
            return result;
        }
        for (const json& t : *list) {
            if (anyState) {
                CheckKeys(t, where, {"to", "conditions", "exitTime", "canTransitionToSelf"});
            } else {
                CheckKeys(t, where, {"to", "conditions", "exitTime"});
            }
            if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
                Problem(where, "a transition needs a target state \"to\", got " + DescribeJson(t));
                continue;
            }
            const std::string to = t["to"].get<std::string>();
            // Names the target too, so that messages tell several transitions of one state apart,
            // as in state "idle" -> "run".
            const std::string here = where + " -> \"" + to + "\"";
            AnimatorTransition transition;
            transition.target = controller_->FindState(to);
            if (transition.target < 0) {
                Problem(here, "the transition leads to an unknown state");
                continue;
            }
            // From here on faults clear `ok` instead of leaving at once, so that one load reports
            // everything wrong with the transition.
            bool ok = ReadFlag(t, "canTransitionToSelf", transition.canTransitionToSelf, here);
            // An "exitTime" of null counts as not given. The value goes through ToNumber rather
            // than reader_, so that the message can say it is counted in passes and name the
            // range.
            if (auto exit = t.find("exitTime"); exit != t.end() && !exit->is_null()) {
                std::string fault;
                if (auto passes = ToNumber(*exit, kExitTime, fault)) {
                    transition.exitTime = static_cast<float>(*passes);
                } else {
                    Problem(here, "the exit time must be a number of passes from 0 to " +
                                      std::to_string(static_cast<int>(kExitTime.max)) + ", got " +
                                      DescribeJson(*exit));
                    ok = false;
                }
            }
            if (auto conditions = t.find("conditions"); conditions != t.end()) {
                if (!conditions->is_array()) {
                    Problem(here, "\"conditions\" must be a list");
                    ok = false;
                } else {
                    for (const json& c : *conditions) {
                        auto condition = ReadCondition(c, here);
                        // The condition is read before `ok` is looked at, so later ones are still
                        // checked and reported after a fault. One bad condition spoils the
                        // transition: kept without it, it would be taken at other times than the
                        // document asks.
                        ok = ok && condition.has_value();
                        if (condition) transition.conditions.push_back(*condition);
                    }
                }
            }
            // Tested only while `ok` holds; otherwise a transition whose sole condition was faulty
            // would get a second, misleading message.
            if (ok && transition.conditions.empty() && !transition.exitTime) {
                // It would be taken on every frame.
                Problem(here, "a transition needs conditions or an exit time");
                ok = false;
            }
            if (ok) result.push_back(std::move(transition));
        }
        return result;
    }

    // Runs after the states are read, as it looks the name up among those kept. Naming a state
    // that was dropped is therefore reported like an unknown name, and defaultState_ keeps its
    // initial value.
    void ReadDefaultState() {
        auto name = doc_.find("defaultState");
        if (name == doc_.end()) return;  // the first state
        // A value that is not a string takes the same path as an unknown name, through -1.
        int state = name->is_string() ? controller_->FindState(name->get<std::string>()) : -1;
        if (state < 0) {
            Problem("",
                    "the default state " + DescribeJson(*name) + " is not a state; the first state is used");
            return;
        }
        controller_->defaultState_ = state;
    }

    const json& doc_;
    JsonReader reader_;
    std::shared_ptr<AnimatorController> controller_;
};

// The object test comes first because the reader looks keys up in the document without testing its
// type again. Null means that nothing usable was read, and the reason has been reported by then.
// The controller keeps no reference to `document`: names and paths are copied out as strings.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& document,
                                                                 const std::string& file) {
    if (!document.is_object()) {
        ReportLoadProblem(file, "", "animation: a controller must be a JSON object");
        return nullptr;
    }
    return AnimatorControllerReader(document, file).Read();
}

}  // namespace engine
