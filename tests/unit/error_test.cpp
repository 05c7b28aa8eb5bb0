#include <gtest/gtest.h>

#include <string>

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

}  // namespace
