#include "engine/scene/component.hpp"

#include "engine/scene/field_codec.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

std::string_view Component::TypeName() const {
    if (type_) return type_->name;
    static thread_local std::string name;
    name = detail::DemangledName(typeid(*this));
    return name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && IsAlive()) owner_->GetWorld().RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && IsAlive() && owner_->ActiveInHierarchy();
}

}  // namespace engine
