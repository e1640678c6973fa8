// ContentAssistant: the registry of named templates from which every board object and effect is
// created. Content fills `cItems` with dormant template objects before the registry's object is
// activated; the board builder, chips, obstacles and effects then ask for copies by name.
#pragma once

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vector3.h"

namespace chipfall {

struct ContentAssistantItem {
    Ref<SceneObject> item;
    // A grouping label for the people who configure the list; the game does not read it.
    std::string category;
};

// Usage by content code: create the registry's object inactive, attach the registry, fill
// `cItems` (directly or through AddItem), then activate the object; registration happens then.
class ContentAssistant : public BehaviourOf<ContentAssistant> {
public:
    static inline ContentAssistant* main = nullptr;

    std::vector<ContentAssistantItem> cItems;
    std::unordered_map<std::string, Ref<SceneObject>> content;
    // The object made by the last positioned request.
    Ref<SceneObject> zObj;

    ContentAssistant() = default;
    // A copy carries the configured list only; it registers on its own when it is created.
    ContentAssistant(const ContentAssistant& other) : BehaviourOf(other), cItems(other.cItems) {}

    // Appends a template to `cItems`. Only items present when the registry is created are
    // registered, so content adds them before activating the registry's object.
    void AddItem(SceneObject& item, std::string category = {});

    // A new live copy of the template registered under `key`, with the template's name and local
    // placement, as a root object; the caller parents and names it. An unregistered key throws
    // std::out_of_range and creates nothing.
    SceneObject& GetItem(const std::string& key);
    // As above, moved to the world position and kept in `zObj`.
    SceneObject& GetItem(const std::string& key, Vector3 position);
    // As the positioned form, then turned to the Euler angles in degrees.
    SceneObject& GetItem(const std::string& key, Vector3 position, Vector3 rotationEulerDegrees);

    // The behaviour T of a new copy. A template without a T is a content error: it throws
    // std::invalid_argument naming the key and the type, and creates nothing.
    template <class T>
    T& GetItem(const std::string& key) {
        RequireBehaviour<T>(key);
        return Take<T>(key, GetItem(key));
    }
    template <class T>
    T& GetItem(const std::string& key, Vector3 position) {
        RequireBehaviour<T>(key);
        return Take<T>(key, GetItem(key, position));
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const SceneObject& Template(const std::string& key) const;
    [[noreturn]] static void ThrowMissingBehaviour(const std::string& key, const std::type_info& type);

    template <class T>
    void RequireBehaviour(const std::string& key) const {
        if (!Template(key).GetBehaviour<T>()) ThrowMissingBehaviour(key, typeid(T));
    }
    // The copy's behaviour; a template behaviour that removed itself on waking leaves none.
    template <class T>
    static T& Take(const std::string& key, SceneObject& copy) {
        if (T* behaviour = copy.GetBehaviour<T>()) return *behaviour;
        copy.Destroy();
        ThrowMissingBehaviour(key, typeid(T));
    }
};

}  // namespace chipfall
