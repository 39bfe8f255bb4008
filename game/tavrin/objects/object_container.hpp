#pragma once
// One pooled object and whether it is handed out. Every hand-out is numbered, so that a hand-back that
// arrives late can tell whether the object is still in the use it was meant for.

#include <cstdint>
#include <utility>

namespace Tavrin::Objects {

template <class T>
class ObjectContainer {
public:
    explicit ObjectContainer(T item) : item(std::move(item)) {}

    const T& Item() const { return item; }
    void SetItem(T value) { item = std::move(value); }
    bool Used() const { return used; }
    // The number of the current (or last) hand-out; 0 before the first.
    uint64_t HandOut() const { return handOut; }

    void Consume() {
        used = true;
        ++handOut;
    }
    void Release() { used = false; }

private:
    T item;
    bool used = false;
    uint64_t handOut = 0;
};

}  // namespace Tavrin::Objects
