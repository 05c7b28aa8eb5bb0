// The command line of tvcheck, apart from the process itself, so that tests
// can run it.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tvcheck/Check.h"

namespace tvcheck {

inline constexpr int kExitConsistent = 0;  // every file checked is consistent
inline constexpr int kExitNotConsistent = 1;
inline constexpr int kExitUnusable = 2;  // usage, or a file that could not be checked
inline constexpr int kExitOutput = 3;    // the report could not be written: nothing is vouched for

// args: the arguments after the program name, as bytes (on Windows, UTF-8).
// Reports go to `out`, one-line errors to `err`. Returns the exit status:
// the worst over all files; once `out` fails, kExitOutput at once.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same, with each file opened by `open` (path, found in a folder), for
// tests; it throws as FileSource does.
using Opener = std::function<std::unique_ptr<Source>(const std::string& path, bool inFolder)>;
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const Opener& open);

}  // namespace tvcheck
