// The local calendar date and a seed from the system clock. Windows only.
#pragma once

namespace tv {

struct CalendarDate {
    int year, month, day;
};

CalendarDate LocalDate();

// The system time, in 100-nanosecond units.
unsigned long long ClockSeed();

}  // namespace tv
