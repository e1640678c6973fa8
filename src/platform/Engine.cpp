#include "platform/Engine.h"

#include <iostream>

namespace chipfall {

Engine::Engine(uint64_t seed) : random_(seed), log_(&std::clog) {}

std::ostream& Engine::GetLog() {
    return *log_;
}

void Engine::SetLog(std::ostream* log) {
    log_ = log ? log : &silentLog_;
}

Engine::~Engine() {
    routines_.Shutdown();
    scene_.DestroyAll();
}

void Engine::Step(double realSeconds) {
    time_.Advance(realSeconds);
    input_.BeginFrame();
    if (hooks_.readInput) hooks_.readInput();
    // Before any behaviour runs, so that the board's reader already knows a press is the UI's.
    canvas_.RouteInput(scene_, input_);
    scene_.RunStarts();
    scene_.RunUpdates();
    routines_.ResumeAll();
    scene_.RunLateUpdates();
    scene_.FlushDestroyed();
    // Built after the flush, so that no item points into an object freed this frame.
    if (buildDrawList_) BuildDrawList(scene_, sortingLayers_, sprites_, drawList_);
    if (hooks_.render) hooks_.render();
}

void Engine::SetBuildDrawList(bool build) {
    buildDrawList_ = build;
    // A list left over would point into objects that may be freed before anyone reads it.
    if (!build) drawList_.Clear();
}

void Engine::SetPreferences(PreferenceStore preferences) {
    *preferences_ = std::move(preferences);
}

void Engine::SetAudioOutput(std::unique_ptr<AudioOutput> output) {
    audioOutput_ = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}

void Engine::SetAdSdk(std::unique_ptr<AdSdk> sdk) {
    adSdk_ = sdk ? std::move(sdk) : std::make_unique<NoAdSdk>();
}

}  // namespace chipfall
