// `chipfall run`: one level played headless from its start until the board is still (or, with
// --until-end, until the level is won or lost), printed as a JSON report. main() calls it after parsing the command line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "content/Scenario.h"

namespace chipfall {

// A --swap or --booster as written, in the order given.
struct ActionText {
    bool booster = false;
    std::string text;
};

// Exit code: 0 when the board settled after every swap and booster (and, with --until-end, the
// level ended); 1 when the level was refused, a swap was not "X,Y,SIDE" or a booster not
// "NAME[@X,Y[,SIDE]]", one could not be carried out, or the frame cap was hit.
int RunRun(ScenarioOptions options, const std::vector<ActionText>& actions, std::ostream& out,
           std::ostream& err);

}  // namespace chipfall
