// The command line of tvcheck, apart from the process itself, so that tests
// can run it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tvcheck {

inline constexpr int kExitConsistent = 0;  // every file checked is consistent
inline constexpr int kExitNotConsistent = 1;
inline constexpr int kExitUnusable = 2;  // usage, or a file that could not be checked

// args: the arguments after the program name. Reports go to `out`, one-line
// errors to `err`. Returns the exit status: the worst over all files.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tvcheck
