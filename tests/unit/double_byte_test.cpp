// Double-byte code pages (932, 936, 949, 950): a character is one byte or a
// lead byte and a trail byte, and a trail byte can be "A" to "Z" or "\".
// Each table's rows (support/CodePages.h) use real characters of its code
// page, with the bytes it has for them, and say what is listed, byte for
// byte.
#include <gtest/gtest.h>

#include <string>

#include "support/CodePages.h"
#include "support/FakeLister.h"
#include "scan/Hosts.h"
#include "scan/Walk.h"
#include "support/VectorLines.h"
#include "support/HostsLine.h"

namespace {

using testing_fs::FakeLister;
using testing_fs::ListOf;
using testing_fs::Paths;

using testing_cp::CodePage;
using testing_cp::HostsRow;
using testing_cp::k932Ranges;
using testing_cp::Tables;
using testing_cp::WalkRow;

TEST(DoubleByte, LeadBytesFromTheSystemsRanges)
{
    const tv::LeadBytes none;
    const tv::LeadBytes cp932 = tv::LeadBytes::FromRanges(k932Ranges, sizeof k932Ranges);
    // Ranges that fill the whole array, with no zero pair after them.
    const unsigned char full[] = {0x81, 0x81, 0x90, 0x91};
    const tv::LeadBytes two = tv::LeadBytes::FromRanges(full, sizeof full);

    EXPECT_FALSE(none.Any());
    EXPECT_TRUE(cp932.Any());
    for (int b = 0; b < 256; ++b) {
        const bool in932 = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(cp932.IsLead(static_cast<unsigned char>(b)), in932) << b;
        EXPECT_EQ(two.IsLead(static_cast<unsigned char>(b)), b == 0x81 || b == 0x90 || b == 0x91) << b;
        EXPECT_FALSE(none.IsLead(static_cast<unsigned char>(b))) << b;
    }

    struct Case {
        std::string text;
        size_t at;
        size_t size;
    };
    const Case cases[] = {
        {"\x83\x41", 0, 2},   // a lead byte and its trail byte
        {"\x83\x5C", 0, 2},   // "\" as a trail byte
        {"\x83\x41", 1, 1},   // a byte read on its own
        {"\x83", 0, 1},       // a lead byte at the end stands alone
        {"\x83\x3F", 0, 1},   // and before a byte below 0x40
        {"\x83#", 0, 1},
        {"\x83\n", 0, 1},
        {"A\x83", 0, 1},
        {"\xA0\x41", 0, 1},   // not a lead byte in 932
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932.CharSize(c.text.data(), c.at, c.text.size()), c.size) << c.text;
        EXPECT_EQ(none.CharSize(c.text.data(), c.at, c.text.size()), 1u) << c.text;
    }
}

Paths Walk(const CodePage& cp, const WalkRow& row, const tv::LeadBytes& leads)
{
    FakeLister fs;
    fs.codePage = cp.bytes;
    int folder = 0;
    for (const std::wstring& name : row.folders)
        folder = fs.AddFolder(folder, name);
    fs.AddFile(folder, row.file);
    Paths items;
    ListOf list(items);
    scan::FindFiles(L"C:\\", L"*.*", fs, leads, list);
    return items;
}

TEST(DoubleByte, WalkListsTheRealNameAndOnlyWhatTheRulesPick)
{
    for (const CodePage& cp : Tables())
        for (const WalkRow& row : cp.walk) {
            const Paths expected = row.listed.empty() ? Paths{} : Paths{row.listed};
            EXPECT_EQ(Walk(cp, row, cp.leads), expected) << cp.number << ": " << row.why;
            // The fault each row shows: read a byte at a time, the list
            // names another file, or another set of files.
            if (!row.sameByBytes) {
                EXPECT_NE(Walk(cp, row, tv::LeadBytes()), expected) << cp.number << ": " << row.why;
            }
        }
}

TEST(DoubleByte, HostsLinesAreReadACharacterAtATime)
{
    for (const CodePage& cp : Tables())
        for (const HostsRow& row : cp.hosts) {
            testing_lines::VectorLines list;
            testing_lines::InspectHostsLine(row.line, cp.leads, list);
            EXPECT_EQ(list.items, row.listed) << cp.number << ": " << row.why;
        }
}

}  // namespace
