// SampleRate: the one sample rate every synthesised sound uses, the block size of the vectorised
// inner loops, and conversions from seconds. Included by every piece of the synthesiser.
#pragma once

#include <cmath>
#include <cstddef>

namespace chipfall {

inline constexpr int synthSampleRate = 44100;
inline constexpr float synthPi = 3.14159265358979f;

inline size_t SecondsToFrames(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * synthSampleRate));
}

// The number of samples a block loop works on at a time.
inline constexpr size_t synthBlock = 64;

inline constexpr float synthSamplePeriod = 1.0f / static_cast<float>(synthSampleRate);

}  // namespace chipfall
