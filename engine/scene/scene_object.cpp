/*
 * Keeps a tree of objects whose transforms are stored relative to the parent, and works out world
 * values by walking up the parents at each read. A transform change stamps the whole subtree with
 * a number from one shared counter, while a change of activity or parent bumps a shared count that
 * makes cached activity stale. Behaviour lists and handler masks are likewise rebuilt on demand,
 * once the component version they were made at no longer matches. Reparenting and activation end
 * by having the world refresh the subtree if the object is alive.
 */
#include "engine/scene/scene_object.hpp"

#include "engine/scene/behaviour.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

uint64_t g_transformCounter = 0;

Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) {
        // What the sums below give for a cosine of 1 and a sine of +-0, signs of zero included: most
        // objects never turn, and this runs for every ancestor of every object placed.
        const float s = degrees * kDegToRad;
        return {v.x - v.y * s, v.x * s + v.y};
    }
    float r = degrees * kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Zero stays zero instead of becoming infinity, so mapping into an object flattened on one axis
// gives a finite 0 there.
float SafeInverse(float v) {
    return v == 0 ? 0 : 1.0f / v;
}

}  // namespace

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    transformVersion_ = ++g_transformCounter;
}

SceneObject::~SceneObject() = default;

void SceneObject::RecomputeActiveInHierarchy() const {
    activeVersion_ = s_hierarchyChanges;
    activeInHierarchy_ = true;
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) {
            activeInHierarchy_ = false;
            break;
        }
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The count goes up before the refresh, so that ActiveInHierarchy already answers from the new
    // flag while the refresh runs.
    HierarchyChanged();
    if (IsAlive()) world_->RefreshSubtree(*this);
}

bool SceneObject::SurvivesSceneLoad() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->survivesSceneLoad_) return true;
    }
    return false;
}

void SceneObject::MarkTransformChanged() {
    StampSubtree(++g_transformCounter);
}

void SceneObject::StampSubtree(uint64_t version) {
    transformVersion_ = version;
    // Listeners run in the middle of the walk, parent before children: descendants still carry
    // their old version here, and a listener must not alter the child lists being walked.
    if (changeListener_) changeListener_->ObjectChanged();
    for (SceneObject* child : children_)
        child->StampSubtree(version);
}

void SceneObject::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    MarkTransformChanged();
}

void SceneObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkTransformChanged();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    MarkTransformChanged();
}

// Scales, rotates, then moves, and repeats this in each ancestor. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    Vec2 rotated = Rotate(scaled, localRotation_);
    Vec3 inParent{rotated.x + localPosition_.x, rotated.y + localPosition_.y,
                  local.z * localScale_.z + localPosition_.z};
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in the opposite order, outermost ancestor first: (5, 2) in the example
// there goes back to (0, 2), (2, 0) and (1, 0).
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec2 offset{inParent.x - localPosition_.x, inParent.y - localPosition_.y};
    Vec2 unrotated = Rotate(offset, -localRotation_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            (inParent.z - localPosition_.z) * SafeInverse(localScale_.z)};
}

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

// Angles are summed and not wrapped: 350 on the parent and 20 here give 370.
float SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void SceneObject::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees);
}

// Multiplies axis by axis and ignores rotation, so under a parent scaled (2, 1) a child turned by
// 90 degrees still reports 2 on x.
Vec3 SceneObject::LossyScale() const {
    Vec3 scale = localScale_;
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        scale = {scale.x * o->localScale_.x, scale.y * o->localScale_.y, scale.z * o->localScale_.z};
    }
    return scale;
}

Vec2 SceneObject::Right() const {
    return Rotate({1, 0}, Rotation());
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parents endless. IsDescendantOf does not count an
    // object as its own descendant, hence the separate test for this.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        log::Warning("scene: cannot make " + parent->Name() + " the parent of its ancestor " + name_);
        return;
    }
    // The world pose has to be read before the links change, since all three calls go through the
    // old parent_.
    Vec3 position = Position();
    float rotation = Rotation();
    Vec3 scale = LossyScale();

    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        world_->RemoveRoot(*this);
    }
    parent_ = parent;
    HierarchyChanged();
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world_->AddRoot(*this);
    }
    if (worldPositionStays) {
        // Solves for the local values that give the saved pose under the new parent: world scale 6
        // below a parent scale of 2 becomes 3, and world rotation 90 below 30 becomes 60. On an
        // axis where the parent's scale is 0 the local scale becomes 0, and the old size is lost.
        Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        localScale_ = {scale.x * SafeInverse(parentScale.x), scale.y * SafeInverse(parentScale.y),
                       scale.z * SafeInverse(parentScale.z)};
        localRotation_ = parent_ ? rotation - parent_->Rotation() : rotation;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    }
    // The fields were written directly, so this one stamp covers them all; it is also needed when
    // the local values stay, because the ancestors differ.
    MarkTransformChanged();
    if (IsAlive()) world_->RefreshSubtree(*this);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : world_->Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : world_->roots_;
    // Taken out first, so the index counts places among the others: moving A to 1 in A, B, C
    // leaves B, C and then gives B, A, C. An index equal to the remaining size appends.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
    // Any index past the end is clamped to the end.
    SetSiblingIndex(1 << 30);
}
void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

SceneObject* SceneObject::FindInChildren(std::string_view name, bool includeInactive) {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInChildrenImpl(name, includeInactive);
}

// Tests only each object's own flag, because the caller has checked the ancestors and the descent
// has passed every object in between. A dead or skipped object hides its whole subtree.
SceneObject* SceneObject::FindInChildrenImpl(std::string_view name, bool includeInactive) {
    if (!IsAlive() || (!includeInactive && !activeSelf_)) return nullptr;
    if (name_ == name) return this;
    for (SceneObject* child : children_) {
        if (SceneObject* found = child->FindInChildrenImpl(name, includeInactive)) return found;
    }
    return nullptr;
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info || !info->create) {
        log::Warning("scene: unknown component type " + std::string(typeName) + " on " + name_);
        return nullptr;
    }
    std::unique_ptr<Component> created = info->create();
    const Component& component = *created;
    // Applied to a reference, typeid gives the class that was really created, not Component.
    const std::type_info& type = typeid(component);
    return Attach(std::move(created), type);
}

// Owner, type and version are set before the world is told, so lookups made from that call already
// find the component. The type is null for a class that was never registered. The returned pointer
// outlasts growth of the list, which moves only the owning pointers.
Component* SceneObject::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
    Component* c = component.get();
    c->owner_ = this;
    c->type_ = TypeRegistry::Instance().Find(std::type_index(type));
    components_.push_back(std::move(component));
    ComponentsChanged();
    world_->OnComponentAttached(*c);
    return c;
}

// Refills the same vector in place, so a caller still walking the result must not add a component
// and ask again. Dead components still in the list are included.
const std::vector<Behaviour*>& SceneObject::Behaviours() const {
    if (behavioursVersion_ != componentsVersion_) {
        behavioursVersion_ = componentsVersion_;
        behaviours_.clear();
        for (const auto& c : components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_.push_back(b);
        }
    }
    return behaviours_;
}

// A set bit in ignored_ means no handler, so the complements are joined: ignoring 011 and 110
// gives 100 and 001, together 101, and only call 1 is ruled out. Without behaviours the mask is 0.
void SceneObject::SumUpHandlers() const {
    handledVersion_ = componentsVersion_;
    handledIgnores_ = Behaviour::s_ignoreChanges;
    handled_ = 0;
    for (const Behaviour* b : Behaviours())
        handled_ |= ~static_cast<uint32_t>(b->ignored_);
}

int SceneObject::AddDestroyListener(std::function<void()> listener) {
    int id = nextListenerId_++;
    destroyListeners_.push_back({id, std::move(listener)});
    return id;
}

// Ids are not handed out again after removal, so an id already removed matches nothing.
void SceneObject::RemoveDestroyListener(int id) {
    std::erase_if(destroyListeners_, [id](const DestroyListener& l) { return l.id == id; });
}

}  // namespace engine
