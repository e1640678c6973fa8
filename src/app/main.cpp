// chipfall: the game's one executable. Parses the command line and hands over to one function per
// subcommand. Exit codes: 0 success, 1 a run that failed, 2 a usage error (whatever CLI11 would say).
#include <CLI/CLI.hpp>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "PlayCommand.h"
#include "RunCommand.h"
#include "ValidateCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Chipfall: a match-three puzzle game.", "chipfall"};
    app.require_subcommand(0, 1);

    CLI::App* play =
        app.add_subcommand("play", "Play the game (also what chipfall does without a subcommand)");
    std::string levels, dataDir;
    uint64_t seed = 0;
    CLI::Option* levelsOption = play->add_option("--levels", levels, "Directory of the level pack (*.json)");
    CLI::Option* dataDirOption =
        play->add_option("--data-dir", dataDir, "Directory for progress and settings");
    CLI::Option* seedOption = play->add_option("--seed", seed, "Seed of the random numbers");

    CLI::App* validate = app.add_subcommand("validate", "Check level files; one line per file");
    std::vector<std::string> files;
    validate->add_option("files", files, "Level files")->required();

    CLI::App* run = app.add_subcommand("run", "Play one level headless and print a JSON report");
    chipfall::ScenarioOptions scenario;
    std::string levelFile, runDataDir;
    run->add_option("--level", levelFile, "Level file")->required();
    run->add_option("--seed", scenario.seed, "Seed of the random numbers (default 1)");
    run->add_option("--step", scenario.step, "Frame step in seconds (default 1/60)")
        ->check(CLI::PositiveNumber);
    CLI::Option* runDataDirOption =
        run->add_option("--data-dir", runDataDir, "Directory for progress and settings");
    run->add_option("--max-frames", scenario.maxFrames, "Hard cap on frames (default 100000)")
        ->check(CLI::PositiveNumber);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version are "errors" that exit 0; every other one is a usage error.
        return app.exit(error) == 0 ? 0 : 2;
    }

    try {
        if (*validate) return chipfall::RunValidate(files, std::cout);
        if (*run) {
            scenario.level = levelFile;
            if (*runDataDirOption) scenario.dataDirectory = runDataDir;
            return chipfall::RunRun(scenario, std::cout, std::cerr);
        }
        chipfall::PlayOptions options;
        if (*levelsOption) options.levelsDirectory = levels;
        if (*dataDirOption) options.dataDirectory = dataDir;
        if (*seedOption) options.seed = seed;
        return chipfall::RunPlay(options, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "chipfall: " << error.what() << '\n';
        return 1;
    }
}
