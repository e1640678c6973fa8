// ArtRandom: a small seeded generator for the scatter in sprite drawings (bokeh, leaves,
// cracks). Each drawing owns one with a fixed seed, so every bake gives the same pictures.
#pragma once

#include <cstdint>

namespace chipfall {

class ArtRandom {
public:
    explicit ArtRandom(uint32_t seed) : state_(seed * 2654435761u + 1u) {}

    // Uniform in [low, high).
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    float Next() {
        // xorshift32: plenty for placing decorations, and the same on every platform.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ >> 8) / float(1u << 24);
    }

    uint32_t state_;
};

}  // namespace chipfall
