#include "game/mechanics/up_down_trick.hpp"

#include "engine/physics/collision.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/time.hpp"
#include "game/mechanics/swing_motion.hpp"

namespace embers {
namespace {
constexpr const char* kStill = "平台保持不动";
}  // namespace

void UpDownTrick::Reflect(engine::TypeBuilder<UpDownTrick>& t) {
    t.Heading("可调参数")
        .Field("period", &UpDownTrick::period)
        .Hint("完成一次运动（从上到下/从下到上）的时间")
        .Field("upDistance", &UpDownTrick::upDistance)
        .Hint("上下运动的距离")
        .Field("downDistance", &UpDownTrick::downDistance)
        .Field("isActive", &UpDownTrick::isActive);
}

void UpDownTrick::Awake() {
    CheckPositive(badPeriod_, Owner(), "period", period, kStill);
}

void UpDownTrick::Start() {
    startPosition = Owner().Position();
}

void UpDownTrick::Update() {
    if (!isActive || !CheckPositive(badPeriod_, Owner(), "period", period, kStill)) return;
    float step = (upDistance + downDistance) / period * engine::Time::DeltaTime();
    engine::Vec3 position = Owner().Position();
    SwingStep next =
        Swing(position.y, startPosition.y - downDistance, startPosition.y + upDistance, !status, step);
    if (next.turns) status = !status;
    perDestination = {0, next.to - position.y, 0};
    Owner().SetPosition({position.x, next.to, position.z});
    // Carried in the frame the platform moves, the rider gets exactly the platform's displacement since
    // the last physics step and reaches the next step standing where it stood.
    if (engine::SceneObject* rider = rider_.Get())
        engine::Physics2D::Carry(*rider, perDestination.XY(), &Owner());
}

void UpDownTrick::NoteRider(const engine::Collision& collision) {
    if (!collision.otherObject->CompareTag("Player")) return;
    // Only a player on the top surface rides; one touching a side or the underside is not lifted.
    rider_ = collision.normal.y < 0 ? collision.otherObject : nullptr;
}

void UpDownTrick::OnCollisionExit(const engine::Collision& collision) {
    if (collision.otherObject->CompareTag("Player")) rider_ = nullptr;
}

}  // namespace embers
