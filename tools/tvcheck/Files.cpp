/*
 * Tells what a path leads to, reads a file in binary mode, and lists the regular files directly
 * inside a folder, sorted by name. ListFiles joins each name to the folder and asks TypeOf about
 * it, so a link to a file counts as that file and subfolders are left out. TypeOf and ListFiles
 * report a failure through their result and `error`, whereas FileSource throws ReadError.
 */
#include "tvcheck/Files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tvcheck {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
#else
constexpr char kSeparator = '/';
bool IsSeparator(char c) { return c == '/'; }
#endif

// The Windows runtime's stat refuses "folder\"; keep roots like "/" and "C:\".
std::string WithoutTrailingSeparators(std::string path)
{
    // "in//" becomes "in"; the last character stays, and so does a separator right behind a colon.
    while (path.size() > 1 && IsSeparator(path.back()) && path[path.size() - 2] != ':')
        path.pop_back();
    return path;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    const char last = folder.back();
    // "C:" joined with "a.txt" must stay "C:a.txt", relative to that drive's current folder; a
    // separator would name its root instead.
    if (IsSeparator(last) || (kSeparator == '\\' && last == ':'))
        return folder + name;
    return folder + kSeparator + name;
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

PathType TypeOf(const std::string& path, std::string& error)
{
    struct stat st {};
    if (stat(WithoutTrailingSeparators(path).c_str(), &st) != 0) {
        error = std::strerror(errno);
        return PathType::kMissing;
    }
    if (S_ISDIR(st.st_mode))
        return PathType::kFolder;
    if (S_ISREG(st.st_mode))
        return PathType::kFile;
    return PathType::kOther;
}

FileSource::FileSource(const std::string& path) : file_(std::fopen(path.c_str(), "rb"))
{
    if (!file_)
        throw ReadError(std::string("cannot open: ") + std::strerror(errno));
}

size_t FileSource::Read(char* buffer, size_t capacity)
{
    const size_t got = std::fread(buffer, 1, capacity, file_.get());
    // A short count is also the normal end of the file; ferror tells the two apart.
    if (got < capacity && std::ferror(file_.get()))
        throw ReadError(std::string("cannot read: ") + std::strerror(errno));
    return got;
}

bool ListFiles(const std::string& folder, std::vector<std::string>& paths, std::string& error)
{
    std::unique_ptr<DIR, DirCloser> dir(opendir(WithoutTrailingSeparators(folder).c_str()));
    if (!dir) {
        error = std::string("cannot list the folder: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string ignored;
        if (TypeOf(JoinPath(folder, name), ignored) == PathType::kFile)
            names.push_back(name);
        // readdir returns null both at the end and on failure, told apart by errno alone, which
        // TypeOf may have set.
        errno = 0;
    }
    if (errno != 0) {
        error = std::string("cannot list the folder: ") + std::strerror(errno);
        return false;
    }
    std::sort(names.begin(), names.end());
    // Cleared only now, so a failed listing leaves the caller's paths as they were.
    paths.clear();
    for (const std::string& name : names)
        paths.push_back(JoinPath(folder, name));
    return true;
}

}  // namespace tvcheck
