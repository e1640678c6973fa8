// The registry's templates: every named board object and effect the game creates, built in code
// under one dormant holder and handed to the content registry. Each template carries the
// behaviours, sprites, clips and values its rules expect.
#pragma once

#include <string>

#include "platform/Color.h"

namespace chipfall {

class ContentAssistant;
class SceneObject;
class Scene;
class SpriteRenderer;

// A dormant template under `holder`, named as the registry will know it.
SceneObject& NewTemplate(Scene& scene, SceneObject& holder, const std::string& name);
// A sprite renderer on `object` showing `sprite` on a sorting layer.
SpriteRenderer& AddSprite(SceneObject& object, const std::string& sprite, const std::string& layer,
                          int order = 0);
// A hit effect: a short burst of particles in the colour of what was hit, which removes itself.
void AddBurstTemplate(Scene& scene, SceneObject& holder, ContentAssistant& registry, const std::string& name,
                      Color colour, int count);

void AddBoardTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry);
void AddChipTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry);
void AddEffectTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry);
void AddObstacleTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry);

}  // namespace chipfall
