// SingletonBehaviour<T>: the base of a behaviour of which a game has one live instance, reached
// through Instance. A second copy removes itself as it comes alive. The instance is kept per
// engine (Engine::GetSingletons), not per type in the program, so that games run side by side in
// one process never see each other's. T names itself in `className` for the error line.
#pragma once

#include <string>
#include <typeindex>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace chipfall {

template <class T>
class SingletonBehaviour : public Behaviour {
public:
    // False: the object survives later scene loads.
    bool isDestroyOnLoad = true;

    // The stored instance; when none is stored, the first T of the scene, stored from then on;
    // when there is none, the line "<T> cannot be found" goes to the log and nullptr comes back.
    static T* Instance(Engine& engine) {
        SingletonSlots& slots = engine.GetSingletons();
        if (Behaviour* stored = slots.Get(typeid(T))) return static_cast<T*>(stored);
        T* found = engine.GetScene().template FindBehaviour<T>();
        if (!found) {
            engine.GetLog() << std::string(T::className) << " cannot be found\n";
            return nullptr;
        }
        slots.Set(typeid(T), found);
        return found;
    }

protected:
    void Awake() override {
        Engine& engine = GetEngine();
        if (Instance(engine) != this) {
            // Off as well as gone: its object goes at the end of the frame, and a copy made
            // before the first frame would otherwise still get its Start.
            SetEnabled(false);
            Object().Destroy();
            return;
        }
        if (!isDestroyOnLoad) engine.GetSceneLoader().KeepAcrossLoads(Object());
    }
};

}  // namespace chipfall
