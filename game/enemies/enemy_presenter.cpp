/*
 * Polls the enemy and copies what it finds to the animator and sprite, without ever changing the
 * enemy. Start looks the three components up once, and Update copes with each of them being
 * absent. On the first frame that shows Dead, LeaveRemains puts a separate object in the enemy's
 * place.
 */
#include "game/enemies/enemy_presenter.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/enemy_base.hpp"

namespace embers {

void EnemyPresenter::Start() {
    enemy_ = GetComponent<EnemyBase>();
    animator_ = GetComponent<engine::Animator>();
    sprite_ = Owner().GetComponentInChildren<engine::SpriteRenderer>();
    if (!enemy_) engine::log::Warning(Owner().Name() + "：敌人的表现层找不到敌人（EnemyBase），什么也不显示");
    if (!animator_) engine::log::Warning(Owner().Name() + "：没有动画控制器，敌人不会播放动画");
    if (!sprite_ && mirror)
        engine::log::Warning(Owner().Name() + "：没有精灵（SpriteRenderer），看不出它朝向哪边");
}

void EnemyPresenter::Update() {
    const EnemyBase* enemy = enemy_.Get();
    if (!enemy || !enemy->GetStateMachine()) return;
    EnemyState state = enemy->GetStateMachine()->CurrentState();
    // shownState_ starts at -1, which is no EnemyState, so even the first Idle (0) is sent. It is
    // updated only when an animator has received the value.
    if (static_cast<int>(state) != shownState_) {
        if (engine::Animator* animator = animator_.Get()) {
            shownState_ = static_cast<int>(state);
            animator->SetInteger("state", shownState_);
        }
    }
    if (engine::SpriteRenderer* sprite = sprite_.Get(); sprite && mirror)
        sprite->flipX = enemy->GetOrientation() != 1;
    if (state == EnemyState::Dead && !remainsLeft_) LeaveRemains(*enemy);
}

void EnemyPresenter::LeaveRemains(const EnemyBase& enemy) {
    // Set before the early returns, so the remains are tried once and not on every frame spent in
    // Dead.
    remainsLeft_ = true;
    if (!remains) return;
    engine::SceneObject* left = engine::Instantiate(*remains.asset);
    if (!left) return;
    left->SetPosition(enemy.Owner().Position());
    left->SetRotation(enemy.Owner().Rotation());
    if (auto* sprite = left->GetComponentInChildren<engine::SpriteRenderer>())
        sprite->flipX = enemy.GetOrientation() != 1;
    // Hidden only now that a replacement stands there; without remains the enemy's own sprite
    // stays visible until its object goes.
    if (engine::SpriteRenderer* own = sprite_.Get()) own->visible = false;
}

void EnemyPresenter::Reflect(engine::TypeBuilder<EnemyPresenter>& t) {
    t.Field("remains", &EnemyPresenter::remains).Field("mirror", &EnemyPresenter::mirror);
}

}  // namespace embers
