#pragma once
// Engine-internal: Box2D's narrow-phase tests for one pair of fixture children that Box2D itself does
// not pair (neither body dynamic).

#include <box2d/box2d.h>

#include "engine/physics/detail/contact_data.hpp"

namespace engine::detail {

// Whether the shapes overlap (the trigger test).
bool ShapesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB);
// Whether the shapes touch as solids; fills the contact (normal from a towards b) when they do.
bool ShapesTouch(const b2Fixture& a, int childA, const b2Fixture& b, int childB, ContactData& out);

}  // namespace engine::detail
