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

using testing_tvcheck::Findings;
using testing_tvcheck::ItemsOnlyOf;
using testing_tvcheck::ListOf;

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
        const tvcheck::Result r = tvcheck::Check(ListOf(items));
        EXPECT_EQ(r.verdict, Verdict::kConsistent) << Findings(r);
        EXPECT_NE(r.reading, tvcheck::Reading::kMixed);
        EXPECT_EQ(r.itemLines, static_cast<long long>(items.size()));
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(ListOf(items)), r), "");
        // Saved after a scan that stopped on an error, even between the
        // copies of a hosts line.
        EXPECT_EQ(tvcheck::Check(ItemsOnlyOf(items)).verdict, Verdict::kScanEndedWithError);
        Items cut = items;
        cut.push_back(Listed("1.1.1.1 activate.adobe.com").front());
        EXPECT_EQ(tvcheck::Check(ItemsOnlyOf(cut)).verdict, Verdict::kScanEndedWithError)
            << Findings(tvcheck::Check(ItemsOnlyOf(cut)));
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
        const tvcheck::Result r = tvcheck::Check(ListOf(listed));
        EXPECT_EQ(r.verdict, Verdict::kConsistent) << Findings(r);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(ListOf(listed)), r), "");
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
    ASSERT_EQ(tvcheck::Check(ListOf(kBase)).verdict, Verdict::kConsistent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Items items = kBase;
        items[c.at] = c.item;
        const std::string list = ListOf(items);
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

// A hosts line is checked whole; one longer than that is not checked at all.
TEST(TvcheckItems, AHostsLineTooLongToCheckLeavesTheFileUnchecked)
{
    const std::string line =
        "hosts 0.0.0.0 adobeereg.com " + std::string(tvcheck::kHostsBytes, 'a');
    try {
        tvcheck::Check(ListOf({line}));
        ADD_FAILURE() << "checked";
    } catch (const tvcheck::CannotCheck& e) {
        EXPECT_STREQ(e.what(), "line 2 is a hosts line of more than 64 MB, too long to check");
    }
}

}  // namespace
