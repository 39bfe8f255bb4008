#pragma once
// A field that names an asset by resource path ("Sprites/Items/firewood"); the asset is loaded when the
// field is read from level data (its codec is in engine/scene/field_codec.hpp). An empty path means none.

#include <memory>
#include <string>

#include "engine/resources/resources.hpp"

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

}  // namespace engine
