// chipfall: the game's one executable. Parses the command line and hands over to one function per
// subcommand. Exit codes: 0 success, 1 a run that failed, 2 a usage error (whatever CLI11 would say).
#include <CLI/CLI.hpp>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "PlayCommand.h"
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version are "errors" that exit 0; every other one is a usage error.
        return app.exit(error) == 0 ? 0 : 2;
    }

    try {
        if (*validate) return chipfall::RunValidate(files, std::cout);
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
