// The settings store's contract as one table: a value as the registry holds
// it (its type and bytes), what the store says it holds, and what the
// reading rules make of that. The unit tests run the rules on a store over a
// map; the Win32 layer's checks run the same rows against the real registry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/SectionStore.h"

namespace store_cases {

// Value types, with the registry's numbers.
enum : uint32_t { kRegText = 1, kRegExpandText = 2, kRegBinary = 3, kRegDword = 4 };

// The name every row reads, and the default it gives.
inline const char kName[] = "Value";
inline const int kDefault = 4242;

struct Case {
    const char* why = "";
    enum class Where { kValue, kNoValue, kNoSection } where = Where::kValue;
    uint32_t type = 0;                // kValue: as stored
    std::string bytes;                // likewise
    tv::SectionStore::Stored stored;  // what the store says
    std::string error;                // what ReadInteger raises, or nothing
    int read = 0;                     // what it gives otherwise (kDefault when the rules find none)
    bool tried = false;               // what TryReadInteger says
};

inline std::vector<Case> Cases()
{
    using Kind = tv::SectionStore::Stored::Kind;
    using Where = Case::Where;
    std::vector<Case> rows;
    auto row = [&rows](const char* why, Where where, uint32_t type, const std::string& bytes,
                       Kind kind, const std::string& text, const std::string& error, int read,
                       bool tried) {
        Case c;
        c.why = why;
        c.where = where;
        c.type = type;
        c.bytes = bytes;
        c.stored.kind = kind;
        c.stored.text = text;
        c.error = error;
        c.read = read;
        c.tried = tried;
        rows.push_back(c);
    };
    const std::string longText = std::string(200, '0') + "42";
    const std::string invalidType = "Invalid data type for 'Value'";
    row("text", Where::kValue, kRegText, std::string("123\0", 4), Kind::kText, "123", "", 123,
        true);
    row("the least integer", Where::kValue, kRegText, std::string("-2147483648\0", 12), Kind::kText,
        "-2147483648", "", INT32_MIN, true);
    row("text stored without its NUL", Where::kValue, kRegText, "77", Kind::kText, "77", "", 77,
        true);
    row("expandable text", Where::kValue, kRegExpandText, std::string("-5\0", 3), Kind::kText, "-5",
        "", -5, true);
    row("a NUL inside: the text ends there", Where::kValue, kRegText,
        std::string("12\0"
                    "34\0",
                    6),
        Kind::kText, "12", "", 12, true);
    row("text longer than the first read", Where::kValue, kRegText, longText + '\0', Kind::kText,
        longText, "", 42, true);
    row("text that is no integer", Where::kValue, kRegText, std::string("abc\0", 4), Kind::kText,
        "abc", "", kDefault, false);
    row("empty text", Where::kValue, kRegText, std::string("\0", 1), Kind::kText, "", "", kDefault,
        false);
    row("past 32 bits", Where::kValue, kRegText, std::string("2147483648\0", 11), Kind::kText,
        "2147483648", "", kDefault, false);
    row("a number stored as a number", Where::kValue, kRegDword, std::string("\x05\0\0\0", 4),
        Kind::kNotText, "", invalidType, 0, false);
    row("bytes", Where::kValue, kRegBinary, "12", Kind::kNotText, "", invalidType, 0, false);
    row("no such value", Where::kNoValue, 0, "", Kind::kMissing, "", "", kDefault, false);
    row("no such section", Where::kNoSection, 0, "", Kind::kMissing, "", "", kDefault, false);
    return rows;
}

}  // namespace store_cases
