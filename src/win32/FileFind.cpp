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
    if (StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\"))
        return path;
    if (StartsWith(path, L"\\\\"))
        return L"\\\\?\\UNC\\" + path.substr(2);
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return L"\\\\?\\" + path;
    return path;
}

std::unique_ptr<DirEnum> FindLister::Open(const std::wstring& folder, const std::wstring& mask)
{
    const std::wstring pattern = ExtendedLengthPath(folder) + mask;
    WIN32_FIND_DATAW data;
    const HANDLE h = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    return std::unique_ptr<DirEnum>(new FindEnum(h, data));
}

bool FindLister::Identify(const std::wstring& folder, FolderId& id)
{
    FileHandle h(::CreateFileW(ExtendedLengthPath(folder).c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return h.IsOpen() && IdentifyOpenFolder(h.Get(), id);
}

bool IdentifyOpenFolder(HANDLE folder, FolderId& id)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(folder, &info))
        return false;
    id.volume = info.dwVolumeSerialNumber;
    id.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

void FindLister::AppendText(std::string& text, const wchar_t* name, size_t size)
{
    AppendAnsi(text, name, size);
}

namespace {
using DisableCall = BOOL(WINAPI*)(PVOID*);
using RevertCall = BOOL(WINAPI*)(PVOID);
}  // namespace

FsRedirectionOff::FsRedirectionOff()
{
    BOOL wow64 = FALSE;
    using IsWow64Call = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto isWow64 = Kernel32Entry<IsWow64Call>("IsWow64Process");
    if (isWow64 == nullptr || !isWow64(::GetCurrentProcess(), &wow64) || !wow64)
        return;
    const auto disable = Kernel32Entry<DisableCall>("Wow64DisableWow64FsRedirection");
    off_ = disable != nullptr && disable(&old_);
}

FsRedirectionOff::~FsRedirectionOff()
{
    if (!off_)
        return;
    const auto revert = Kernel32Entry<RevertCall>("Wow64RevertWow64FsRedirection");
    if (revert != nullptr)
        revert(old_);
}

}  // namespace tv
