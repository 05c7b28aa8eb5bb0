/*
 * Checks how the window's bounds and the run history are loaded at start and saved at close, using
 * MapStore's logs of reads and writes to pin the order as well as the result. A load either sets
 * the section up afresh or reads each value, with defaults for what is unusable. A save writes the
 * bounds, then the run count, then the day, and adds "Status" only when it needs restoring. The
 * history carries state from load to save: the count in memory, the scans not yet added to the
 * stored count, and whether "Status" could not be read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/SectionStore.h"
#include "settings/Settings.h"
#include "support/MapStore.h"

// Found by argument lookup from the test macros.
namespace tv {

inline bool operator==(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

inline std::ostream& operator<<(std::ostream& os, const Rect& b)
{
    return os << "{left " << b.left << ", top " << b.top << ", width " << b.width << ", height "
              << b.height << "}";
}

}  // namespace tv

namespace {

using settings::Bounds;
using settings::RunHistory;

using testing_store::MapStore;

// The window's bounds as the settings hold them, at first the design's.
const Bounds kDesign = {217, 163, 684, 316};

using Writes = std::vector<std::pair<std::string, std::string>>;

// Top goes out before Left, while Bounds lists left first, so 163 comes before 217 here. Tests
// compare the whole list, order included, and the failing-write test takes its prefixes from it.
const Writes kFirstStartWrites = {
    {"Status", "1"},   {"Top", "163"},   {"Left", "217"},   {"Width", "684"},
    {"Height", "316"}, {"NumRuns", "0"}, {"Lastdate", "0"},
};

// "Status" has to come first, since its value decides whether the others are read at all. The
// order also settles which of several errors is reported.
const std::vector<std::string> kLoadReads = {"Status", "Top",     "Left",    "Width",
                                             "Height", "NumRuns", "Lastdate"};

// A section as an earlier run would leave it. Each bound and both history values differ from the
// defaults, so a test can tell a stored value from a fallback. SetText does not show up in the
// write log, which therefore holds only what the settings code wrote.
void StoreSetUp(MapStore& store)
{
    store.SetText("Status", "1");
    store.SetText("Top", "10");
    store.SetText("Left", "20");
    store.SetText("Width", "700");
    store.SetText("Height", "400");
    store.SetText("NumRuns", "5");
    store.SetText("Lastdate", "8000");
}

// Gives the message of the tv::Error that fn raises, or a text that matches no expected message.
// Window and history are passed by reference so that the caller can still check what was filled in
// before the throw.
std::string ErrorOf(void (*fn)(MapStore&, Bounds&, RunHistory&), MapStore& store, Bounds& window,
                    RunHistory& history)
{
    try {
        fn(store, window, history);
    } catch (const tv::Error& e) {
        return e.what();
    }
    return "<no error>";
}

// ErrorOf takes a plain function pointer over MapStore, so the load is wrapped in a function of
// exactly that type.
void Load(MapStore& store, Bounds& window, RunHistory& history)
{
    settings::LoadSettings(store, window, history);
}

// ---- day numbers ----

TEST(DayNumber, CountsDaysFromTheLastDayOf2000)
{
    struct Case {
        int y, m, d;
        int day;
    };
    // Day 0 is 31 December 2000 and earlier dates are negative. 29 February 2004 is three years of
    // 365 days plus 60, which is 1155. 2100 is no leap year, so 28 February and 1 March are
    // neighbours, 36218 and 36219. The last row, 8461, is the day the tests below use as today.
    const Case cases[] = {
        {2001, 1, 1, 1},     {2002, 1, 1, 366},      {2000, 12, 31, 0},   {2004, 2, 29, 1155},
        {2004, 3, 1, 1156},  {2100, 2, 28, 36218},   {2100, 3, 1, 36219}, {2000, 2, 29, -306},
        {1999, 6, 15, -565}, {1899, 12, 30, -36891}, {2024, 3, 1, 8461},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::DayNumber(c.y, c.m, c.d), c.day) << c.y << '-' << c.m << '-' << c.d;
}

// ---- load ----

TEST(LoadSettings, FirstStartSetsUpTheSection)
{
    MapStore store;
    Bounds window = kDesign;
    RunHistory history;
    // Set before the load to show that a first start resets the stored history but leaves today
    // alone.
    history.today = 8461;
    settings::LoadSettings(store, window, history);

    EXPECT_EQ(store.writes, kFirstStartWrites);
    EXPECT_EQ(history.numRuns, 0);
    EXPECT_EQ(history.lastdate, 0);
    EXPECT_EQ(history.today, 8461);
    EXPECT_EQ(window, kDesign);
}

TEST(LoadSettings, StatusThatIsNotSetUpStartsAfresh)
{
    // "0" set by hand, and text that does not read as an integer, both count
    // as a first start and reset the run history.
    for (const char* status : {"0", "abc", "", "2147483648"}) {
        MapStore store;
        StoreSetUp(store);
        store.SetText("Status", status);
        Bounds window = kDesign;
        RunHistory history;
        // Values other than zero, so that the reset is seen to happen rather than assumed from a
        // fresh history.
        history.numRuns = 9;
        history.lastdate = 77;
        settings::LoadSettings(store, window, history);

        SCOPED_TRACE(status);
        // The load stops reading after "Status": the stored bounds are not consulted, and the
        // design's replace them, so Top goes from 10 to 163.
        EXPECT_EQ(store.reads, std::vector<std::string>{"Status"});
        EXPECT_EQ(store.writes, kFirstStartWrites);
        EXPECT_EQ(history.numRuns, 0);
        EXPECT_EQ(history.lastdate, 0);
        EXPECT_EQ(store.Text("NumRuns"), "0");
    }
}

TEST(LoadSettings, LaterStartReadsEachBound)
{
    // A negative number counts as set up just as 1 does; among integers, it is 0 that means a
    // first start.
    for (const char* status : {"1", "-3"}) {
        MapStore store;
        StoreSetUp(store);
        store.SetText("Status", status);
        Bounds window = kDesign;
        RunHistory history;
        settings::LoadSettings(store, window, history);

        SCOPED_TRACE(status);
        EXPECT_EQ(store.reads, kLoadReads);
        EXPECT_TRUE(store.writes.empty());
        EXPECT_EQ(window, (Bounds{20, 10, 700, 400}));
        EXPECT_EQ(history.numRuns, 5);
        EXPECT_EQ(history.lastdate, 8000);
    }
}

TEST(LoadSettings, UnreadableTextGivesTheDefault)
{
    // The two long numbers lie one past either end of a 32-bit int, and "12abc" must not be read
    // as 12. None of these is an error: the value quietly takes its default.
    for (const char* text : {"abc", "2147483648", "-2147483649", "12abc", ""}) {
        MapStore store;
        StoreSetUp(store);
        store.SetText("Width", text);
        store.SetText("NumRuns", text);
        store.SetText("Lastdate", text);
        Bounds window = kDesign;
        RunHistory history;
        settings::LoadSettings(store, window, history);

        SCOPED_TRACE(text);
        // Only the width falls back to 684; the three bounds with good text keep what was stored.
        EXPECT_EQ(window, (Bounds{20, 10, 684, 400}));
        EXPECT_EQ(history.numRuns, 0);
        EXPECT_EQ(history.lastdate, 0);
    }
}

TEST(LoadSettings, MissingValuesGiveTheDefaults)
{
    MapStore store;
    store.SetText("Status", "1");
    Bounds window = kDesign;
    RunHistory history;
    settings::LoadSettings(store, window, history);

    // Missing values are still asked for one by one, and their defaults are not written back
    // during the load.
    EXPECT_EQ(store.reads, kLoadReads);
    EXPECT_EQ(window, (Bounds{217, 163, 684, 316}));
    EXPECT_EQ(history.numRuns, 0);
    EXPECT_EQ(history.lastdate, 0);
    EXPECT_TRUE(store.writes.empty());
}

// A value that cannot be read keeps its default; every other one is still
// read, so the run history the report counts from is right whatever else is
// wrong. The error is raised once all are read.
TEST(LoadSettings, AReadErrorKeepsTheDefaultAndTheRestIsRead)
{
    struct Case {
        const char* name;
        Bounds bounds;  // with that value at its default, the others read
        int numRuns, lastdate;
    };
    const Case cases[] = {
        {"Status", {20, 10, 700, 400}, 5, 8000},  // no first start: the values are there
        {"Top", {20, 163, 700, 400}, 5, 8000},    {"Left", {217, 10, 700, 400}, 5, 8000},
        {"Width", {20, 10, 684, 400}, 5, 8000},   {"Height", {20, 10, 700, 316}, 5, 8000},
        {"NumRuns", {20, 10, 700, 400}, 0, 8000}, {"Lastdate", {20, 10, 700, 400}, 5, 0},
    };
    // A value of the wrong type and a read that fails differ only in the message; what is loaded
    // must be the same for both.
    for (bool nonText : {true, false}) {
        for (const auto& c : cases) {
            MapStore store;
            StoreSetUp(store);
            if (nonText)
                store.SetNonText(c.name);
            else
                store.failRead = c.name;
            Bounds window = kDesign;
            RunHistory history;

            SCOPED_TRACE(std::string(c.name) + (nonText ? " not text" : " read fails"));
            EXPECT_EQ(
                ErrorOf(Load, store, window, history),
                std::string(nonText ? "Invalid data type for '" : "Failed to get data for '") +
                    c.name + "'");
            EXPECT_EQ(store.reads, kLoadReads);
            EXPECT_EQ(window, c.bounds);
            EXPECT_EQ(history.numRuns, c.numRuns);
            EXPECT_EQ(history.lastdate, c.lastdate);
            // This matters most for the "Status" row: taking an unreadable status for a first
            // start would overwrite good bounds and the run count with defaults.
            EXPECT_TRUE(store.writes.empty());
        }
    }
}

// Of several bad values the first is the one reported: one box, not one a
// value.
TEST(LoadSettings, OfSeveralBadValuesTheFirstIsReported)
{
    MapStore store;
    StoreSetUp(store);
    // Height is damaged first here, but Left is read before it, so Left's error is the one raised.
    // Both still fall back, to 217 and 316.
    store.SetNonText("Height");
    store.failRead = "Left";
    Bounds window = kDesign;
    RunHistory history;
    EXPECT_EQ(ErrorOf(Load, store, window, history), "Failed to get data for 'Left'");
    EXPECT_EQ(window, (Bounds{217, 10, 700, 316}));
    EXPECT_EQ(history.numRuns, 5);
    EXPECT_EQ(history.lastdate, 8000);
}

TEST(LoadSettings, StatusOfTheWrongTypeWritesNothing)
{
    // Nothing but an unreadable "Status" is stored. Had it been missing, this would be a first
    // start with seven writes; as it is, the defaults are used and the store stays untouched.
    MapStore store;
    store.SetNonText("Status");
    Bounds window = kDesign;
    RunHistory history;
    EXPECT_EQ(ErrorOf(Load, store, window, history), "Invalid data type for 'Status'");
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(window, (Bounds{217, 163, 684, 316}));
}

TEST(LoadSettings, ASizeBelowOneGivesTheDesignSize)
{
    // Each row stores one size; the other keeps its stored 400 or 700.
    struct Case {
        const char* name;
        const char* text;
        Bounds bounds;
    };
    // 1 is the smallest size kept; 0 and everything negative give the design's size for that
    // dimension alone, without an error.
    const Case cases[] = {
        {"Width", "0", {20, 10, 684, 400}},
        {"Width", "-1", {20, 10, 684, 400}},
        {"Width", "-2147483648", {20, 10, 684, 400}},
        {"Width", "1", {20, 10, 1, 400}},
        {"Height", "0", {20, 10, 700, 316}},
        {"Height", "-316", {20, 10, 700, 316}},
        {"Height", "1", {20, 10, 700, 1}},
    };
    for (const auto& c : cases) {
        MapStore store;
        StoreSetUp(store);
        store.SetText(c.name, c.text);
        Bounds window = kDesign;
        RunHistory history;
        settings::LoadSettings(store, window, history);

        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        EXPECT_EQ(window, c.bounds);
        EXPECT_EQ(history.numRuns, 5);
        EXPECT_TRUE(store.writes.empty());
    }
}

TEST(LoadSettings, NotesAStatusThatCannotBeRead)
{
    struct Case {
        const char* why;
        void (*damage)(MapStore&);
        bool unread;
    };
    // The flag is for a "Status" whose read raised an error. Text that is no integer and a missing
    // value lead to a first start, which writes "Status" itself, so nothing is left for the save
    // to restore.
    const Case cases[] = {
        {"not text", [](MapStore& s) { s.SetNonText("Status"); }, true},
        {"read fails", [](MapStore& s) { s.failRead = "Status"; }, true},
        {"set up", [](MapStore&) {}, false},
        {"not an integer: a first start", [](MapStore& s) { s.SetText("Status", "abc"); }, false},
        {"missing: a first start", [](MapStore& s) { s.values.erase("Status"); }, false},
        {"a later value not text", [](MapStore& s) { s.SetNonText("Width"); }, false},
    };
    for (const auto& c : cases) {
        MapStore store;
        StoreSetUp(store);
        c.damage(store);
        Bounds window = kDesign;
        RunHistory history;
        // Some rows throw and some do not; the flag has to be right in both cases, so the error is
        // dropped here.
        try {
            settings::LoadSettings(store, window, history);
        } catch (const tv::Error&) {
        }
        EXPECT_EQ(history.statusUnread, c.unread) << c.why;
    }
}

TEST(LoadSettings, AFailingWriteAtFirstStartEndsTheSetUp)
{
    for (size_t failAt = 0; failAt < kFirstStartWrites.size(); ++failAt) {
        const std::string name = kFirstStartWrites[failAt].first;
        MapStore store;
        store.failWrite = name;
        Bounds window = kDesign;
        RunHistory history;
        history.numRuns = 4;

        SCOPED_TRACE(name);
        EXPECT_EQ(ErrorOf(Load, store, window, history), "Failed to set data for '" + name + "'");
        // The log holds exactly the writes before the failing one: when "Left" fails, at index 2,
        // only "Status" and "Top" are there.
        EXPECT_EQ(store.writes, Writes(kFirstStartWrites.begin(),
                                       kFirstStartWrites.begin() + static_cast<long>(failAt)));
        // The history is reset before the first write, so the count is 0 even when "Status" itself
        // fails.
        EXPECT_EQ(history.numRuns, 0);
    }
}

// ---- save ----

TEST(SaveSettings, WritesBoundsRunsAndTodayInOrder)
{
    MapStore store;
    StoreSetUp(store);
    Bounds window = kDesign;
    RunHistory history;
    history.today = 8461;
    settings::LoadSettings(store, window, history);

    settings::SaveSettings(store, Bounds{30, 40, 800, 500}, history);
    // "Lastdate" takes today's 8461, not the 8000 that was loaded. With no scans the run count
    // stays 5, and a "Status" that was read normally is not written again.
    const Writes expected = {
        {"Top", "40"},     {"Left", "30"},   {"Width", "800"},
        {"Height", "500"}, {"NumRuns", "5"}, {"Lastdate", "8461"},
    };
    EXPECT_EQ(store.writes, expected);
    EXPECT_EQ(store.Text("Status"), "1");
}

TEST(SaveSettings, AStatusThatCouldNotBeReadIsWrittenLastAndOnce)
{
    // The box at start, a scan, the close: the values after "Status" were
    // read all the same, the stored run history goes on from where it was,
    // and the next start is clean.
    for (bool nonText : {true, false}) {
        MapStore store;
        StoreSetUp(store);
        if (nonText)
            store.SetNonText("Status");
        else
            store.failRead = "Status";
        Bounds window = kDesign;
        RunHistory history;
        history.today = 8461;
        EXPECT_THROW(settings::LoadSettings(store, window, history), tv::Error);
        store.failRead.clear();
        // A scan raises both counters: numRuns is the total in memory, scansThisRun the part the
        // stored count does not have yet.
        ++history.numRuns;  // a scan
        ++history.scansThisRun;
        settings::SaveSettings(store, window, history);

        SCOPED_TRACE(nonText ? "not text" : "read fails");
        const Writes expected = {
            {"Top", "10"},    {"Left", "20"},       {"Width", "700"}, {"Height", "400"},
            {"NumRuns", "6"}, {"Lastdate", "8461"}, {"Status", "1"},
        };
        EXPECT_EQ(store.writes, expected);

        // The first save cleared the flag, so the second makes six writes and ends at "Lastdate".
        // The count read back below is still 6, so the scan was not added twice.
        store.writes.clear();
        settings::SaveSettings(store, window, history);
        EXPECT_EQ(store.writes.size(), 6u);
        EXPECT_EQ(store.writes.back().first, "Lastdate");

        Bounds next = kDesign;
        RunHistory nextHistory;
        settings::LoadSettings(store, next, nextHistory);
        EXPECT_EQ(nextHistory.numRuns, 6);
        EXPECT_FALSE(nextHistory.statusUnread);
    }
}

TEST(SaveSettings, AStatusToWriteWaitsForASaveThatGetsThrough)
{
    MapStore store;
    StoreSetUp(store);
    RunHistory history;
    history.statusUnread = true;
    // Each failure comes at a later point of the save, the last at "Status" itself. The flag may
    // be cleared only after that write has gone through, or the next save would leave "Status"
    // out.
    for (const char* failAt : {"Height", "Lastdate", "Status"}) {
        store.failWrite = failAt;
        EXPECT_THROW(settings::SaveSettings(store, Bounds{}, history), tv::Error) << failAt;
        EXPECT_TRUE(history.statusUnread) << failAt;
    }
    store.failWrite.clear();
    store.writes.clear();
    settings::SaveSettings(store, Bounds{}, history);
    EXPECT_EQ(store.writes.back(), (std::pair<std::string, std::string>("Status", "1")));
    EXPECT_FALSE(history.statusUnread);
}

// The section deleted while the program ran (by the user, or another
// program): the close writes it whole again, "Status" too, so the next start
// keeps what it wrote instead of starting afresh.
TEST(SaveSettings, ASectionDeletedMeanwhileIsWrittenWhole)
{
    MapStore store;
    StoreSetUp(store);
    Bounds window = kDesign;
    RunHistory history;
    history.today = 8461;
    settings::LoadSettings(store, window, history);
    ++history.numRuns;  // a scan
    ++history.scansThisRun;
    // The load went well, so statusUnread is false; the save has to notice by itself that "Status"
    // is gone. The stored count is gone too, so the 6 in memory is written.
    store.values.clear();
    settings::SaveSettings(store, window, history);

    const Writes expected = {
        {"Top", "10"},    {"Left", "20"},       {"Width", "700"}, {"Height", "400"},
        {"NumRuns", "6"}, {"Lastdate", "8461"}, {"Status", "1"},
    };
    EXPECT_EQ(store.writes, expected);
    Bounds next = kDesign;
    RunHistory nextHistory;
    settings::LoadSettings(store, next, nextHistory);
    EXPECT_EQ(nextHistory.numRuns, 6);
}

TEST(SaveSettings, ThreeScansRaiseTheRunCountByThree)
{
    MapStore store;
    StoreSetUp(store);
    Bounds window = kDesign;
    RunHistory history;
    settings::LoadSettings(store, window, history);
    for (int scan = 0; scan < 3; ++scan) {
        ++history.numRuns;  // as finishing a report does
        ++history.scansThisRun;
    }
    // The three scans are added to the stored 5, giving 8.
    settings::SaveSettings(store, window, history);
    EXPECT_EQ(store.Text("NumRuns"), "8");
}

TEST(SaveSettings, TwoCopiesOpenAtOnceKeepEachOthersScans)
{
    // Copy one runs two scans and copy two one scan, over the same store;
    // whichever closes last, none of the three is lost.
    for (bool firstClosesFirst : {true, false}) {
        MapStore store;
        StoreSetUp(store);
        Bounds window1 = kDesign, window2 = kDesign;
        RunHistory copy1, copy2;
        settings::LoadSettings(store, window1, copy1);
        settings::LoadSettings(store, window2, copy2);
        copy1.numRuns += 2;
        copy1.scansThisRun = 2;
        copy2.numRuns += 1;
        copy2.scansThisRun = 1;

        // Each save adds its own scans to what is stored at that moment: 5 + 2 + 1 in one order, 5
        // + 1 + 2 in the other. Writing the counts in memory, 7 and 6, would let the last to close
        // wipe out the other's scans.
        if (firstClosesFirst) {
            settings::SaveSettings(store, window1, copy1);
            settings::SaveSettings(store, window2, copy2);
        } else {
            settings::SaveSettings(store, window2, copy2);
            settings::SaveSettings(store, window1, copy1);
        }
        EXPECT_EQ(store.Text("NumRuns"), "8") << "first closes first: " << firstClosesFirst;
    }
}

TEST(SaveSettings, UnreadableStoredCountWritesTheCountInMemory)
{
    enum Damage { kText, kNonText, kRemoved, kReadFails };
    struct Case {
        Damage damage;
        int numRuns;
        int scansThisRun;
        const char* written;
    };
    // With no stored count to add to, numRuns is written as it is. It already includes this run's
    // scans, so 7 with 2 scans stays 7, and INT_MAX with 5 does not wrap.
    const Case cases[] = {
        {kText, 7, 2, "7"},
        {kNonText, 7, 2, "7"},
        {kRemoved, 7, 2, "7"},
        {kReadFails, 7, 2, "7"},
        {kText, 0, 0, "0"},
        {kText, INT_MIN + 1, 3, "-2147483647"},
        {kText, INT_MAX, 5, "2147483647"},
    };
    for (const auto& c : cases) {
        MapStore store;
        StoreSetUp(store);
        switch (c.damage) {
        case kText:
            store.SetText("NumRuns", "abc");
            break;
        case kNonText:
            store.SetNonText("NumRuns");
            break;
        case kRemoved:
            store.values.erase("NumRuns");
            break;
        case kReadFails:
            store.failRead = "NumRuns";
            break;
        }
        RunHistory history;
        history.today = 8461;
        history.numRuns = c.numRuns;
        history.scansThisRun = c.scansThisRun;
        settings::SaveSettings(store, Bounds{1, 2, 3, 4}, history);

        SCOPED_TRACE(c.damage);
        EXPECT_EQ(store.Text("NumRuns"), c.written);
        EXPECT_EQ(store.Text("Lastdate"), "8461");
        // The unreadable count raises no error and does not cut the save short. "Status" is
        // intact, so it is not among the six writes.
        EXPECT_EQ(store.writes.size(), 6u);
    }
}

TEST(SaveSettings, RunCountWrapsAt32Bits)
{
    MapStore store;
    store.SetText("NumRuns", "2147483647");
    RunHistory history;
    history.numRuns = INT_MIN;
    history.scansThisRun = 1;
    // 2147483647 plus one scan becomes -2147483648. Overflow of a signed int is undefined in C++,
    // so the sum must not be done as plain int addition.
    settings::SaveSettings(store, Bounds{}, history);
    EXPECT_EQ(store.Text("NumRuns"), "-2147483648");
}

TEST(SaveSettings, AFailingWriteStopsTheSaveAndALaterSaveWritesEverything)
{
    // A failure at "Lastdate", after "NumRuns" went out, is the test below.
    const std::vector<std::string> names = {"Top",    "Left",    "Width",
                                            "Height", "NumRuns", "Lastdate"};
    for (size_t failAt = 0; failAt + 1 < names.size(); ++failAt) {
        MapStore store;
        StoreSetUp(store);
        RunHistory history;
        history.today = 8461;
        history.numRuns = 6;
        history.scansThisRun = 1;
        const Bounds bounds{30, 40, 800, 500};

        store.failWrite = names[failAt];
        SCOPED_TRACE(names[failAt]);
        try {
            settings::SaveSettings(store, bounds, history);
            ADD_FAILURE() << "no error";
        } catch (const tv::Error& e) {
            EXPECT_EQ(std::string(e.what()), "Failed to set data for '" + names[failAt] + "'");
        }
        // Nothing is written past the failure: when "Width" fails, only "Top" and "Left" have gone
        // out.
        EXPECT_EQ(store.writes.size(), failAt);

        store.failWrite.clear();
        store.writes.clear();
        // The scan still counts as not added, even when "NumRuns" was the write that failed, so
        // the retry makes 5 + 1 = 6.
        settings::SaveSettings(store, bounds, history);
        const Writes expected = {
            {"Top", "40"},     {"Left", "30"},   {"Width", "800"},
            {"Height", "500"}, {"NumRuns", "6"}, {"Lastdate", "8461"},
        };
        EXPECT_EQ(store.writes, expected);
    }
}

TEST(SaveSettings, ASaveAfterOneThatFailedAtLastdateAddsTheScansOnce)
{
    MapStore store;
    StoreSetUp(store);
    RunHistory history;
    history.today = 8461;
    history.numRuns = 6;
    history.scansThisRun = 1;

    store.failWrite = "Lastdate";
    EXPECT_THROW(settings::SaveSettings(store, Bounds{}, history), tv::Error);
    // The count went out as 5 + 1 before "Lastdate" failed. From then on the scan must count as
    // added, although the save as a whole threw; otherwise the retry would add it to the stored 6
    // and write 7.
    EXPECT_EQ(store.Text("NumRuns"), "6");
    store.failWrite.clear();
    settings::SaveSettings(store, Bounds{}, history);
    EXPECT_EQ(store.Text("NumRuns"), "6");
}

}  // namespace
