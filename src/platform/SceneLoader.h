// SceneLoader: scenes by name. Content registers a builder per scene; loading one destroys every
// root object of the scene except those kept across loads, then builds the named scene into the
// same engine. The waiting screen before the game loads the game this way; a single-instance
// behaviour that asks to survive loads keeps its object here.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace chipfall {

class Engine;

class SceneLoader {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // The old objects go at the end of this frame, with their OnDestroy; the new scene's objects
    // exist at once and start next frame. An unknown name changes nothing and returns false.
    bool Load(std::string_view name);
    // The name of the scene loaded last; empty before the first load.
    const std::string& GetCurrentName() const { return current_; }

    // The object's root survives every later load, and is put over the new scene's objects.
    void KeepAcrossLoads(SceneObject& object);
    bool IsKeptAcrossLoads(const SceneObject& object) const;

private:
    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<Ref<SceneObject>> kept_;
    std::string current_;
};

}  // namespace chipfall
