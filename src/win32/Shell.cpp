#include "win32/Shell.h"

#include "win32/App.h"
#include "win32/FileFind.h"
#include "win32/Handles.h"
#include "win32/SystemError.h"

namespace tv {

void ShowInFolder(const std::wstring& path)
{
    // Explorer by its full path in the Windows folder, never one that the
    // working folder or the search path would put first, and started there:
    // not in the program's working folder (for a double-click in Explorer,
    // the exe's own, often Downloads), where the system would look for its
    // DLLs early. A 32-bit program on 64-bit Windows starts the 64-bit
    // Explorer there, which sees the real system folder (the hosts file's).
    wchar_t windows[MAX_PATH];
    const UINT size = ::GetWindowsDirectoryW(windows, MAX_PATH);
    if (size == 0 || size >= MAX_PATH)
        throw SystemError(::GetLastError());
    const std::wstring folder(windows, size);
    const std::wstring explorer = folder + L"\\explorer.exe";
    // The quotes keep commas, blanks and line feeds in path; nothing in it
    // can end them.
    std::wstring command = L"\"" + explorer + L"\" /select,\"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!::CreateProcessW(explorer.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &started))
        throw SystemError(::GetLastError());
    const ObjectHandle process(started.hProcess), thread(started.hThread);
}

// The walk's files are in the real system folder too. Wine lists names it
// will not open by name (one that holds a line feed): their folder's own
// listing tells whether they are there.
bool FileIsThere(const std::wstring& path)
{
    DWORD attributes, error;
    {
        FsRedirectionOff realSystemFolder;
        attributes = ::GetFileAttributesW(ExtendedLengthPath(path).c_str());
        error = ::GetLastError();
    }
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return true;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return false;
    const size_t cut = path.rfind(L'\\');
    if (error != ERROR_INVALID_NAME || cut == std::wstring::npos)
        return true;
    FindLister lister;
    const std::unique_ptr<DirEnum> names = lister.Open(path.substr(0, cut + 1), L"*");
    DirEntry entry;
    while (names != nullptr && names->Next(entry))
        if (entry.name.compare(0, std::wstring::npos, path, cut + 1, std::wstring::npos) == 0)
            return true;
    return false;
}

int ChooseFromMenu(HWND owner, POINT at, const MenuItem* items, size_t count)
{
    const MenuHandle menu(::CreatePopupMenu());
    if (menu.Get() == nullptr)
        throw SystemError(::GetLastError());
    for (size_t i = 0; i < count; ++i)
        if (!::AppendMenuA(menu.Get(), MF_STRING | (items[i].enabled ? MF_ENABLED : MF_GRAYED),
                           static_cast<UINT_PTR>(items[i].id), items[i].text))
            throw SystemError(::GetLastError());
    ::SetMenuDefaultItem(menu.Get(), 0, TRUE);
    // The owner must be in front, or the menu would not close when the user
    // clicks elsewhere.
    ::SetForegroundWindow(owner);
    const ModalLoop menuLoop;
    return static_cast<int>(::TrackPopupMenu(
        menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
}

}  // namespace tv
