// Engine: the clock, the random generator, the routine scheduler and the scene, and the frame
// that runs them in a fixed order. Backends (window, headless) own an Engine and call Step with
// the frame's real duration; they plug in what reads input and what draws through FrameHooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/AdSdk.h"
#include "platform/AudioOutput.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/OverlaySink.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/RoutineScheduler.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SingletonSlots.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteCatalog.h"
#include "platform/Time.h"
#include "platform/UICanvas.h"

namespace chipfall {

struct FrameHooks {
    // After the clock has advanced, before any behaviour runs: feeds the engine's Input, which the
    // engine has just aged (last frame's ended touches and button edges are gone).
    std::function<void()> readInput;
    // Last, once the frame's destruction has been flushed and the draw list built.
    std::function<void()> render;
};

class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    // Tears down in one fixed order, whatever way the program ends: first every routine (whose
    // locals may still touch scene objects), then the scene with its behaviours, then the rest.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: clock → input (read, then routed to the UI) → Start → Update → routines →
    // LateUpdate → destroy → render (build the draw list, then the render hook).
    void Step(double realSeconds);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    RoutineScheduler& GetRoutines() { return routines_; }
    Scene& GetScene() { return scene_; }
    FrameHooks& GetHooks() { return hooks_; }
    // Touches, mouse and screen size of this frame, as the readInput hook reported them.
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }

    // The screen the UI lays out on and the router that gives it the pointer.
    UICanvas& GetCanvas() { return canvas_; }
    const UICanvas& GetCanvas() const { return canvas_; }

    // The player's stored settings and item counts. An engine starts with a store in memory; the
    // game replaces it with the one backed by the player's data directory before any behaviour
    // reads it.
    PreferenceStore& GetPreferences() { return *preferences_; }
    ItemInventory& GetInventory() { return *inventory_; }
    void SetPreferences(PreferenceStore preferences);

    // What can be drawn: layer names in draw order and sprite sizes, defined by the content.
    SortingLayers& GetSortingLayers() { return sortingLayers_; }
    SpriteCatalog& GetSprites() { return sprites_; }
    // The list built in this frame's render phase, for the render hook and for tests.
    const DrawList& GetDrawList() const { return drawList_; }
    // Runs that never draw (the bot, benchmarks) may skip building it; switching it off empties it.
    void SetBuildDrawList(bool build);
    bool IsBuildingDrawList() const { return buildDrawList_; }

    // Where audio channels send their sound: silent until a backend installs its own output;
    // nullptr puts the silent one back.
    AudioOutput& GetAudioOutput() { return *audioOutput_; }
    void SetAudioOutput(std::unique_ptr<AudioOutput> output);

    // What the game publishes for the developer overlay.
    OverlaySink& GetOverlay() { return overlay_; }

    // The advertising service: one that serves nothing until a backend or the game installs its
    // own; nullptr puts that one back.
    AdSdk& GetAdSdk() { return *adSdk_; }
    void SetAdSdk(std::unique_ptr<AdSdk> sdk);
    // The live instance of each single-instance behaviour type (SingletonBehaviour).
    SingletonSlots& GetSingletons() { return singletons_; }
    // Scenes by name, and the objects kept across their loads.
    SceneLoader& GetSceneLoader() { return sceneLoader_; }

    // Where the game writes its diagnostic log lines ("Call win"): standard error unless a run
    // sends them elsewhere; nullptr silences them.
    std::ostream& GetLog();
    void SetLog(std::ostream* log);

private:
    // Declared in this order so that the scene, and with it every behaviour, is torn down while
    // the scheduler (shut by then) and the clock still exist.
    Time time_;
    Random random_;
    RoutineScheduler routines_{time_};
    FrameHooks hooks_;
    Input input_;
    std::unique_ptr<PreferenceStore> preferences_ = std::make_unique<PreferenceStore>();
    std::unique_ptr<ItemInventory> inventory_ = std::make_unique<ItemInventory>(*preferences_);
    SortingLayers sortingLayers_;
    SpriteCatalog sprites_;
    DrawList drawList_;
    OverlaySink overlay_;
    UICanvas canvas_;
    std::ostream* log_;
    // A stream without a buffer: what is written to it goes nowhere.
    std::ostream silentLog_{nullptr};
    bool buildDrawList_ = true;
    // Before the scene: channels still stop their sound while the scene is torn down.
    std::unique_ptr<AudioOutput> audioOutput_ = std::make_unique<SilentAudioOutput>();
    // Before the scene too: the ads the scene's behaviours hold outlive nothing they point at.
    std::unique_ptr<AdSdk> adSdk_ = std::make_unique<NoAdSdk>();
    SingletonSlots singletons_;
    SceneLoader sceneLoader_{*this};
    Scene scene_{*this};
};

}  // namespace chipfall
