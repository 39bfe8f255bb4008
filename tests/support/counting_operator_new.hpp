#pragma once
// Replaces the global allocation functions with ones that count every allocation, for tests and
// benchmarks that check a path allocates nothing. Defines non-inline functions: include it in exactly
// one .cpp of an executable, and only where counting all of that executable's allocations is wanted.
//
// Every non-aligned form is replaced, so that no allocation made by one runtime's version is released by
// another's (sanitizers report such mismatches); the aligned forms keep the runtime's pair.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace embers::test {

inline long g_allocationCount = 0;

// Allocations made so far by the whole program.
inline long AllocationCount() {
    return g_allocationCount;
}

inline void* CountedAllocate(std::size_t size) noexcept {
    ++g_allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace embers::test

// GCC sees free() on memory from operator new once these are inlined and warns, although both sides of
// the replacement go through malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (void* memory = embers::test::CountedAllocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* memory = embers::test::CountedAllocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return embers::test::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return embers::test::CountedAllocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

#pragma GCC diagnostic pop
