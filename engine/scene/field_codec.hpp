#pragma once
// How one field value is read from level data (JSON) and written back (for defaults and the Tiled
// project file). Each supported field type has a FieldCodec specialisation; engine modules add their own
// beside their value types (engine/scene/reflection_fwd.hpp says how).
//
// A codec's Read returns false after reporting the problem through the context; the field then keeps
// the value its constructor gave it.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"
#include "engine/scene/asset_ref.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

// Where a value comes from: for warnings, and to resolve references to other objects of the same file.
struct FieldContext {
    std::string file;
    std::string object;
    std::string field;
    // Resolves a reference value ({"$ref": id}) to an object of the file being loaded; nullptr when the
    // id names nothing (the resolver does not report; the codec does).
    std::function<SceneObject*(const nlohmann::json& id)> resolveObject;

    void Problem(const std::string& message) const;
};

// How a field shows in the Tiled editor: a property type ("string", "int", "float", "bool", "color",
// "object", "file" or "class" with a class name) and whether it is a list.
struct EditorType {
    EditorType(std::string type_ = "string", std::string className_ = {}, bool list_ = false)
        : type(std::move(type_)), className(std::move(className_)), list(list_) {}
    std::string type;
    std::string className;
    bool list;
    // For a class of fields: its members as the editor declares them, [{"name", "type", "value"}, ...]
    // ("propertytype" too for members of a class type).
    nlohmann::json members;
};

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, const FieldContext& ctx);
    static nlohmann::json Write(bool v) { return v; }
    static EditorType Editor() { return {"bool"}; }
};

template <>
struct FieldCodec<int> {
    static bool Read(const nlohmann::json& j, int& out, const FieldContext& ctx);
    static nlohmann::json Write(int v) { return v; }
    static EditorType Editor() { return {"int"}; }
};

template <>
struct FieldCodec<float> {
    static bool Read(const nlohmann::json& j, float& out, const FieldContext& ctx);
    static nlohmann::json Write(float v) { return v; }
    static EditorType Editor() { return {"float"}; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, const FieldContext& ctx);
    static nlohmann::json Write(const std::string& v) { return v; }
    static EditorType Editor() { return {"string"}; }
};

template <>
struct FieldCodec<Vec2> {
    // [x, y] or {"x": .., "y": ..}
    static bool Read(const nlohmann::json& j, Vec2& out, const FieldContext& ctx);
    static nlohmann::json Write(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
    static EditorType Editor() { return {"class", "Vec2"}; }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& out, const FieldContext& ctx);
    static nlohmann::json Write(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
    static EditorType Editor() { return {"class", "Vec3"}; }
};

template <>
struct FieldCodec<Color> {
    // "#AARRGGBB" (Tiled), "#RRGGBB", or [r, g, b, a] in 0..1
    static bool Read(const nlohmann::json& j, Color& out, const FieldContext& ctx);
    static nlohmann::json Write(Color v);
    static EditorType Editor() { return {"color"}; }
};

// Enumerations are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, const FieldContext& ctx) {
        int v = 0;
        if (!FieldCodec<int>::Read(j, v, ctx)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static nlohmann::json Write(E v) { return static_cast<int>(v); }
    static EditorType Editor() { return {"int"}; }
};

namespace detail {
SceneObject* ReadObjectReference(const nlohmann::json& j, const FieldContext& ctx);
std::string DemangledName(const std::type_info& type);
}  // namespace detail

// A reference to another object of the same file: {"$ref": id} (or a bare integer id from Tiled, where
// 0 means none). A component reference takes that object's component of the field's type.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, const FieldContext& ctx) {
        if (j.is_null() || (j.is_number_integer() && j.get<long>() == 0)) {
            out = nullptr;
            return true;
        }
        SceneObject* object = detail::ReadObjectReference(j, ctx);
        if (!object) return false;
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = object;
        } else {
            T* typed = object->template GetComponent<T>();
            if (!typed) {
                ctx.Problem("referenced object has no component " + detail::DemangledName(typeid(T)));
                return false;
            }
            out = typed;
        }
        return true;
    }
    static nlohmann::json Write(const Ref<T>&) { return 0; }
    static EditorType Editor() { return {"object"}; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const nlohmann::json& j, std::vector<V>& out, const FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.Problem("expected a list");
            return false;
        }
        std::vector<V> values;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            FieldContext item = ctx;
            item.field = ctx.field + "[" + std::to_string(i) + "]";
            V value{};
            if (FieldCodec<V>::Read(j[i], value, item)) {
                values.push_back(std::move(value));
            } else {
                ok = false;
                values.push_back(V{});  // keep positions so later entries stay where the designer put them
            }
        }
        out = std::move(values);
        return ok;
    }
    static nlohmann::json Write(const std::vector<V>& values) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& v : values)
            a.push_back(FieldCodec<V>::Write(v));
        return a;
    }
    static EditorType Editor() {
        EditorType t = FieldCodec<V>::Editor();
        t.list = true;
        return t;
    }
};

// A field that names an asset by resource path; the asset is loaded when the field is read.
template <class T>
struct FieldCodec<AssetRef<T>> {
    static bool Read(const nlohmann::json& j, AssetRef<T>& out, const FieldContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out = AssetRef<T>();
            return true;
        }
        if (!j.is_string()) {
            ctx.Problem("expected a resource path, got " + DescribeJson(j));
            return false;
        }
        AssetRef<T> ref(j.get<std::string>());
        if (!ref) {
            ctx.Problem("missing asset \"" + ref.path + "\"");
            return false;
        }
        out = std::move(ref);
        return true;
    }
    static nlohmann::json Write(const AssetRef<T>& v) { return v.path; }
    static EditorType Editor() { return {"file"}; }
};

}  // namespace engine
