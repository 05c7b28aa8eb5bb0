// The program's text rules as first written, a byte at a time, for tests to
// check the program's own (src/scan/Text.h, the walk) against: lower-casing
// changes only "A" to "Z", trimming removes bytes below 33 from both ends.
#pragma once

#include <string>

namespace testing_plain {

// "A" to "Z" of every byte, as text of a single-byte code page reads.
inline std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return text;
}

inline void Trim(std::string& text)
{
    size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) < 33)
        --end;
    size_t begin = 0;
    while (begin < end && static_cast<unsigned char>(text[begin]) < 33)
        ++begin;
    text.erase(end);
    text.erase(0, begin);
}

}  // namespace testing_plain
