#pragma once
// A field that names an asset by resource path ("Sprites/Items/firewood"); the asset is loaded when the
// field is read from level data. An empty path means none.

#include <memory>
#include <string>

#include "engine/resources/resources.hpp"
#include "engine/scene/field_codec.hpp"

namespace engine {

template <class T>
struct AssetRef {
    std::string path;
    std::shared_ptr<const T> asset;

    AssetRef() = default;
    explicit AssetRef(std::string resourcePath) : path(std::move(resourcePath)) {
        if (!path.empty()) asset = resources::Load<T>(path);
    }
    const T* Get() const { return asset.get(); }
    const T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static bool Read(const nlohmann::json& j, AssetRef<T>& out, const FieldContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out = AssetRef<T>();
            return true;
        }
        if (!j.is_string()) {
            ctx.Problem("expected a resource path, got " + j.dump());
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
