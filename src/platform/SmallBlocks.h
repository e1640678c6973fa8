// SmallBlocks: recycled memory for the small records the engine makes and frees all the time —
// routine frames, the liveness flags of weak handles, the scheduler's routine records — so that a
// steady frame asks the heap for nothing. Freed blocks wait on a free list of their size for the
// next request. Each thread keeps its own lists, so games stepped on different threads share
// none; the lists are emptied when the thread ends.
#pragma once

#include <cstddef>

namespace chipfall::SmallBlocks {

// Blocks of up to this many bytes are recycled; larger ones go straight to the heap.
inline constexpr std::size_t largestRecycled = 2048;

void* Allocate(std::size_t size);
// `size` must be the size the block was allocated with.
void Free(void* block, std::size_t size) noexcept;

}  // namespace chipfall::SmallBlocks
