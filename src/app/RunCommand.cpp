#include "RunCommand.h"

#include <ostream>

#include "ads/AdSettings.h"
#include "content/LevelFile.h"

namespace chipfall {

int RunRun(ScenarioOptions options, const std::vector<ActionText>& actions, std::ostream& out,
           std::ostream& err) {
    for (const ActionText& action : actions) {
        if (action.booster) {
            std::string why;
            const std::optional<BoosterRequest> booster = ParseBooster(action.text, &why);
            if (!booster) {
                err << "chipfall run: booster \"" << action.text << "\": " << why << '\n';
                return 1;
            }
            options.actions.emplace_back(*booster);
            continue;
        }
        const std::optional<SwapRequest> swap = ParseSwap(action.text);
        if (!swap) {
            err << "chipfall run: swap \"" << action.text
                << "\" is not X,Y,SIDE with SIDE Top, Bottom, Right or Left\n";
            return 1;
        }
        options.actions.emplace_back(*swap);
    }
    // The run plays with the advertising the player's settings ask for; without a data directory
    // none is read or written, and the defaults serve.
    if (!options.advertising) {
        options.advertising = options.dataDirectory ? LoadAdSettings(options.dataDirectory, err) : AdSettings{};
    }
    ScenarioResult result;
    try {
        result = RunScenario(options);
    } catch (const LevelFileError& error) {
        err << error.what() << '\n';
        return 1;
    } catch (const SwapError& error) {
        err << "chipfall run: " << error.what() << '\n';
        return 1;
    } catch (const BoosterError& error) {
        err << "chipfall run: " << error.what() << '\n';
        return 1;
    }
    if (result.stopped) {
        err << "chipfall run: stopped by a signal after " << result.report["frames"] << " frames\n";
        return 1;
    }
    out << result.report.dump() << '\n';
    if (!result.settled) {
        err << "chipfall run: the board did not come to rest within " << options.maxFrames << " frames\n";
        return 1;
    }
    if (options.untilEnd && !result.ended) {
        // The run makes no moves of its own: a level with moves left after the swaps plays on.
        err << "chipfall run: the level was neither won nor lost within " << options.maxFrames << " frames\n";
        return 1;
    }
    return 0;
}

}  // namespace chipfall
