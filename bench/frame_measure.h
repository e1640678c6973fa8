// The measured loop of the screen benchmarks: a warm-up, then one `step` per iteration, reporting
// frames per second and the heap allocations one frame makes after the warm-up.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "allocation_count.h"

namespace chipfall {

template <class Step>
void MeasureFrames(benchmark::State& state, Step&& step, int warmUpFrames = 120) {
    for (int i = 0; i < warmUpFrames; ++i) step();
    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) step();
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        double(AllocationCount() - allocationsBefore) / double(std::max<int64_t>(1, state.iterations()));
}

}  // namespace chipfall
