#include "RunCommand.h"

#include <ostream>

#include "content/LevelFile.h"

namespace chipfall {

int RunRun(ScenarioOptions options, const std::vector<std::string>& swaps, std::ostream& out,
           std::ostream& err) {
    for (const std::string& text : swaps) {
        const std::optional<SwapRequest> swap = ParseSwap(text);
        if (!swap) {
            err << "chipfall run: swap \"" << text
                << "\" is not X,Y,SIDE with SIDE Top, Bottom, Right or Left\n";
            return 1;
        }
        options.swaps.push_back(*swap);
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
