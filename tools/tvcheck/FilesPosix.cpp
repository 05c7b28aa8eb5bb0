/*
 * Lists, reads and writes files through POSIX calls; a failure to list, open, read or write
 * becomes an exception with the system's words. For reading, ListFolder marks the entries that are
 * no regular file, and FileSource asks again of the descriptor it opened. For writing, an
 * OutputFile is constructed, takes any number of Write calls, and ends with one Commit, which
 * renames the new file over the target. Until that rename succeeds, handle_ stays set, which tells
 * the destructor to remove the new file.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "tvcheck/Files.h"
#include "tvcheck/Names.h"

namespace tvcheck {

namespace {

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// "" for a regular file, else what it is.
std::string KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return "";
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

// A file descriptor, closed with its owner.
class FileSource::Handle {
public:
    explicit Handle(int fd) : fd_(fd) {}
    ~Handle() { close(fd_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

class OutputFile::Handle {
public:
    explicit Handle(int fd) : fd_(fd) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int Get() const { return fd_; }
    // False, with errno, when the close fails.
    bool Close()
    {
        // The descriptor is forgotten before it is closed, so the destructor, which calls Close
        // again, cannot close a number that may by then belong to another file.
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || close(fd) == 0;
    }

private:
    int fd_;
};

OutputFile::OutputFile(const std::string& path) : path_(path)
{
    // A name no file has: creating it refuses one that is taken.
    unsigned long long x = static_cast<unsigned long long>(getpid()) << 32 ^
                           static_cast<unsigned long long>(time(nullptr));
    for (unsigned attempt = 0;; ++attempt) {
        // One step of a linear congruential generator for each attempt; its upper 32 bits give the
        // eight hex digits of the name.
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(x >> 32));
        temp_ = path + suffix;
        const int fd = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            handle_ = std::make_unique<Handle>(fd);
            break;
        }
        // Only a taken name is worth another try; a missing folder, say, fails at once. Attempts 0
        // to 100 make 101 names before giving up.
        if (errno != EEXIST || attempt == 100)
            throw WriteError(Reason(("cannot write " + ShownName(path_)).c_str()));
    }
    newName_ = BaseName(temp_);
}

OutputFile::~OutputFile()
{
    // Still set after a Commit that threw, so the new file goes then too.
    if (handle_) {
        handle_.reset();
        unlink(temp_.c_str());
    }
}

void OutputFile::Write(std::string_view bytes)
{
    // write may take fewer bytes than asked: of 10 bytes with 4 taken, the next round offers the
    // other 6.
    while (!bytes.empty()) {
        const ssize_t n = write(handle_->Get(), bytes.data(), bytes.size());
        // Interrupted before anything was written, so the same bytes are offered again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw WriteError(Reason(("cannot write " + ShownName(path_)).c_str()));
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void OutputFile::Commit()
{
    // Both steps can report a write error that write itself did not, so they come before the
    // rename: the target is not replaced unless the data went through.
    if (fsync(handle_->Get()) != 0 || !handle_->Close())
        throw WriteError(Reason(("cannot write " + ShownName(path_)).c_str()));
    // The new file lies in the target's own folder, so the rename needs no copy and swaps the name
    // in one step.
    if (rename(temp_.c_str(), path_.c_str()) != 0)
        throw WriteError(Reason(("cannot write " + ShownName(path_)).c_str()));
    handle_.reset();
}

std::string BaseName(const std::string& path)
{
    // "inbox/" gives an empty name, and a path without a slash is returned whole.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // A slash put behind an empty folder would turn a relative name into one at the root.
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

PathType TypeOf(const std::string& path, std::string& error)
{
    struct stat st {};
    // stat follows links, so a link whose target is gone is kMissing.
    if (stat(path.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return PathType::kMissing;
    }
    if (S_ISDIR(st.st_mode))
        return PathType::kFolder;
    if (S_ISREG(st.st_mode))
        return PathType::kFile;
    return PathType::kOther;
}

std::vector<FolderEntry> ListFolder(const std::string& folder)
{
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir)
        throw ReadError(Reason("cannot list the folder"));
    std::vector<FolderEntry> entries;
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            // What the entry is itself, a link not followed; one gone
            // meanwhile is left to the opening to tell.
            struct stat st {};
            // Looked up relative to the open folder, so the answer is about this folder even if
            // its path leads elsewhere by now.
            const bool known =
                fstatat(dirfd(dir.get()), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            const std::string path = JoinPath(folder, name);
            entries.push_back({path, known ? KindOf(st.st_mode) : "", path});
        }
        // Cleared because fstatat may have set it, and a null from readdir means failure only when
        // errno is not 0.
        errno = 0;
    }
    if (errno != 0)
        throw ReadError(Reason("cannot list the folder"));
    // All paths begin with the same folder, so comparing them whole orders them by name.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.path < b.path; });
    return entries;
}

FileSource::FileSource(const std::string& path, bool inFolder)
{
    // Without waiting: a pipe with no writer or a device would hold the
    // opening up for ever. A link found in a folder is not followed.
    const int fd = open(path.c_str(),
                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (inFolder ? O_NOFOLLOW : 0));
    if (fd < 0) {
        // O_NOFOLLOW makes a link as the last name fail with ELOOP. Without it, ELOOP means too
        // many links on the way, which is an ordinary opening error.
        if (inFolder && errno == ELOOP)
            throw NotAFile("a link");
        throw ReadError(Reason("cannot open"));
    }
    // Owned before the checks below, so that a throw from any of them closes the descriptor.
    handle_ = std::make_unique<Handle>(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0)
        throw ReadError(Reason("cannot open"));
    const std::string kind = KindOf(st.st_mode);
    if (!kind.empty())
        throw NotAFile(kind);
    // The size at the opening; Read does not stop there if the file has grown since.
    size_ = static_cast<unsigned long long>(st.st_size);
    // O_NONBLOCK was for the opening alone; the other flags are kept.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}

FileSource::~FileSource() = default;

size_t FileSource::Read(char* buffer, size_t capacity)
{
    for (;;) {
        const ssize_t got = read(handle_->Get(), buffer, capacity);
        // 0 means the end of the file; a count below `capacity` alone does not.
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno != EINTR)
            throw ReadError(Reason("cannot read"));
    }
}

}  // namespace tvcheck
