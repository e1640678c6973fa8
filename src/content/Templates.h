// The registry's templates: every named board object and effect the game creates, built in code
// under one dormant holder and handed to the content registry. Each template carries the
// behaviours, sprites, clips and values its rules expect.
#pragma once

#include <string>

namespace chipfall {

class ContentAssistant;
class SceneObject;
class Scene;

// A dormant template under `holder`, named as the registry will know it.
SceneObject& NewTemplate(Scene& scene, SceneObject& holder, const std::string& name);

void AddBoardTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry);
void AddChipTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry);
void AddEffectTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry);
void AddObstacleTemplates(Scene& scene, SceneObject& holder, ContentAssistant& registry);

}  // namespace chipfall
