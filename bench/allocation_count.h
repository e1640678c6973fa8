// Heap allocations made by the benchmark program so far. The benchmark binary replaces the global
// operator new with one that counts, so a benchmark can report how many allocations one frame makes.
#pragma once

#include <cstdint>

namespace chipfall {

uint64_t AllocationCount();

// With CHIPFALL_TRACE_ALLOCATIONS set, every allocation made while tracing is on writes its call
// stack to stderr (addresses; addr2line turns them into names), to find what still allocates.
void TraceAllocations(bool on);

}  // namespace chipfall
