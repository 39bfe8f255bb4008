#pragma once
// Dense integer ids for types, one counter per family, so that per-type tables can be plain vectors
// indexed by the id instead of hash maps keyed by type_info.

#include <cstddef>
#include <type_traits>

namespace engine {
namespace detail {

template <class Family>
std::size_t NextTypeIndex() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace detail

// The id of T within Family: 0, 1, 2, ... in order of first use. Stable for the whole run. Main thread
// only, like the rest of the application framework. Forced inline because every publication asks for
// its event's id, and an out-of-line call for a guarded static is a measurable part of its cost.
template <class Family, class T>
[[gnu::always_inline]] inline std::size_t TypeIndex() {
    static const std::size_t index = detail::NextTypeIndex<Family>();
    return index;
}

}  // namespace engine
