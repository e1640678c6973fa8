// Start-up cost of the pictures drawn by code: baking every sprite at the default resolution
// (the budget is 150 ms on one core) and the rasteriser's basic shapes.
#include <benchmark/benchmark.h>

#include "content/art/Canvas.h"
#include "content/art/SpriteArt.h"

namespace chipfall {
namespace {

void BM_BakeAllSprites(benchmark::State& state) {
    const int pixelsPerUnit = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(BakeSprites(pixelsPerUnit));
}
BENCHMARK(BM_BakeAllSprites)->Arg(defaultPixelsPerUnit)->Unit(benchmark::kMillisecond);

void BM_FillGradientCircle105(benchmark::State& state) {
    Canvas canvas(105, 105);
    const Paint paint =
        Paint::Radial({0.35f, 0.3f}, 0.8f, {{0.0f, {1, 1, 1, 1}}, {1.0f, {0.2f, 0.3f, 0.9f, 1}}});
    for (auto _ : state) canvas.Fill(Path::Circle({0.5f, 0.5f}, 0.45f), paint);
}
BENCHMARK(BM_FillGradientCircle105)->Unit(benchmark::kMicrosecond);

void BM_StrokeCircle105(benchmark::State& state) {
    Canvas canvas(105, 105);
    for (auto _ : state) canvas.Stroke(Path::Circle({0.5f, 0.5f}, 0.45f), 0.035f, Color{0.2f, 0.1f, 0.1f, 1});
}
BENCHMARK(BM_StrokeCircle105)->Unit(benchmark::kMicrosecond);

void BM_DropShadow105(benchmark::State& state) {
    Canvas canvas(105, 105);
    for (auto _ : state) {
        canvas.DropShadow(Path::Circle({0.5f, 0.5f}, 0.45f), {0.015f, 0.03f}, 0.025f, Color{0, 0, 0, 0.4f});
    }
}
BENCHMARK(BM_DropShadow105)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipfall
