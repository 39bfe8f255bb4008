#pragma once
// A blinking block: every period seconds of game time it turns between visible and solid, and hidden and
// passable. The first change comes offsetTime earlier; isStart false flips the authored state at the
// start.

#include "engine/scene/object.hpp"
#include "game/mechanics/effect_object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace engine {
class BoxCollider;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace embers {

class PeriodDisappearTrick1 : public EffectObject {
public:
    float period = 1.0f;
    bool isStart = false;
    float offsetTime = 0;
    bool isActive = true;

    // Pauses or resumes the blinking, in whatever state the block is.
    void TakeEffect() override { isActive = !isActive; }

    static void Reflect(engine::TypeBuilder<PeriodDisappearTrick1>& t);

protected:
    // Once the level is built: reports a period that is not above 0 and missing parts.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Flip();

    float timer = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::BoxCollider> boxCollider;
    OnceWarning badPeriod_;
    OnceWarning noSprite_;
    OnceWarning noCollider_;
};

}  // namespace embers
