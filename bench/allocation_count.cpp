// The counting replacement of the global allocation functions, for the benchmark binary only.
// The array and nothrow forms of the standard library forward to these two.
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#include <unistd.h>
#define CHIPFALL_HAS_BACKTRACE 1
#endif

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<bool> tracing{false};

void Trace() {
    // The trace's own work must not be traced again.
    thread_local bool inside = false;
    if (inside || !tracing.load(std::memory_order_relaxed)) return;
#if defined(CHIPFALL_HAS_BACKTRACE)
    inside = true;
    void* frames[32];
    const int depth = backtrace(frames, 32);
    static const char line[] = "-- allocation --\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, depth, 2);
    inside = false;
#endif
}

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded ? rounded : align)) return memory;
    throw std::bad_alloc();
}
}  // namespace

namespace chipfall {
uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
#if defined(CHIPFALL_HAS_BACKTRACE)
    static const bool wanted = std::getenv("CHIPFALL_TRACE_ALLOCATIONS") != nullptr;
    if (!wanted) return;
    // The first backtrace loads the unwinder, which allocates: done here, before tracing.
    static const bool warmed = [] {
        void* frame[1];
        return backtrace(frame, 1) >= 0;
    }();
    tracing.store(on && warmed, std::memory_order_relaxed);
#else
    (void)on;
#endif
}
}  // namespace chipfall

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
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
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
