/*
 * Copies the platform's Lock flag to the visibility of the lock sprite, through references looked
 * up once; without a platform the mark is hidden.
 */
#include "game/mechanics/lock_mark.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/mechanics/lockable_platform.hpp"

namespace embers {

void LockMark::Start() {
    platform_ = GetComponent<LockablePlatform>();
    if (engine::SceneObject* lock = Owner().FindInChildren("lock", true))
        mark_ = lock->GetComponent<engine::SpriteRenderer>();
    // Sets the mark at once instead of waiting for the first LateUpdate.
    LateUpdate();
}

void LockMark::LateUpdate() {
    LockablePlatform* platform = platform_.Get();
    if (engine::SpriteRenderer* mark = mark_.Get()) mark->visible = platform && platform->Lock;
}

}  // namespace embers
