#pragma once
// Shows an enemy: reads its state and facing every frame, sets the animator's int parameter "state" to
// the EnemyState and mirrors the sprite while the enemy faces left (the art faces right). When the enemy
// dies it leaves its `remains` behind (a template playing the death animation), since the enemy's object
// is gone on its next frame.
//
// It sits on the enemy's object, listed before the enemy, so that its frame step runs first and sees
// the Dead state before the enemy removes itself.

#include "engine/scene/asset_ref.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/template_asset.hpp"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace embers {

class EnemyBase;

class EnemyPresenter : public engine::Behaviour {
public:
    engine::AssetRef<engine::TemplateAsset> remains;
    // Off for an enemy that mirrors its sprite itself (the fixed shooter).
    bool mirror = true;

    static void Reflect(engine::TypeBuilder<EnemyPresenter>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void LeaveRemains(const EnemyBase& enemy);

    engine::Ref<EnemyBase> enemy_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    int shownState_ = -1;
    bool remainsLeft_ = false;
};

}  // namespace embers
