/*
 * Builds the template objects for the board's visual effects and registers each with the content
 * registry under "effects". AddEffectTemplates is the entry: it assembles the lightning and the
 * score bubble itself and leaves the particle bursts and bomb combinations to the helpers above
 * it. The combinations start from a shared body that carries a Chip, then gain the behaviour that
 * does their work. The clips come from Clips.h, and some of their curves find a child by name, so
 * object names here and paths there must agree.
 */
#include "board/ContentAssistant.h"
#include "chips/Chip.h"
#include "chips/ColorMixEffect.h"
#include "chips/CrossCrossMixEffect.h"
#include "chips/Lightning.h"
#include "chips/ParticleEffect.h"
#include "chips/ScoreBubble.h"
#include "chips/SimpleCrossMixEffect.h"
#include "chips/SimpleSimpleMixEffect.h"
#include "content/Clips.h"
#include "content/Templates.h"
#include "platform/Animation.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"

namespace chipfall {

// A one-off burst of `count` particles; callers choose only the name, colour and count, so all
// bursts share the same speed, size and fall.
void AddBurstTemplate(Scene& scene, SceneObject& holder, ContentAssistant& registry, const std::string& name,
                      Color colour, int count) {
    SceneObject& effect = NewTemplate(scene, holder, name);
    auto& particles = effect.AddBehaviour<ParticleSystem>();
    particles.duration = 0.2f;
    // Particles live longer than the 0.2 s duration, so the object has to outlast it by enough for
    // them to finish, or the sparks vanish in mid-fade.
    particles.startLifetime = 0.5f;
    particles.startSpeed = 2.2f;
    particles.startSize = 0.12f;
    particles.burstCount = count;
    particles.gravity = 4;
    particles.startColor = colour;
    // The same colour at zero alpha, so the sparks fade out without shifting hue.
    particles.endColor = {colour.r, colour.g, colour.b, 0};
    auto& burst = effect.AddBehaviour<ParticleEffect>();
    burst.sortingLayer = "Effects";
    registry.AddItem(effect, "effects");
}

// The chip a combination effect occupies its cell with. It has no colour, so it neither scores
// nor counts towards a colour goal, and matches nothing.
SceneObject& MixEffectBody(Scene& scene, SceneObject& holder, const std::string& name) {
    SceneObject& effect = NewTemplate(scene, holder, name);
    Chip& chip = effect.AddBehaviour<Chip>();
    chip.id = -1;
    chip.powerId = 0;
    return effect;
}

// A combination with a flare that plays `clip` while the effect works.
template <class Effect>
void AddFlaringMix(Scene& scene, SceneObject& holder, ContentAssistant& registry, const std::string& name,
                   ClipPtr clip) {
    SceneObject& effect = MixEffectBody(scene, holder, name);
    auto& renderer = effect.AddBehaviour<SpriteRenderer>();
    renderer.sprite = "star";
    renderer.sortingLayerName = "Effects";
    auto& animation = effect.AddBehaviour<Animation>();
    // Read the name before the next line moves the pointer away: in the other order `clip` would
    // be null here.
    animation.defaultClip = clip->name;
    animation.clips = {std::move(clip)};
    effect.AddBehaviour<Effect>();
    registry.AddItem(effect, "effects");
}

// Needs no sprite or clip of its own, unlike the flaring mixes. One behaviour serves all three
// colour combinations, and the bomb kind it is given is their only difference besides the name.
void AddColorMix(Scene& scene, SceneObject& holder, ContentAssistant& registry, const std::string& name,
                 Powerup targetBomb) {
    SceneObject& effect = MixEffectBody(scene, holder, name);
    effect.AddBehaviour<ColorMixEffect>().targetBomb = targetBomb;
    registry.AddItem(effect, "effects");
}

void AddEffectTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry) {
    SceneObject& lightning = NewTemplate(scene, holder, "Lightning");
    auto& line = lightning.AddBehaviour<LineRenderer>();
    line.texture = "lightning";
    line.startWidth = line.endWidth = 0.09f;
    auto& bolt = lightning.AddBehaviour<Lightning>();
    // Layer and order are given to the behaviour rather than to the line renderer, as
    // AddBurstTemplate does with its ParticleEffect.
    bolt.sortingLayer = "Effects";
    bolt.sortingOrder = 5;
    // The fade is only made available here, with no default clip or automatic play set as on the
    // other animated effects: it belongs to the end of the strike, not its start.
    lightning.AddBehaviour<Animation>().clips = {LightningFadeOutClip()};
    registry.AddItem(lightning, "effects");

    SceneObject& bubble = NewTemplate(scene, holder, "ScoreBubble");
    auto& animation = bubble.AddBehaviour<Animation>();
    animation.clips = {ScoreBubbleClip()};
    animation.playAutomatically = true;
    // The name must stay "Label": ScoreBubbleClip's curves address the child by it, and under
    // another name the text would neither rise nor fade.
    SceneObject& label = scene.CreateObject("Label", &bubble);
    auto& text = label.AddBehaviour<TextLabel>();
    text.fontSize = 0.32f;
    text.sortingLayerName = "Foreground";
    text.sortingOrder = 10;
    bubble.AddBehaviour<ScoreBubble>();
    registry.AddItem(bubble, "effects");

    AddBurstTemplate(scene, holder, registry, "StoneCrush", {0.6f, 0.6f, 0.65f, 1}, 14);
    // Golden sparks round a bomb a booster has just made.
    AddBurstTemplate(scene, holder, registry, "BoosterSpark", {1.0f, 0.85f, 0.3f, 1}, 24);

    AddFlaringMix<SimpleSimpleMixEffect>(scene, holder, registry, "SimpleSimpleMixEffect",
                                         SimpleSimpleMixClip());
    AddFlaringMix<SimpleCrossMixEffect>(scene, holder, registry, "SimpleCrossMixEffect",
                                        SimpleCrossMixClip());
    AddFlaringMix<CrossCrossMixEffect>(scene, holder, registry, "CrossCrossMixEffect", CrossCrossMixClip());
    // Each colour-bomb combination turns one chip of every colour into its partner's kind.
    AddColorMix(scene, holder, registry, "SimpleColorMixEffect", Powerup::SimpleBomb);
    AddColorMix(scene, holder, registry, "CrossColorMixEffect", Powerup::CrossBomb);
    // With two colour bombs the partner is itself a colour bomb, so that is the kind the chips
    // become.
    AddColorMix(scene, holder, registry, "ColorColorMixEffect", Powerup::ColorBomb);
}

}  // namespace chipfall
