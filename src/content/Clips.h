// The animation clips the templates carry, built once and shared by every copy.
#pragma once

#include <memory>

#include "platform/AnimationClip.h"

namespace chipfall {

using ClipPtr = std::shared_ptr<const AnimationClip>;

// The hint's slow pulse of a chip: grows and shrinks, looping.
ClipPtr FlashingClip();
// A stone shrinking away as it breaks.
ClipPtr MinimizingClip();
// A lightning line fading out.
ClipPtr LightningFadeOutClip();
// A score bubble rising and fading; it plays by itself when the bubble is created.
ClipPtr ScoreBubbleClip();

}  // namespace chipfall
