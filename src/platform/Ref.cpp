/*
 * Builds the shared flag in SmallBlocks storage and hands that storage back after destroying it by
 * hand.
 */
#include "platform/Ref.h"

#include <new>

#include "platform/SmallBlocks.h"

namespace chipfall {

Liveness* Liveness::Make() {
    return new (SmallBlocks::Allocate(sizeof(Liveness))) Liveness();
}

void Liveness::Free() {
    this->~Liveness();
    SmallBlocks::Free(this, sizeof(Liveness));
}

}  // namespace chipfall
