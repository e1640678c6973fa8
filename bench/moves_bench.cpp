// The move search per board on the sample boards, the game's search beside the analysis-based one
// it must equal: the hint runs it, every pass of a shuffle, and the bot for every move it plays.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "content/GameScene.h"
#include "content/PlainBoards.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

// Every board of a sample file built at rest, each in a game of its own. A search reaches its
// board through the controllers' class-wide pointers, so they are pointed at one game at a time.
class SampleBoards {
public:
    explicit SampleBoards(const std::string& name) {
        const PlainBoards set =
            ReadPlainBoards(std::string(CHIPFALL_FIXTURES_DIR) + "/boards/" + name + ".txt");
        for (size_t b = 0; b < set.boards.size(); ++b) {
            auto game = std::make_unique<Game>();
            game->level = PlainBoardLevel(set, b);
            LevelProfile::main = &game->level;
            game->scene.field->CreateField();
            settled =
                game->engine.StepUntil([&] { return game->scene.session->CanIWait(); }, 6000) && settled;
            games_.push_back(std::move(game));
        }
    }
    ~SampleBoards() { LevelProfile::main = nullptr; }

    size_t Count() const { return games_.size(); }
    SessionAssistant& Activate(size_t b) {
        Game& game = *games_[b];
        FieldAssistant::main = game.scene.field;
        SessionAssistant::main = game.scene.session;
        LevelProfile::main = &game.level;
        return *game.scene.session;
    }

    bool settled = true;

private:
    struct Game {
        HeadlessEngine engine;
        GameScene scene = BuildGameScene(engine.GetEngine(), {.synthesiseSound = false});
        LevelProfile level;
    };
    std::vector<std::unique_ptr<Game>> games_;
};

// One board per iteration, going round the file's boards.
template <bool reference>
void SearchSampleBoards(benchmark::State& state, const std::string& name) {
    SampleBoards boards(name);
    if (!boards.settled || boards.Count() == 0) state.SkipWithError("the sample boards did not settle");
    size_t b = 0;
    size_t moves = 0;
    for (auto _ : state) {
        SessionAssistant& session = boards.Activate(b);
        const std::vector<SessionAssistant::Move> found =
            reference ? session.FindMovesReference() : session.FindMoves();
        moves += found.size();
        benchmark::DoNotOptimize(found.data());
        b = (b + 1) % boards.Count();
    }
    state.counters["moves/board"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}

void BM_FindMoves9x9(benchmark::State& state) {
    SearchSampleBoards<false>(state, "sample_9x9");
}
void BM_FindMovesReference9x9(benchmark::State& state) {
    SearchSampleBoards<true>(state, "sample_9x9");
}
void BM_FindMoves12x12(benchmark::State& state) {
    SearchSampleBoards<false>(state, "sample_12x12");
}
void BM_FindMovesReference12x12(benchmark::State& state) {
    SearchSampleBoards<true>(state, "sample_12x12");
}
BENCHMARK(BM_FindMoves9x9);
BENCHMARK(BM_FindMovesReference9x9);
BENCHMARK(BM_FindMoves12x12);
BENCHMARK(BM_FindMovesReference12x12);

}  // namespace
}  // namespace chipfall
