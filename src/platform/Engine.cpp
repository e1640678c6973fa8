#include "platform/Engine.h"

namespace chipfall {

void Engine::Step(double realSeconds) {
    time_.Advance(realSeconds);
    if (hooks_.readInput) hooks_.readInput();
    scene_.RunStarts();
    scene_.RunUpdates();
    routines_.ResumeAll();
    scene_.RunLateUpdates();
    scene_.FlushDestroyed();
    if (hooks_.render) hooks_.render();
}

}  // namespace chipfall
