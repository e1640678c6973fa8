// `chipfall validate FILE...`: checks level files and says, one line per file, whether each is
// playable. main() calls it after parsing the command line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace chipfall {

// Exit code: 0 when every file is a valid level, 1 when any was refused.
int RunValidate(const std::vector<std::string>& files, std::ostream& out);

}  // namespace chipfall
