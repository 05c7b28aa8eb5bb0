#include "win32/FileIO.h"

#include "base/TempName.h"
#include "win32/AnsiText.h"
#include "win32/FileFind.h"
#include "win32/SystemError.h"

namespace tv {

bool FileExists(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

InFile::InFile(const std::string& path)
    : file_(::CreateFileA(path.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr))
{
    if (!file_.IsOpen())
        throw InOutError(::GetLastError());
}

bool InFile::IsDiskFile() const { return ::GetFileType(file_.Get()) == FILE_TYPE_DISK; }

size_t InFile::Read(char* buffer, size_t size)
{
    DWORD got = 0;
    if (!::ReadFile(file_.Get(), buffer, static_cast<DWORD>(size), &got, nullptr))
        throw InOutError(::GetLastError());
    return got;
}

namespace {

// What creating a file anew over an old one refuses: the old one is a
// folder or read-only, or hidden or system while the new one would not be.
const DWORD kNotReplaced = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY |
                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// A name for the new file that no file is likely to have; creating it
// refuses any name that is taken, a link included.
std::wstring NewTempName(const std::wstring& target, unsigned attempt)
{
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    unsigned long long x = static_cast<unsigned long long>(counter.QuadPart) ^
                           (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
                           (attempt * 0x9E3779B97F4A7C15ULL);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 29;
    return TempName(target, x);
}

// path as a full path, so that what works on it does not depend on the
// working folder (it stays as given where it cannot be made one).
std::wstring FullPath(const std::wstring& path)
{
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD got = size != 0 ? ::GetFullPathNameW(path.c_str(), size, &full[0], nullptr) : 0;
    if (got == 0 || got >= size)
        return path;
    full.resize(got);
    return full;
}

// The folder part of path, with its last separator; empty for a bare name.
std::wstring FolderOf(const std::wstring& path)
{
    const size_t end = path.find_last_of(L"\\/:");
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

// True when file, opened by the name fullPath, is a plain file that this
// name alone leads to: not a link (Windows shows it as a reparse point when
// it is opened as itself; Wine shows none, but resolves the final path to
// the file the link leads to), not a file with another name too. A final
// path written otherwise than the name says no too, which is safe.
bool IsOnlyName(HANDLE file, const std::wstring& fullPath)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file, &info) || info.nNumberOfLinks != 1 ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
        ::GetFileType(file) != FILE_TYPE_DISK)
        return false;
    const DWORD size = ::GetFinalPathNameByHandleW(file, nullptr, 0, 0);
    std::wstring final(size, L'\0');
    const DWORD got = size != 0 ? ::GetFinalPathNameByHandleW(file, &final[0], size, 0) : 0;
    if (got == 0 || got >= size)
        return false;
    final.resize(got);
    const std::wstring local = L"\\\\?\\", unc = L"\\\\?\\UNC\\";
    if (final.compare(0, unc.size(), unc) == 0)
        final = L"\\\\" + final.substr(unc.size());
    else if (final.compare(0, local.size(), local) == 0)
        final = final.substr(local.size());
    return ::CompareStringOrdinal(final.c_str(), static_cast<int>(final.size()), fullPath.c_str(),
                                  static_cast<int>(fullPath.size()), TRUE) == CSTR_EQUAL;
}

// The new files of earlier saves that never got to their end (the program
// was ended, the machine lost power) are removed, but only what is ours
// beyond doubt: a plain file of one name in this folder, named exactly as a
// save names them. Each is opened as itself (never through a link), for
// deleting, sharing nothing, so one that another program holds open
// (another copy saving now) refuses and stays; it is then checked and
// deleted through that same handle, so nothing put under its name meanwhile
// is touched. Wine shows a symbolic link as a plain file, but its final path
// is the place it leads to, not the name opened: it stays, and so does the
// file it leads to.
void RemoveLeftovers(const std::wstring& target)
{
    const std::wstring folder = FolderOf(target);
    const std::wstring bare = target.substr(folder.size());
    WIN32_FIND_DATAW d;
    FindHandle found(::FindFirstFileExW(ExtendedLengthPath(target + L".*.tmp").c_str(),
                                        FindExInfoBasic, &d, FindExSearchNameMatch, nullptr, 0));
    if (!found.IsOpen())
        return;
    do {
        const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        if ((d.dwFileAttributes & notPlain) != 0 || !IsTempName(d.cFileName, bare))
            continue;
        const std::wstring path = folder + d.cFileName;
        FileHandle leftover(::CreateFileW(ExtendedLengthPath(path).c_str(),
                                          DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!leftover.IsOpen() || !IsOnlyName(leftover.Get(), path))
            continue;
        FILE_DISPOSITION_INFO dispose = {TRUE};
        ::SetFileInformationByHandle(leftover.Get(), FileDispositionInfo, &dispose, sizeof dispose);
    } while (::FindNextFileW(found.Get(), &d));
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& name)
    : name_(name), target_(FullPath(WidenAnsi(name))), longTarget_(ExtendedLengthPath(target_))
{
    const DWORD old = ::GetFileAttributesW(longTarget_.c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & kNotReplaced) != 0)
        throw Error(Format("Cannot create file %s", name_));
    RemoveLeftovers(target_);
    DWORD error = ERROR_SUCCESS;
    for (unsigned attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
        temp_ = NewTempName(longTarget_, attempt);
        file_.Reset(::CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        error = ::GetLastError();
        if (!file_.IsOpen() && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    if (file_.IsOpen())
        return;
    temp_.clear();
    // A folder where the user may write the old list but make no new file:
    // the list is written into the old one, as saves were before they wrote
    // beside it.
    if (error != ERROR_ACCESS_DENIED || old == INVALID_FILE_ATTRIBUTES || !OpenInPlace())
        throw Error(Format("Cannot create file %s", name_));
}

// Only a plain file of one name: a link is never written through, nor a
// file that another name shares.
bool ReplacingFile::OpenInPlace()
{
    file_.Reset(::CreateFileW(longTarget_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file_.IsOpen() || !IsOnlyName(file_.Get(), target_) || !::SetEndOfFile(file_.Get())) {
        file_.Close();
        return false;
    }
    inPlace_ = true;
    return true;
}

ReplacingFile::~ReplacingFile()
{
    if (placed_ || inPlace_ || temp_.empty())
        return;
    file_.Close();
    ::DeleteFileW(temp_.c_str());
}

void ReplacingFile::Emit(const char* data, size_t size)
{
    DWORD written = 0;
    if (!::WriteFile(file_.Get(), data, static_cast<DWORD>(size), &written, nullptr) ||
        written != size)
        throw Error("Stream write error");
}

void ReplacingFile::Commit()
{
    Flush();
    if (!::FlushFileBuffers(file_.Get()) || !file_.Close())
        throw Error("Stream write error");
    if (!inPlace_ && !PutInPlace())
        throw Error(Format("Cannot create file %s", name_));
    placed_ = true;
}

// An old list takes the new one's place keeping its own security,
// attributes and streams (ReplaceFileW), so a list readable by its owner
// alone stays so. That is only for a plain file that its name alone leads
// to and that no program holds without sharing (which would leave the
// replacing half done): else, and where it fails, the new file is moved
// over the name, which replaces a link itself and another name's file never.
bool ReplacingFile::PutInPlace()
{
    bool plain;
    {
        FileHandle old(::CreateFileW(longTarget_.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                     nullptr));
        plain = old.IsOpen() && IsOnlyName(old.Get(), target_);
    }
    if (plain && ::ReplaceFileW(longTarget_.c_str(), temp_.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                                nullptr, nullptr))
        return true;
    return ::MoveFileExW(temp_.c_str(), longTarget_.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace tv
