#include "platform/SmallBlocks.h"

#include <array>
#include <new>

namespace chipfall::SmallBlocks {

namespace {
constexpr std::size_t granule = 16;
constexpr std::size_t classCount = largestRecycled / granule;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so that a block freed while the thread's static objects are being torn
// down (after the lists were emptied) still finds them and goes back to the heap.
struct FreeLists {
    std::array<FreeBlock*, classCount> heads{};
    bool closed = false;
};
thread_local FreeLists lists;

// Empties the lists when the thread ends.
struct Closer {
    bool armed = false;
    ~Closer() {
        lists.closed = true;
        for (FreeBlock*& head : lists.heads) {
            while (head) {
                FreeBlock* block = head;
                head = block->next;
                ::operator delete(block);
            }
        }
    }
};
thread_local Closer closer;

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / granule;
}
}  // namespace

void* Allocate(std::size_t size) {
    if (size > largestRecycled) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    if (FreeBlock* block = lists.heads[index]) {
        lists.heads[index] = block->next;
        return block;
    }
    // Touched here so that the thread's lists are emptied when it ends.
    closer.armed = true;
    return ::operator new((index + 1) * granule);
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > largestRecycled || lists.closed) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    const std::size_t index = ClassOf(size);
    free->next = lists.heads[index];
    lists.heads[index] = free;
}

}  // namespace chipfall::SmallBlocks
