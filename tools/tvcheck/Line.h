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

// The lines of a report, from the report's own tables.
std::string_view HeaderLine();
std::string_view EndLine();
std::string_view Tag();  // the sequence line's first bytes

bool StartsWith(std::string_view s, std::string_view prefix);

// What is kept of a line, however long it is: its first bytes, its length,
// and the blanks at either end. That is all it takes to tell it from the
// lines of a report and to read the sequence line. Of an item line, the
// bytes its check takes (see ItemBytes).
class LineText {
public:
    LineText();

    void Clear();
    void Append(const char* p, size_t n);

    unsigned long long Size() const { return size_; }
    // The first bytes, more than any line of a report has; the whole line
    // when it is no longer. Of an item line, up to ItemBytes of it.
    std::string_view Head() const { return head_; }

    bool Is(std::string_view s) const { return size_ == s.size() && head_ == s; }
    bool StartsWith(std::string_view prefix) const { return tvcheck::StartsWith(head_, prefix); }
    bool IsProperPrefixOf(std::string_view whole) const
    {
        return size_ > 0 && size_ < whole.size() && tvcheck::StartsWith(whole, head_);
    }
    // The line without its blanks at either end is s (which is not empty).
    bool TrimmedIs(std::string_view s) const;

private:
    size_t keep_;
    std::string head_;
    std::string afterBlanks_;  // the first bytes after the blanks in front
    unsigned long long size_ = 0;
    unsigned long long lead_ = 0;   // blanks in front
    unsigned long long trail_ = 0;  // blanks at the end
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

// `first`: the file's line 1.
Class Classify(const LineText& text, Ending ending, bool first);

}  // namespace tvcheck
