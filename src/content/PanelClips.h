// The show and hide clips of the game's panels: a slide up from below the screen, a fade and a
// scale pop, each with the matching way out. They move the panel's "Body" (offsets in canvas
// units, scale about the middle of the screen, alpha over the whole body) and fade its "Dim";
// the page table pairs them with its panels.
#pragma once

#include <string>

#include "content/Clips.h"

namespace chipfall {

// Clip names, as the panels' show and hide fields name them.
inline const std::string panelSlideIn = "PanelSlideIn";
inline const std::string panelSlideOut = "PanelSlideOut";
inline const std::string panelFadeIn = "PanelFadeIn";
inline const std::string panelFadeOut = "PanelFadeOut";
inline const std::string panelPopIn = "PanelPopIn";
inline const std::string panelPopOut = "PanelPopOut";

// Rises from below the screen, overshoots a touch and settles.
ClipPtr PanelSlideInClip();
// Sinks away below the screen, gathering speed.
ClipPtr PanelSlideOutClip();
ClipPtr PanelFadeInClip();
ClipPtr PanelFadeOutClip();
// Grows from small past its size and back, fading in: the popup's bounce.
ClipPtr PanelPopInClip();
// Shrinks a little as it fades out.
ClipPtr PanelPopOutClip();

// A star earned: hidden for `delay` seconds (its turn after the ones before it), then it swells
// past its size and settles. On the star's own object; ScoreStar plays it as it fills.
inline const std::string starPop = "StarPop";
ClipPtr StarPopClip(float delay);

}  // namespace chipfall
