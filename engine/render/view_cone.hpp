#pragma once
// A lamp's or a spotlight's reach: every frame, after the behaviours have moved things, it brings up to
// date the fan of the area its object can see within `radius` and `angle`, cut short by the colliders
// of `obstacleLayers` (tile maps included), and hands the fan to the Light2D on its object (added when
// missing), so that the light stops at walls. Rays are cast again only when the lamp, its settings or a
// solid collider within its reach changed; a sweeping spotlight keeps the rays of its whole sweep and
// casts only its two edges as it turns. The fan's middle points `facing` degrees
// counter-clockwise from the object's +x axis (so -90 is down for an object that is not turned); a
// spotlight sweeps to and fro by `sweepAngle` degrees in all, once every `sweepPeriod` seconds of game
// time. The light's radius is the cone's. Disabled, it leaves the light a plain disc again.
//
//   {"type": "ViewCone", "radius": 8, "angle": 70, "facing": -90, "obstacleLayers": ["Tile"], "sweepAngle":
//   80}

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/view_fan.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/reflection_fwd.hpp"

namespace engine {

class Light2D;

class ViewCone : public Behaviour {
public:
    float radius = 6;
    float angle = 90;
    float facing = 0;
    std::vector<std::string> obstacleLayers{"Tile"};
    // Degrees between the rays that shape the arc.
    float raySpacing = 2;
    float sweepAngle = 0;
    float sweepPeriod = 4;

    // Brings the fan up to date now (the behaviour does so every frame).
    void Rebuild();
    // The last fan, counter-clockwise from the apex.
    const std::vector<Vec2>& Fan() const { return fan_; }
    // Degrees counter-clockwise from the world's +x that the middle of the fan points to now.
    float Facing() const;

    static void Reflect(TypeBuilder<ViewCone>& t);

protected:
    // Takes the Light2D of its object, adding one when there is none.
    void Awake() override;
    // Every frame after the behaviours' updates: sweeps and rebuilds.
    void LateUpdate() override;
    // Gives the light its whole disc back.
    void OnDisable() override;

private:
    // What the kept rays were cast for.
    struct Cast {
        Vec2 origin;
        float middle = 0;  // degrees: the middle of the sweep
        float angle = 0, radius = 0, raySpacing = 0, sweepAngle = 0;
        bool operator==(const Cast&) const = default;
    };
    unsigned ObstacleMask() const;
    // The settings the rays would be cast for now, and the whole sweep's opening.
    Cast Wanted() const;
    static float Sweep(const Cast& cast);
    void CastRays(const Cast& cast);
    void ShowFan(float facing);
    // Where an edge of a sweeping fan ends: `after` is the first of the sweep's rays past it.
    Vec2 Edge(float degrees, std::vector<ViewRay>::const_iterator after) const;

    Ref<Light2D> light_;
    float sweepTime_ = 0;
    ViewFanScratch scratch_;
    std::vector<Vec2> fan_;
    Cast cast_;
    std::vector<std::string> castLayers_;
    bool castValid_ = false;
    unsigned mask_ = 0;
    SolidsWatch watch_;
    std::vector<ViewRay> rays_;  // offsets from the clockwise edge of the whole sweep
    float shownFacing_ = 0;
    bool shown_ = false;
};

}  // namespace engine
