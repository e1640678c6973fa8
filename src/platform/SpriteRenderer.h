// SpriteRenderer: shows one sprite of the catalog at its object's transform, tinted by `color`.
// The board's cells, chips and obstacles are drawn with it; animations change its sprite and colour.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Renderer.h"

namespace chipfall {

class SpriteRenderer : public BehaviourOf<SpriteRenderer, Renderer> {
public:
    std::string sprite;  // a name of the SpriteCatalog; empty draws nothing
    Color color;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace chipfall
