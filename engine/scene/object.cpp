#include "engine/scene/object.hpp"

#include <cassert>
#include <vector>

namespace engine {
namespace {

using Slot = detail::HandleSlot;

// Slots are never shrunk; a freed slot is reused with a later generation, so a stale reference can
// never match a new object.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // index 0 is never used
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
        detail::g_handleSlots = table.slots.data();
        detail::g_handleSlotCount = static_cast<uint32_t>(table.slots.size());
    }
    Slot& slot = table.slots[index];
    slot.generation += 1;
    slot.alive = true;
    handle_ = {index, slot.generation};
    instanceId_ = table.nextInstanceId++;
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[handle_.index];
    // After MarkDestroyed the slot is already dead, and this check keeps the generation from being
    // raised twice.
    if (slot.alive && slot.generation == handle_.generation) slot.generation += 1;
    slot.alive = false;
    table.freeSlots.push_back(handle_.index);
}

void Object::MarkDestroyed() {
    alive_ = false;
    Slot& slot = Table().slots[handle_.index];
    if (slot.alive && slot.generation == handle_.generation) {
        slot.generation += 1;
        slot.alive = false;
    }
}

}  // namespace engine
