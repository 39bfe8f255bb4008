#pragma once
// The save record and its JSON form: one compact object with the keys "backpack", "EventDict",
// "AchievementList" and "scene", in that order.

#include <optional>
#include <string>
#include <vector>

#include "engine/architecture/ordered_map.hpp"

namespace embers {

// A map stored as two parallel lists, so that the JSON form keeps the order of first insertion.
struct SerializableDictionary {
    std::vector<std::string> keys;
    std::vector<int> values;

    SerializableDictionary() = default;
    explicit SerializableDictionary(const engine::OrderedMap<std::string, int>& map);
    // A key repeated later in the lists overwrites the earlier pair.
    engine::OrderedMap<std::string, int> ToDictionary() const;
};

struct PlayStateToSave {
    SerializableDictionary backpack;
    SerializableDictionary EventDict;
    std::vector<std::string> AchievementList;
    std::string scene;
};

// The compact UTF-8 JSON text of a record.
std::string ToJsonText(const PlayStateToSave& record);

// Reads a record from JSON text. Nothing when the text is not a JSON object (the reason goes into
// `fault`). Keys missing from the document leave their field empty; a field of the wrong type is left
// empty with a warning; "keys" and "values" of different lengths pair as many as both have, with a
// warning. `file` names the source in those warnings.
std::optional<PlayStateToSave> FromJsonText(const std::string& text, const std::string& file,
                                            std::string& fault);

}  // namespace embers
