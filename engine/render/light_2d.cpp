/*
 * Lists each light in its world's DrawRegistry while it is enabled and binds its fields to their
 * names in scene data. The registry holds plain pointers and owns no light, so OnDisable has to
 * take out exactly what OnEnable put in.
 */
#include "engine/render/light_2d.hpp"

#include "engine/render/draw_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

void Light2D::Reflect(TypeBuilder<Light2D>& t) {
    t.Field("color", &Light2D::color)
        .Field("intensity", &Light2D::intensity)
        .Field("radius", &Light2D::radius)
        .Field("innerRadius", &Light2D::innerRadius);
}

// Add skips a pointer already listed, so enabling twice cannot make the light count double.
void Light2D::OnEnable() {
    DrawRegistry::Add(Owner().GetWorld().Service<DrawRegistry>().lights, this);
}

void Light2D::OnDisable() {
    DrawRegistry::Remove(Owner().GetWorld().Service<DrawRegistry>().lights, this);
}

void GlobalLight2D::Reflect(TypeBuilder<GlobalLight2D>& t) {
    t.Field("color", &GlobalLight2D::color).Field("intensity", &GlobalLight2D::intensity);
}

void GlobalLight2D::OnEnable() {
    DrawRegistry::Add(Owner().GetWorld().Service<DrawRegistry>().globalLights, this);
}

void GlobalLight2D::OnDisable() {
    DrawRegistry::Remove(Owner().GetWorld().Service<DrawRegistry>().globalLights, this);
}

}  // namespace engine
