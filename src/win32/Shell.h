// What the system's shell does for the program: showing a file in its
// folder, and a shortcut menu. Windows only.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace tv {

// Opens the folder that holds path in Explorer, with the file selected:
// Explorer from the Windows folder, started there, given path whole within
// quotes (so path holds no quote). Throws tv::Error with the system's
// message when Explorer cannot be started.
void ShowInFolder(const std::wstring& path);

// Whether the file at path (a full path) is there, as far as the system
// can tell: false once it has been deleted or moved away.
bool FileIsThere(const std::wstring& path);

struct MenuItem {
    int id;            // returned when chosen; not 0
    const char* text;  // "&" before the letter that chooses it
    bool enabled;
};

// Shows the items as a shortcut menu of owner with its top-left corner at
// the screen point at, the first drawn as the default, and waits for the
// user's choice: the id chosen, or 0 when the menu was closed without one.
int ChooseFromMenu(HWND owner, POINT at, const MenuItem* items, size_t count);

}  // namespace tv
