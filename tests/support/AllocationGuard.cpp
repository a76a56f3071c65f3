/*
 * Counts heap calls per thread by placing itself in front of the allocator for the whole process.
 * With a sanitizer it registers hooks; otherwise it defines the C allocation functions and
 * forwards them to glibc. A guard only remembers the counter at its creation and later returns the
 * difference, so guards may overlap freely.
 */
#include "support/AllocationGuard.h"

#include <cerrno>
#include <cstddef>

namespace {
// Each thread has its own counter, so a guard must be read on the thread that created it.
thread_local long heapCalls = 0;
} // namespace

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)

#include <sanitizer/allocator_interface.h>

// The sanitizers own the allocator and offer hooks.
[[maybe_unused]] static const int hooks = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, size_t) { ++heapCalls; }, [](const volatile void*) { ++heapCalls; });

#else

// These replace the C library's functions for the whole process, loaded bundles included.
#define LUMAR_REPLACES_LIBC __attribute__((visibility("default")))

extern "C" {
// These are glibc's own entry points. Forwarding to malloc itself would call the replacement again
// without end.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

LUMAR_REPLACES_LIBC void* malloc(size_t size) noexcept {
    ++heapCalls;
    return __libc_malloc(size);
}

LUMAR_REPLACES_LIBC void* calloc(size_t count, size_t size) noexcept {
    ++heapCalls;
    return __libc_calloc(count, size);
}

LUMAR_REPLACES_LIBC void* realloc(void* block, size_t size) noexcept {
    ++heapCalls;
    return __libc_realloc(block, size);
}

LUMAR_REPLACES_LIBC void* memalign(size_t alignment, size_t size) noexcept {
    ++heapCalls;
    return __libc_memalign(alignment, size);
}

// Counted inside memalign, so adding to the counter here would count the call twice.
LUMAR_REPLACES_LIBC void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return memalign(alignment, size);
}

LUMAR_REPLACES_LIBC int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    *block = memalign(alignment, size);
    return *block != nullptr ? 0 : ENOMEM;
}

LUMAR_REPLACES_LIBC void free(void* block) noexcept {
    // Freeing a null pointer does nothing and is not counted.
    heapCalls += block != nullptr;
    __libc_free(block);
}
}

#endif

namespace Kivo::test {

AllocationGuard::AllocationGuard() : start(heapCalls) {}

long AllocationGuard::count() const {
    return heapCalls - start;
}

} // namespace Kivo::test
