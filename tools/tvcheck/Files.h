// The few file-system calls the checker makes, on the narrow (ANSI on
// Windows) names the command line gives. Builds on POSIX and on mingw-w64.
#pragma once

#include <string>
#include <vector>

namespace tvcheck {

enum class PathType { kFile, kFolder, kOther, kMissing };

// On kMissing, `error` says why.
PathType TypeOf(const std::string& path, std::string& error);

// False, with `error` set, when the file cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// The regular files directly in `folder`, as paths, sorted by name byte by
// byte. False, with `error` set, when the folder cannot be listed.
bool ListFiles(const std::string& folder, std::vector<std::string>& paths, std::string& error);

}  // namespace tvcheck
