// Physics2D: point queries against the 2D colliders of the scene. The input path asks which
// chip lies under the finger; nothing here moves anything.
//
// When several live colliders contain the point, the one drawn on top wins: the highest sorting
// layer, then the highest sorting order, among the SpriteRenderers on the collider's object (an
// object that draws no sprite ranks below every one that does), then the later object in scene
// order (the draw order: roots in order, each object before its children, children in order).
#pragma once

#include <functional>

#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace chipfall {

class CircleCollider2D;
class Scene;

// The result of a query: the collider hit (none when nothing was) and the point asked about.
struct RaycastHit2D {
    Ref<CircleCollider2D> collider;
    Vector3 point;

    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
public:
    // Tells which colliders a query may return; the others are looked through.
    using Filter = std::function<bool(const CircleCollider2D&)>;

    // The topmost live collider containing `world` (z ignored) that `accept` takes (any, when it
    // is empty); nullptr when none does. Live: awake, enabled, on an object active in the
    // hierarchy and not marked for destruction.
    static CircleCollider2D* OverlapPoint(Scene& scene, Vector3 world, const Filter& accept = {});
    // The same, as a hit record.
    static RaycastHit2D Query(Scene& scene, Vector3 world, const Filter& accept = {});
};

}  // namespace chipfall
