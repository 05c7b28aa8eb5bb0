#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Error.h"

namespace {

TEST(ErrorReport, AddsAFullStopOnlyAfterALastByteThatSortsAfterIt)
{
    struct Case {
        std::string message;
        std::string shown;
    };
    const Case cases[] = {
        {"File access denied", "File access denied."},
        {"I/O error 32", "I/O error 32."},
        {"Cannot create file tvfiles.txt", "Cannot create file tvfiles.txt."},
        {"Invalid data type for 'NumRuns'", "Invalid data type for 'NumRuns'"},  // "'" < "."
        {"Already stopped.", "Already stopped."},
        {"Ends in a dash -", "Ends in a dash -"},     // "-" is just below "."
        {"Ends in a slash /", "Ends in a slash /."},  // "/" is just above
        {"Ends in \xE9", "Ends in \xE9."},            // bytes from 128 up sort after "."
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tv::ErrorReportText(c.message), c.shown) << c.message;
}

TEST(Format, PutsTheArgumentInPlaceOfTheOnePlaceholder)
{
    EXPECT_EQ(tv::Format("Failed to set data for '%s'", "Top"), "Failed to set data for 'Top'");
    EXPECT_EQ(tv::Format("Failed to create key %s", "MainForm"), "Failed to create key MainForm");
    // Outside text is never read as a directive.
    EXPECT_EQ(tv::Format("Failed to get data for '%s'", "%s%d"), "Failed to get data for '%s%d'");
}

// Memory that cannot be had reads "Out of memory", however the library
// says so: the errors of a string and a vector asked to grow past what they
// can hold, and of an allocation that fails. Every other error is its own.
TEST(ErrorReport, MemoryThatCannotBeHadIsOutOfMemory)
{
    const auto messageOf = [](auto fail) {
        try {
            fail();
        } catch (const std::exception& e) {
            return tv::MessageOf(e);
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf([] {
                  std::string s;
                  s.reserve(s.max_size() + 1);
              }),
              "Out of memory");
    EXPECT_EQ(messageOf([] {
                  std::string s(16, 'x');
                  s.append(s.max_size() - 8, 'y');
              }),
              "Out of memory");
    EXPECT_EQ(messageOf([] { std::vector<char>().reserve(std::vector<char>().max_size() + 1); }),
              "Out of memory");
    EXPECT_EQ(messageOf([] { throw std::bad_alloc(); }), "Out of memory");
    EXPECT_EQ(messageOf([] { throw tv::Error("File access denied"); }), "File access denied");
    EXPECT_EQ(messageOf([] { throw std::out_of_range("List index out of bounds (3)"); }),
              "List index out of bounds (3)");
}

}  // namespace
