/*
 * Reads files piece by piece, and writes new ones so that the target name changes only once the
 * content is complete. ReplacingFile writes to a temporary file beside the target, and Commit
 * renames it over the old one. Destroyed without a successful Commit, it deletes the temporary
 * file and leaves the target alone.
 */
#include "win32/TextFile.h"

#include "win32/AnsiText.h"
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
std::wstring TempName(const std::wstring& target, unsigned attempt)
{
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    // The attempt number changes the name even if the counter has not moved between two tries.
    unsigned long long x = static_cast<unsigned long long>(counter.QuadPart) ^
                           (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
                           (attempt * 0x9E3779B97F4A7C15ULL);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 29;
    wchar_t hex[9];
    // Fills from the right with the low 32 bits: x ending in 0x1af gives a name part ending in
    // "1af".
    for (int i = 7; i >= 0; --i, x >>= 4)
        hex[i] = L"0123456789abcdef"[x & 15];
    hex[8] = L'\0';
    return target + L"." + hex + L".tmp";
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& name) : name_(name), target_(WidenAnsi(name))
{
    // Checked before anything is written: creating the temporary file tells nothing about the
    // target.
    const DWORD old = ::GetFileAttributesW(target_.c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & kNotReplaced) != 0)
        throw Error(Format("Cannot create file %s", name_));
    for (unsigned attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
        temp_ = TempName(target_, attempt);
        file_.Reset(::CreateFileW(temp_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        // Reset has no earlier handle to close here, so this is still CreateFileW's error. Only a
        // taken name is worth another try; any other error ends the loop.
        const DWORD error = ::GetLastError();
        if (!file_.IsOpen() && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    if (!file_.IsOpen())
        throw Error(Format("Cannot create file %s", name_));
}

ReplacingFile::~ReplacingFile()
{
    if (placed_ || temp_.empty())
        return;
    // The file was opened without sharing, so it cannot be deleted while the handle is open. After
    // a failed Commit it may be closed already, and Close then does nothing.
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
    // The data must be on disk and the handle closed before the rename: an unshared open file
    // cannot be moved.
    if (!::FlushFileBuffers(file_.Get()) || !file_.Close())
        throw Error("Stream write error");
    if (!::MoveFileExW(temp_.c_str(), target_.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw Error(Format("Cannot create file %s", name_));
    // Set only after the move; until then the destructor still removes the temporary file.
    placed_ = true;
}

}  // namespace tv
