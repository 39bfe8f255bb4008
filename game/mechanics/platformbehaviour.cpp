/*
 * Lowers the heavier of two paired platforms and raises the other. The collision callbacks keep
 * ContactingObject, with one record per object touching the top or bottom; Recount derives weight,
 * isTreaded and isBlocked from it. FixedUpdate reads these, compares weights with the partner,
 * moves its own platform down and calls isDragged on the partner to move that one up. Both ways go
 * through Move, which also adjusts the rope and carries the riders.
 */
#include "game/mechanics/platformbehaviour.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "game/tavrin/audio_manager.hpp"
#include "game/tavrin/extend/object_extention_method.hpp"

namespace embers {
namespace {
constexpr const char* kSound = "updownmachine";
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void Platformbehaviour::Reflect(engine::TypeBuilder<Platformbehaviour>& t) {
    t.Field("adjoinPlatform", &Platformbehaviour::adjoinPlatform).Field("speed", &Platformbehaviour::speed);
}

void Platformbehaviour::Awake() {
    CheckPositive(badSpeed_, Owner(), "speed", speed, "平台保持不动");
    // Each must name the other: if A names B but B names something else, A can still drag B, yet B
    // never drags A.
    if (Platformbehaviour* partner = Partner(); partner && partner->adjoinPlatform.Get() != &Owner()) {
        engine::log::Warning(Owner().Name() + "的adjoinPlatform是" + partner->Owner().Name() + "，但" +
                             partner->Owner().Name() + "的adjoinPlatform不是" + Owner().Name());
    }
    // Looked up once: the lookup's warning names a missing rope, and the rope step is skipped.
    rope_ = Tavrin::Extend::ObjectExtentionMethod::FindChildGameObject(Owner(), "rope");
}

void Platformbehaviour::Start() {
    // The authored y scale serves as the rope's length at the starting height; later moves add to
    // it or take from it.
    if (engine::SceneObject* rope = rope_.Get()) ropeLength_ = rope->LocalScale().y;
}

Platformbehaviour* Platformbehaviour::Partner() {
    engine::SceneObject* other = adjoinPlatform.Get();
    Platformbehaviour* partner = other ? other->GetComponent<Platformbehaviour>() : nullptr;
    // A platform naming itself counts as unpaired, since it could never outweigh itself.
    if (!partner || partner == this) {
        noPartner_.Warn(Owner().Name() + "没有配对的滑轮平台（adjoinPlatform），保持不动");
        return nullptr;
    }
    return partner;
}

void Platformbehaviour::FixedUpdate() {
    // A rider destroyed without its contact ending first leaves no weight behind.
    if (std::erase_if(ContactingObject, [](const ContactRecord& r) { return !r.object; }) > 0) Recount();
    // Something under the platform stops its descent, and without a rider there is nothing to pull
    // it down.
    if (isBlocked || !isTreaded) return;
    Platformbehaviour* partner = Partner();
    // Strictly heavier: one rider on each side gives 2 against 2 and both rest, while two against
    // one gives 3 against 2 and only the heavier side acts.
    if (!partner || !(partner->weight < weight)) return;
    if (!CheckPositive(badSpeed_, Owner(), "speed", speed, "平台保持不动")) return;
    Move(-speed * engine::Time::DeltaTime());
    partner->isDragged();
}

// Uses this platform's own speed, not the partner's, so the two cover equal distances only when
// both speeds are set alike.
void Platformbehaviour::isDragged() {
    if (!CheckPositive(badSpeed_, Owner(), "speed", speed, "平台保持不动")) return;
    Move(speed * engine::Time::DeltaTime());
}

void Platformbehaviour::Move(float distance) {
    Owner().Translate({0, distance, 0});
    CompensateRope({0, distance, 0});
    for (const ContactRecord& r : ContactingObject) {
        // Objects touching the underside are recorded for isBlocked only and are not carried.
        if (r.surface != Surface::Top) continue;
        if (engine::SceneObject* rider = r.object.Get())
            engine::Physics2D::Carry(*rider, {0, distance}, &Owner());
    }
}

void Platformbehaviour::CompensateRope(engine::Vec3 moveDistance) {
    engine::SceneObject* rope = rope_.Get();
    if (!rope) return;
    // Going down lengthens the rope, as the distance is negative. The length is kept unclamped:
    // from 0.1, a rise of 0.3 gives -0.2, shown as 0, and a descent of 0.3 brings back 0.1.
    // Clamping the stored value would leave the rope too long afterwards.
    ropeLength_ -= moveDistance.y;
    engine::Vec3 scale = rope->LocalScale();
    scale.y = std::max(0.0f, ropeLength_);
    rope->SetLocalScale(scale);
    // The rope hangs from its top: moved back by the platform's whole move, the top stays put.
    rope->SetPosition(rope->Position() - moveDistance);
}

// The result points into the vector, so adding or erasing a record invalidates it; null means the
// object has no record.
Platformbehaviour::ContactRecord* Platformbehaviour::Record(int objectId) {
    for (ContactRecord& r : ContactingObject) {
        if (r.objectId == objectId) return &r;
    }
    return nullptr;
}

// Rebuilt from the whole list rather than adjusted per event, so the three values cannot drift
// from it; call it after every added or removed record. Two riders and one object below give
// weight 3, treaded and blocked; an empty list gives weight 1 and neither.
void Platformbehaviour::Recount() {
    int onTop = 0;
    bool below = false;
    for (const ContactRecord& r : ContactingObject) {
        onTop += r.surface == Surface::Top;
        below = below || r.surface == Surface::Bottom;
    }
    weight = 1.0f + static_cast<float>(onTop);
    isTreaded = onTop > 0;
    isBlocked = below;
}

void Platformbehaviour::OnCollisionEnter(const engine::Collision& collision) {
    engine::log::Info("被碰撞");
    engine::SceneObject& other = *collision.otherObject;
    float n = collision.normal.y;
    // A purely sideways contact gets no record: it neither weighs nor blocks.
    if (n == 0) {
        engine::log::Info(Owner().Name() + "侧边被碰撞");
        return;
    }
    bool top = n < 0;
    if (top) {
        Tavrin::AudioManager::PlayAudio(kSound, true);
        engine::log::Info(Owner().Name() + "上表面被碰撞");
    } else {
        engine::log::Info(Owner().Name() + "下表面被碰撞");
    }
    // Each object counts once, however many of its colliders touch.
    if (ContactRecord* known = Record(other.InstanceId())) {
        // The object keeps the surface of its first contact, and the weight is unchanged, so no
        // Recount is needed.
        ++known->contacts;
        return;
    }
    ContactingObject.push_back({other.InstanceId(), &other, top ? Surface::Top : Surface::Bottom, 1});
    Recount();
    if (!top) engine::log::Info("被挡住了");
}

void Platformbehaviour::OnCollisionExit(const engine::Collision& collision) {
    engine::log::Info(std::string("碰撞离开isBlocked=") + TrueFalse(isBlocked) +
                      " ,isTreaded=" + TrueFalse(isTreaded));
    // Matched by id: a rider being destroyed already reads as gone.
    ContactRecord* known = Record(collision.otherObject->InstanceId());
    // An object touching with two colliders has contacts 2: the first exit leaves 1 and returns,
    // the second reaches 0 and goes on to remove the record.
    if (!known || --known->contacts > 0) return;
    // Copied first, because the erase below invalidates known.
    Surface surface = known->surface;
    ContactingObject.erase(ContactingObject.begin() + (known - ContactingObject.data()));
    Recount();
    if (surface == Surface::Top) {
        Tavrin::AudioManager::StopAudio(kSound);
        engine::log::Info("上表面碰撞离开");
    } else {
        engine::log::Info("下表面碰撞离开");
    }
}

}  // namespace embers
