#include <windows.h>

#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tvcheck/Files.h"
#include "tvcheck/Names.h"
#include "win32/FileFind.h"
#include "win32/Handles.h"
#include "win32/SystemEntry.h"
#include "win32/SystemError.h"

namespace tvcheck {

namespace {

std::wstring Wide(const std::string& text)
{
    const std::u16string wide = Utf16FromUtf8(text);
    return std::wstring(wide.begin(), wide.end());
}

std::string Utf8(const std::wstring& text)
{
    return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}

std::string Reason(const char* what)
{
    return std::string(what) + ": " + tv::SystemError(::GetLastError()).what();
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The path as the system calls take it: full, in the extended-length form
// that goes past MAX_PATH. One in that form already is taken as it is, so a
// name found in a folder is never changed (a trailing blank or dot dropped).
std::wstring SystemPath(const std::string& path)
{
    const std::wstring wide = Wide(path);
    if (wide.compare(0, 4, L"\\\\?\\") == 0)
        return wide;
    std::wstring full(::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD n = full.empty() ? 0
                                 : ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()),
                                                      &full[0], nullptr);
    if (n == 0 || n >= full.size())
        return wide;
    full.resize(n);
    return tv::ExtendedLengthPath(full);
}

// Where the system says the open file or folder really is: its name as the
// object manager has it (\Device\HarddiskVolume2\inbox\a.txt; under Wine
// \??\Z:\...), links resolved, at any length (GetFinalPathNameByHandleW
// stops at MAX_PATH under Wine); "" when it cannot tell.
std::wstring RealName(HANDLE h)
{
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    static const Query query = tv::SystemEntry<Query>(L"ntdll.dll", "NtQueryObject");
    const int kObjectNameInformation = 1;
    // A name is a counted string of at most 32,767 characters.
    static std::vector<unsigned char> buffer(sizeof(UNICODE_STRING) + 65536);
    ULONG got = 0;
    if (query == nullptr || query(h, kObjectNameInformation, buffer.data(),
                                  static_cast<ULONG>(buffer.size()), &got) < 0)
        return std::wstring();
    const auto* name = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
    return std::wstring(name->Buffer, name->Length / sizeof(wchar_t));
}

// The real name of the folder `folder` (ending in its separator, so that a
// drive's root is the root, not the volume), without a separator at its
// end; asked once for a run of files in it.
std::wstring RealFolder(const std::wstring& folder)
{
    static std::wstring asked, found;
    if (folder != asked) {
        tv::FileHandle h(
            ::CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        asked = folder;
        found = h.IsOpen() ? RealName(h.Get()) : std::wstring();
        if (!found.empty() && found.back() == L'\\')
            found.pop_back();
    }
    return found;
}

// Whether the open file is not really the entry it was found as: a link
// the system does not show as one (Wine's view of a POSIX link, whose real
// name is the file it leads to) leads elsewhere, to another folder or to
// another name in the same one. Where the system cannot tell, it counts as
// elsewhere: no file is read whose place is not known. (A second name of a
// file, a hard link, is a name of its own there, as it is in a POSIX
// folder.)
bool LeadsElsewhere(HANDLE file, const std::wstring& path)
{
    const size_t given = path.rfind(L'\\');
    const std::wstring real = RealName(file);
    const size_t name = real.rfind(L'\\');
    if (given == std::wstring::npos || name == std::wstring::npos)
        return true;
    const std::wstring folder = RealFolder(path.substr(0, given + 1));
    return folder.empty() || folder.size() != name || real.compare(0, name, folder) != 0 ||
           real.compare(name, std::wstring::npos, path, given, std::wstring::npos) != 0;
}

}  // namespace

// An open file, closed with its owner.
class FileSource::Handle {
public:
    tv::FileHandle file;
};

class OutputFile::Handle {
public:
    tv::FileHandle file;
};

OutputFile::OutputFile(const std::string& path) : handle_(std::make_unique<Handle>()), path_(path)
{
    // A name no file has: creating it refuses one that is taken.
    unsigned long long x =
        static_cast<unsigned long long>(::GetCurrentProcessId()) << 32 ^ ::GetTickCount64();
    for (unsigned attempt = 0;; ++attempt) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(x >> 32));
        temp_ = path + suffix;
        handle_->file.Reset(::CreateFileW(SystemPath(temp_).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (handle_->file.IsOpen())
            break;
        if (::GetLastError() != ERROR_FILE_EXISTS || attempt == 100)
            throw WriteError(Reason(("cannot write " + ShownName(path_)).c_str()));
    }
    newName_ = BaseName(temp_);
}

OutputFile::~OutputFile()
{
    if (handle_) {
        handle_.reset();
        ::DeleteFileW(SystemPath(temp_).c_str());
    }
}

void OutputFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD ask = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1U << 30));
        DWORD wrote = 0;
        if (!::WriteFile(handle_->file.Get(), bytes.data(), ask, &wrote, nullptr) || wrote == 0)
            throw WriteError(Reason(("cannot write " + ShownName(path_)).c_str()));
        bytes.remove_prefix(wrote);
    }
}

void OutputFile::Commit()
{
    if (!::FlushFileBuffers(handle_->file.Get()))
        throw WriteError(Reason(("cannot write " + ShownName(path_)).c_str()));
    if (!handle_->file.Close())
        throw WriteError(Reason(("cannot write " + ShownName(path_)).c_str()));
    if (!::MoveFileExW(SystemPath(temp_).c_str(), SystemPath(path_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw WriteError(Reason(("cannot write " + ShownName(path_)).c_str()));
    handle_.reset();
}

std::string BaseName(const std::string& path)
{
    const size_t at = path.find_last_of("\\/:");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    const char last = folder.back();
    return IsSeparator(last) || last == ':' ? folder + name : folder + '\\' + name;
}

PathType TypeOf(const std::string& path, std::string& error)
{
    const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = tv::SystemError(::GetLastError()).what();
        return PathType::kMissing;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return PathType::kFolder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0)
        return PathType::kOther;
    return PathType::kFile;
}

std::vector<FolderEntry> ListFolder(const std::string& folder)
{
    std::wstring inside = SystemPath(folder);
    if (inside.empty() || inside.back() != L'\\')
        inside += L'\\';
    WIN32_FIND_DATAW data;
    tv::FindHandle find(::FindFirstFileExW((inside + L"*").c_str(), FindExInfoBasic, &data,
                                           FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
    if (!find.IsOpen()) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND)
            return {};
        throw ReadError(Reason("cannot list the folder"));
    }
    std::vector<FolderEntry> entries;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const DWORD a = data.dwFileAttributes;
        const char* kind = (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? "a link"
                           : (a & FILE_ATTRIBUTE_DIRECTORY) != 0   ? "a folder"
                           : (a & FILE_ATTRIBUTE_DEVICE) != 0      ? "a device"
                                                                   : "";
        // Opened by the name the folder gives, in the form no call changes.
        entries.push_back({JoinPath(folder, Utf8(name)), kind, Utf8(inside + name)});
    } while (::FindNextFileW(find.Get(), &data));
    if (::GetLastError() != ERROR_NO_MORE_FILES)
        throw ReadError(Reason("cannot list the folder"));
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.path < b.path; });
    return entries;
}

FileSource::FileSource(const std::string& path, bool inFolder) : handle_(std::make_unique<Handle>())
{
    // A folder opens too, to be told as one; a link found in a folder is
    // opened itself, not what it leads to.
    const DWORD flags = FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS |
                        (inFolder ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    tv::FileHandle& file = handle_->file;
    const std::wstring system = SystemPath(path);
    file.Reset(::CreateFileW(system.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, flags, nullptr));
    if (!file.IsOpen())
        throw ReadError(Reason("cannot open"));
    // A link is told as one whatever it leads to, a pipe or a device too,
    // as the POSIX build tells it.
    if (inFolder && LeadsElsewhere(file.Get(), system))
        throw NotAFile("a link");
    switch (::GetFileType(file.Get())) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_PIPE:
        throw NotAFile("a pipe");
    case FILE_TYPE_CHAR:
        throw NotAFile("a device");
    default:
        throw NotAFile("not a regular file");
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file.Get(), &info))
        throw ReadError(Reason("cannot open"));
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw NotAFile("a folder");
    if (inFolder && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        throw NotAFile("a link");
    size_ = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

FileSource::~FileSource() = default;

size_t FileSource::Read(char* buffer, size_t capacity)
{
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min<size_t>(capacity, 1U << 30));
    if (!::ReadFile(handle_->file.Get(), buffer, ask, &got, nullptr))
        throw ReadError(Reason("cannot read"));
    return got;
}

}  // namespace tvcheck
