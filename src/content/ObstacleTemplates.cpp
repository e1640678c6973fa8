#include <string>

#include "board/ContentAssistant.h"
#include "chips/ParticleEffect.h"
#include "content/Clips.h"
#include "content/Sprites.h"
#include "content/Templates.h"
#include "obstacles/Block.h"
#include "obstacles/Branch.h"
#include "obstacles/Weed.h"
#include "platform/Animation.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {

namespace {
SpriteRenderer& AddSprite(SceneObject& object, const std::string& sprite, int order) {
    auto& renderer = object.AddBehaviour<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingLayerName = "Chips";
    renderer.sortingOrder = order;
    return renderer;
}

// The hit effects: a short burst of chips of the obstacle's colour that removes itself.
void AddHitEffect(Scene& scene, SceneObject& holder, ContentAssistant& registry, const std::string& name,
                  Color colour, int count) {
    SceneObject& effect = NewTemplate(scene, holder, name);
    auto& particles = effect.AddBehaviour<ParticleSystem>();
    particles.duration = 0.2f;
    particles.startLifetime = 0.45f;
    particles.startSpeed = 2.0f;
    particles.startSize = 0.11f;
    particles.burstCount = count;
    particles.gravity = 4;
    particles.startColor = colour;
    particles.endColor = {colour.r, colour.g, colour.b, 0};
    effect.AddBehaviour<ParticleEffect>().sortingLayer = "Effects";
    registry.AddItem(effect, "effects");
}
}  // namespace

void AddObstacleTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry) {
    SceneObject& block = NewTemplate(scene, holder, "Block");
    // Blocks fill cells without chips, in the chips' layer.
    AddSprite(block, BlockSprite(1), 0);
    block.AddBehaviour<Block>().sprites = {BlockSprite(1), BlockSprite(2), BlockSprite(3)};
    block.AddBehaviour<Animation>().clips = {BlockCrushClip()};
    registry.AddItem(block, "obstacles");

    SceneObject& weed = NewTemplate(scene, holder, "Weed");
    AddSprite(weed, "weed", 0);
    weed.AddBehaviour<Weed>();
    registry.AddItem(weed, "obstacles");

    SceneObject& branch = NewTemplate(scene, holder, "Branch");
    // Drawn over the chip it holds.
    AddSprite(branch, "branch", 5);
    branch.AddBehaviour<Branch>();
    registry.AddItem(branch, "obstacles");

    AddHitEffect(scene, holder, registry, "JellyCrush", {0.95f, 0.55f, 0.8f, 1}, 12);
    AddHitEffect(scene, holder, registry, "BlockCrush", {0.72f, 0.56f, 0.4f, 1}, 16);
    AddHitEffect(scene, holder, registry, "BranchCrush", {0.5f, 0.36f, 0.2f, 1}, 14);
    AddHitEffect(scene, holder, registry, "WeedCrush", {0.35f, 0.72f, 0.3f, 1}, 14);
}

}  // namespace chipfall
