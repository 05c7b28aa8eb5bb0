#include <gtest/gtest.h>

#include <string>

#include "win32/Error.h"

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
        {"Ends in a dash -", "Ends in a dash -"},  // "-" is just below "."
        {"Ends in a slash /", "Ends in a slash /."},  // "/" is just above
        {"Ends in \xE9", "Ends in \xE9."},  // bytes from 128 up sort after "."
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tv::ErrorReportText(c.message), c.shown) << c.message;
}

TEST(InOutError, NamesWellKnownCausesAndNumbersTheRest)
{
    struct Case {
        unsigned long code;
        const char* message;
    };
    const Case cases[] = {
        {5, "File access denied"},
        {2, "File not found"},
        {32, "I/O error 32"},  // sharing violation
        {1117, "I/O error 1117"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(tv::InOutError(c.code).what(), c.message) << c.code;
}

TEST(Format, PutsTheArgumentInPlaceOfTheOnePlaceholder)
{
    EXPECT_EQ(tv::Format("Failed to set data for '%s'", "Top"), "Failed to set data for 'Top'");
    EXPECT_EQ(tv::Format("Failed to create key %s", "MainForm"), "Failed to create key MainForm");
    // Outside text is never read as a directive.
    EXPECT_EQ(tv::Format("Failed to get data for '%s'", "%s%d"), "Failed to get data for '%s%d'");
}

}  // namespace
