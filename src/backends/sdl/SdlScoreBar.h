// SdlScoreBar: the score line over the top of the window (score, level and moves left), drawn in
// screen space after the world so that nothing the board throws up (debris, score bubbles) ever
// shows over it. The play and screenshot commands draw it with the session's values.
#pragma once

#include "backends/sdl/SdlWindow.h"

namespace chipfall {

class SdlRenderer;

struct ScoreBarValues {
    int score = 0;
    int movesLeft = 0;
    int level = 0;  // 0: no level number is shown
};

// Where the bar sits on a screen of `screen` pixels, in pixels from the top-left corner.
struct ScoreBarRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};
ScoreBarRect ScoreBarPlace(WindowSize screen);

void DrawScoreBar(SdlRenderer& renderer, const ScoreBarValues& values);

}  // namespace chipfall
