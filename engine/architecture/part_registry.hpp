#pragma once
// At most one instance per concrete type, owned, kept in registration order and found by type in
// constant time.

#include <cassert>
#include <concepts>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/architecture/type_index.hpp"

namespace engine {

template <class Base>
class PartRegistry {
public:
    // Lookup is by exact type: registering a Derived does not make it findable as its Base.
    template <std::derived_from<Base> T>
    T* Find() const {
        const std::size_t index = TypeIndex<Base, T>();
        return index < byType_.size() ? static_cast<T*>(byType_[index]) : nullptr;
    }

    // A second instance of an already registered type is a programmer error; release builds keep the
    // first, drop the newcomer and return the first.
    template <std::derived_from<Base> T>
    T* Add(std::unique_ptr<T> instance) {
        assert(instance);
        const std::size_t index = TypeIndex<Base, T>();
        if (index >= byType_.size()) byType_.resize(index + 1, nullptr);
        assert(byType_[index] == nullptr && "type registered twice");
        if (byType_[index] != nullptr) return static_cast<T*>(byType_[index]);
        T* raw = instance.get();
        byType_[index] = raw;
        ordered_.push_back(std::move(instance));
        return raw;
    }

    std::size_t Size() const { return ordered_.size(); }
    // In registration order.
    Base& At(std::size_t position) const { return *ordered_[position]; }

private:
    std::vector<std::unique_ptr<Base>> ordered_;
    std::vector<Base*> byType_;
};

}  // namespace engine
