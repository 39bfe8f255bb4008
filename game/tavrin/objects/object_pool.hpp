#pragma once
// The reuse pool for copies of templates (the enemies' bullets). Instead of making a copy and destroying
// it again, a caller asks the pool for an object of a template and later hands it back; handed-back
// objects are deactivated, parked under the scene object "PoolManager" and given out again on the next
// request for that template. Each level holds one pool, so parked copies end with their level.
//
// The static entry points work on the pool created last. While there is none they warn once and fall
// back to plain creation and destruction.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "game/tavrin/objects/pooled_scene_object.hpp"

namespace Tavrin::Objects {

class ObjectPool : public engine::Behaviour {
public:
    using Template = std::shared_ptr<const engine::TemplateAsset>;
    // Runs after a hand-back, with the parked object.
    using Action = std::function<void(engine::SceneObject&)>;

    // An object of the template, active: at the scene root, or a child of `parent`; the placed forms set
    // its world position and rotation (degrees) first. Null (logged) when the template cannot be copied.
    static engine::SceneObject* Instantiate(const Template& original);
    static engine::SceneObject* Instantiate(const Template& original, engine::SceneObject* parent);
    static engine::SceneObject* Instantiate(const Template& original, engine::Vec3 position, float rotation);
    static engine::SceneObject* Instantiate(const Template& original, engine::Vec3 position, float rotation,
                                            engine::SceneObject* parent);

    // Hands an object back: it becomes a child of "PoolManager" (keeping its world position), is
    // deactivated, and then `action` runs with it. An object this pool has not handed out (never, or
    // not since it came back) is left as it is.
    static void Destroy(engine::SceneObject* object, const Action& action = {});
    // The same after `time` seconds of game time, for the hand-out the object is in now: nothing happens
    // if by then the object is gone or was handed back and out again. The wait belongs to the game root,
    // so it outlasts a scene change.
    static void Destroy(engine::SceneObject* object, float time, Action action = {});
    // For objects that end themselves: a copy the live pool handed out goes back to it, anything else is
    // destroyed plainly.
    static void Recycle(engine::SceneObject& object);

    // The pool the static entry points use (the one created last), or null.
    static ObjectPool* Instance();

    // The number of the hand-out the object is in with this pool; 0 when this pool has not handed it out.
    uint64_t HandOutOf(const engine::SceneObject& object) const;
    // The pool of one template, or null before the first request for it.
    const SceneObjectPool* PoolOf(const std::string& templatePath) const;
    engine::SceneObject* PoolManager() const { return poolManager.Get(); }

protected:
    // Registers this pool as the one the static entry points use.
    void Awake() override;
    // Finds "PoolManager", or makes it.
    void Start() override;

private:
    // An object of the template from the live pool, or a plain copy when there is none.
    static engine::SceneObject* Take(const Template& original);
    SceneObjectPool& GetPool(const Template& original);
    engine::SceneObject* GetObject(const Template& original);
    engine::SceneObject& EnsurePoolManager();
    void HandBack(engine::SceneObject& object, const Action& action);

    static engine::Ref<ObjectPool> instance;
    // One pool per template, by resource path.
    std::map<std::string, std::unique_ptr<SceneObjectPool>, std::less<>> originalDict;
    std::pmr::unsynchronized_pool_resource memory_;
    // Every object handed out now, by instance identifier, with the pool it came from.
    std::pmr::unordered_map<int, SceneObjectPool*> objPoolDict{&memory_};
    engine::Ref<engine::SceneObject> poolManager;
};

}  // namespace Tavrin::Objects
