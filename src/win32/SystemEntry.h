// Entry points of the system's DLLs that not every supported Windows has,
// looked up when they are needed. Windows only.
#pragma once

#include <windows.h>

namespace tv {

// The function name of a DLL the program has loaded, or null where this
// system lacks it.
template <class Fn>
Fn SystemEntry(const wchar_t* dll, const char* name)
{
    const HMODULE module = ::GetModuleHandleW(dll);
    return module != nullptr
               ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)))
               : nullptr;
}

template <class Fn>
Fn Kernel32Entry(const char* name)
{
    return SystemEntry<Fn>(L"kernel32.dll", name);
}

template <class Fn>
Fn User32Entry(const char* name)
{
    return SystemEntry<Fn>(L"user32.dll", name);
}

}  // namespace tv
