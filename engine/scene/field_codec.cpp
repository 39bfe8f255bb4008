/*
 * Turns JSON values from level data into the basic field types and reports those that don't fit.
 * Each Read checks its value before assigning the field, so a refused value leaves the field as it
 * was and returns false. Scalars go through Store and vectors through ReadFloats, while colours
 * have their own parser because they come as text or as an array. Faults go to
 * FieldContext::Problem, which adds the field's name and passes them on with the file and object.
 * The detail functions at the end serve the reference codec in the header, and DemangledName also
 * names unregistered components.
 */
#include "engine/scene/field_codec.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/resources/json_reader.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

void FieldContext::Problem(const std::string& message) const {
    ReportLoadProblem(file, object, "field '" + field + "': " + message);
}

namespace {
// Keeps a checked value in the field, or reports why there is none. `fault` is read after the check ran.
template <class T, class V>
bool Store(const std::optional<V>& value, const std::string& fault, T& out, const FieldContext& ctx) {
    if (!value) {
        ctx.Problem(fault);
        return false;
    }
    // The checked value may be of a wider type than the field, so it is narrowed here, after its
    // range was tested.
    out = static_cast<T>(*value);
    return true;
}
}  // namespace

bool FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, const FieldContext& ctx) {
    std::string fault;
    return Store(ToBool(j, fault), fault, out, ctx);
}

bool FieldCodec<int>::Read(const nlohmann::json& j, int& out, const FieldContext& ctx) {
    std::string fault;
    return Store(ToInt(j, kIntRange, fault), fault, out, ctx);
}

// Floats of level data are amounts of the world (positions, sizes, speeds): limits::kMagnitude bounds
// them so none reaches the physics engine as infinity.
bool FieldCodec<float>::Read(const nlohmann::json& j, float& out, const FieldContext& ctx) {
    std::string fault;
    return Store(ToNumber(j, NumberRange{}, fault), fault, out, ctx);
}

bool FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, const FieldContext& ctx) {
    std::string fault;
    return Store(ToString(j, fault), fault, out, ctx);
}

namespace {
// Fills up to `count` floats from an array or an object with the given keys. Parts that are not
// given keep what `out` held before. On a fault, earlier parts may already be overwritten, so
// callers pass a scratch array and copy it to the field only on success.
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* const* keys,
                const FieldContext& ctx) {
    std::string fault;
    auto component = [&](const nlohmann::json& value, float& into) {
        auto v = ToNumber(value, NumberRange{}, fault);
        if (v) into = static_cast<float>(*v);
        return v.has_value();
    };
    // A shorter list is accepted from two numbers up: [1, 2] read into a Vec3 of (0, 0, 5) gives
    // (1, 2, 5).
    if (j.is_array() && static_cast<int>(j.size()) >= 2 && static_cast<int>(j.size()) <= count) {
        for (size_t i = 0; i < j.size(); ++i) {
            if (!component(j[i], out[i])) {
                ctx.Problem(fault);
                return false;
            }
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            auto it = j.find(keys[i]);
            // A missing key is no fault, so {"y": 3} changes y alone and {} changes nothing.
            if (it != j.end() && !component(*it, out[i])) {
                ctx.Problem(fault);
                return false;
            }
        }
        return true;
    }
    ctx.Problem("expected a vector, got " + DescribeJson(j));
    return false;
}
const char* const kXyz[] = {"x", "y", "z"};
}  // namespace

bool FieldCodec<Vec2>::Read(const nlohmann::json& j, Vec2& out, const FieldContext& ctx) {
    // Starting from the field's present value is what lets a partial vector keep its other parts.
    float v[2] = {out.x, out.y};
    if (!ReadFloats(j, v, 2, kXyz, ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& out, const FieldContext& ctx) {
    float v[3] = {out.x, out.y, out.z};
    if (!ReadFloats(j, v, 3, kXyz, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, const FieldContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            // Parsing stops at the first character that is not a hex digit, so "#12345G" fails
            // this test and is reported below.
            if (end && *end == '\0') {
                auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0f; };
                if (s.size() == 9) {
                    // Alpha is the top byte: "#80FF0000" gives red 1, green 0, blue 0 and alpha
                    // 128/255, about 0.5.
                    out = {channel(16), channel(8), channel(0), channel(24)};
                } else {
                    out = {channel(16), channel(8), channel(0), 1.0f};
                }
                return true;
            }
        }
        ctx.Problem("expected a colour \"#AARRGGBB\", got " + DescribeJson(j));
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Three numbers leave alpha at 1. Unlike vectors, nothing is taken over from the field's
        // former colour.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            std::string fault;
            auto v = ToNumber(j[i], NumberRange{}, fault);
            if (!v) {
                ctx.Problem("expected a colour, got " + DescribeJson(j));
                return false;
            }
            c[i] = static_cast<float>(*v);
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    ctx.Problem("expected a colour, got " + DescribeJson(j));
    return false;
}

// Writes the alpha-first form that Read accepts. Channels are clamped to 0..1 and rounded to a
// byte, so (1, 0.5, 0, 1) becomes "#ffff8000".
nlohmann::json FieldCodec<Color>::Write(Color v) {
    auto byte = [](float f) {
        int b = static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
        return b;
    };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", byte(v.a), byte(v.r), byte(v.g), byte(v.b));
    return std::string(buffer);
}

namespace detail {

// Every nullptr returned here has already been reported, so the caller must not report it again. A
// value that is not an object is handed to the resolver as the id itself.
SceneObject* ReadObjectReference(const nlohmann::json& j, const FieldContext& ctx) {
    const nlohmann::json* id = &j;
    if (j.is_object()) {
        auto it = j.find("$ref");
        if (it == j.end()) {
            ctx.Problem("expected a reference {\"$ref\": id}, got " + DescribeJson(j));
            return nullptr;
        }
        id = &*it;
    }
    if (!ctx.resolveObject) {
        ctx.Problem("references to other objects are not possible here");
        return nullptr;
    }
    SceneObject* object = ctx.resolveObject(*id);
    if (!object) ctx.Problem("referenced object " + DescribeJson(*id) + " does not exist");
    return object;
}

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string result = status == 0 && name ? name.get() : type.name();
    // Editors and messages show the bare class name.
    auto pos = result.rfind("::");
    // Cuts after the last "::", so "engine::Collider" becomes "Collider".
    return pos == std::string::npos ? result : result.substr(pos + 2);
}

}  // namespace detail
}  // namespace engine
