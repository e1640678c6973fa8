/*
 * Start writes one randomly picked name from the list to the object's renderer; an empty list or a
 * missing renderer changes no picture, but the behaviour still goes.
 */
#include "chips/RandomSprite.h"

#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace chipfall {

void RandomSprite::Start() {
    SceneObject& object = Object();
    if (!sprites.empty()) {
        const int index = GetRandom().Range(0, static_cast<int>(sprites.size()));
        if (auto* renderer = object.GetBehaviour<SpriteRenderer>())
            renderer->sprite = sprites[static_cast<size_t>(index)];
    }
    object.RemoveBehaviour(*this);
}

}  // namespace chipfall
