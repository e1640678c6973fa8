// AudioClip: one sound as plain data, shared by every channel and template that plays it through
// std::shared_ptr<const AudioClip>. Content synthesises the samples at start-up; headless content
// may leave them empty, since only the name and the length matter to the game's timing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chipfall {

struct AudioClip {
    std::string name;
    float length = 0.5f;  // seconds
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;  // interleaved frames
};

}  // namespace chipfall
