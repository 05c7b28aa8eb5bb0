// The few file-system calls the checker makes. Names are bytes: on POSIX
// the file system's own, on Windows the UTF-8 form of its UTF-16 names
// (Names.h), which the calls take as UTF-16 again, in the form that goes
// past MAX_PATH. FilesPosix.cpp and FilesWin32.cpp hold the two sides.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tvcheck/Check.h"

namespace tvcheck {

// A file that cannot be opened or read; what() is the reason, as tvcheck
// prints it ("cannot read: ...").
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What is no regular file, and so is not checked; what() says what it is
// ("a pipe").
class NotAFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PathType { kFile, kFolder, kOther, kMissing };

// What a name given on the command line leads to (links followed). On
// kMissing, `error` says why.
PathType TypeOf(const std::string& path, std::string& error);

// An entry of a folder: its path (the folder's as given, then its name),
// what it is when the listing tells it is no regular file ("a link", else
// ""), and the path to open it by (on Windows, the full one, in a form no
// call changes).
struct FolderEntry {
    std::string path;
    std::string notAFile;
    std::string open;
};

// Every entry directly in `folder` but "." and "..", sorted by name byte by
// byte. Throws ReadError when the folder cannot be listed.
std::vector<FolderEntry> ListFolder(const std::string& folder);

// A regular file read from start to end, a piece at a time. It is opened
// without waiting (a pipe or a device opens at once) and what it is taken
// from the open handle, so a file swapped for something else after it was
// listed is caught: anything but a regular file throws NotAFile. `inFolder`:
// found in a folder, where a link is not followed but is itself NotAFile.
// Throws ReadError when it cannot be opened or read.
class FileSource : public Source {
public:
    FileSource(const std::string& path, bool inFolder);
    ~FileSource() override;
    size_t Read(char* buffer, size_t capacity) override;
    // As the file system told it at the opening.
    std::optional<unsigned long long> Size() const override { return size_; }

private:
    class Handle;  // the open file's one owner
    std::unique_ptr<Handle> handle_;
    unsigned long long size_ = 0;
};

// A file that cannot be written; what() is the reason, the system's own
// words behind what failed ("cannot write: No space left on device").
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file written under a new name beside `path` (its name, a dot, eight hex
// digits, ".tmp") and put in its place whole by Commit, replacing what is
// there: so `path` is never seen half-written. The new file is removed
// unless it was put in place. Throws WriteError.
class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    void Write(std::string_view bytes);
    void Commit();
    // The new file's own name, without its folder.
    const std::string& NewName() const { return newName_; }

private:
    class Handle;  // the new file's one owner
    std::unique_ptr<Handle> handle_;
    std::string path_;
    std::string temp_;
    std::string newName_;
};

// The last name of a path ("pc-1.txt" of "inbox/pc-1.txt").
std::string BaseName(const std::string& path);

// folder + separator + name, without doubling a separator the folder ends
// with.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace tvcheck
