#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tvcheck/Files.h"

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

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

PathType TypeOf(const std::string& path, std::string& error)
{
    struct stat st {};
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
            const bool known =
                fstatat(dirfd(dir.get()), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            const std::string path = JoinPath(folder, name);
            entries.push_back({path, known ? KindOf(st.st_mode) : "", path});
        }
        errno = 0;
    }
    if (errno != 0)
        throw ReadError(Reason("cannot list the folder"));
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
        if (inFolder && errno == ELOOP)
            throw NotAFile("a link");
        throw ReadError(Reason("cannot open"));
    }
    handle_ = std::make_unique<Handle>(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0)
        throw ReadError(Reason("cannot open"));
    const std::string kind = KindOf(st.st_mode);
    if (!kind.empty())
        throw NotAFile(kind);
    size_ = static_cast<unsigned long long>(st.st_size);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}

FileSource::~FileSource() = default;

size_t FileSource::Read(char* buffer, size_t capacity)
{
    for (;;) {
        const ssize_t got = read(handle_->Get(), buffer, capacity);
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno != EINTR)
            throw ReadError(Reason("cannot read"));
    }
}

}  // namespace tvcheck
