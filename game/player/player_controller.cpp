/*
 * Moves the player's body from stored input and keeps the ground state that jumping and using
 * depend on. Input handlers act between frames: OnMove stores a direction, OnJump jumps at once or
 * leaves a buffered jump, and OnUse reaches the tile GroundCheck last found. Update then runs
 * Move, GroundCheck and FireBufferedJump in that order. A dash starts in OnSpeedUp and takes the
 * velocity away from Move while isSpeedUp is set; isDead stops both moving and jumping. Start must
 * run first, as it finds the body and the models.
 */
#include "game/player/player_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "game/core/change_game_scale.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_root_architecture.hpp"
#include "game/core/game_state.hpp"
#include "game/core/player_state.hpp"
#include "game/core/speed_up_command.hpp"
#include "game/mechanics/interactable.hpp"
#include "game/tavrin/audio_manager.hpp"

namespace embers {

using Tavrin::AudioManager;

void PlayerController::Start() {
    groundMask_ = engine::layers::Mask({"Tile"});
    auto& architecture = GameRootArchitecture::Interface();
    rigidbody = GetComponent<engine::Rigidbody2D>();
    _playerState = architecture.GetModel<PlayerState>();
    _animator = GetComponent<engine::Animator>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // The collector takes a reference to the player state, so the model has to be fetched first.
    _collectSystem = std::make_unique<CollectSystem>(*_playerState);
    if (!rigidbody) engine::log::Warning(Owner().Name() + "上没有Rigidbody2D，角色无法移动");

    architecture.Subscribe<SpeedUpEvent>([this](const SpeedUpEvent&) { OnSpeedUp(); })
        .UnsubscribeWhenDestroyed(Owner());
    architecture.Subscribe<HealthChangeEvent>([this](const HealthChangeEvent&) { OnHealthChanged(); })
        .UnsubscribeWhenDestroyed(Owner());

    // The position kept in the model replaces the one the object was placed at.
    engine::Vec2 start = _playerState->GetPosition();
    Owner().SetPosition({start.x, start.y, 0});
}

void PlayerController::Update() {
    Move();
    GroundCheck();
    FireBufferedJump();
}

void PlayerController::Move() {
    engine::Rigidbody2D* body = rigidbody.Get();
    // During a dash Move must not touch the body, or walking speed would overwrite the dash
    // velocity on the next frame.
    if (isSpeedUp || isDead || !body) return;
    engine::Vec2 velocity = body->Velocity();
    // A jump ends only when the body is falling and grounded. Just after take-off the circle may
    // still overlap the tiles, and the upward velocity keeps that from counting as a landing.
    if (isJump && velocity.y < 0) {
        engine::log::Info("触发了jumpvel0");
        if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(fallingParameter_);
        if (onGrounded) {
            if (engine::Animator* animator = _animator.Get()) animator->SetBool(jumpingParameter_, false);
            isJump = false;
        }
    }
    if (move.x != 0) {
        // Only the horizontal part is replaced; the vertical speed of a jump or fall is kept.
        body->SetVelocity({move.x * speed, velocity.y});
        if (onGrounded) {
            if (engine::Animator* animator = _animator.Get()) animator->SetInteger(walkParameter_, 1);
            AudioManager::PlayAudio(walkSound_, true);
        } else {
            if (engine::Animator* animator = _animator.Get()) animator->SetInteger(walkParameter_, 0);
            AudioManager::StopAudio(walkSound_);
        }
        if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->flipX = move.x < 0;
    }
    // The squared length is compared, so input shorter than 0.00001 counts as none.
    if (move.SqrMagnitude() < 1e-10f) {
        body->SetVelocity({0, body->Velocity().y});
        if (engine::Animator* animator = _animator.Get()) animator->SetInteger(walkParameter_, 0);
        AudioManager::StopAudio(walkSound_);
    }
}

void PlayerController::GroundCheck() {
    engine::Vec3 position = Owner().Position();
    // The offset is subtracted, so a negative one raises the circle: at y 3 with the default -0.5,
    // the centre is at 3.5.
    engine::Vec2 centre{position.x, position.y - groundOffset};
    // Only solid tiles are ground: an armed spring pad is a trigger on the tile layer, to be fallen into.
    auto hit =
        engine::Physics2D::OverlapCircle(centre, groundCheckRadius, groundMask_, /*includeTriggers=*/false);
    if (hit) {
        // onGrounded still holds the previous frame's result here, so the sound plays on touching
        // down and not on each frame of standing.
        if (!onGrounded && !AudioManager::GetAudioSourcePlayingState(jumpSound_)) {
            engine::log::Info("播放了落地音效");
            AudioManager::PlayAudio("grounded", false);
        }
        onGrounded = true;
        _sinceGrounded = 0;
        if (engine::Animator* animator = _animator.Get()) animator->SetBool(groundedParameter_, true);
        if (auto* interactable = groundInteractable_.Get(hit->collider->Owner())) {
            _currentInteractable = interactable;
            // stepOn returns the tile position that OnUse later passes to Interact.
            _currentTilePostion = interactable->stepOn(hit->point, Owner());
        } else {
            _currentInteractable = nullptr;
        }
        return;
    }
    // In the air there is nothing to use, so OnUse does nothing until the next ground contact.
    _currentInteractable = nullptr;
    _sinceGrounded += engine::Time::DeltaTime();
    onGrounded = false;
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(groundedParameter_, false);
}

bool PlayerController::MayJump() const {
    if (onGrounded) return true;
    // Only a fall without a jump: the grace is not a second jump in the air.
    return jumpGraceTime > 0 && !isJump && _sinceGrounded <= jumpGraceTime;
}

void PlayerController::OnJump() {
    if (isDead || !rigidbody) return;
    if (MayJump()) {
        Jump();
    } else if (jumpBufferTime > 0) {
        // Pressing again in the air restarts the full wait.
        _bufferedJump = jumpBufferTime;
    }
}

void PlayerController::FireBufferedJump() {
    if (_bufferedJump <= 0) return;
    // This runs after GroundCheck, so a landing found in this frame fires the jump in the same
    // frame.
    if (onGrounded && !isDead) {
        Jump();
        return;
    }
    _bufferedJump -= engine::Time::DeltaTime();
}

void PlayerController::Jump() {
    engine::Rigidbody2D* body = rigidbody.Get();
    if (!body) return;
    // Clearing the buffer keeps one press from giving two jumps.
    _bufferedJump = 0;
    isJump = true;
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(jumpingParameter_, true);
    engine::log::Info("触发了jump");
    // The vertical speed is set, not added to: falling at -2 with a jumpForce of 2 still gives 2,
    // so a grace jump is as strong as one from the ground.
    body->SetVelocity({body->Velocity().x, jumpForce});
    AudioManager::PlayAudio(jumpSound_, false);
}

void PlayerController::OnUse() {
    if (Interactable* interactable = _currentInteractable.Get())
        interactable->Interact(_currentTilePostion, Owner());
}

void PlayerController::OnDash() {
    auto& architecture = GameRootArchitecture::Interface();
    const GameState* game = architecture.GetModel<GameState>();
    if (!game || game->GetGameTimeScale() == 1.0f) return;
    architecture.Send(SpeedUpCommand());
}

void PlayerController::OnCollisionEnter(const engine::Collision& collision) {
    // Null until Start has built it; collisions before that are ignored.
    if (_collectSystem) _collectSystem->OnCollision(collision);
}

void PlayerController::OnSpeedUp() {
    if (!canSpeedUP) return;
    if (_animator) {
        _animator->SetFloat("Blend", 0);
        _animator->SetFloat("Blend2", 0);
    }
    engine::log::Info("3C正常执行了冲刺行为");
    // Without a direction the dash ends here, before the cooldown starts or the game scale
    // changes.
    if (move.SqrMagnitude() < 1e-10f) return;
    if (_animator) {
        if (move.y > 0) _animator->SetFloat("Blend2", move.y);
        _animator->SetFloat("Blend", move.x);
        _animator->SetTrigger("blendtree");
    }
    // Keys and the d-pad give (1, 1) on a diagonal, a touch stick at most length 1: the dash is as long
    // whichever way it is aimed and whatever aims it.
    engine::Vec2 aim = move;
    // For example (1, 1), about 1.41 long, becomes about (0.71, 0.71); with a speedUpForce of 10
    // the dash speed is 10, not 14.1.
    if (float length = aim.Magnitude(); length > 1) aim = aim * (1 / length);
    if (engine::Rigidbody2D* body = rigidbody.Get())
        body->SetVelocity({speedUpForce * aim.x, speedUpForce * aim.y});
    StartRoutine(SpeedUpRoutine(SpeedUpTime, SpeedUpCDTime));
    GameRootArchitecture::Interface().Send(ChangeGameScale(1.0f));
}

// isSpeedUp covers the dash alone, canSpeedUP stays false through the cooldown too. With the
// defaults 0.1 and 0.5, the next dash is possible about 0.6 s after this one began.
engine::Routine PlayerController::SpeedUpRoutine(float duration, float coolDown) {
    canSpeedUP = false;
    isSpeedUp = true;
    co_await engine::WaitSeconds{duration};
    isSpeedUp = false;
    co_await engine::WaitSeconds{coolDown};
    canSpeedUP = true;
}

void PlayerController::OnHealthChanged() {
    if (_playerState->GetHealth() > 0) return;
    // Once isDead is set, Move returns early and no longer resets the walk animation, so it is
    // reset here.
    if (engine::Animator* animator = _animator.Get()) animator->SetInteger("walk", 0);
    isDead = true;
}

void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& t) {
    t.Field("speed", &PlayerController::speed)
        .Field("jumpForce", &PlayerController::jumpForce)
        .Field("SpeedUpCDTime", &PlayerController::SpeedUpCDTime)
        .Field("SpeedUpTime", &PlayerController::SpeedUpTime)
        .Field("speedUpForce", &PlayerController::speedUpForce)
        .Field("groundOffset", &PlayerController::groundOffset)
        .Field("groundCheckRadius", &PlayerController::groundCheckRadius)
        .Field("jumpGraceTime", &PlayerController::jumpGraceTime)
        .Field("jumpBufferTime", &PlayerController::jumpBufferTime);
}

}  // namespace embers
