// The game's sounds made at start-up: the whole sound bank (every effect and both music loops)
// must synthesise in well under a third of a second on one core; its parts are timed apart.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "audio/AudioAssistant.h"
#include "content/sound/Music.h"
#include "content/sound/SoundBank.h"
#include "content/sound/SoundEffects.h"

namespace chipfall {
namespace {

void BM_SynthesiseTheWholeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        AudioAssistant bank;
        FillSoundBank(bank);
        benchmark::DoNotOptimize(bank.fieldMusic);
    }
}
BENCHMARK(BM_SynthesiseTheWholeSoundBank)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEveryEffect(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view name : SoundEffectNames()) {
            for (int variant = 0; variant < SoundEffectVariantCount(name); ++variant) {
                benchmark::DoNotOptimize(SynthesiseSoundEffect(name, variant));
            }
        }
    }
}
BENCHMARK(BM_SynthesiseEveryEffect)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
    const std::string_view track = MusicTrackNames()[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(track));
    for (auto _ : state) benchmark::DoNotOptimize(SynthesiseMusic(track));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(MusicLength(track) * 44100));
}
BENCHMARK(BM_SynthesiseMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What headless runs pay instead: clips with names and lengths only.
void BM_FillTheSoundBankWithoutSynthesis(benchmark::State& state) {
    for (auto _ : state) {
        AudioAssistant bank;
        FillSoundBank(bank, false);
        benchmark::DoNotOptimize(bank.fieldMusic);
    }
}
BENCHMARK(BM_FillTheSoundBankWithoutSynthesis)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipfall
