/*
 * Runs integer reads and writes against MapStore, an in-memory section store whose texts, write
 * log and failure switches the tests handle directly. Reading goes through a shared table of
 * cases, each tried with the throwing read and the non-throwing one. Writing checks the stored
 * text first, then the message raised once a failure is switched on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/SectionStore.h"
#include "support/MapStore.h"
#include "support/StoreCases.h"

namespace {

using testing_store::MapStore;

// The rows the real registry is checked with too (tests/win): what the
// reading rules make of what a store holds, and what writing stores.
TEST(SectionStore, ReadsByTheContractTable)
{
    for (const store_cases::Case& c : store_cases::Cases()) {
        MapStore store;
        // A row matching neither branch leaves the store as built, so the value itself is missing.
        if (c.where == store_cases::Case::Where::kNoSection)
            store.section = "Another";
        else if (c.where == store_cases::Case::Where::kValue)
            store.values[store_cases::kName] = c.stored;
        SCOPED_TRACE(c.why);
        if (c.error.empty()) {
            EXPECT_EQ(store.ReadInteger("MainForm", store_cases::kName, store_cases::kDefault),
                      c.read);
        } else {
            try {
                store.ReadInteger("MainForm", store_cases::kName, store_cases::kDefault);
                ADD_FAILURE() << "no error";
            } catch (const tv::Error& e) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
        }
        // Starts at the default, so a refused try must leave that number in place.
        int value = store_cases::kDefault;
        EXPECT_EQ(store.TryReadInteger("MainForm", store_cases::kName, value), c.tried);
        EXPECT_EQ(value, c.tried ? c.read : store_cases::kDefault);
    }
}

TEST(SectionStore, WritesDecimalTextAndNamesWhatFailed)
{
    MapStore store;
    for (const int value : {0, -17, INT_MAX, INT_MIN})
        store.WriteInteger("MainForm", "Value", value);
    EXPECT_EQ(
        store.writes,
        (std::vector<std::pair<std::string, std::string>>{
            {"Value", "0"}, {"Value", "-17"}, {"Value", "2147483647"}, {"Value", "-2147483648"}}));

    store.failWrite = "Value";
    // The rows differ only in the section: for "MainForm" the error names the value, for "Other"
    // the section that could not be created.
    const std::pair<const char*, const char*> failures[] = {
        {"MainForm", "Failed to set data for 'Value'"}, {"Other", "Failed to create key Other"}};
    for (const auto& f : failures) {
        try {
            store.WriteInteger(f.first, "Value", 1);
            ADD_FAILURE() << "no error for " << f.first;
        } catch (const tv::Error& e) {
            EXPECT_EQ(std::string(e.what()), f.second);
        }
    }
    store.failRead = "Value";
    try {
        store.ReadInteger("MainForm", "Value", 0);
        ADD_FAILURE() << "no error for a failed read";
    } catch (const tv::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Failed to get data for 'Value'");
    }
}

}  // namespace
