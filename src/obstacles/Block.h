// Block: a blocker with one to three layers that fills a cell without a chip. Board construction
// sets `slot` and `level` and calls Initialize; a match beside it, or a blast or booster on its
// cell, takes one layer per board event. The level is mirrored into the board description.
#pragma once

#include <string>
#include <vector>

#include "obstacles/BlockInterface.h"

namespace chipfall {

class SpriteRenderer;

class Block : public BehaviourOf<Block, BlockInterface> {
public:
    int level = 1;
    // The picture for level L is entry L − 1.
    std::vector<std::string> sprites;
    Ref<SpriteRenderer> sr;
    // The event of the block's creation or of its last hit.
    int eventCountBorn = 0;

    Block() = default;
    // A copy takes the configured level and pictures, nothing of another block's life.
    Block(const Block& other) : BehaviourOf(other), level(other.level), sprites(other.sprites) {}

    void Initialize() override;
    void BlockCrush() override;
    bool CanBeCrushedByNearSlot() override { return true; }
};

}  // namespace chipfall
