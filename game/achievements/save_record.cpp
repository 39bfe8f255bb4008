/*
 * Converts a save record to compact JSON text and back. Writing turns each dictionary into an
 * object holding a "keys" list and a "values" list. Reading is forgiving field by field: text that
 * does not parse to a JSON object rejects the whole record through `fault`, while a damaged field
 * only logs a warning and stays empty. The list readers fill a local vector first and hand it over
 * when every item has passed, so a half-read list never reaches the record.
 */
#include "game/achievements/save_record.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/resources/json_reader.hpp"

namespace embers {

SerializableDictionary::SerializableDictionary(const engine::OrderedMap<std::string, int>& map) {
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        values.push_back(value);
    }
}

engine::OrderedMap<std::string, int> SerializableDictionary::ToDictionary() const {
    engine::OrderedMap<std::string, int> map;
    // Lists of unequal length are cut to the shorter one, so neither index runs past its end. Keys
    // a, b, a with values 1, 2, 3 give a = 3 and b = 2.
    size_t count = std::min(keys.size(), values.size());
    for (size_t i = 0; i < count; ++i)
        map[keys[i]] = values[i];
    return map;
}

namespace {

// The ordered JSON type writes members in insertion order; the plain one would sort them by name.
nlohmann::ordered_json DictionaryJson(const SerializableDictionary& d) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["keys"] = d.keys;
    j["values"] = d.values;
    return j;
}

void Warn(const std::string& file, const std::string& message) {
    engine::log::Warning("save: " + file + ": " + message);
}

// On failure `out` is left untouched, which is what lets FromJsonText report a bad
// "AchievementList" as read empty.
bool ReadStrings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    std::vector<std::string> values;
    for (const auto& item : j) {
        if (!item.is_string()) return false;
        values.push_back(item.get<std::string>());
    }
    out = std::move(values);
    return true;
}

bool ReadInts(const nlohmann::json& j, std::vector<int>& out) {
    if (!j.is_array()) return false;
    std::vector<int> values;
    for (const auto& item : j) {
        std::string fault;
        // The integer test comes first, so 2.5, 3.0 and "3" all fail here. The reason in `fault`
        // is dropped, because ReadDictionary warns about the whole field.
        auto value = item.is_number_integer() ? engine::ToInt(item, engine::kIntRange, fault) : std::nullopt;
        if (!value) return false;
        values.push_back(*value);
    }
    out = std::move(values);
    return true;
}

SerializableDictionary ReadDictionary(const nlohmann::json& doc, const char* key, const std::string& file) {
    SerializableDictionary d;
    auto it = doc.find(key);
    if (it == doc.end()) return d;
    const nlohmann::json& j = *it;
    std::vector<std::string> keys;
    std::vector<int> values;
    // A missing list counts as empty, not as an error. contains() must come before the lookup,
    // since operator[] on a const JSON object requires the key to exist.
    bool ok = j.is_object() && (!j.contains("keys") || ReadStrings(j["keys"], keys)) &&
              (!j.contains("values") || ReadInts(j["values"], values));
    if (!ok) {
        Warn(file, std::string("\"") + key +
                       "\" is not a list of names with a list of counts; it is read as empty");
        return d;
    }
    // With 3 keys and 2 values, `paired` is 2 and the third key is dropped.
    if (keys.size() != values.size()) {
        size_t paired = std::min(keys.size(), values.size());
        Warn(file, std::string("\"") + key + "\" has " + std::to_string(keys.size()) + " keys and " +
                       std::to_string(values.size()) + " values; the first " + std::to_string(paired) +
                       " are used");
        keys.resize(paired);
        values.resize(paired);
    }
    d.keys = std::move(keys);
    d.values = std::move(values);
    return d;
}

}  // namespace

std::string ToJsonText(const PlayStateToSave& record) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["backpack"] = DictionaryJson(record.backpack);
    j["EventDict"] = DictionaryJson(record.EventDict);
    j["AchievementList"] = record.AchievementList;
    j["scene"] = record.scene;
    // Names come from level data; a stray invalid byte must not stop the save.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<PlayStateToSave> FromJsonText(const std::string& text, const std::string& file,
                                            std::string& fault) {
    auto parsed = engine::ParseJsonText(text, fault);
    if (!parsed) return std::nullopt;
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        fault = "the file does not hold a JSON object";
        return std::nullopt;
    }
    PlayStateToSave record;
    record.backpack = ReadDictionary(doc, "backpack", file);
    record.EventDict = ReadDictionary(doc, "EventDict", file);
    // An absent key ends the condition before ReadStrings, so it gives no warning.
    if (auto it = doc.find("AchievementList"); it != doc.end() && !ReadStrings(*it, record.AchievementList)) {
        Warn(file, "\"AchievementList\" is not a list of names; it is read as empty");
    }
    if (auto it = doc.find("scene"); it != doc.end()) {
        if (it->is_string()) {
            record.scene = it->get<std::string>();
        } else {
            Warn(file, "\"scene\" is not a text; it is read as empty");
        }
    }
    return record;
}

}  // namespace embers
