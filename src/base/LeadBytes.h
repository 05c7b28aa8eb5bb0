// Which bytes start a two-byte character in the program's 8-bit text.
// In a double-byte ANSI code page (932, 936, 949, 950) a character is one
// byte or a lead byte and a trail byte, and a trail byte can be any byte
// from 0x40 up, "A" to "Z" and "\" among them: text must be read a
// character at a time, so that no trail byte is taken for a letter or a
// separator. Single-byte code pages have no lead bytes, and neither has
// UTF-8 (its characters of more than one byte hold no byte below 0x80, so
// none of them can be taken for one of those). Portable; the Windows layer
// reads the running code page's table (AnsiText.h).
#pragma once

#include <cstddef>

namespace tv {

class LeadBytes {
public:
    // None: every byte is a character of its own.
    LeadBytes() = default;

    // ranges holds the first and last byte of each range of lead bytes, as
    // the system lists them, up to a pair of zeros or the end of the array.
    static LeadBytes FromRanges(const unsigned char* ranges, size_t size)
    {
        LeadBytes leads;
        for (size_t i = 0; i + 1 < size && ranges[i] != 0; i += 2)
            for (unsigned b = ranges[i]; b <= ranges[i + 1]; ++b)
                leads.lead_[b] = leads.any_ = true;
        return leads;
    }

    bool Any() const { return any_; }
    bool IsLead(unsigned char b) const { return lead_[b]; }

    // The bytes of the character that starts at text[at] (at < size): 2 for
    // a lead byte with its trail byte, else 1. No code page has a trail byte
    // below 0x40, so a lead byte before one (a line end, a NUL) or at the
    // end of the text stands alone, as the system reads it.
    size_t CharSize(const char* text, size_t at, size_t size) const
    {
        return lead_[static_cast<unsigned char>(text[at])] && at + 1 < size &&
                       static_cast<unsigned char>(text[at + 1]) >= 0x40
                   ? 2
                   : 1;
    }

private:
    bool lead_[256] = {};
    bool any_ = false;
};

}  // namespace tv
