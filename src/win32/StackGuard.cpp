// The stack protector's guard value and its failure path, in place of the
// toolchain's libssp. That one draws the guard in a constructor through
// CryptAcquireContext, which loads cryptographic DLLs by name before WinMain
// has narrowed the DLL search (DllSearch.h). This one mixes what the system
// can tell of this moment and this process, with no DLL loaded, as the
// system compiler's own stack cookie does. Linked into every program of
// ours through the win32 layer. Windows only.
#include <windows.h>

#include <cstdint>

extern "C" {

// Every canary the compiler places is a copy of this value.
uintptr_t __stack_chk_guard = static_cast<uintptr_t>(0x5A17C3E9D02B8F41ULL);

// A canary was overwritten: the stack can no longer be trusted, so nothing
// that runs on it (no error report, no unwinding) may run.
[[noreturn]] void __stack_chk_fail(void)
{
    ::TerminateProcess(::GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    __builtin_trap();
}

}  // extern "C"

namespace {

uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// The first constructor (101 is the earliest priority a program may use)
// runs before any function of ours with a canary is on the stack; the
// runtime's start-up code that calls it has none. It keeps no canary of its
// own, since it changes the value such a canary would be checked against.
__attribute__((constructor(101), no_stack_protector)) void DrawStackGuard()
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    uint64_t seed = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    seed = Mix(seed ^ static_cast<uint64_t>(counter.QuadPart));
    seed = Mix(seed ^
               ((static_cast<uint64_t>(::GetCurrentProcessId()) << 32) | ::GetCurrentThreadId()));
    seed = Mix(seed ^ ::GetTickCount64());
    // Where the stack lies differs from run to run (address space layout
    // randomisation).
    seed = Mix(seed ^ reinterpret_cast<uintptr_t>(&now));
    const uintptr_t guard = static_cast<uintptr_t>(seed ^ (seed >> 32));
    if (guard != 0)
        __stack_chk_guard = guard;
}

}  // namespace
