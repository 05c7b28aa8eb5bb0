// The list checker's judgement of items: lists of what the scan itself
// lists, on every kind of code page, check as consistent; an item the scan
// could not have written is named, with its line and the reason, even where
// the count code still fits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/CodePageLeads.h"
#include "base/Lines.h"
#include "report/Report.h"
#include "scan/Hosts.h"
#include "scan/Walk.h"
#include "support/CodePages.h"
#include "support/FakeLister.h"
#include "support/HostsLine.h"
#include "support/TvcheckLists.h"
#include "support/VectorLines.h"
#include "support/tvcheck_plain.h"
#include "tvcheck/Check.h"
#include "tvcheck/Items.h"
#include "tvcheck/Output.h"
#include "tvcheck/Wording.h"

namespace {

using tvcheck::Detail;
using tvcheck::FindingKind;
using tvcheck::Verdict;
using Items = std::vector<std::string>;

class FirstDraws : public report::RandomSource {
public:
    int Below(int) override { return 0; }
};

std::string Report(const Items& items)
{
    testing_lines::VectorLines list;
    list.items = items;
    FirstDraws random;
    int numRuns = 3;
    report::FinishReport(list, random, true, numRuns, 10, 9);
    return report::JoinLines(list);
}

std::string ItemsOnly(const Items& items)
{
    testing_lines::VectorLines list;
    list.items = items;
    return report::JoinLines(list);
}

std::string Findings(const tvcheck::Result& r)
{
    std::string out;
    for (const auto& f : r.findings)
        out += std::string(tvcheck::FindingName(f.kind)) + ": " + tvcheck::FindingText(f) + "\n";
    return out;
}

// What the hosts rules list of a hosts-file line, in a code page with
// these lead bytes.
Items Listed(const std::string& line, const tv::LeadBytes& leads = tv::LeadBytes())
{
    testing_lines::VectorLines list;
    testing_lines::InspectHostsLine(line, leads, list);
    return list.items;
}

Items Join(std::vector<Items> parts)
{
    Items all;
    for (const Items& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Folders of 200 control bytes, `count` of them in all, each as its form.
std::string Forms(int count)
{
    std::string path;
    for (int i = 0; i < count; ++i)
        path += std::string(i % 200 == 0 && i > 0 ? "\\" : "") + "<01>";
    return path;
}

// Lists as the scan makes them on single-byte, UTF-8 and double-byte code
// pages: names with trail bytes "A" to "Z" and "\" that only a reading a
// character at a time picks or leaves, hosts lines picked once or twice.
std::vector<std::pair<std::string, Items>> ScansOwnItems()
{
    std::vector<std::pair<std::string, Items>> lists = {
        {"1252", Join({{"c:\\d\xE9j\xE0 vu\\crack.txt", "c:\\fx\\??????\\keygen.exe",
                        "c:\\tools\\kmspico\\setup.exe", "c:\\windows\\keys.ini"},
                       Listed("127.0.0.1 Activate.Adobe.com ???"),
                       Listed("0.0.0.0\tadobeereg.com #comment"),
                       Listed("0.0.0.0\tadobeereg.com #another"),
                       Listed(std::string("1.2.3.4 akamai.net\0x", 20)),
                       Listed("192.150.14.1 activate.adobe.com\r")})},
        {"65001", Join({{"c:\\fx\\\xE3\x83\x80\xE3\x82\xA6\\keygen.exe",
                         "c:\\fx\\emoji\xF0\x9F\x98\x80\\keygen.exe"},
                        Listed("127.0.0.1 activate.adobe.com \xE3\x82\xA2")})},
        // A path as long as Windows paths go, of three-byte characters.
        {"65001, a long path",
         {"c:\\" +
          [] {
              std::string s;
              for (int i = 0; i < 32000; ++i)
                  s += "\xE3\x82\xA2";
              return s;
          }() +
          "\\keygen.exe"}},
        // A path of 40,000 bytes, most of them control bytes' forms: a form
        // is one character, so it is within Windows' 32,767.
        {"a long path of forms", {"c:\\" + Forms(10000) + "\\keygen.exe"}},
    };
    for (const testing_cp::CodePage& cp : testing_cp::Tables()) {
        Items items;
        for (const testing_cp::WalkRow& row : cp.walk)
            if (!row.listed.empty())
                items.push_back(row.listed);
        for (const testing_cp::HostsRow& row : cp.hosts)
            items.insert(items.end(), row.listed.begin(), row.listed.end());
        lists.emplace_back(std::to_string(cp.number), items);
    }
    return lists;
}

TEST(TvcheckItems, ListsOfTheScansOwnItemsAreConsistentOnEveryCodePage)
{
    for (const auto& [name, items] : ScansOwnItems()) {
        SCOPED_TRACE(name);
        const tvcheck::Result r = tvcheck::Check(Report(items));
        EXPECT_EQ(r.verdict, Verdict::kConsistent) << Findings(r);
        EXPECT_NE(r.reading, tvcheck::Reading::kMixed);
        EXPECT_EQ(r.itemLines, static_cast<long long>(items.size()));
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(Report(items)), r), "");
        // Saved after a scan that stopped on an error, even between the
        // copies of a hosts line.
        EXPECT_EQ(tvcheck::Check(ItemsOnly(items)).verdict, Verdict::kScanEndedWithError);
        Items cut = items;
        cut.push_back(Listed("1.1.1.1 activate.adobe.com").front());
        EXPECT_EQ(tvcheck::Check(ItemsOnly(cut)).verdict, Verdict::kScanEndedWithError)
            << Findings(tvcheck::Check(ItemsOnly(cut)));
    }
}

// The walk itself on names that leave odd paths: a file name of blanks and
// control bytes, trimmed to nothing ("c:\\crack\\"), to "." or ".."; control
// bytes inside a name, written as their forms; a folder whose last byte is a
// trail byte "\\" (code page 932). The checker takes each path it lists as
// the walk's own.
TEST(TvcheckItems, TheWalksOddPathsAreItsOwn)
{
    struct Case {
        const char* why;
        std::vector<std::wstring> folders;
        std::vector<std::wstring> files;
        std::vector<std::string> listed;
        const unsigned char* leads;
    };
    const Case cases[] = {
        {"file names trimmed away or to dots",
         {L"Crack"},
         {L"  ", L"\t\x01", L". ", L".. \x02", L"...", L"a."},
         {"c:\\crack\\", "c:\\crack\\", "c:\\crack\\.", "c:\\crack\\..", "c:\\crack\\...",
          "c:\\crack\\a."},
         nullptr},
        {"control bytes inside names",
         {L"Key\ngen", L"\x01 "},
         {L"\x1f"
          L"crack\x1f.exe \x03"},
         {"c:\\key<0a>gen\\<01> \\<1f>crack<1f>.exe"},
         nullptr},
        {"a trail byte \"\\\" before a separator",
         {L"\u80FD"},
         {L"Keygen.exe", L"  "},
         {"c:\\\x94\x5C\\keygen.exe"},
         tv::kLeads932},
        {"characters no Windows name holds, as their forms",
         {L"a<b>c\"d", L"e:f*g?h|i/j"},
         {L"k\\lKEYGEN.exe", L"\u0416?keygen.exe", L"nl<0a>keygen.exe", L"nl\nkeygen.exe",
          L"keygen.exe<?"},
         {"c:\\a<3c>b<3e>c<22>d\\e<3a>f<2a>g<3f>h<7c>i<2f>j\\k<5c>lkeygen.exe",
          "c:\\a<3c>b<3e>c<22>d\\e<3a>f<2a>g<3f>h<7c>i<2f>j\\?<3f>keygen.exe",
          "c:\\a<3c>b<3e>c<22>d\\e<3a>f<2a>g<3f>h<7c>i<2f>j\\nl<3c>0a<3e>keygen.exe",
          "c:\\a<3c>b<3e>c<22>d\\e<3a>f<2a>g<3f>h<7c>i<2f>j\\nl<0a>keygen.exe",
          "c:\\a<3c>b<3e>c<22>d\\e<3a>f<2a>g<3f>h<7c>i<2f>j\\keygen.exe<3c><3f>"},
         nullptr},
        {"a real \"\\\" and \"|\" after trail bytes \"\\\" and \"|\"",
         {L"\u80FD|x"},
         {L"\u30DD|keygen.exe", L"\u80FD\\crypt.dll"},
         {"c:\\\x94\x5C<7c>x\\\x83\x7C<7c>keygen.exe", "c:\\\x94\x5C<7c>x\\\x94\x5C<5c>crypt.dll"},
         tv::kLeads932},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        testing_fs::FakeLister fs;
        fs.codePage[L'\u80FD'] = "\x94\x5C";
        fs.codePage[L'\u30DD'] = "\x83\x7C";
        int folder = 0;
        for (const std::wstring& name : c.folders)
            folder = fs.AddFolder(folder, name);
        for (const std::wstring& name : c.files)
            fs.AddFile(folder, name);
        const tv::LeadBytes leads =
            c.leads ? tv::LeadBytes::FromRanges(c.leads, sizeof tv::kLeads932) : tv::LeadBytes();
        Items listed;
        testing_fs::ListOf list(listed);
        scan::FindFiles(L"C:\\", L"*.*", fs, leads, list);
        ASSERT_EQ(listed, c.listed);
        const tvcheck::Result r = tvcheck::Check(Report(listed));
        EXPECT_EQ(r.verdict, Verdict::kConsistent) << Findings(r);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(Report(listed)), r), "");
    }
}

// Lines of the base list below: 1 header, 2 to 3 paths, 4 to 5 one hosts
// line two rules pick, 6 a hosts line one rule picks, 7 sequence, 8 end.
// Each forgery keeps the number of items, so the count code still fits.
const Items kBase = {
    "c:\\tools\\keygen.exe",
    "c:\\d\xE9j\xE0 vu\\crack.txt",
    "hosts 127.0.0.1 activate.adobe.com",
    "hosts 127.0.0.1 activate.adobe.com",
    "hosts 0.0.0.0 adobeereg.com ",
};

TEST(TvcheckItems, EachForgedItemIsNamedWithItsLineAndReason)
{
    struct Case {
        const char* name;
        size_t at;  // the item replaced
        std::string item;
        FindingKind kind;
        Detail detail;
        long long line;
        const char* says;
    };
    const std::string longPath = "c:\\" + std::string(70000, 'k') + "\\keygen.exe";
    const Case cases[] = {
        {"a path no name rule picks", 1, "c:\\users\\me\\notes.txt", FindingKind::kPathNotPicked,
         Detail::kNone, 3, "line 3 is a path that no name rule picks"},
        {"an ESC in a path", 0, "c:\\tools\\keygen\x1b[8m.exe", FindingKind::kPathNotAsWalked,
         Detail::kControlByte, 2,
         "line 2 is a path with a control byte, which the walk writes as its form (<0a>)"},
        {"a TAB in a path", 1, "c:\\d\xE9j\xE0\tvu\\crack.txt", FindingKind::kPathNotAsWalked,
         Detail::kControlByte, 3, "control byte"},
        {"c:\\ alone", 1, "c:\\", FindingKind::kPathNotAsWalked, Detail::kDriveOnly, 3,
         "line 3 is c:\\ alone, which is no file"},
        {"a capital letter in a path", 0, "c:\\Tools\\keygen.exe", FindingKind::kPathNotAsWalked,
         Detail::kCapital, 2, "line 2 is a path with a capital letter, which the scan lower-cases"},
        {"a path of 70,000 characters", 0, longPath, FindingKind::kPathNotAsWalked,
         Detail::kTooLong, 2,
         "line 2 is a path of more than 32767 characters, longer than Windows allows"},
        {"a path of 20,000 forms and 15,000 letters", 0,
         "c:\\" + Forms(20000) + "\\" + std::string(15000, 'k') + "\\keygen.exe",
         FindingKind::kPathNotAsWalked, Detail::kTooLong, 2, "longer than Windows allows"},
        {"a slash", 0, "c:\\tools/keygen.exe", FindingKind::kPathNotAsWalked, Detail::kSlash, 2,
         "line 2 is a path with \"/\", which no Windows name holds"},
        {"a folder of no name", 0, "c:\\tools\\\\keygen.exe", FindingKind::kPathNotAsWalked,
         Detail::kEmptyName, 2, "line 2 is a path with a folder of no name (\"\\\\\")"},
        {"a folder of no name first", 0, "c:\\\\keygen.exe", FindingKind::kPathNotAsWalked,
         Detail::kEmptyName, 2, "folder of no name"},
        {"a folder of no name after a trail byte \"\\\"", 0, "c:\\tools\\\x83\\\\\\keygen.exe",
         FindingKind::kPathNotAsWalked, Detail::kEmptyName, 2, "folder of no name"},
        {"a folder \".\"", 0, "c:\\tools\\.\\keygen.exe", FindingKind::kPathNotAsWalked,
         Detail::kDotName, 2, "line 2 is a path with a folder named \".\" or \"..\""},
        {"a folder \"..\"", 0, "c:\\tools\\..\\keygen.exe", FindingKind::kPathNotAsWalked,
         Detail::kDotName, 2, "folder named"},
        {"a \"<\" that starts no form", 0, "c:\\tools\\<keygen.exe", FindingKind::kPathNotAsWalked,
         Detail::kUnholdable, 2,
         "line 2 is a path with < > \" * : or | outside a form (<3c> for <), which no Windows "
         "name holds"},
        {"a \">\" alone", 0, "c:\\tools\\keygen>.exe", FindingKind::kPathNotAsWalked,
         Detail::kUnholdable, 2, "outside a form"},
        {"a form in capitals", 0, "c:\\tools\\key<0A>gen.exe", FindingKind::kPathNotAsWalked,
         Detail::kUnholdable, 2, "outside a form"},
        {"the form of a blank", 0, "c:\\tools\\key<20>gen.exe", FindingKind::kPathNotAsWalked,
         Detail::kUnholdable, 2, "outside a form"},
        {"the form of a letter", 0, "c:\\tools\\<6b>eygen.exe", FindingKind::kPathNotAsWalked,
         Detail::kUnholdable, 2, "outside a form"},
        {"a quote", 0, "c:\\tools\\i\",\\\\server\\share\\ keygen.exe",
         FindingKind::kPathNotAsWalked, Detail::kUnholdable, 2, "outside a form"},
        {"a star", 0, "c:\\tools\\*keygen.exe", FindingKind::kPathNotAsWalked, Detail::kUnholdable,
         2, "outside a form"},
        {"a colon", 0, "c:\\tools\\keygen.exe:stream", FindingKind::kPathNotAsWalked,
         Detail::kUnholdable, 2, "outside a form"},
        {"a bar where no byte is a lead byte", 0, "c:\\tools\\a|keygen.exe",
         FindingKind::kPathNotAsWalked, Detail::kUnholdable, 2, "outside a form"},
        {"a file name that ends in a blank", 0, "c:\\tools\\keygen.exe ",
         FindingKind::kPathNotAsWalked, Detail::kTrimmedEnd, 2,
         "line 2 is a path ending in a blank or a control byte's form, which the walk trims off a "
         "file's name"},
        {"a file name that ends in a form", 0, "c:\\tools\\keygen.exe<01>",
         FindingKind::kPathNotAsWalked, Detail::kTrimmedEnd, 2, "ending in a blank"},
        {"a hosts line cut at \"#\" no more", 4, "hosts 0.0.0.0 adobeereg.com #x",
         FindingKind::kHostsNotAsRead, Detail::kComment, 6,
         "line 6 is a hosts line with \"#\", where the scan cuts a hosts line off"},
        {"a hosts line in capitals", 4, "hosts 0.0.0.0 ADOBEEREG.COM", FindingKind::kHostsNotAsRead,
         Detail::kCapital, 6,
         "line 6 is a hosts line with a capital letter, which the scan lower-cases"},
        {"a Ctrl+Z in a hosts line", 4, "hosts 0.0.0.0 adobeereg.com\x1a",
         FindingKind::kHostsNotAsRead, Detail::kCtrlZ, 6,
         "line 6 is a hosts line with byte 26 (Ctrl+Z), where the scan stops reading"},
        {"a hosts line no rule picks", 4, "hosts 127.0.0.1 example.com",
         FindingKind::kHostsNotPicked, Detail::kNone, 6,
         "line 6 is a hosts line that no hosts rule picks"},
        {"a path after a hosts line", 4, "c:\\late\\keygen.exe", FindingKind::kPathAfterHosts,
         Detail::kNone, 6,
         "line 6 is a path after a hosts line (line 4); the scan lists every path first"},
        {"one copy of a hosts line two rules pick", 3, "hosts 1.1.1.1 digicert.com",
         FindingKind::kHostsRepeat, Detail::kNone, 4,
         "line 4 holds the same hosts line 1 time; 2 hosts rules pick it, so the scan lists it a "
         "multiple of 2 times"},
    };
    ASSERT_EQ(tvcheck::Check(Report(kBase)).verdict, Verdict::kConsistent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Items items = kBase;
        items[c.at] = c.item;
        const std::string list = Report(items);
        const tvcheck::Result r = tvcheck::Check(list);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(list), r), "");
        EXPECT_EQ(r.verdict, Verdict::kNotConsistent);
        ASSERT_EQ(r.findings.size(), 1U) << Findings(r);
        const tvcheck::Finding& f = r.findings[0];
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.detail, c.detail);
        EXPECT_EQ(f.line, c.line);
        EXPECT_NE(tvcheck::FindingText(f).find(c.says), std::string::npos) << Findings(r);
    }
}

// Lines in a row with the same fault make one finding; a run of copies of
// a hosts line must be a multiple of the copies the scan lists at a time.
TEST(TvcheckItems, RunsOfLines)
{
    struct Case {
        const char* name;
        Items items;
        const char* says;  // nullptr: consistent
    };
    const std::string twice = "hosts 127.0.0.1 activate.adobe.com";
    const Case cases[] = {
        {"two paths no rule picks",
         {"c:\\a.txt", "c:\\b.txt"},
         "lines 2 to 3 are paths that no name rule picks"},
        {"paths after the hosts lines",
         {twice, twice, "c:\\x\\crack.exe", "c:\\y\\crack.exe"},
         "lines 4 to 5 are paths after a hosts line (line 2)"},
        {"a line two rules pick, read twice", {twice, twice, twice, twice}, nullptr},
        {"three copies", {twice, twice, twice}, "lines 2 to 4 hold the same hosts line 3 times"},
        {"two copies, something between",
         {twice, "c:\\x\\crack.exe", twice},
         "line 2 holds the same hosts line 1 time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string list = Report(c.items);
        const tvcheck::Result r = tvcheck::Check(list);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(list), r), "");
        if (!c.says) {
            EXPECT_EQ(r.verdict, Verdict::kConsistent) << Findings(r);
            continue;
        }
        EXPECT_NE(Findings(r).find(c.says), std::string::npos) << Findings(r);
    }
}

// One sender, one code page: a list's items are judged under one reading
// of lead bytes. Each item of these lists (but the one no rule picks) the
// scan writes under some reading; the list is consistent only where one
// reading writes them all, and the Result names that reading.
TEST(TvcheckItems, OneReadingOfLeadBytesForAllItems)
{
    using namespace testing_tvcheck::readings;
    const std::string keygen = "c:\\tools\\keygen.exe";  // every one, alike
    // Two rules pick it without lead bytes, one with them (a lead byte
    // before "activate"): listed once, only a reading with lead bytes.
    const std::string once =
        "hosts 0.0.0.0 \x81"
        "activate.adobe.com";
    struct Case {
        const char* name;
        bool report;  // else items only, as a scan that ended with an error saves them
        Items items;
        tvcheck::Reading reading;
        const char* says;                 // nullptr: consistent, or ended with an error
        std::set<FindingKind> more = {};  // findings beside the mixed code pages
    };
    const Case cases[] = {
        {"no byte that readings read apart",
         true,
         {keygen, "hosts 0.0.0.0 adobeereg.com"},
         tvcheck::Reading::kNone,
         nullptr},
        {"without lead bytes only", true, {leadSlash, keygen}, tvcheck::Reading::kNone, nullptr},
        {"932's only", true, {leadA, wideSlash}, tvcheck::Reading::k932, nullptr},
        {"81 to FE only", true, {leadA, wideA}, tvcheck::Reading::k81ToFe, nullptr},
        {"bytes every reading writes",
         true,
         {"c:\\d\xE9j\xE0 vu\\crack.txt", keygen},
         tvcheck::Reading::kUndecided,
         nullptr},
        {"a hosts line twice, as every reading lists it",
         true,
         {leadSlash, once, once},
         tvcheck::Reading::kNone,
         nullptr},
        {"the mixed list",
         true,
         {leadA, leadSlash},
         tvcheck::Reading::kMixed,
         "no one code page writes all the items: line 2 is as the scan writes it only with lead "
         "bytes (code page 932's, or 81 to FE: 936, 949, 950), line 3 only without lead bytes (a "
         "single-byte code page or UTF-8)"},
        {"the mixed list, items only",
         false,
         {leadA, leadSlash},
         tvcheck::Reading::kMixed,
         "line 1 is as the scan writes it only with lead bytes"},
        {"three lines that disagree",
         true,
         {wideSlash, keygen, leadA, wideA},
         tvcheck::Reading::kMixed,
         "no one code page writes all the items: line 2 is as the scan writes it only without lead "
         "bytes or with code page 932's, line 4 only with lead bytes (code page 932's, or 81 to "
         "FE: "
         "936, 949, 950), line 5 only with lead bytes 81 to FE (936, 949, 950)"},
        {"a hosts line once, as only lead bytes list it",
         true,
         {leadSlash, once},
         tvcheck::Reading::kMixed,
         "line 2 is as the scan writes it only without lead bytes (a single-byte code page or "
         "UTF-8), line 3 only with lead bytes"},
        {"the same, items only: the scan may have stopped between its copies",
         false,
         {leadSlash, once},
         tvcheck::Reading::kNone,
         nullptr},
        {"the same, items only, with another hosts line after it",
         false,
         {leadSlash, once, "hosts 0.0.0.0 adobeereg.com"},
         tvcheck::Reading::kMixed,
         "line 1 is as the scan writes it only without lead bytes (a single-byte code page or "
         "UTF-8), line 2 only with lead bytes"},
        {"an item no reading writes stays out of it",
         true,
         {leadA, "c:\\notes.txt", leadSlash},
         tvcheck::Reading::kMixed,
         "line 2 is as the scan writes it only with lead bytes (code page 932's, or 81 to FE: 936, "
         "949, 950), line 4 only without",
         {FindingKind::kPathNotPicked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string list = c.report ? Report(c.items) : ItemsOnly(c.items);
        const tvcheck::Result r = tvcheck::Check(list);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(list), r), "");
        EXPECT_EQ(r.reading, c.reading);
        if (!c.says) {
            EXPECT_EQ(r.verdict, c.report ? Verdict::kConsistent : Verdict::kScanEndedWithError)
                << Findings(r);
            continue;
        }
        EXPECT_EQ(r.verdict, Verdict::kNotConsistent);
        std::set<FindingKind> kinds = c.more;
        kinds.insert(FindingKind::kCodePagesMixed);
        if (!c.report)
            kinds.insert(FindingKind::kItemsOnly);
        EXPECT_EQ(testing_tvcheck::Kinds(r), kinds) << Findings(r);
        EXPECT_NE(Findings(r).find(c.says), std::string::npos) << Findings(r);
    }
}

// A hosts line is checked whole; one longer than that is not checked at all.
TEST(TvcheckItems, AHostsLineTooLongToCheckLeavesTheFileUnchecked)
{
    const std::string line =
        "hosts 0.0.0.0 adobeereg.com " + std::string(tvcheck::kHostsBytes, 'a');
    try {
        tvcheck::Check(Report({line}));
        ADD_FAILURE() << "checked";
    } catch (const tvcheck::CannotCheck& e) {
        EXPECT_STREQ(e.what(), "line 2 is a hosts line of more than 64 MB, too long to check");
    }
}

}  // namespace
