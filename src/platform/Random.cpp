#include "platform/Random.h"

namespace chipfall {

// PCG32 (XSH RR): small, fast, and the same on every platform.
void Random::Seed(uint64_t seed) {
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Reject the low values that would make some results more likely than others.
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    uint32_t r = NextUInt();
    while (r < threshold) r = NextUInt();
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::Value() {
    constexpr float top = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(NextUInt() >> 8) / top;
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

}  // namespace chipfall
