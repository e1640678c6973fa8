/*
 * Builds the template objects for the block, the weed and the branch, then those for the four
 * crush bursts. Each obstacle follows the same steps: a new template, its sprite, its behaviours,
 * and last its entry in the registry under "obstacles".
 */
#include <string>

#include "board/ContentAssistant.h"
#include "content/Clips.h"
#include "content/Sprites.h"
#include "content/Templates.h"
#include "obstacles/Block.h"
#include "obstacles/Branch.h"
#include "obstacles/Weed.h"
#include "platform/Animation.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {

void AddObstacleTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry) {
    SceneObject& block = NewTemplate(scene, holder, "Block");
    // Blocks fill cells without chips, in the chips' layer.
    AddSprite(block, BlockSprite(1), "Chips");
    // BlockSprite is passed as a function here, to yield the block's whole set of pictures; the
    // call with 1 above only picks the one the template starts with.
    block.AddBehaviour<Block>().sprites = LevelPictures(BlockSprite);
    block.AddBehaviour<Animation>().clips = {BlockCrushClip()};
    registry.AddItem(block, "obstacles");

    SceneObject& weed = NewTemplate(scene, holder, "Weed");
    AddSprite(weed, "weed", "Chips");
    weed.AddBehaviour<Weed>();
    registry.AddItem(weed, "obstacles");

    SceneObject& branch = NewTemplate(scene, holder, "Branch");
    // Drawn over the chip it holds.
    AddSprite(branch, "branch", "Chips", 5);
    branch.AddBehaviour<Branch>();
    registry.AddItem(branch, "obstacles");

    // AddBurstTemplate is handed the registry itself, so no AddItem call follows for the bursts.
    AddBurstTemplate(scene, holder, registry, "JellyCrush", {0.95f, 0.55f, 0.8f, 1}, 12);
    AddBurstTemplate(scene, holder, registry, "BlockCrush", {0.72f, 0.56f, 0.4f, 1}, 16);
    AddBurstTemplate(scene, holder, registry, "BranchCrush", {0.5f, 0.36f, 0.2f, 1}, 14);
    AddBurstTemplate(scene, holder, registry, "WeedCrush", {0.35f, 0.72f, 0.3f, 1}, 14);
}

}  // namespace chipfall
