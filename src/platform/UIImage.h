// UIImage: a sprite of the SpriteCatalog (or, with no sprite, a plain rectangle) drawn into its
// object's screen rect, tinted by `color` times the tint of the rect chain. Panels, backgrounds,
// icons, bars and dimmers are images; a button shows its pressed and disabled looks through them.
//
// Usage: image.sprite = "Panel"; image.color = {1, 1, 1, 0.9f};
//        image.fillAmount = 0.4f;  // only the left 40 % of the rect and of the picture: bars
//        image.type = UIImage::Type::Sliced; image.sliceBorder = 0.3f; image.sliceSize = 40;
// A sliced image keeps the outer `sliceBorder` share of the picture at each edge unstretched,
// drawn `sliceSize` canvas units wide, and stretches the middle: rounded panels of any size.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/NameCache.h"
#include "platform/UIWidget.h"

namespace chipfall {

class DrawListBuilder;
struct SpriteInfo;

class UIImage : public BehaviourOf<UIImage, UIWidget> {
public:
    enum class Type { Simple, Sliced };

    std::string sprite;
    Color color;
    Type type = Type::Simple;
    // 0–1: the share of the rect drawn from the left, cutting the picture rather than squeezing it.
    float fillAmount = 1;
    // Sliced: share of the picture (0–0.5) at each edge, and its drawn size in canvas units.
    float sliceBorder = 0.25f;
    float sliceSize = 24;
    // Simple: fit the picture inside the rect with its proportions kept.
    bool preserveAspect = false;
    // Catches the pointer: nothing under the image receives a press on it.
    bool raycastTarget = true;

protected:
    DrawableKind DrawsAs() const override { return DrawableKind::UIImage; }
    bool IsPointerTarget() const override { return raycastTarget; }

private:
    friend class DrawListBuilder;
    mutable NameCache<const SpriteInfo*> spriteInfo_;
};

}  // namespace chipfall
