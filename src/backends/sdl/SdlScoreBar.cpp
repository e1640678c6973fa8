#include "backends/sdl/SdlScoreBar.h"

#include <algorithm>
#include <string>

#include "backends/sdl/SdlRenderer.h"

namespace chipfall {

namespace {
// Opaque: a see-through bar let flying debris and score bubbles show through it, over the
// readouts. The colour is what the old translucent bar looked like over the background.
constexpr Color barColor{0.11f, 0.13f, 0.24f, 1};
constexpr Color captionColor{0.78f, 0.86f, 0.95f, 0.85f};
constexpr Color valueColor{1, 1, 1, 1};
}  // namespace

ScoreBarRect ScoreBarPlace(WindowSize screen) {
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // Sized by the shorter side, so a landscape window gets a slim bar rather than a tall one.
    const float unit = std::min(w, h * 0.5625f);
    const float margin = unit * 0.04f;
    return {margin, margin, w - 2 * margin, unit * 0.15f};
}

void DrawScoreBar(SdlRenderer& renderer, const ScoreBarValues& values) {
    const ScoreBarRect bar = ScoreBarPlace(renderer.GetOutputSize());
    renderer.FillRoundedRect(bar.x, bar.y, bar.width, bar.height, bar.height * 0.3f, barColor);

    const float captionSize = bar.height * 0.2f;
    const float valueSize = bar.height * 0.36f;
    const float captionY = bar.y + bar.height * 0.3f;
    const float valueY = bar.y + bar.height * 0.64f;
    const float left = bar.x + bar.height * 0.35f;
    const float right = bar.x + bar.width - bar.height * 0.35f;
    const float centre = bar.x + bar.width / 2;
    using Align = SdlRenderer::Align;
    renderer.DrawScreenText("SCORE", left, captionY, captionSize, captionColor, Align::Left, true);
    renderer.DrawScreenText(std::to_string(values.score), left, valueY, valueSize, valueColor, Align::Left,
                            true);
    renderer.DrawScreenText("MOVES", right, captionY, captionSize, captionColor, Align::Right, true);
    renderer.DrawScreenText(std::to_string(values.movesLeft), right, valueY, valueSize, valueColor,
                            Align::Right, true);
    if (values.level > 0) {
        renderer.DrawScreenText("LEVEL", centre, captionY, captionSize, captionColor, Align::Center, true);
        renderer.DrawScreenText(std::to_string(values.level), centre, valueY, valueSize, valueColor,
                                Align::Center, true);
    }
}

}  // namespace chipfall
