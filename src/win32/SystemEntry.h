// Entry points of kernel32 that not every supported Windows has, looked up
// when they are needed. Windows only.
#pragma once

#include <windows.h>

namespace tv {

// The function name of kernel32, or null where this system lacks it.
template <class Fn>
Fn Kernel32Entry(const char* name)
{
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    return kernel != nullptr
               ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(kernel, name)))
               : nullptr;
}

}  // namespace tv
