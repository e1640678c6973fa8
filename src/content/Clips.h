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
// A simple bomb going off: a quick swell that fades; the spent bomb lingers until it ends.
ClipPtr SimpleBumpClip();
// A cross bomb going off: a squeeze, a quarter turn and a wide swell that fades.
ClipPtr CrossBumpClip();
// A colour bomb going off: a spin that outlasts its lightnings' strike, then a shrink.
ClipPtr ColorBumpClip();
// A lightning line fading out.
ClipPtr LightningFadeOutClip();
// A score bubble rising and fading; it plays by itself when the bubble is created.
ClipPtr ScoreBubbleClip();
// Two simple bombs going off together: a flare that swells over the disc and fades.
ClipPtr SimpleSimpleMixClip();
// A simple and a cross bomb going off together: a flare that turns while the cross spreads.
ClipPtr SimpleCrossMixClip();
// Two cross bombs going off together: a star that spins and widens while its rays spread.
ClipPtr CrossCrossMixClip();
// A block shaking once on its cell when it loses a layer.
ClipPtr BlockCrushClip();

}  // namespace chipfall
