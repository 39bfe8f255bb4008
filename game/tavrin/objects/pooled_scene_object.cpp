/*
 * Makes the copies that a SingleObjPool hands out and names them, or their template, for its log
 * lines.
 */
#include "game/tavrin/objects/pooled_scene_object.hpp"

namespace Tavrin::Objects {

engine::Ref<engine::SceneObject> PoolTraits<engine::Ref<engine::SceneObject>>::Copy(
    const Original& original) {
    // A null reference fails Exists, so the pool reports no copy instead of storing one.
    if (!original) return nullptr;
    return engine::Instantiate(*original);
}

std::string PoolTraits<engine::Ref<engine::SceneObject>>::Name(const engine::Ref<engine::SceneObject>& item) {
    return item ? item->Name() : std::string("(已销毁)");
}

std::string PoolTraits<engine::Ref<engine::SceneObject>>::Name(const Original& original) {
    return original ? original->path : std::string("(无模板)");
}

}  // namespace Tavrin::Objects
