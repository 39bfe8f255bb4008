#pragma once
// Turns the move, jump and use actions into motion of the character's body: running, a jump from the
// ground, and a short dash that the HUD offers in slow motion. Every frame it moves the body, then tests
// whether the character stands on tiles; it drives the animation parameters and the footstep, jump and
// landing sounds, remembers the interactive tile under the feet for the use action, and hands every
// collision that begins to the item collection.

#include <limits>
#include <memory>

#include "engine/animation/animator.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input_action_receiver.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/reflection_fwd.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/player/collect_system.hpp"
#include "game/tavrin/audio_manager.hpp"

namespace engine {
class Animator;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace embers {

class Interactable;
class PlayerState;

class PlayerController : public engine::Behaviour, public engine::InputActionReceiver {
public:
    engine::Vec2 move;
    float speed = 1.0f;
    float jumpForce = 2.0f;
    float SpeedUpCDTime = 0.5f;
    float SpeedUpTime = 0.1f;
    float speedUpForce = 1.0f;
    bool onGrounded = false;
    float groundOffset = -0.5f;
    float groundCheckRadius = 0.25f;
    // Forgiving jumps, in seconds of game time; 0 turns each off. A jump still counts this long after
    // the ground check last found ground (running off a ledge a moment too late)...
    float jumpGraceTime = 0;
    // ...and a jump pressed this long before landing fires on landing.
    float jumpBufferTime = 0;
    engine::Ref<Interactable> _currentInteractable;
    engine::CellPos _currentTilePostion;
    bool isJump = false;

    // The move action: stored; acted on in the next frame.
    void OnMove(engine::Vec2 value) override { move = value; }
    void OnJump() override;
    void OnUse() override;
    // The dash key or button: what the HUD's dash button does, and only while that button is offered
    // (the game runs at another time factor than 1).
    void OnDash() override;

    bool IsDead() const { return isDead; }
    bool IsSpeedUp() const { return isSpeedUp; }
    bool CanSpeedUp() const { return canSpeedUP; }

    static void Reflect(engine::TypeBuilder<PlayerController>& t);

protected:
    void Start() override;
    // Move (which sees the previous frame's ground check), then the ground check, then a jump pressed
    // just before it, if it found ground.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    unsigned groundMask_ = 0;  // the layers the feet stand on, looked up once
    void Move();
    void GroundCheck();
    bool MayJump() const;
    void Jump();
    void FireBufferedJump();
    void OnSpeedUp();
    void OnHealthChanged();
    engine::Routine SpeedUpRoutine(float duration, float coolDown);

    bool canSpeedUP = true;
    bool isSpeedUp = false;
    bool isDead = false;
    // Game time since the ground check last found ground, and how much longer a jump pressed in the air
    // waits for the ground.
    float _sinceGrounded = std::numeric_limits<float>::infinity();
    float _bufferedJump = 0;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    PlayerState* _playerState = nullptr;
    std::unique_ptr<CollectSystem> _collectSystem;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::ComponentLookup<Interactable> groundInteractable_;  // on what the feet last stood
    // Set or asked for every frame.
    engine::AnimatorParameterKey walkParameter_{"walk"};
    engine::AnimatorParameterKey groundedParameter_{"OnGrounded"};
    engine::AnimatorParameterKey fallingParameter_{"jumpvel0"};  // every frame of a jump's fall
    engine::AnimatorParameterKey jumpingParameter_{"IsJump"};
    Tavrin::SoundKey walkSound_{"walk"};
    Tavrin::SoundKey jumpSound_{"jump"};
};

}  // namespace embers
