#include "RunCommand.h"

#include <ostream>

#include "content/LevelFile.h"

namespace chipfall {

int RunRun(const ScenarioOptions& options, std::ostream& out, std::ostream& err) {
    ScenarioResult result;
    try {
        result = RunScenario(options);
    } catch (const LevelFileError& error) {
        err << error.what() << '\n';
        return 1;
    }
    out << result.report.dump() << '\n';
    if (!result.settled) {
        err << "chipfall run: the board did not come to rest within " << options.maxFrames << " frames\n";
        return 1;
    }
    return 0;
}

}  // namespace chipfall
