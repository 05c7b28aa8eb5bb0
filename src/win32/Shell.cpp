#include "win32/Shell.h"

#include "win32/Handles.h"
#include "win32/SystemError.h"

namespace tv {

void ShowInFolder(const std::wstring& path)
{
    // Explorer by its full path in the Windows folder, never one that the
    // working folder or the search path would put first. A 32-bit program
    // on 64-bit Windows starts the 64-bit Explorer there, which sees the
    // real system folder (the hosts file's).
    wchar_t windows[MAX_PATH];
    const UINT size = ::GetWindowsDirectoryW(windows, MAX_PATH);
    if (size == 0 || size >= MAX_PATH)
        throw SystemError(::GetLastError());
    const std::wstring explorer = std::wstring(windows, size) + L"\\explorer.exe";
    // No name holds a quote, so the quotes keep commas and blanks in path.
    std::wstring command = L"\"" + explorer + L"\" /select,\"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!::CreateProcessW(explorer.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &started))
        throw SystemError(::GetLastError());
    const ObjectHandle process(started.hProcess), thread(started.hThread);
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
    return static_cast<int>(::TrackPopupMenu(
        menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
}

}  // namespace tv
