// The few file-system calls the checker makes, on the narrow (ANSI on
// Windows) names the command line gives. Builds on POSIX and on mingw-w64.
#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tvcheck/Check.h"

namespace tvcheck {

// A file that cannot be opened or read; what() is the reason, as tvcheck
// prints it ("cannot read: ...").
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PathType { kFile, kFolder, kOther, kMissing };

// On kMissing, `error` says why.
PathType TypeOf(const std::string& path, std::string& error);

// A file read from start to end, a piece at a time. Throws ReadError.
class FileSource : public Source {
public:
    explicit FileSource(const std::string& path);
    size_t Read(char* buffer, size_t capacity) override;

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

// The regular files directly in `folder`, as paths, sorted by name byte by
// byte. False, with `error` set, when the folder cannot be listed.
bool ListFiles(const std::string& folder, std::vector<std::string>& paths, std::string& error);

}  // namespace tvcheck
