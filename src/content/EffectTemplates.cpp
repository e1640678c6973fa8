#include "board/ContentAssistant.h"
#include "chips/Lightning.h"
#include "chips/ParticleEffect.h"
#include "chips/ScoreBubble.h"
#include "content/Clips.h"
#include "content/Templates.h"
#include "platform/Animation.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"

namespace chipfall {

namespace {
// A short burst of particles that removes itself; the hit effects differ in colour and count.
void AddBurst(Scene& scene, SceneObject& holder, ContentAssistant& registry, const std::string& name,
              Color colour, int count) {
    SceneObject& effect = NewTemplate(scene, holder, name);
    auto& particles = effect.AddBehaviour<ParticleSystem>();
    particles.duration = 0.2f;
    particles.startLifetime = 0.5f;
    particles.startSpeed = 2.2f;
    particles.startSize = 0.12f;
    particles.burstCount = count;
    particles.gravity = 4;
    particles.startColor = colour;
    particles.endColor = {colour.r, colour.g, colour.b, 0};
    auto& burst = effect.AddBehaviour<ParticleEffect>();
    burst.sortingLayer = "Effects";
    registry.AddItem(effect, "effects");
}
}  // namespace

void AddEffectTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry) {
    SceneObject& lightning = NewTemplate(scene, holder, "Lightning");
    auto& line = lightning.AddBehaviour<LineRenderer>();
    line.texture = "lightning";
    line.startWidth = line.endWidth = 0.09f;
    auto& bolt = lightning.AddBehaviour<Lightning>();
    bolt.sortingLayer = "Effects";
    bolt.sortingOrder = 5;
    lightning.AddBehaviour<Animation>().clips = {LightningFadeOutClip()};
    registry.AddItem(lightning, "effects");

    SceneObject& bubble = NewTemplate(scene, holder, "ScoreBubble");
    auto& animation = bubble.AddBehaviour<Animation>();
    animation.clips = {ScoreBubbleClip()};
    animation.playAutomatically = true;
    SceneObject& label = scene.CreateObject("Label", &bubble);
    auto& text = label.AddBehaviour<TextLabel>();
    text.fontSize = 0.32f;
    text.sortingLayerName = "Foreground";
    text.sortingOrder = 10;
    bubble.AddBehaviour<ScoreBubble>();
    registry.AddItem(bubble, "effects");

    AddBurst(scene, holder, registry, "StoneCrush", {0.6f, 0.6f, 0.65f, 1}, 14);
}

}  // namespace chipfall
