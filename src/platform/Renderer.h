// Renderer: the common part of every component that puts something into the draw list — its
// sorting layer, its order inside the layer and a visibility switch. Abstract; the draw list
// reads the concrete renderers (sprite, line, trail, text).
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/NameCache.h"

namespace chipfall {

class DrawListBuilder;

class Renderer : public Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool visible = true;

    // Draws only while live (awake, enabled, on an object active in the hierarchy) and visible.
    bool IsDrawn() const { return visible && IsActiveAndEnabled(); }

private:
    friend class DrawListBuilder;
    mutable NameCache<int> layerIndex_;
};

}  // namespace chipfall
