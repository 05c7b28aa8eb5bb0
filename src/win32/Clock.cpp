/*
 * Takes the date from local time but the seed from UTC, whose two 32-bit halves are joined into
 * one count.
 */
#include "win32/Clock.h"

#include <windows.h>

namespace tv {

CalendarDate LocalDate()
{
    SYSTEMTIME t;
    ::GetLocalTime(&t);
    return CalendarDate{t.wYear, t.wMonth, t.wDay};
}

unsigned long long ClockSeed()
{
    FILETIME t;
    ::GetSystemTimeAsFileTime(&t);
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

}  // namespace tv
