// OverlayLines: what the developer overlay lists, as lines of text — first the front end's own
// facts (frame time, engine frames per draw, seed, level file), then every value published to the
// overlay sink, category by category, each in name order. The overlay panel shows these lines;
// tests read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chipfall {

class OverlaySink;

struct OverlayLine {
    // A category's heading has a name and no value.
    bool heading = false;
    std::string name;
    std::string value;

    bool operator==(const OverlayLine&) const = default;
};

struct OverlayFacts {
    // Real time between the last two draws and the engine frames run for the last one.
    double frameSeconds = 0;
    int framesPerDraw = 1;
    uint64_t seed = 0;
    // The number and file of the level last started; 0 or empty when there is none or it has none.
    int levelNumber = 0;
    std::string levelFile;
};

// The category the front end's facts are listed under.
inline constexpr const char* frameCategory = "Frame";

// Fills `lines` (its storage kept from the last call) with the facts and the sink's values.
void ListOverlayLines(const OverlayFacts& facts, const OverlaySink& sink, std::vector<OverlayLine>& lines);

}  // namespace chipfall
