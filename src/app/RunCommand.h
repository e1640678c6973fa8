// `chipfall run`: one level played headless from its start until the board is still, printed as
// a JSON report. main() calls it after parsing the command line.
#pragma once

#include <iosfwd>

#include "content/Scenario.h"

namespace chipfall {

// Exit code: 0 when the board settled, 1 when the level was refused or the frame cap was hit.
int RunRun(const ScenarioOptions& options, std::ostream& out, std::ostream& err);

}  // namespace chipfall
