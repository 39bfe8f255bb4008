/*
 * Builds a Box2D world from a LevelWorld and advances it one fixed step a call. The constructor
 * makes the bodies in the order of LevelWorld::bodies, and a BodyTrack's index relies on that
 * order. Once ReplayMotion() has been given tracks, Step() first poses the tracked bodies, then
 * sets the player's speed, then lets Box2D solve. `steps_` is the clock for both the replay and
 * the player's turns.
 */
#include "bench/baselines/bare_box2d.hpp"

#include <cmath>
#include <vector>

namespace baselines {
namespace {

b2BodyType ToB2(WorldBody::Type type) {
    switch (type) {
        case WorldBody::Type::Dynamic:
            return b2_dynamicBody;
        case WorldBody::Type::Kinematic:
            return b2_kinematicBody;
        case WorldBody::Type::Static:
            break;
    }
    return b2_staticBody;
}

}  // namespace

BareBox2DWorld::BareBox2DWorld(const LevelWorld& level)
    : world_({level.gravity.x, level.gravity.y}), fixedStep_(level.fixedStep) {
    world_.SetContactListener(&listener_);
    // As in the game: a body on a platform that moves away must fall at once.
    world_.SetAllowSleeping(false);
    for (const WorldBody& body : level.bodies) {
        b2BodyDef def;
        def.type = ToB2(body.type);
        def.position = {body.position.x, body.position.y};
        def.angle = body.angle;
        def.linearVelocity = {body.velocity.x, body.velocity.y};
        def.gravityScale = body.gravityScale;
        def.fixedRotation = body.fixedRotation;
        b2Body* made = world_.CreateBody(&def);
        bodies_.push_back(made);
        if (body.player) player_ = made;
        for (const WorldShape& shape : body.shapes) {
            b2FixtureDef fixture;
            fixture.isSensor = shape.trigger;
            fixture.friction = shape.friction;
            fixture.restitution = shape.bounciness;
            fixture.density = 1;
            // Box2D 2.4 filters hold 16 bits, so the layer is taken modulo 16: layer 9 gives
            // 0x0200.
            fixture.filter.categoryBits = static_cast<uint16>(1u << (body.layer & 15));
            fixture.filter.maskBits = static_cast<uint16>(level.layerMasks[body.layer & 31] & 0xFFFF);
            // The fixture definition only points at its shape, so these live outside the switch
            // until CreateFixture() has cloned the one in use.
            b2PolygonShape box;
            b2CircleShape circle;
            b2ChainShape chain;
            switch (shape.kind) {
                case WorldShape::Kind::Box:
                    box.SetAsBox(shape.halfSize.x, shape.halfSize.y, {shape.center.x, shape.center.y},
                                 shape.angle);
                    fixture.shape = &box;
                    break;
                case WorldShape::Kind::Circle:
                    circle.m_p = {shape.center.x, shape.center.y};
                    circle.m_radius = shape.radius;
                    fixture.shape = &circle;
                    break;
                case WorldShape::Kind::Loop: {
                    std::vector<b2Vec2> points;
                    for (Point p : shape.loop)
                        points.push_back({p.x, p.y});
                    chain.CreateLoop(points.data(), static_cast<int32>(points.size()));
                    fixture.shape = &chain;
                    break;
                }
            }
            made->CreateFixture(&fixture);
        }
    }
}

BareBox2DWorld::~BareBox2DWorld() = default;

void BareBox2DWorld::ReplayMotion(std::vector<BodyTrack> tracks, float frameTime) {
    // Step() takes a frame modulo the pose count and indexes `bodies_` unchecked, so empty tracks
    // and bad indices must go here.
    std::erase_if(tracks, [this](const BodyTrack& t) {
        return t.poses.empty() || t.body < 0 || t.body >= static_cast<int>(bodies_.size());
    });
    tracks_ = std::move(tracks);
    frameTime_ = frameTime;
    shown_.clear();
    for (const BodyTrack& track : tracks_) {
        b2Body& body = *bodies_[track.body];
        // The track carries the whole motion: a kinematic body's own velocity would add to it.
        body.SetLinearVelocity({0, 0});
        body.SetAngularVelocity(0);
        // Starting from the body's present state makes the next Step() send only real differences.
        shown_.push_back({body.GetPosition().x, body.GetPosition().y, body.GetAngle(), body.IsEnabled()});
    }
}

void BareBox2DWorld::Step() {
    if (!tracks_.empty()) {
        // The frame nearest to this step's time: with a step of 0.02 and frames of 1/60, step 3 is
        // 3.6 frames in and shows frame 4. `frameTime_` must not be zero here.
        long frame = std::lround(static_cast<double>(steps_) * fixedStep_ / frameTime_);
        for (size_t i = 0; i < tracks_.size(); ++i) {
            const std::vector<Pose>& poses = tracks_[i].poses;
            const Pose& pose = poses[static_cast<size_t>(frame) % poses.size()];
            if (pose == shown_[i]) continue;
            b2Body& body = *bodies_[tracks_[i].body];
            // Disabling a body destroys its contacts and SetTransform() updates its broad-phase
            // proxies, so each is called only for what changed.
            if (pose.enabled != shown_[i].enabled) body.SetEnabled(pose.enabled);
            if (pose.x != shown_[i].x || pose.y != shown_[i].y || pose.angle != shown_[i].angle)
                body.SetTransform({pose.x, pose.y}, pose.angle);
            shown_[i] = pose;
        }
    }
    if (player_) {
        // With a step of 0.02 the player turns every 75 steps; step 0 is left out so that the run
        // starts towards positive x.
        long turnSteps = std::lround(kTurnSeconds / fixedStep_);
        if (steps_ > 0 && steps_ % turnSteps == 0) direction_ = -direction_;
        // Only the sideways speed is forced; the vertical one stays as gravity and contacts left
        // it.
        player_->SetLinearVelocity({direction_ * kRunSpeed, player_->GetLinearVelocity().y});
    }
    ++steps_;
    // The game's iteration counts.
    world_.Step(fixedStep_, 8, 3);
}

}  // namespace baselines
