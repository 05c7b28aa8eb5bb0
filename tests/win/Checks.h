// The Win32 layer's checks against the system: one line per failed check,
// one count of failures for the whole run. Each group is a function, run by
// main (layer_test.cpp).
#pragma once

#include <cstdio>
#include <string>

namespace wintests {

inline int failures = 0;

inline void Check(bool ok, const char* what, const std::string& detail = std::string())
{
    if (ok)
        return;
    ++failures;
    std::printf("FAILED: %s %s\n", what, detail.c_str());
}

// text as printable ASCII: other bytes as \xhh.
inline std::string Printable(const std::string& text)
{
    std::string out;
    for (const unsigned char c : text) {
        char hex[8];
        if (c < 32 || c >= 127)
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
        else
            std::snprintf(hex, sizeof hex, "%c", c);
        out += hex;
    }
    return out;
}

// registry_test.cpp
void RegistryStoreKeepsTheContract();

}  // namespace wintests
