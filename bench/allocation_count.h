// Heap allocations made by the benchmark program so far. The benchmark binary replaces the global
// operator new with one that counts, so a benchmark can report how many allocations one frame makes.
#pragma once

#include <cstdint>

namespace chipfall {

uint64_t AllocationCount();

}  // namespace chipfall
