/*
 * Looks SetDefaultDllDirectories up at run time, as importing it would keep the program from
 * starting where it is absent, and otherwise falls back to SetDllDirectoryW.
 */
#include "win32/DllSearch.h"

#include <windows.h>

#include "win32/SystemEntry.h"

namespace tv {

void LoadDllsFromSystemFolderOnly()
{
    using SetDefaultDirsCall = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDirs = Kernel32Entry<SetDefaultDirsCall>("SetDefaultDllDirectories");
    if (setDefaultDirs != nullptr && setDefaultDirs(LOAD_LIBRARY_SEARCH_SYSTEM32))
        return;
    ::SetDllDirectoryW(L"");
}

}  // namespace tv
