#include "engine/scene/component.hpp"

#include <map>
#include <string>
#include <typeindex>

#include "engine/scene/field_codec.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {

std::string_view Component::TypeName() const {
    if (type_) return type_->name;
    // Unregistered (test-only) types: one demangled name per type, kept for the run, so the views stay valid.
    static std::map<std::type_index, std::string> names;
    auto [it, added] = names.try_emplace(std::type_index(typeid(*this)));
    if (added) it->second = detail::DemangledName(typeid(*this));
    return it->second;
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
