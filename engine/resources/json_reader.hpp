#pragma once
// Reading data files (scenes, maps, tilesets, templates, controllers, mixers, settings, saves) without
// ever throwing. Text is parsed by ParseJsonText, which bounds how deeply it may nest; values are read
// through a JsonReader, whose typed getters check each value's type and range. A wrong value is
// reported in one line naming the file, the place in it and the field,
//   Scenes/Level1.tmj: layer 'Ground': field 'visible': expected true or false, got 0
// and read as nothing, so the caller keeps its default and goes on.

#include <climits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace limits {
// Documents nesting deeper are refused when parsed: the readers and the JSON library walk documents
// recursively, and a few megabytes of brackets would otherwise overflow the stack.
inline constexpr int kJsonDepth = 256;
// Coordinates, sizes, angles, speeds and other amounts read from data stay within this either way, so
// nothing read can overflow a float, a cast to int, or the physics engine's checks.
inline constexpr double kMagnitude = 1e6;
}  // namespace limits

// An inclusive range a number read must lie in.
struct NumberRange {
    double min = -limits::kMagnitude;
    double max = limits::kMagnitude;
};
inline constexpr NumberRange kIntRange{INT_MIN, INT_MAX};

// Parses JSON text. Nothing when it is not valid JSON or nests deeper than limits::kJsonDepth; `fault`
// then says why. Never throws.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& fault);

// A value as a message shows it: as written, cut short when long.
std::string DescribeJson(const nlohmann::json& value);

// Checked conversions of one value; on a wrong type or range `fault` says what was expected and what
// was found ("expected an integer from 0 to 16384, got 1e+300"). Whole floats (3.0) count as integers.
std::optional<double> ToNumber(const nlohmann::json& value, NumberRange range, std::string& fault);
std::optional<int> ToInt(const nlohmann::json& value, NumberRange range, std::string& fault);
std::optional<bool> ToBool(const nlohmann::json& value, std::string& fault);
std::optional<std::string> ToString(const nlohmann::json& value, std::string& fault);

class JsonReader {
public:
    // `where` names the place in the file ("layer 'Ground'"); `prefix` starts each message ("audio: ").
    explicit JsonReader(std::string file, std::string where = {}, std::string prefix = {});
    // The same file at another place.
    JsonReader At(std::string where) const;
    // Checks without reporting, for a first look at values that a later pass reads and reports.
    JsonReader Quiet() const;

    const std::string& File() const { return file_; }
    const std::string& Where() const { return where_; }

    // The value under `key` of a JSON object. A missing key (or a holder that is no object) gives
    // nothing without a report; a wrong value gives nothing with one.
    std::optional<bool> Bool(const nlohmann::json& object, std::string_view key) const;
    std::optional<std::string> String(const nlohmann::json& object, std::string_view key) const;
    std::optional<double> Number(const nlohmann::json& object, std::string_view key,
                                 NumberRange range = {}) const;
    std::optional<int> Int(const nlohmann::json& object, std::string_view key,
                           NumberRange range = kIntRange) const;
    // The list or object under `key`; nullptr when missing or (reported) of another kind.
    const nlohmann::json* List(const nlohmann::json& object, std::string_view key) const;
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view key) const;

    // One value (a list entry, say) read as the field named `field`.
    std::optional<double> AsNumber(const nlohmann::json& value, std::string_view field,
                                   NumberRange range = {}) const;
    std::optional<int> AsInt(const nlohmann::json& value, std::string_view field,
                             NumberRange range = kIntRange) const;

    // "<file>: <where>: <prefix>field '<field>': <message>"
    void Problem(std::string_view field, const std::string& message) const;
    // "<file>: <where>: <prefix><message>"
    void Problem(const std::string& message) const;

private:
    template <class T>
    std::optional<T> Checked(std::optional<T> value, std::string_view field, const std::string& fault) const;

    std::string file_;
    std::string where_;
    std::string prefix_;
    bool quiet_ = false;
};

}  // namespace engine
