// SpriteRenderer: shows one sprite of the catalog at its object's transform, tinted by `color`.
// The board's cells, chips and obstacles are drawn with it; animations change its sprite and colour.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/NameCache.h"
#include "platform/Renderer.h"

namespace chipfall {

class DrawListBuilder;
struct SpriteInfo;

class SpriteRenderer : public BehaviourOf<SpriteRenderer, Renderer> {
public:
    std::string sprite;  // a name of the SpriteCatalog; empty draws nothing
    Color color;
    bool flipX = false;
    bool flipY = false;

protected:
    DrawableKind DrawsAs() const override { return DrawableKind::Sprite; }

private:
    friend class DrawListBuilder;
    mutable NameCache<const SpriteInfo*> spriteInfo_;
};

}  // namespace chipfall
