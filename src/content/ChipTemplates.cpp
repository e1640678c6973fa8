#include <string>

#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "chips/Chip.h"
#include "chips/ColorBomb.h"
#include "chips/CrossBomb.h"
#include "chips/ScoreBubble.h"
#include "chips/SetSortingLayer.h"
#include "chips/SimpleBomb.h"
#include "chips/SimpleChip.h"
#include "chips/StoneChip.h"
#include "chips/SugarChip.h"
#include "content/Clips.h"
#include "content/Sprites.h"
#include "content/Templates.h"
#include "platform/Animation.h"
#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {

namespace {
// The parts every chip shares: its body, picture, the collider the finger finds it by, and the
// hint's "Flashing" clip.
Chip& ChipBody(SceneObject& object, const std::string& sprite, int id, int powerId) {
    Chip& chip = object.AddBehaviour<Chip>();
    chip.id = id;
    chip.powerId = powerId;
    auto& renderer = object.AddBehaviour<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = "Chips";
    object.AddBehaviour<CircleCollider2D>().radius = 0.31f;
    object.AddBehaviour<Animation>().clips = {FlashingClip()};
    return chip;
}

// The gloss on top of a chip; its SetSortingLayer lets a crushed chip's flight bring it forward.
void AddShine(Scene& scene, SceneObject& chip) {
    SceneObject& shine = scene.CreateObject("Shine", &chip);
    shine.SetLocalPosition({-0.08f, 0.12f, 0});
    auto& renderer = shine.AddBehaviour<SpriteRenderer>();
    renderer.sprite = "chip_shine";
    renderer.color = {1, 1, 1, 0.55f};
    // On its layer from the first frame a copy is drawn, before its SetSortingLayer has started:
    // not under the cells for a frame.
    renderer.sortingLayerName = "Chips";
    renderer.sortingOrder = 1;
    auto& layer = shine.AddBehaviour<SetSortingLayer>();
    layer.type = SortingLayerType::Mesh;
    layer.sortingLayerName = "Chips";
    layer.sortingOrder = 1;
}
}  // namespace

void AddChipTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry) {
    for (int id = 0; id < 6; ++id) {
        const std::string colour = FieldAssistant::chipTypes[static_cast<size_t>(id)];

        SceneObject& plain = NewTemplate(scene, holder, "SimpleChip" + colour);
        ChipBody(plain, ChipSprite(colour), id, 0);
        plain.AddBehaviour<SimpleChip>();
        AddShine(scene, plain);
        registry.AddItem(plain, "chips");

        SceneObject& simpleBomb = NewTemplate(scene, holder, "SimpleBomb" + colour);
        ChipBody(simpleBomb, SimpleBombSprite(colour), id, 2);
        simpleBomb.GetBehaviour<Animation>()->clips.push_back(SimpleBumpClip());
        simpleBomb.AddBehaviour<SimpleBomb>();
        registry.AddItem(simpleBomb, "bombs");

        SceneObject& crossBomb = NewTemplate(scene, holder, "CrossBomb" + colour);
        ChipBody(crossBomb, CrossBombSprite(colour), id, 1);
        crossBomb.GetBehaviour<Animation>()->clips.push_back(CrossBumpClip());
        crossBomb.AddBehaviour<CrossBomb>();
        registry.AddItem(crossBomb, "bombs");

        SceneObject& colorBomb = NewTemplate(scene, holder, "ColorBomb" + colour);
        ChipBody(colorBomb, ColorBombSprite(colour), id, 3);
        colorBomb.GetBehaviour<Animation>()->clips.push_back(ColorBumpClip());
        // Its lightnings take the bright tint of its colour, the one its score bubbles show.
        colorBomb.AddBehaviour<ColorBomb>().color = ScoreBubble::colors[static_cast<size_t>(id)];
        registry.AddItem(colorBomb, "bombs");
    }

    SceneObject& stone = NewTemplate(scene, holder, "Stone");
    ChipBody(stone, "stone", -1, 0);
    stone.GetBehaviour<Animation>()->clips.push_back(MinimizingClip());
    stone.AddBehaviour<StoneChip>();
    registry.AddItem(stone, "chips");

    SceneObject& sugar = NewTemplate(scene, holder, "Sugar");
    // Only reaching a sugar exit makes a drop destroyable; matches and bombs leave it alone.
    ChipBody(sugar, "sugar", -1, 0).destroyable = false;
    sugar.AddBehaviour<SugarChip>();
    registry.AddItem(sugar, "chips");
}

}  // namespace chipfall
