#pragma once
// Scene objects as pooled things: copies of a template asset, named by their instance identifier.

#include <memory>
#include <string>

#include "engine/scene/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template_asset.hpp"
#include "game/tavrin/objects/single_obj_pool.hpp"

namespace Tavrin::Objects {

template <>
struct PoolTraits<engine::Ref<engine::SceneObject>> {
    using Original = std::shared_ptr<const engine::TemplateAsset>;
    using Key = int;

    // A new root object made from the template, active.
    static engine::Ref<engine::SceneObject> Copy(const Original& original);
    static bool Exists(const engine::Ref<engine::SceneObject>& item) { return static_cast<bool>(item); }
    static Key KeyOf(const engine::Ref<engine::SceneObject>& item) { return item->InstanceId(); }
    static std::string Name(const engine::Ref<engine::SceneObject>& item);
    static std::string Name(const Original& original);
};

using SceneObjectPool = SingleObjPool<engine::Ref<engine::SceneObject>>;

}  // namespace Tavrin::Objects
