/*
 * Checks JSON text and values and turns each failure into a message instead of an exception. The
 * free conversions return nothing and fill `fault`; the JsonReader getters look a key up, run a
 * conversion and pass its result through Checked, which reports the fault under the field's name.
 * All reports of a reader end in one Problem overload, where a quiet reader stops them. A missing
 * key never gets that far, so it stays silent.
 */
#include "engine/resources/json_reader.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/resources/load_report.hpp"

namespace engine {
namespace {

// Whether brackets outside strings nest deeper than `limit`. Text that is not JSON may pass; the parser
// reports it.
bool NestsDeeperThan(std::string_view text, int limit) {
    // A flat scan without recursion, so the check itself cannot run out of stack on the text it
    // guards against. With a limit of 2, the third open bracket in "[[[" ends it.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // The escaped character is skipped whatever it is, so an escaped quote does not
                // end the string and brackets after it stay uncounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// In bytes, not characters. It both stops the walk in Describe and places the cut in DescribeJson.
constexpr size_t kDescriptionLength = 60;

// Appends to `out` and gives up once past the length, so a huge list costs no more than its first
// few entries. The result may overshoot, since a single value is written whole; DescribeJson trims
// it.
void Describe(const nlohmann::json& value, std::string& out) {
    if (out.size() > kDescriptionLength) return;
    if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kDescriptionLength; ++it) {
            if (!first) out += ", ";
            first = false;
            if (value.is_object()) out += nlohmann::json(it.key()).dump() + ": ";
            Describe(it.value(), out);
        }
        out += value.is_array() ? ']' : '}';
        return;
    }
    // The replace handler puts a substitute character where a string is not valid UTF-8; the
    // default one would throw.
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Whole numbers print without exponent or decimals, 1000000 rather than 1e+06. The 1e15 bound
// comes first so that the cast stays within long long; 0.5 and 1e300 go through %g.
std::string FormatLimit(double v) {
    if (std::abs(v) < 1e15 && std::floor(v) == v) return std::to_string(static_cast<long long>(v));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

std::string Expected(const char* what, NumberRange range, const nlohmann::json& value) {
    return std::string("expected ") + what + " from " + FormatLimit(range.min) + " to " +
           FormatLimit(range.max) + ", got " + DescribeJson(value);
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& fault) {
    // Has to come before the parse, which would build the deep document that this refuses.
    if (NestsDeeperThan(text, limits::kJsonDepth)) {
        fault = "nests deeper than " + std::to_string(limits::kJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        fault = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

std::string DescribeJson(const nlohmann::json& value) {
    std::string out;
    Describe(value, out);
    if (out.size() > kDescriptionLength) {
        // Cut on a character boundary of the UTF-8 text.
        size_t cut = kDescriptionLength;
        // Continuation bytes have the form 10xxxxxx. If a three-byte character starts at byte 59,
        // byte 60 is one of them and the cut moves back to 59, dropping the whole character.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out = out.substr(0, cut) + "…";
    }
    return out;
}

std::optional<double> ToNumber(const nlohmann::json& value, NumberRange range, std::string& fault) {
    if (!value.is_number()) {
        fault = "expected a number, got " + DescribeJson(value);
        return std::nullopt;
    }
    double v = value.get<double>();
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too.
    if (!(v >= range.min && v <= range.max)) {
        fault = Expected("a number", range, value);
        return std::nullopt;
    }
    return v;
}

std::optional<int> ToInt(const nlohmann::json& value, NumberRange range, std::string& fault) {
    // Unsigned has to be tested first: the library's is_number_integer is true for unsigned values
    // as well, and reading a large one as int64_t would turn it negative. The casts to int below
    // rely on the caller's range lying within int, as kIntRange does.
    if (value.is_number_unsigned()) {
        // Compared before any conversion: a 64-bit value must not wrap into the range.
        uint64_t v = value.get<uint64_t>();
        // A negative maximum is ruled out before its cast to unsigned, which would be undefined;
        // no unsigned value could fit such a range anyway.
        if (range.max >= 0 && v <= static_cast<uint64_t>(range.max) && static_cast<double>(v) >= range.min)
            return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        if (static_cast<double>(v) >= range.min && static_cast<double>(v) <= range.max)
            return static_cast<int>(v);
    } else if (value.is_number_float()) {
        // Tiled writes whole numbers as 3.0 at times.
        double v = value.get<double>();
        // 3.5 is refused here as no integer, while a whole but huge 1e300 passes on to the range
        // test and gets the range message.
        if (std::floor(v) != v) {
            fault = "expected an integer, got " + DescribeJson(value);
            return std::nullopt;
        }
        if (v >= range.min && v <= range.max) return static_cast<int>(v);
    } else {
        fault = "expected an integer, got " + DescribeJson(value);
        return std::nullopt;
    }
    fault = Expected("an integer", range, value);
    return std::nullopt;
}

std::optional<bool> ToBool(const nlohmann::json& value, std::string& fault) {
    if (value.is_boolean()) return value.get<bool>();
    fault = "expected true or false, got " + DescribeJson(value);
    return std::nullopt;
}

std::optional<std::string> ToString(const nlohmann::json& value, std::string& fault) {
    if (value.is_string()) return value.get<std::string>();
    fault = "expected a text, got " + DescribeJson(value);
    return std::nullopt;
}

JsonReader::JsonReader(std::string file, std::string where, std::string prefix)
    : file_(std::move(file)), where_(std::move(where)), prefix_(std::move(prefix)) {}

// The copy keeps the prefix and the quiet flag, so a place inside a quiet reader is quiet too.
JsonReader JsonReader::At(std::string where) const {
    JsonReader reader = *this;
    reader.where_ = std::move(where);
    return reader;
}

JsonReader JsonReader::Quiet() const {
    JsonReader reader = *this;
    reader.quiet_ = true;
    return reader;
}

void JsonReader::Problem(std::string_view field, const std::string& message) const {
    Problem("field '" + std::string(field) + "': " + message);
}

void JsonReader::Problem(const std::string& message) const {
    if (!quiet_) ReportLoadProblem(file_, where_, prefix_ + message);
}

// Takes `fault` by reference because callers fill it in the same call expression: it is read only
// in here, after the conversion has run, in whatever order the arguments were evaluated.
template <class T>
std::optional<T> JsonReader::Checked(std::optional<T> value, std::string_view field,
                                     const std::string& fault) const {
    if (!value) Problem(field, fault);
    return value;
}

namespace {
// Points into `object`, so the result lasts only as long as that document stays unchanged. A key
// holding JSON null is found, and the getters then report it as a wrong type rather than treating
// it as missing.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

std::optional<bool> JsonReader::Bool(const nlohmann::json& object, std::string_view key) const {
    const nlohmann::json* value = Member(object, key);
    if (!value) return std::nullopt;
    std::string fault;
    return Checked(ToBool(*value, fault), key, fault);
}

std::optional<std::string> JsonReader::String(const nlohmann::json& object, std::string_view key) const {
    const nlohmann::json* value = Member(object, key);
    if (!value) return std::nullopt;
    std::string fault;
    return Checked(ToString(*value, fault), key, fault);
}

std::optional<double> JsonReader::Number(const nlohmann::json& object, std::string_view key,
                                         NumberRange range) const {
    const nlohmann::json* value = Member(object, key);
    return value ? AsNumber(*value, key, range) : std::nullopt;
}

std::optional<int> JsonReader::Int(const nlohmann::json& object, std::string_view key,
                                   NumberRange range) const {
    const nlohmann::json* value = Member(object, key);
    return value ? AsInt(*value, key, range) : std::nullopt;
}

// An empty list comes back as a valid pointer, so callers can tell it from a missing one, but not
// a missing one from a wrong kind.
const nlohmann::json* JsonReader::List(const nlohmann::json& object, std::string_view key) const {
    const nlohmann::json* value = Member(object, key);
    if (value && !value->is_array()) {
        Problem(key, "expected a list, got " + DescribeJson(*value));
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonReader::Object(const nlohmann::json& object, std::string_view key) const {
    const nlohmann::json* value = Member(object, key);
    if (value && !value->is_object()) {
        Problem(key, "expected an object, got " + DescribeJson(*value));
        return nullptr;
    }
    return value;
}

// `field` serves only the message; the value may come from anywhere, which lets Number share this
// path after its lookup.
std::optional<double> JsonReader::AsNumber(const nlohmann::json& value, std::string_view field,
                                           NumberRange range) const {
    std::string fault;
    return Checked(ToNumber(value, range, fault), field, fault);
}

std::optional<int> JsonReader::AsInt(const nlohmann::json& value, std::string_view field,
                                     NumberRange range) const {
    std::string fault;
    return Checked(ToInt(value, range, fault), field, fault);
}

}  // namespace engine
