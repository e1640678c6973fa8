// Random: the one generator behind every random draw of the game, seeded once per run so that a
// level, a seed and the input reproduce a game exactly. The distributions are our own, not the
// standard library's, whose results differ between library vendors (native and web builds).
#pragma once

#include <cstdint>

namespace chipfall {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);

    // Uniform over [a, b); an empty range (b <= a) gives a.
    int Range(int a, int b);
    // Uniform over [a, b], both ends included.
    float Range(float a, float b);
    // Uniform over [0, 1].
    float Value();

    uint32_t NextUInt();

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace chipfall
