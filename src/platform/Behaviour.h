// Behaviour: the base of every piece of game logic attached to a scene object. The scene calls
// its hooks: Awake once when its object first becomes active, OnEnable each time it goes live,
// Start before its first Update, Update and LateUpdate once per frame while live, OnDisable when
// it stops being live, OnDestroy once before it is freed, OnMessage for named messages.
// Every concrete behaviour derives through BehaviourOf<T>, which lets templates copy it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <typeinfo>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineScheduler.h"

namespace chipfall {

class Engine;
class Random;
class Scene;
class SceneObject;
class Time;

// What a component puts into the draw list, if anything. The scene keeps the live ones that do
// in a registry, so that the draw list is made from them alone.
enum class DrawableKind : uint8_t { None, Sprite, Line, Trail, Text, Particles, UIImage, UIText };

class Behaviour : public Tracked {
public:
    Behaviour() = default;
    // A copy takes the configured fields of its source but none of its life: it belongs to no
    // object until attached, and will be awoken and started as a new behaviour.
    Behaviour(const Behaviour& other) : Tracked(other), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;
    ~Behaviour() override = default;

    virtual std::unique_ptr<Behaviour> Clone() const = 0;
    // Makes this behaviour, in its own storage, what Clone of `source` (of the same type) would
    // make: how an object kept for reuse is copied from its template again.
    virtual void ResetFrom(const Behaviour& source) = 0;
    // ResetFrom is exact: this is the very type that ResetFrom rebuilds.
    virtual bool IsResettable() const = 0;

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;
    Random& GetRandom() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake, enabled and on an object active in the hierarchy: the state in which it gets Update.
    bool IsActiveAndEnabled() const { return live_; }
    DrawableKind GetDrawableKind() const { return drawableKind_; }
    // Marked for removal at the end of the frame (SceneObject::RemoveBehaviour).
    bool IsRemoving() const { return removing_; }

    // Runs the routine at once up to its first wait. A behaviour that is not live cannot start
    // routines (they would never be resumed): the routine is dropped and 0 returned.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    // The components the draw list reads say which they are; asked once, when attached.
    virtual DrawableKind DrawsAs() const { return DrawableKind::None; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reached only by a behaviour whose class has no Update (or LateUpdate) of its own, which the
    // scene then no longer calls: most behaviours of a board have neither.
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnMessage(std::string_view /*message*/) {}
    // An event of a playing animation clip on this object (SceneObject::SendAnimationEvent).
    virtual void OnAnimationEvent(std::string_view /*function*/, std::string_view /*parameter*/) {}

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    uint64_t creationIndex_ = 0;
    size_t registryIndex_ = 0;
    // Place in the scene's registry of live drawables; npos while not in it.
    size_t drawableIndex_ = std::numeric_limits<size_t>::max();
    DrawableKind drawableKind_ = DrawableKind::None;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool removing_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

template <class Derived, class Base = Behaviour>
class BehaviourOf : public Base {
public:
    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    void ResetFrom(const Behaviour& source) override {
        auto& self = static_cast<Derived&>(*this);
        const auto& original = static_cast<const Derived&>(source);
        self.~Derived();
        ::new (static_cast<void*>(&self)) Derived(original);
    }
    bool IsResettable() const override { return typeid(*this) == typeid(Derived); }
};

}  // namespace chipfall
