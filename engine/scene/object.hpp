#pragma once
// The base of scene objects and components, and references that know when their target is gone.
//
// Every object takes a slot in one process-wide table; a reference stores the slot and the slot's
// generation. Destroying an object bumps the generation at once, so every reference to it reads as
// absent from that moment on, although the memory is only released at the end of the frame.

#include <cstdint>
#include <type_traits>

namespace engine {

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A unique integer per object for the whole run; never reused.
    int InstanceId() const { return instanceId_; }
    ObjectHandle Handle() const { return handle_; }
    // False from the moment Destroy was requested. (Asked many times a frame: a flag of its own that
    // mirrors the handle table's entry.)
    bool IsAlive() const { return alive_; }

protected:
    // Called by the world when destruction is requested; references read as absent afterwards.
    void MarkDestroyed();
    friend class World;

private:
    ObjectHandle handle_;
    int instanceId_;
    bool alive_ = true;
};

namespace detail {
// The table's slots as references read them (the table itself lives in object.cpp); asked on every
// use of a reference, so read inline.
struct HandleSlot {
    uint32_t generation = 0;
    bool alive = false;
};
inline const HandleSlot* g_handleSlots = nullptr;
inline uint32_t g_handleSlotCount = 0;

inline bool IsHandleAlive(ObjectHandle handle) {
    if (handle.generation == 0 || handle.index >= g_handleSlotCount) return false;
    const HandleSlot& slot = g_handleSlots[handle.index];
    return slot.alive && slot.generation == handle.generation;
}
}  // namespace detail

// A reference to an object that reads as absent once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), handle_(object ? object->Handle() : ObjectHandle{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return object_ && detail::IsHandleAlive(handle_) ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the reference was ever given an object, alive or not.
    bool WasAssigned() const { return handle_.generation != 0; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* object_ = nullptr;
    ObjectHandle handle_;
};

}  // namespace engine
