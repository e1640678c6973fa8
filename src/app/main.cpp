// chipfall: the game's one executable. Parses the command line and hands over to one function per
// subcommand. Exit codes: 0 success, 1 a run that failed, 2 a usage error (whatever CLI11 would say).
#include <CLI/CLI.hpp>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "CommandLineChecks.h"
#include "MovesCommand.h"
#include "PlayCommand.h"
#include "RunCommand.h"
#include "ScreenshotCommand.h"
#include "StopSignals.h"
#include "ValidateCommand.h"
#include "overlay/DeveloperOverlay.h"

namespace {
// The swaps and boosters of a subcommand in the order they were given on the command line.
std::vector<chipfall::ActionText> InOrder(const CLI::App& command, const CLI::Option* swapOption,
                                          const std::vector<std::string>& swaps, const CLI::Option* boosterOption,
                                          const std::vector<std::string>& boosters) {
    // CLI11 gathers each option's values in a vector of its own, so how swaps and boosters were
    // mixed survives only in parse_order(), which names an option once for each value it took. Two
    // cursors deal the values back out: `--swap A --booster B --swap C` leaves swaps {A, C} and
    // boosters {B}, and the walk over swap, booster, swap yields A, B, C. Options are matched by
    // address, so the subcommand's others are passed over, and the size tests keep a cursor from
    // running off its vector.
    std::vector<chipfall::ActionText> actions;
    size_t swapsTaken = 0, boostersTaken = 0;
    for (const CLI::Option* option : command.parse_order()) {
        if (option == swapOption && swapsTaken < swaps.size()) actions.push_back({false, swaps[swapsTaken++]});
        if (option == boosterOption && boostersTaken < boosters.size())
            actions.push_back({true, boosters[boostersTaken++]});
    }
    return actions;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Chipfall: a match-three puzzle game.", "chipfall"};
    app.set_version_flag("--version", "chipfall " CHIPFALL_VERSION);

#if CHIPFALL_WITH_SDL
    // None is allowed, so that bare `chipfall` parses: with no subcommand chosen, main falls
    // through each test below to the play code at its end.
    app.require_subcommand(0, 1);
    CLI::App* play =
        app.add_subcommand("play", "Play the game (also what chipfall does without a subcommand)");
    // add_option binds these variables by reference and the parser writes to them during
    // app.parse, so they must live in main's own scope and hold nothing of the user's before that
    // call.
    std::string levels, playLevel, dataDir;
    uint64_t seed = 0;
    int64_t playFrames = 0;
    // The returned Option pointers are kept because a variable alone can't tell "not given" from a
    // value equal to its initial one. After the parse, `*option` is true only if the user wrote
    // it.
    CLI::Option* levelsOption = play->add_option("--levels", levels, "Directory of the level pack (*.json)");
    CLI::Option* playLevelOption =
        play->add_option("--level", playLevel, "Level file to open (default: the pack's first level)");
    CLI::Option* dataDirOption =
        play->add_option("--data-dir", dataDir, "Directory for progress and settings");
    CLI::Option* seedOption =
        play->add_option("--seed", seed, "Seed of the random numbers (default: the clock)")
            ->check(chipfall::SeedNumber());
    // This option and the bare one below write to the same playFrames, so whoever reads it must
    // ask both pointers whether it was set.
    CLI::Option* playFramesOption =
        play->add_option("--frames", playFrames, "Quit after this many frames (for smoke tests)")
            ->check(chipfall::WholeNumberFrom(1));
    bool playOverlay = false;
    std::vector<std::string> grants;
    // The check runs on the text during the parse, so a bad grant is a usage error with exit code
    // 2. The loop at the end of main counts on it when it dereferences ParseGrant's result.
    play->add_option("--grant", grants,
                     "Add N of an item before the game opens, kept with the player's counts: cut, finger, "
                     "freebombs, shake, switch, move or time, as ITEM=N; repeatable")
        ->check(chipfall::GrantText());
    play->add_flag("--overlay", playOverlay, "Show the developer overlay from the start (F1 toggles it)");
    bool playWaiting = false;
    play->add_flag("--waiting-screen", playWaiting,
                   "Start on the waiting screen that stands before the game while the first full-screen advert "
                   "loads");
    // Bare `chipfall` is `chipfall play`; it takes the smoke tests' frame cap as well.
    CLI::Option* bareFramesOption =
        app.add_option("--frames", playFrames, "With no subcommand: quit the game after this many frames")
            ->check(chipfall::WholeNumberFrom(1));
#else
    // Built without the window: there is nothing to play, so a subcommand is required.
    app.require_subcommand(1, 1);
#endif

    CLI::App* validate = app.add_subcommand("validate", "Check level files; one line per file");
    std::vector<std::string> files;
    // required() asks for at least one file, so RunValidate is not called with an empty list.
    validate->add_option("files", files, "Level files")->required();

    CLI::App* run = app.add_subcommand("run", "Play one level headless and print a JSON report");
    // Most options of `run` are bound straight to this struct's fields: one left out keeps the
    // default ScenarioOptions gives it, so the defaults quoted in the help texts must be kept in
    // step with the struct.
    chipfall::ScenarioOptions scenario;
    std::string levelFile, runDataDir;
    run->add_option("--level", levelFile, "Level file")->required();
    run->add_option("--seed", scenario.seed, "Seed of the random numbers (default 1)")
        ->check(chipfall::SeedNumber());
    run->add_option("--step", scenario.step, "Frame step in seconds (default 1/60)")
        ->check(chipfall::PositiveSeconds());
    CLI::Option* runDataDirOption =
        run->add_option("--data-dir", runDataDir, "Directory for progress and settings");
    run->add_option("--max-frames", scenario.maxFrames, "Hard cap on frames (default 100000)")
        ->check(chipfall::WholeNumberFrom(1));
    // Two vectors lose the order between a swap and a booster; InOrder puts it back after the
    // parse, which is why both Option pointers are kept.
    std::vector<std::string> runSwaps, runBoosters;
    // A text refused here ends with exit code 2 before any level is read. RunRun parses the same
    // text again, and a refusal there would be 1.
    CLI::Option* runSwapOption =
        run->add_option("--swap", runSwaps, "Swap X,Y,SIDE (Top, Bottom, Right or Left); repeatable")
            ->check(chipfall::SwapText());
    CLI::Option* runBoosterOption =
        run->add_option("--booster", runBoosters,
                        "Use a booster through its button, in order with the swaps; repeatable: cut@X,Y and "
                        "finger@X,Y tap the chip of cell X,Y, switch@X,Y,SIDE swaps it without needing a "
                        "match, freebombs and shake act at once. The report's \"items\" holds every count")
            ->check(chipfall::BoosterText());
    run->add_flag("--until-end", scenario.untilEnd, "After the swaps, play on until the level is won or lost");
    run->add_option("--extra", scenario.extra,
                    "With --until-end: take up to N extra moves or seconds from the inventory when the limit runs out")
        ->check(chipfall::WholeNumberFrom(0));
    bool runOverlay = false;
    run->add_flag("--overlay", runOverlay,
                  "Show the developer overlay throughout (the report is the same as without it)");

#if CHIPFALL_WITH_SDL
    CLI::App* screenshot = app.add_subcommand(
        "screenshot", "Play one level headless and write what the window would show as a PNG");
    // As with scenario, fields bound directly keep the struct's defaults. The optional and path
    // fields go through plain variables and are copied over after the parse.
    chipfall::ScreenshotOptions shot;
    std::string shotLevel, shotOut, shotSize;
    std::vector<std::string> shotSwaps, shotBoosters;
    screenshot->add_option("--level", shotLevel, "Level file")->required();
    screenshot->add_option("--out", shotOut, "PNG file to write")->required();
    screenshot->add_option("--size", shotSize, "Picture size WxH in pixels (default 540x960)")
        ->check([](const std::string& text) {
            // A CLI11 check accepts by returning an empty string; other text becomes the error
            // message. 640x480 passes, while 0x480 and 9000x480 are refused, since ParseSize wants
            // both sides from 1 to 8192.
            return chipfall::ParseSize(text) ? std::string() : "expected WxH, such as 540x960, not " + text;
        });
    screenshot->add_option("--frames", shot.frames, "Extra frames before the board first comes to rest (default 0: the pace of chipfall run, so the same swaps give the board of its report)")
        ->check(chipfall::WholeNumberFrom(0));
    screenshot->add_option("--seed", shot.seed, "Seed of the random numbers (default 1)")
        ->check(chipfall::SeedNumber());
    CLI::Option* shotSwapOption =
        screenshot->add_option("--swap", shotSwaps, "Swap X,Y,SIDE (Top, Bottom, Right or Left); repeatable")
            ->check(chipfall::SwapText());
    CLI::Option* shotBoosterOption =
        screenshot->add_option("--booster", shotBoosters,
                               "Use a booster as chipfall run --booster does, in order with the swaps; repeatable")
            ->check(chipfall::BoosterText());
    // Zero is a real request, the picture taken right after the last action, so the initial 0
    // can't stand for "not given" and the pointer decides.
    int64_t shotAfter = 0;
    CLI::Option* shotAfterOption =
        screenshot
            ->add_option("--after", shotAfter,
                         "Draw N frames after the last swap's drag or booster's tap, while it still plays out, "
                         "instead of once the board is still")
            ->check(chipfall::WholeNumberFrom(0));
    std::string shotPage, shotDataDir;
    // The name is not checked during the parse. ShowPage looks it up once the level has been
    // played, so a wrong one ends with exit code 1, not 2.
    CLI::Option* shotPageOption = screenshot->add_option(
        "--page", shotPage, "After the swaps, show this page (LevelList, Pause, YouWin, ...) and draw it");
    screenshot->add_flag("--overlay", shot.overlay, "Show the developer overlay over it all");
    screenshot->add_flag("--ads", shot.ads,
                         "Play with advertising as the settings file in --data-dir (or the defaults) says");
    CLI::Option* shotDataDirOption = screenshot->add_option(
        "--data-dir", shotDataDir, "Directory of stored progress and settings to show (the map's stars and locks)");
#endif

    // Registered outside the SDL conditions, like validate and run, so that a build without the
    // window has it too.
    CLI::App* moves = app.add_subcommand("moves", "Find the moves of plain boards; one line per board");
    chipfall::MovesOptions movesOptions;
    moves->add_option("--boards", movesOptions.boards, "Boards: a line N R C K, then N x R rows of C digits")
        ->required();
    moves->add_flag("--time", movesOptions.time, "Also time the move search and its reference, on stderr");

    // The parse has a try of its own because CLI::ParseError is also a std::exception: under the
    // handler at the end of main, a usage error would exit with 1, and so would --help.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version are "errors" that exit 0; every other one is a usage error.
        return app.exit(error) == 0 ? 0 : 2;
    }

    try {
        // An App converts to true when its subcommand was on the command line. At most one can be,
        // so the order of these tests does not matter.
        if (*validate) return chipfall::RunValidate(files, std::cout);
        if (*moves) return chipfall::RunMoves(movesOptions, std::cout, std::cerr);
        if (*run) {
            scenario.level = levelFile;
            // Left empty unless given: RunRun loads the advertising settings from this directory
            // when there is one and uses the defaults otherwise.
            if (*runDataDirOption) scenario.dataDirectory = runDataDir;
            // Created before the run so that a signal during it only sets a flag, which the run
            // reads through stopRequested.
            chipfall::StopSignals stop;
            scenario.stopRequested = chipfall::StopSignals::Requested;
            if (runOverlay) {
                // The lambda refers to main's scenario, not to the copy RunRun takes by value.
                // That holds because scenario outlives the call, and seed and level already have
                // their final values here.
                scenario.prepare = [&scenario](chipfall::HeadlessGame& game) {
                    chipfall::ShowDeveloperOverlay(game, scenario.seed, scenario.level);
                };
            }
            const std::vector<chipfall::ActionText> actions =
                InOrder(*run, runSwapOption, runSwaps, runBoosterOption, runBoosters);
            const int code = chipfall::RunRun(scenario, actions, std::cout, std::cerr);
            // RunRun has returned, so the game is already torn down. After a SIGINT under the
            // default handler the process ends here and `code` is not returned; with no signal
            // this does nothing. The destructor of `stop` would only put the handlers back, not
            // raise the signal.
            stop.EndProcessIfRequested();
            return code;
        }
#if CHIPFALL_WITH_SDL
        if (*screenshot) {
            shot.level = shotLevel;
            shot.out = shotOut;
            // Without --size the text has no "x", ParseSize returns none and the 540 x 960 of
            // ScreenshotOptions stands.
            if (const auto size = chipfall::ParseSize(shotSize)) std::tie(shot.width, shot.height) = *size;
            for (const chipfall::ActionText& action :
                 InOrder(*screenshot, shotSwapOption, shotSwaps, shotBoosterOption, shotBoosters)) {
                if (action.booster) {
                    // RunRun takes the raw texts, but ScreenshotOptions holds parsed actions, so
                    // the parsing is done here. Both dereferences count on BoosterText and
                    // SwapText having refused, during the parse, whatever these functions can't
                    // read.
                    shot.actions.emplace_back(*chipfall::ParseBooster(action.text));
                } else {
                    shot.actions.emplace_back(*chipfall::ParseSwap(action.text));
                }
            }
            if (*shotAfterOption) shot.after = shotAfter;
            if (*shotPageOption) shot.page = shotPage;
            if (*shotDataDirOption) shot.dataDirectory = shotDataDir;
            chipfall::StopSignals stop;
            shot.stopRequested = chipfall::StopSignals::Requested;
            const int code = chipfall::RunScreenshot(shot, std::cout, std::cerr);
            stop.EndProcessIfRequested();
            return code;
        }
        // Reached with `play` and with no subcommand alike. In the bare case none of the play
        // options was given, so apart from --frames the defaults of PlayOptions hold.
        chipfall::PlayOptions options;
        if (*levelsOption) options.levelsDirectory = levels;
        if (*playLevelOption) options.level = playLevel;
        if (*playFramesOption || *bareFramesOption) options.frames = playFrames;
        if (*dataDirOption) options.dataDirectory = dataDir;
        // A seed of 0 that was typed is passed on as 0; only a missing option leaves the optional
        // empty, which asks for a seed from the clock.
        if (*seedOption) options.seed = seed;
        options.overlay = playOverlay;
        options.waitingScreen = playWaiting;
        for (const std::string& grant : grants) options.grants.push_back(*chipfall::ParseGrant(grant));
        return chipfall::RunPlay(options, std::cout, std::cerr);
#else
        return 2;  // unreachable: the parser requires a subcommand
#endif
    } catch (const std::exception& error) {
        // Takes the exceptions the subcommands don't handle themselves; RunScreenshot, for one,
        // catches just its level, swap, booster and screenshot errors. Unwinding has destroyed
        // `stop` by now, so the earlier signal handlers are back.
        std::cerr << "chipfall: " << error.what() << '\n';
        return 1;
    }
}
