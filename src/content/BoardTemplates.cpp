/*
 * Builds the prototypes for cells, sugar exits, jelly and walls under one holder and registers
 * each for later copying. Each is registered last, when its behaviours, sprite and offset are
 * complete. NewTemplate and AddSprite are the shared steps.
 */
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/Wall.h"
#include "content/Sprites.h"
#include "content/Templates.h"
#include "obstacles/Jelly.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {

SceneObject& NewTemplate(Scene& scene, SceneObject& holder, const std::string& name) {
    return scene.CreateObject(name, &holder);
}

// Returns the renderer so that a caller can adjust it further, as the sugar exit does with its
// colour.
SpriteRenderer& AddSprite(SceneObject& object, const std::string& sprite, const std::string& layer,
                          int order) {
    auto& renderer = object.AddBehaviour<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = layer;
    renderer.sortingOrder = order;
    return renderer;
}

void AddBoardTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry) {
    SceneObject& cell = NewTemplate(scene, holder, "SlotEmpty");
    // A copy wakes only once all its behaviours are attached, so each finds the others. The cell
    // comes first: the board's searches look it up on every cell, many times a frame.
    cell.AddBehaviour<Slot>().gravity = true;
    cell.AddBehaviour<SlotForChip>();
    cell.AddBehaviour<SlotGravity>();
    AddSprite(cell, "cell", "Slots");
    registry.AddItem(cell, "board");

    SceneObject& sugarExit = NewTemplate(scene, holder, "SugarDrop");
    // Order 2 puts the exit mark over jelly, which has order 1 on the same layer; alpha 0.8 lets
    // some of it show through.
    AddSprite(sugarExit, "sugar_exit", "Slots", 2).color = {1, 1, 1, 0.8f};
    sugarExit.SetLocalPosition({0, -0.3f, 0});
    registry.AddItem(sugarExit, "board");

    SceneObject& jelly = NewTemplate(scene, holder, "Jelly");
    auto& jellyLayer = jelly.AddBehaviour<Jelly>();
    // The jelly gets its whole set of level pictures here, while its renderer starts with the one
    // for level 1.
    jellyLayer.sprites = LevelPictures(JellySprite);
    AddSprite(jelly, JellySprite(1), "Slots", 1);
    registry.AddItem(jelly, "obstacles");

    SceneObject& wall = NewTemplate(scene, holder, "Wall");
    wall.AddBehaviour<Wall>();
    AddSprite(wall, "wall", "Chips", 10);
    registry.AddItem(wall, "board");
}

}  // namespace chipfall
