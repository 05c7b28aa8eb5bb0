// The lead bytes of the double-byte ANSI code pages, as Windows lists them
// (the first and last byte of each range, then a pair of zeros): code page
// 932's, and the one range that 936, 949 and 950 share. The program itself
// takes the running code page's table from the system (AnsiText.h); these
// serve what must know every code page without running in it: the checker,
// which does not know the sender's code page, and the tests, which check
// the system's own tables against them (tests/win). Portable.
#pragma once

#include <cstddef>

#include "base/LeadBytes.h"

namespace tv {

inline constexpr unsigned char kLeads932[] = {0x81, 0x9F, 0xE0, 0xFC, 0, 0};
inline constexpr unsigned char kLeads81ToFe[] = {0x81, 0xFE, 0, 0};

// Whether b is in one of the ranges.
template <size_t N>
constexpr bool InLeadRanges(const unsigned char (&ranges)[N], unsigned b)
{
    for (size_t i = 0; i + 1 < N && ranges[i] != 0; i += 2)
        if (b >= ranges[i] && b <= ranges[i + 1])
            return true;
    return false;
}

inline LeadBytes Leads932() { return LeadBytes::FromRanges(kLeads932, sizeof kLeads932); }
inline LeadBytes Leads81ToFe() { return LeadBytes::FromRanges(kLeads81ToFe, sizeof kLeads81ToFe); }

}  // namespace tv
