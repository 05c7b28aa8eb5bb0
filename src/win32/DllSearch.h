// Where the system looks for the DLLs a program loads by name once it runs.
// Windows only.
#pragma once

namespace tv {

// From here on, DLLs that are loaded by name (the system's own, on demand:
// the theme library when the first window is made, and the like) come from
// the system folder only, never from the exe's folder or the working folder:
// run from a Downloads folder, the program must not pick up a DLL someone
// left there under a system DLL's name. Where the system cannot do that
// (Windows 7 without its 2011 loader update), the working folder at least is
// taken out of the search. Call it first thing in the entry point.
void LoadDllsFromSystemFolderOnly();

}  // namespace tv
