// One line as the checker sees it: what is kept of it, how it ends, and
// which line of a report it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tvcheck {

enum class Ending {
    kCrLf,
    kLf,
    kCr,      // the file's last byte: cut off between CR and LF
    kNone,    // the file ends inside the line
    kLoneCr,  // a CR alone, in a file read with such line ends
};

// Only the last line can be cut off.
inline bool CutOff(Ending e) { return e == Ending::kCr || e == Ending::kNone; }

// Windows paths stop at this many UTF-16 characters.
inline constexpr unsigned long long kLongestPath = 32767;
// A path of more bytes is longer than that in any code page: no character
// is written as more than four bytes (a control byte's form, <0a>).
inline constexpr unsigned long long kPathBytes = 4 * kLongestPath;
// A hosts line is checked whole; one of more bytes is not checked at all.
inline constexpr unsigned long long kHostsBytes = 64ULL << 20;

// How many of an item line's first bytes are kept to check it (a line that
// starts like no item: none).
unsigned long long ItemBytes(std::string_view head);

// The lines of a report, from the report's own tables.
std::string_view HeaderLine();
std::string_view EndLine();
std::string_view Tag();          // the sequence line's first bytes
std::string_view HostsPrefix();  // a hosts line's first bytes

// The version a header line of any version of the program names ("2.5"),
// or "" when `line` is no such header. Only the version may differ from the
// program's own header: two to four numbers of one to five digits, dots
// between them (a Windows version is at most four 16-bit numbers).
std::string_view HeaderVersion(std::string_view line);

bool StartsWith(std::string_view s, std::string_view prefix);

// What is kept of a line, however long it is: its first bytes, its length,
// the blanks at either end, and the CRs and tabs at its very end (its
// stray end). That is all it takes to tell it from the lines of a report
// and to read the sequence line. Of an item line, the bytes its check
// takes (see ItemBytes).
//
// No line the program writes ends in a CR or a tab but a hosts line, so a
// stray end is taken as part of the line end (some mail and transfer tools
// make CR CR LF of a CR LF): Size, Head and the rest are of the line
// without it; WholeSize and WholeHead of the line as it stands, for a hosts
// line, whose own end it may be.
class LineText {
public:
    LineText();

    void Clear();
    void Append(const char* p, size_t n);

    bool Empty() const { return size_ == 0; }
    unsigned long long Size() const { return size_ - stray_; }
    // The first bytes, more than any line of a report has; the whole line
    // when it is no longer. Of an item line, up to ItemBytes of it.
    std::string_view Head() const { return std::string_view(head_).substr(0, Within(Size())); }
    unsigned long long WholeSize() const { return size_; }
    std::string_view WholeHead() const { return head_; }
    // The CRs and tabs at the end; whether a tab is among them; the CRs at
    // the very end.
    unsigned long long Stray() const { return stray_; }
    bool StrayTab() const { return strayTab_; }
    unsigned long long StrayCr() const { return strayCr_; }

    // The first `n` bytes of the line, as far as they are kept.
    std::string_view WholeHead(unsigned long long n) const
    {
        return std::string_view(head_).substr(0, Within(n));
    }

    bool Is(std::string_view s) const { return Size() == s.size() && StartsWith(s); }
    bool StartsWith(std::string_view prefix) const { return tvcheck::StartsWith(head_, prefix); }
    bool IsProperPrefixOf(std::string_view whole) const
    {
        return Size() > 0 && Size() < whole.size() && tvcheck::StartsWith(whole, Head());
    }
    // The line without its blanks at either end is s (which is not empty).
    bool TrimmedIs(std::string_view s) const;

private:
    size_t Within(unsigned long long n) const
    {
        return n < head_.size() ? static_cast<size_t>(n) : head_.size();
    }

    size_t keep_;
    std::string head_;
    std::string afterBlanks_;  // the first bytes after the blanks in front
    unsigned long long size_ = 0;
    unsigned long long lead_ = 0;   // blanks in front
    unsigned long long trail_ = 0;  // blanks at the end, before the stray end
    unsigned long long stray_ = 0;  // CRs and tabs at the very end
    bool strayTab_ = false;
    unsigned long long strayCr_ = 0;
};

enum class Class {
    kHeader,
    kHeaderChanged,  // line 1 of a report, but not the header line
    kSequence,       // starts like the sequence line; its fields are checked later
    kEnd,
    kEndChanged,  // the end line with other blanks, or cut short
    kItem,
    kOther,
};

// `first`: the file's line 1. Judged without the line's stray end.
Class Classify(const LineText& text, Ending ending, bool first);

// Whether a line taken for the end line, changed, is the end line cut
// short rather than changed.
bool EndCutShort(const LineText& text);

}  // namespace tvcheck
