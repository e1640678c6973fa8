#include "chips/SimpleSimpleMixEffect.h"

#include "audio/AudioAssistant.h"
#include "board/FieldAssistant.h"
#include "platform/SceneObject.h"
#include "session/AnimationAssistant.h"

namespace chipfall {

Routine SimpleSimpleMixEffect::MixEffect() {
    Opening opening;
    co_await Open(Gate::Match, &opening);
    if (!opening.ready) co_return;
    sx = opening.x;
    sy = opening.y;
    PlayAnimation();
    AudioAssistant::Shot("BombCrush");

    // The effect's own cell is inside the disc: its chip is marked destroyed, which the lock
    // keeps from ending the effect.
    const int width = FieldAssistant::width();
    const int height = FieldAssistant::height();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const int dx = x - sx;
            const int dy = y - sy;
            if (dx * dx + dy * dy <= 3 * 3) Crush(x, y);
        }
    }
    if (AnimationAssistant* animator = AnimationAssistant::main)
        animator->Explode(Object().GetPosition(), 5, 30);
    co_await WaitSeconds(0.6f);
    HoldMatching(false);

    co_await WaitForAnimation();
    if (FieldAssistant* board = FieldAssistant::main) board->BlockCrush(sx, sy, false);
    Finish();
}

}  // namespace chipfall
