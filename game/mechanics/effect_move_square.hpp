#pragma once
// A block that slides moveDistance along x or y when triggered, and with ifBack slides back after
// stayTime at the target. It does not carry the player.

#include "engine/core/math.hpp"
#include "game/mechanics/effect_object.hpp"
#include "game/mechanics/mechanism_warnings.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace embers {

class EffectMoveSquare : public EffectObject {
public:
    float moveDistance = 1.0f;
    bool moveX = true;
    float speed = 1.0f;
    bool ifBack = false;
    float BackSpped = 0.5f;
    float stayTime = 0;

    // Starts the move to the target, from wherever the block is.
    void TakeEffect() override;
    bool HasArrive() const { return hasArrive; }

    static void Reflect(engine::TypeBuilder<EffectMoveSquare>& t);

protected:
    // Once the level is built: reports speeds that are not above 0.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MoveToTarget();
    void MoveBack();
    float Axis(engine::Vec3 v) const { return moveX ? v.x : v.y; }

    engine::Vec3 startPos;
    float timer = 0;
    int direction = 1;
    bool isEffected = false;
    bool hasArrive = false;
    bool hasParent = false;
    OnceWarning badSpeed_;
    OnceWarning badBackSpeed_;
};

}  // namespace embers
