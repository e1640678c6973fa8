// The engine layer's hot paths: finding a cell by name and stepping many waiting routines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"

namespace chipfall {
namespace {

struct Host : BehaviourOf<Host> {};

void BM_FindCellByNameAmong144(benchmark::State& state) {
    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
    SceneObject& board = scene.CreateObject("Slots");
    std::vector<std::string> names;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 12; ++y) {
            names.push_back("Slot_" + std::to_string(x) + "x" + std::to_string(y));
            scene.CreateObject(names.back(), &board);
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Find(names[i]));
        // 37 and 144 share no factor, so the index reaches each of the 144 names once before it
        // repeats: 0, 37, 74, 111, then 148 % 144 = 4.
        i = (i + 37) % names.size();
    }
}
BENCHMARK(BM_FindCellByNameAmong144);

// The wait is a million seconds long so that the measured frames find the routines still waiting,
// not resuming or ending.
Routine WaitLong() { co_await WaitSeconds(1e6f); }

void BM_StepWaitingRoutines(benchmark::State& state) {
    HeadlessEngine engine;
    Host& host = engine.GetScene().CreateObject("Host").AddBehaviour<Host>();
    for (int64_t i = 0; i < state.range(0); ++i) host.StartRoutine(WaitLong());
    for (auto _ : state) engine.StepFrame();
    // One item is one waiting routine in one frame, so the rate reported is routines stepped per
    // second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepWaitingRoutines)->Arg(10000);

}  // namespace
}  // namespace chipfall
