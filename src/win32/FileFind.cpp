/*
 * Enumerates folders through Win32 find handles and tells folders apart by identity. Open gets the
 * first entry together with the handle and passes both to a FindEnum, which hands that entry out
 * before it asks for more. Open and Identify put the path into extended-length form and hold an
 * FsRedirectionOff around just the call that names it. That guard uses function pointers looked up
 * once and shared from then on.
 */
#include "win32/FileFind.h"

#include <cwchar>

#include "win32/AnsiText.h"
#include "win32/SystemEntry.h"

namespace tv {

namespace {

class FindEnum : public DirEnum {
public:
    FindEnum(HANDLE h, const WIN32_FIND_DATAW& first) : find_(h), data_(first) {}

    bool Next(DirEntry& entry) override
    {
        // The first call must skip FindNextFileW, or the entry read at opening would be lost.
        if (!pending_ && !::FindNextFileW(find_.Get(), &data_))
            return false;
        pending_ = false;
        entry.name = data_.cFileName;
        entry.attributes = data_.dwFileAttributes;
        return true;
    }

private:
    FindHandle find_;
    WIN32_FIND_DATAW data_;
    bool pending_ = true;  // FindFirstFile already read the first entry
};

bool StartsWith(const std::wstring& text, const wchar_t* part)
{
    return text.compare(0, std::wcslen(part), part) == 0;
}

}  // namespace

std::wstring ExtendedLengthPath(const std::wstring& path)
{
    // Tested first, because these prefixes also begin with two backslashes and would otherwise be
    // taken for network paths.
    if (StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\"))
        return path;
    // The two leading backslashes give way to the prefix: "\\srv\data" becomes "\\?\UNC\srv\data".
    if (StartsWith(path, L"\\\\"))
        return L"\\\\?\\UNC\\" + path.substr(2);
    // Relative paths such as "a\b" or "C:a" do not match: the prefix turns off the system's path
    // resolving, so they would no longer be found.
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return L"\\\\?\\" + path;
    return path;
}

// Only the calls that name a path are redirected; the next entries of an
// open enumeration come from its handle.
std::unique_ptr<DirEnum> FindLister::Open(const std::wstring& folder, const std::wstring& mask)
{
    const std::wstring pattern = ExtendedLengthPath(folder) + mask;
    WIN32_FIND_DATAW data;
    HANDLE h;
    {
        FsRedirectionOff realSystemFolder;
        h = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                               nullptr, FIND_FIRST_EX_LARGE_FETCH);
    }
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    return std::unique_ptr<DirEnum>(new FindEnum(h, data));
}

bool FindLister::Identify(const std::wstring& folder, FolderId& id)
{
    FileHandle h;
    {
        FsRedirectionOff realSystemFolder;
        // Access 0 is enough to query the identity, and FILE_FLAG_BACKUP_SEMANTICS is what lets
        // CreateFileW open a folder. Links are followed because FILE_FLAG_OPEN_REPARSE_POINT is
        // not given.
        h.Reset(::CreateFileW(ExtendedLengthPath(folder).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    }
    return h.IsOpen() && IdentifyOpenFolder(h.Get(), id);
}

bool IdentifyOpenFolder(HANDLE folder, FolderId& id)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(folder, &info))
        return false;
    id.volume = info.dwVolumeSerialNumber;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 2 and low 5 give 0x200000005.
    id.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

bool FindLister::AppendText(std::string& text, const wchar_t* name, size_t size)
{
    return AppendAnsi(text, name, size);
}

namespace {

using DisableCall = BOOL(WINAPI*)(PVOID*);
using RevertCall = BOOL(WINAPI*)(PVOID);

// Looked up once: the calls that turn the redirection off and on, where
// there is a redirection (a 32-bit program on 64-bit Windows), else null.
struct Redirection {
    DisableCall disable = nullptr;
    RevertCall revert = nullptr;
};

const Redirection& Wow64Redirection()
{
    static const Redirection calls = [] {
        Redirection r;
        using IsWow64Call = BOOL(WINAPI*)(HANDLE, PBOOL);
        const auto isWow64 = Kernel32Entry<IsWow64Call>("IsWow64Process");
        BOOL wow64 = FALSE;
        if (isWow64 != nullptr && isWow64(::GetCurrentProcess(), &wow64) && wow64) {
            r.disable = Kernel32Entry<DisableCall>("Wow64DisableWow64FsRedirection");
            r.revert = Kernel32Entry<RevertCall>("Wow64RevertWow64FsRedirection");
        }
        return r;
    }();
    return calls;
}

}  // namespace

FsRedirectionOff::FsRedirectionOff()
{
    const Redirection& calls = Wow64Redirection();
    // Both calls must be there before anything is turned off, so the redirection is not left off
    // with no way back. old_ receives the state that the destructor hands to revert.
    off_ = calls.disable != nullptr && calls.revert != nullptr && calls.disable(&old_);
}

FsRedirectionOff::~FsRedirectionOff()
{
    if (off_)
        Wow64Redirection().revert(old_);
}

}  // namespace tv
