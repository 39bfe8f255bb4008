// The level check of an enemy's links: what `embers --check-scene` reports about each enemy before the
// level is ever played.

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/physics/box_collider.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/scene/level_check.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/enemy_base.hpp"

namespace embers {
namespace {

using Link = std::pair<const char*, const engine::Ref<RangeMarker>*>;

// The order counts: CheckLinks takes the first two entries as the patrol markers. The entries
// point into the enemy, so they must not outlive it.
std::array<Link, 4> LinksOf(const EnemyBase& enemy) {
    return {Link{"moveRangePoint1", &enemy.moveRangePoint1}, Link{"moveRangePoint2", &enemy.moveRangePoint2},
            Link{"arrestRangePoint1", &enemy.arrestRangePoint1},
            Link{"arrestRangePoint2", &enemy.arrestRangePoint2}};
}

// The size of the bullet template's box (a box's own default when it gives none), or none without a box.
// Bad values were reported when the template was read; here they only fall back.
engine::Vec2 BulletSize(const engine::TemplateAsset& bullet) {
    const engine::JsonReader read = engine::JsonReader(bullet.path).Quiet();
    const nlohmann::json* components = read.List(bullet.Object(), "components");
    // With size zero the shot counts as a point, and Overlap still finds it when the muzzle lies
    // within a collider.
    if (!components) return {0, 0};
    for (const auto& component : *components) {
        // The first BoxCollider in the list decides; later ones are not looked at.
        if (read.String(component, "type") != "BoxCollider") continue;
        const nlohmann::json* size = read.List(component, "size");
        if (!size || size->size() != 2) return {1, 1};
        return {static_cast<float>(read.AsNumber((*size)[0], "size").value_or(1)),
                static_cast<float>(read.AsNumber((*size)[1], "size").value_or(1))};
    }
    return {0, 0};
}

bool Overlap(engine::Vec2 centreA, engine::Vec2 sizeA, engine::Vec2 centreB, engine::Vec2 sizeB) {
    // Doubling the distance saves halving both sizes. The comparison is strict, so boxes that just
    // touch do not overlap: widths 1 and 3 with centres 2 apart give 4 < 4, which is false.
    return std::abs(centreA.x - centreB.x) * 2 < sizeA.x + sizeB.x &&
           std::abs(centreA.y - centreB.y) * 2 < sizeA.y + sizeB.y;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// Works on the level data as written, before StartBase has sorted the markers or looked up the
// player. It therefore relies on no marker order and searches the world for the player itself.
void EnemyBase::CheckLinks(engine::LevelCheck& check, bool chases,
                           const engine::AssetRef<engine::TemplateAsset>& bullet, float shootOffset) const {
    const engine::SceneObject& self = Owner();
    const auto links = LinksOf(*this);
    for (size_t i = 0; i < links.size(); ++i) {
        const auto& [field, ref] = links[i];
        const bool patrol = i < 2;
        const RangeMarker* marker = ref->Get();
        if (!marker) {
            // A patrol marker is needed by every enemy, an arrest marker only by one that chases.
            if (patrol)
                check.Problem(*this, std::string(field) +
                                         " is not set: it stays where it is and never sees the player");
            if (!patrol && chases)
                check.Problem(*this, std::string(field) + " is not set: it never gives chase");
            continue;
        }
        const std::string named = "its marker '" + marker->Owner().Name() + "' (" + field + ")";
        if (marker->Owner().IsDescendantOf(self))
            check.Problem(*this, named + " is a child of the enemy: it would move with it");
        // Starting after i reports a shared pair once: a marker used as links 0 and 2 is named at
        // 0 and not again at 2.
        for (size_t j = i + 1; j < links.size(); ++j) {
            if (links[j].second->Get() == marker)
                check.Problem(*this, named + " is also its " + links[j].first);
        }
        // Markers must not be shared, because each enemy changes its own: StartBase moves them
        // into order, and CleanUp destroys the patrol ones, which would take the range away from
        // an enemy still alive.
        for (const EnemyBase* enemy : self.GetWorld().FindObjectsOfType<EnemyBase>(true)) {
            if (enemy == this) continue;
            for (const auto& [theirField, theirs] : LinksOf(*enemy)) {
                if (theirs->Get() == marker)
                    check.Problem(
                        *this, named + " is also the " + theirField + " of '" + enemy->Owner().Name() + "'");
            }
        }
    }
    // CheckIfInRange wants the player's y strictly between the two, and nothing lies between equal
    // values. Which marker is higher does not matter here, as the start sorts them.
    if (moveRangePoint1 && moveRangePoint2 && moveRangePoint1->Position().y == moveRangePoint2->Position().y)
        check.Problem(*this, "its patrol markers have the same y: its sight band is empty, it can never see");
    if (!self.GetWorld().Find("Player"))
        check.Problem(*this, "the scene has no object named \"Player\": it never sees anyone");
    if (!bullet) {
        check.Problem(*this, "no bullet template: it fires nothing");
        return;
    }
    // A shot spawns at the muzzle on either side, turned toward the player; along x is the common case.
    const engine::Vec2 shot = BulletSize(*bullet.Get());
    const engine::Vec3 here = self.Position();
    const engine::Vec3 scale = self.LossyScale();
    for (const engine::BoxCollider* box : self.GetComponents<engine::BoxCollider>()) {
        // Size takes the absolute scale, since a negative extent would spoil the sums in Overlap.
        // The centre keeps the sign: at scale -1 an offset of 0.5 lies at -0.5, on the mirrored
        // side.
        engine::Vec2 size{box->Size().x * std::abs(scale.x), box->Size().y * std::abs(scale.y)};
        engine::Vec2 centre = here.XY() + engine::Vec2{box->Offset().x * scale.x, box->Offset().y * scale.y};
        // Both sides are tried because the enemy can fire either way and an offset box may cover
        // only one muzzle. For a centred box 1 wide and a shot 0.2 wide, shootOffset 0.5 overlaps
        // (1 < 1.2) and shootOffset 1 does not (2 < 1.2 fails).
        for (float side : {1.0f, -1.0f}) {
            engine::Vec2 muzzle{here.x + side * shootOffset, here.y};
            if (Overlap(muzzle, shot, centre, size)) {
                check.Problem(*this, "its muzzle (shootOffset " + Number(shootOffset) +
                                         ") lies inside its own collider: every shot would end on itself");
                // One report per enemy is enough; a centred box would otherwise be named for both
                // sides.
                return;
            }
        }
    }
}

}  // namespace embers
