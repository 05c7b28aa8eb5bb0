#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Error.h"
#include "scan/NameRules.h"
#include "scan/Text.h"
#include "scan/Walk.h"
#include "support/CodePages.h"
#include "support/FakeLister.h"
#include "support/PlainText.h"
#include "support/PlainWalk.h"

namespace {

using testing_fs::FakeLister;
using testing_fs::ListOf;
using testing_fs::Names;
using testing_fs::Paths;
using tv::kAttrArchive;
using tv::kAttrDirectory;
using tv::kAttrHidden;
using tv::kAttrReadOnly;
using tv::kAttrReparsePoint;
using tv::kAttrSystem;
using tv::kAttrVolumeLabel;

const tv::LeadBytes kSingleByte;

Paths Walk(FakeLister& lister, const std::wstring& folder = L"C:\\",
           const std::wstring& mask = L"*.*")
{
    Paths items;
    ListOf list(items);
    scan::FindFiles(folder, mask, lister, kSingleByte, list);
    EXPECT_EQ(lister.openNow, 0);
    return items;
}

TEST(Walk, DirectoryNameAndDotEntries)
{
    const std::pair<const char*, const char*> paths[] = {
        {"C:\\", "C:\\"}, {"C:", "C:\\"}, {"C:\\A b ", "C:\\A b \\"}, {"x/", "x/\\"}};
    for (const auto& p : paths) {
        EXPECT_EQ(scan::GetDirectoryName(std::string(p.first)), p.second);
        const std::string in(p.first), out(p.second);
        EXPECT_EQ(scan::GetDirectoryName(std::wstring(in.begin(), in.end())),
                  std::wstring(out.begin(), out.end()));
    }

    const std::pair<const char*, bool> names[] = {{".", true},   {"..", true},  {"...", false},
                                                  {".a", false}, {"a.", false}, {". ", false},
                                                  {"", false}};
    for (const auto& n : names) {
        const std::string name(n.first);
        EXPECT_EQ(scan::IsDotEntry(name), n.second) << n.first;
        EXPECT_EQ(scan::IsDotEntry(std::wstring(name.begin(), name.end())), n.second) << n.first;
    }
}

TEST(Walk, FilesOfAFolderComeBeforeItsSubfoldersInListerOrder)
{
    FakeLister fs;
    fs.AddFile(0, L"crack1.exe");
    const int zeta = fs.AddFolder(0, L"Zeta");
    fs.AddFile(0, L"readme.txt");
    const int alpha = fs.AddFolder(0, L"alpha");
    fs.AddFile(0, L"crack2.exe");
    fs.AddFile(zeta, L"crack3.exe");
    const int inner = fs.AddFolder(zeta, L"Inner");
    fs.AddFile(zeta, L"crack4.exe");
    fs.AddFile(inner, L"crack5.exe");
    fs.AddFile(alpha, L"crack6.exe");

    EXPECT_EQ(Walk(fs), (Paths{"c:\\crack1.exe", "c:\\crack2.exe", "c:\\zeta\\crack3.exe",
                               "c:\\zeta\\crack4.exe", "c:\\zeta\\inner\\crack5.exe",
                               "c:\\alpha\\crack6.exe"}));
    // One enumeration per folder, each asked with the name as spelled, and
    // no folder identified where there is no link.
    EXPECT_EQ(fs.opened, (Names{L"C:\\|*.*", L"C:\\Zeta\\|*.*", L"C:\\Zeta\\Inner\\|*.*",
                                L"C:\\alpha\\|*.*"}));
    EXPECT_EQ(fs.identifyCalls, 0);
}

TEST(Walk, AttributesDecideWhatIsTestedAndEntered)
{
    struct Case {
        const char* why;
        uint32_t attributes;
        Paths listed;
    };
    // A file named "crack" and a folder named "crack" holding "a.txt".
    const Case files[] = {
        {"plain", 0, {"c:\\crack"}},
        {"read-only", kAttrReadOnly, {"c:\\crack"}},
        {"hidden", kAttrHidden, {"c:\\crack"}},
        {"system", kAttrSystem, {"c:\\crack"}},
        {"hidden system archive", kAttrHidden | kAttrSystem | kAttrArchive, {"c:\\crack"}},
        {"volume label", kAttrVolumeLabel, {}},
        {"volume label and archive", kAttrVolumeLabel | kAttrArchive, {}},
    };
    for (const Case& c : files) {
        FakeLister fs;
        fs.AddFile(0, L"crack", c.attributes);
        EXPECT_EQ(Walk(fs), c.listed) << "file: " << c.why;
    }
    const Case folders[] = {
        {"plain", kAttrDirectory, {"c:\\crack\\a.txt"}},
        {"read-only", kAttrDirectory | kAttrReadOnly, {"c:\\crack\\a.txt"}},
        {"archive", kAttrDirectory | kAttrArchive, {"c:\\crack\\a.txt"}},
        {"link", kAttrDirectory | kAttrReparsePoint, {"c:\\crack\\a.txt"}},
        {"hidden", kAttrDirectory | kAttrHidden, {}},
        {"system", kAttrDirectory | kAttrSystem, {}},
        {"volume label", kAttrDirectory | kAttrVolumeLabel, {}},
    };
    for (const Case& c : folders) {
        FakeLister fs;
        const int crack = fs.AddFolder(0, L"crack", c.attributes);
        fs.AddFile(crack, L"a.txt");
        EXPECT_EQ(Walk(fs), c.listed) << "folder: " << c.why;
        // A folder is never tested as a file, entered or not.
        EXPECT_EQ(fs.opened.size(), c.listed.empty() ? 1u : 2u) << "folder: " << c.why;
    }
}

TEST(Walk, DotEntriesAreNotEntered)
{
    FakeLister fs;
    fs.AddFile(0, L".", kAttrDirectory);
    fs.AddFile(0, L"..", kAttrDirectory);
    const int dots = fs.AddFolder(0, L"...crack");
    fs.AddFile(dots, L".", kAttrDirectory);
    fs.AddFile(dots, L"x.txt");
    EXPECT_EQ(Walk(fs), (Paths{"c:\\...crack\\x.txt"}));
    EXPECT_EQ(fs.opened, (Names{L"C:\\|*.*", L"C:\\...crack\\|*.*"}));
}

TEST(Walk, TestedPathIsLowerCasedAndTrimmedAtItsEnds)
{
    struct Case {
        const char* why;
        std::wstring root, folder, file;
        std::string listed;
    };
    const Case cases[] = {
        {"capitals", L"C:\\", L"Downloads", L"KEYGEN.EXE", "c:\\downloads\\keygen.exe"},
        {"bytes of 128 and above stay", L"C:\\", L"\xC9T\xC9",
         L"\xC0"
         L"CRACK\xFF.TXT",
         "c:\\\xC9t\xC9\\\xC0"
         "crack\xFF.txt"},
        {"blanks inside the path stay", L"C:\\", L" Crack Tools ", L" A.txt",
         "c:\\ crack tools \\ a.txt"},
        {"a byte of 128 and above ends the name", L"C:\\", L"x", L"crack\xA0", "c:\\x\\crack\xA0"},
        {"blanks and controls end the name", L"C:\\", L"x", L"crack \t\x01", "c:\\x\\crack"},
        {"a name of blanks leaves the folder", L"C:\\", L"Crack", L"  ", "c:\\crack\\"},
        {"blanks in front of the first folder", L" \tC:", L"x", L"crack", "c:\\x\\crack"},
        {"characters the 8-bit text lacks", L"C:\\", L"Snow\u2603", L"\u0416KEYGEN.EXE",
         "c:\\snow?\\?keygen.exe"},
        {"a control byte inside a name is written as its form", L"C:\\", L"Cr\nack",
         L"Key\x1Fgen\x01 x\tKEYGEN", "c:\\cr<0a>ack\\key<1f>gen<01> x<09>keygen"},
        {"a line feed can neither split nor end a line", L"C:\\", L"a\r\n", L"\nkeygen\n",
         "c:\\a<0d><0a>\\<0a>keygen"},
        {"a folder's control bytes at its ends are inside the path", L"C:\\", L"\x01x\x02",
         L"kms.exe", "c:\\<01>x<02>\\kms.exe"},
        {"characters no Windows name holds are written as their forms", L"C:\\", L"A<B>",
         L"x\"y:z*?|/W\\KEYGEN", "c:\\a<3c>b<3e>\\x<22>y<3a>z<2a><3f><7c><2f>w<5c>keygen"},
        {"a real \"?\" is its form, a character the text lacks one \"?\"", L"C:\\", L"?\u2603",
         L"KEYGEN", "c:\\<3f>?\\keygen"},
        {"the end trim comes before the forms", L"C:\\", L"x", L"keygen<\t ", "c:\\x\\keygen<3c>"},
    };
    for (const Case& c : cases) {
        FakeLister fs;
        fs.root = scan::GetDirectoryName(c.root);
        fs.AddFile(fs.AddFolder(0, c.folder), c.file);
        EXPECT_EQ(Walk(fs, c.root), Paths{c.listed}) << c.why;
        ASSERT_EQ(fs.opened.size(), 2u) << c.why;
        EXPECT_EQ(fs.opened[1], fs.root + c.folder + L"\\|*.*") << c.why;
    }
}

// The rules judge a path with its names' characters as they are, as the
// walk has always judged it; only the list writes the forms. So a file
// named "sub\keygen.exe" and the keygen.exe in the folder sub are two lines.
TEST(Walk, TheRulesJudgeTheCharactersAndTheListShowsTheirForms)
{
    FakeLister fs;
    const int x = fs.AddFolder(0, L"x");
    fs.AddFile(x, L"System32\\WPA.DLL");                   // the marker "\system32\wpa.dll"
    fs.AddFile(x, L"Paint Shop Pro\\Presets\\crack.txt");  // the exempting folder pair
    fs.AddFile(x, L"sub\\keygen.exe");
    fs.AddFile(fs.AddFolder(x, L"sub"), L"keygen.exe");
    EXPECT_EQ(Walk(fs), (Paths{"c:\\x\\system32<5c>wpa.dll", "c:\\x\\sub<5c>keygen.exe",
                               "c:\\x\\sub\\keygen.exe"}));
}

// A find whose line, read back as a path, names no file or another one is
// given to the list with its real path: a character the code page lacks, a
// form, a trimmed end, in its own name or a folder's. Others are lines
// alone, in any case of letters, as Windows names are.
TEST(Walk, FindsWhoseLinesNameNoFileComeWithTheirPaths)
{
    struct Recorder : tv::Lines {
        std::vector<std::pair<std::string, std::wstring>> found;
        void Clear() override {}
        void Append(const std::string& line) override { found.emplace_back(line, L""); }
        void AppendFound(const std::string& line, const std::wstring& path) override
        {
            found.emplace_back(line, path);
        }
        void InsertFront(const std::string&) override {}
        int Count() const override { return static_cast<int>(found.size()); }
        std::string Get(int) const override { return {}; }
    };
    FakeLister fs;
    const int tools = fs.AddFolder(0, L"Tools");
    fs.AddFile(tools, L"KEYGEN.EXE");
    fs.AddFile(tools, L"\u0416 keygen.exe");
    fs.AddFile(tools, L"a\nkeygen.exe");
    fs.AddFile(tools, L"keygen.exe ");
    fs.AddFile(tools, L"keygen.exe\t");
    fs.AddFile(fs.AddFolder(tools, L"\u0416"), L"keygen.exe");
    fs.AddFile(fs.AddFolder(tools, L"a?b"), L"keygen.exe");
    Recorder list;
    scan::FindFiles(L"C:\\", L"*.*", fs, kSingleByte, list);
    const std::vector<std::pair<std::string, std::wstring>> expected = {
        {"c:\\tools\\keygen.exe", L""},
        {"c:\\tools\\? keygen.exe", L"C:\\Tools\\\u0416 keygen.exe"},
        {"c:\\tools\\a<0a>keygen.exe", L"C:\\Tools\\a\nkeygen.exe"},
        {"c:\\tools\\keygen.exe", L"C:\\Tools\\keygen.exe "},
        {"c:\\tools\\keygen.exe", L"C:\\Tools\\keygen.exe\t"},
        {"c:\\tools\\?\\keygen.exe", L"C:\\Tools\\\u0416\\keygen.exe"},
        {"c:\\tools\\a<3f>b\\keygen.exe", L"C:\\Tools\\a?b\\keygen.exe"},
    };
    EXPECT_EQ(list.found, expected);
}

// Folders are entered by the names the lister gave, never by their 8-bit
// text: two folders whose texts are alike are each entered once, and a deep
// path is entered and listed whole.
TEST(Walk, FoldersAreEnteredByTheirRealNames)
{
    FakeLister fs;
    fs.AddFile(fs.AddFolder(0, L"B\u0101ck"), L"keygen.exe");
    fs.AddFile(fs.AddFolder(0, L"Back"), L"keygen.exe");
    fs.AddFile(fs.AddFolder(0, L"B\u0103ck"), L"keygen.exe");
    int deep = fs.AddFolder(0, L"deep");
    std::string deepPath = "c:\\deep\\";
    for (int i = 0; i < 12; ++i) {
        deep = fs.AddFolder(deep, std::wstring(99, L'a' + i) + L"\u2603");
        deepPath += std::string(99, static_cast<char>('a' + i)) + "?\\";
    }
    fs.AddFile(deep, L"KEYGEN.EXE");

    EXPECT_EQ(Walk(fs), (Paths{"c:\\b?ck\\keygen.exe", "c:\\back\\keygen.exe",
                               "c:\\b?ck\\keygen.exe", deepPath + "keygen.exe"}));
    EXPECT_EQ(fs.opened[1], L"C:\\B\u0101ck\\|*.*");
    EXPECT_EQ(fs.opened[3], L"C:\\B\u0103ck\\|*.*");
}

// The walk tells its progress every 256 entries: the folder it is in, and
// the folders entered and files tested so far.
TEST(Walk, ProgressIsToldEvery256Entries)
{
    struct Recorder : scan::ScanProgress {
        std::vector<std::wstring> folders;
        std::vector<uint64_t> folderCounts, fileCounts;
        void Walking(const std::wstring& folder, uint64_t f, uint64_t n) override
        {
            folders.push_back(folder);
            folderCounts.push_back(f);
            fileCounts.push_back(n);
        }
        void ReadingHosts(uint64_t) override {}
    } progress;

    FakeLister fs;
    const int a = fs.AddFolder(0, L"a");
    const int b = fs.AddFolder(0, L"b");
    for (int i = 0; i < 300; ++i)
        fs.AddFile(a, L"f" + std::to_wstring(i));
    for (int i = 0; i < 500; ++i)
        fs.AddFile(b, L"g" + std::to_wstring(i));
    Paths items;
    ListOf list(items);
    scan::FindFiles(L"C:\\", L"*.*", fs, kSingleByte, list, &progress);

    // 802 entries: the two folders, then 300 files in a and 500 in b.
    EXPECT_EQ(progress.folders, (Names{L"C:\\a\\", L"C:\\b\\", L"C:\\b\\"}));
    EXPECT_EQ(progress.folderCounts, (std::vector<uint64_t>{2, 3, 3}));
    EXPECT_EQ(progress.fileCounts, (std::vector<uint64_t>{253, 509, 765}));
}

TEST(Walk, RefusedOrFailingEnumerationsArePassedOver)
{
    FakeLister fs;
    const int locked = fs.AddFolder(0, L"locked");
    fs.AddFile(locked, L"crack1");
    fs.folders[locked].refused = true;
    const int broken = fs.AddFolder(0, L"broken");
    fs.AddFile(broken, L"crack2");
    fs.AddFile(broken, L"crack3");
    fs.AddFolder(broken, L"lost");
    fs.folders[broken].failAfter = 1;
    fs.AddFile(0, L"gone", kAttrDirectory);  // listed, then removed
    fs.AddLink(0, L"dangling", -1);
    fs.AddFile(fs.AddFolder(0, L"after"), L"crack4");

    EXPECT_EQ(Walk(fs), (Paths{"c:\\broken\\crack2", "c:\\after\\crack4"}));
}

// A list that refuses its nth line, noting how many enumerations were open.
class RefusingList : public tv::Lines {
public:
    RefusingList(int refuse, const FakeLister& fs) : refuse_(refuse), fs_(fs) {}
    void Clear() override {}
    void Append(const std::string& line) override
    {
        if (static_cast<int>(items.size()) + 1 == refuse_) {
            openAtRefusal = fs_.openNow;
            throw tv::Error("Unable to insert a line");
        }
        items.push_back(line);
    }
    void InsertFront(const std::string&) override {}
    int Count() const override { return static_cast<int>(items.size()); }
    std::string Get(int) const override { return {}; }

    Paths items;
    int openAtRefusal = -1;

private:
    int refuse_;
    const FakeLister& fs_;
};

TEST(Walk, RefusedLineClosesEveryEnumerationAndPassesUp)
{
    FakeLister fs;
    fs.AddFile(0, L"crack0");
    int folder = 0;
    for (const std::wstring name : {L"a", L"b", L"c"}) {
        folder = fs.AddFolder(folder, name);
        fs.AddFolder(0, L"side_" + name);
        fs.AddFile(folder, L"crack1");
        fs.AddFile(folder, L"crack2");
    }
    RefusingList list(5, fs);
    try {
        scan::FindFiles(L"C:\\", L"*.*", fs, kSingleByte, list);
        ADD_FAILURE() << "no error";
    } catch (const tv::Error& e) {
        EXPECT_STREQ(e.what(), "Unable to insert a line");
    }
    EXPECT_EQ(list.items,
              (Paths{"c:\\crack0", "c:\\a\\crack1", "c:\\a\\crack2", "c:\\a\\b\\crack1"}));
    EXPECT_GE(list.openAtRefusal, 1);
    EXPECT_EQ(fs.openNow, 0);
}

TEST(Walk, LinksBackUpThePathAreNotEntered)
{
    FakeLister fs;
    const int a = fs.AddFolder(0, L"a");
    const int b = fs.AddFolder(a, L"b");
    const int c = fs.AddFolder(0, L"c");
    fs.AddFile(b, L"crack.exe");
    fs.AddLink(b, L"self", b);
    fs.AddLink(b, L"parent", a);
    fs.AddLink(b, L"top", 0);
    fs.AddLink(b, L"side", c);
    fs.AddFile(c, L"keygen.exe");
    fs.AddLink(c, L"back", a);  // not above c: followed, and its own loops caught

    EXPECT_EQ(Walk(fs), (Paths{"c:\\a\\b\\crack.exe", "c:\\a\\b\\side\\keygen.exe",
                               "c:\\c\\keygen.exe", "c:\\c\\back\\b\\crack.exe"}));
}

// Two links in each folder of a chain, both to the next folder: every path
// through the chain would be walked, 2^14 of them. Each target is entered
// once through a link, by the first chain of links that reaches it, and once
// in its own place.
TEST(Walk, LinksThatFanOutEnterEachTargetOnce)
{
    FakeLister fs;
    const int dag = fs.AddFolder(0, L"dag");
    std::vector<int> y;
    for (int i = 0; i <= 14; ++i)
        y.push_back(fs.AddFolder(dag, L"y" + std::to_wstring(i)));
    for (int i = 0; i < 14; ++i) {
        fs.AddLink(y[i], L"a", y[i + 1]);
        fs.AddLink(y[i], L"b", y[i + 1]);
    }
    fs.AddFile(y[14], L"crack.exe");

    std::string chain = "c:\\dag\\y0\\";
    for (int i = 0; i < 14; ++i)
        chain += "a\\";
    EXPECT_EQ(Walk(fs), (Paths{chain + "crack.exe", "c:\\dag\\y14\\crack.exe"}));
    EXPECT_LT(fs.opened.size(), 40u);
}

// The target goes to the link the walk comes to first, wherever the walk
// first noted one.
TEST(Walk, TargetOfLinksIsEnteredThroughTheFirstLinkWalked)
{
    FakeLister fs;
    const int target = fs.AddFolder(0, L"target", kAttrDirectory | kAttrHidden);
    fs.AddFile(target, L"keygen.exe");
    const int sub = fs.AddFolder(0, L"sub");
    fs.AddLink(0, L"late", target);
    fs.AddLink(sub, L"early", target);
    EXPECT_EQ(Walk(fs), (Paths{"c:\\sub\\early\\keygen.exe"}));
}

TEST(Walk, FolderIdsAreAskedOnlyForLinksAndOncePerLevel)
{
    FakeLister fs;
    const int a = fs.AddFolder(0, L"a");
    const int b = fs.AddFolder(a, L"b");
    const int elsewhere = fs.AddFolder(0, L"elsewhere", kAttrDirectory | kAttrHidden);
    fs.AddLink(b, L"one", elsewhere);
    fs.AddLink(b, L"two", elsewhere);
    fs.AddFolder(b, L"plain");
    Walk(fs);
    // Two links, plus b, a and the root once each; nothing below the links.
    EXPECT_EQ(fs.identifyCalls, 5);
}

TEST(Walk, LinkWhoseTargetCannotBeToldIsFollowed)
{
    FakeLister fs;
    const int target = fs.AddFolder(0, L"target", kAttrDirectory | kAttrHidden);
    fs.folders[target].unidentified = true;
    fs.AddFile(target, L"keys.ini");
    fs.AddLink(0, L"link", target);
    EXPECT_EQ(Walk(fs), (Paths{"c:\\link\\keys.ini"}));
}

// Random trees: the walk gives the list of the two-pass walk as the design
// spells it, line for line, with one enumeration per folder.
TEST(Walk, OnePassMatchesTheTwoPassWalk)
{
    const std::vector<std::wstring> pieces = {
        L"crack", L"Keygen", L"KMS", L".exe", L".mp3",   L"keys.ini", L"a", L"B", L" ",  L"\xC9",
        L"\t",    L"x.txt",  L".",   L"tool", L"\u0101", L"\u2603",   L"?", L"<", L"\\", L"\"|"};
    const uint32_t fileAttributes[] = {0,
                                       kAttrArchive,
                                       kAttrHidden,
                                       kAttrSystem,
                                       kAttrReadOnly,
                                       kAttrVolumeLabel,
                                       kAttrHidden | kAttrSystem};
    const uint32_t folderAttributes[] = {kAttrDirectory,
                                         kAttrDirectory,
                                         kAttrDirectory,
                                         kAttrDirectory | kAttrHidden,
                                         kAttrDirectory | kAttrSystem,
                                         kAttrDirectory | kAttrReadOnly};
    std::mt19937 random(77);
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto name = [&] {
        std::wstring s;
        for (size_t k = 1 + below(3); k > 0; --k)
            s += pieces[below(pieces.size())];
        return s;
    };

    int listedTotal = 0;
    for (int tree = 0; tree < 300; ++tree) {
        FakeLister fs;
        const size_t folderCount = 1 + below(25);
        for (size_t f = 1; f < folderCount; ++f)
            fs.AddFolder(static_cast<int>(below(fs.folders.size())), name() + std::to_wstring(f),
                         folderAttributes[below(std::size(folderAttributes))]);
        // A link up to a folder that cannot be identified would run away, as
        // on a real drive until the path grows too long; so links and
        // unidentified folders go to different trees.
        const bool links = tree % 2 == 0;
        for (size_t k = links ? below(4) : 0; k > 0; --k) {
            const int from = static_cast<int>(below(fs.folders.size()));
            const int to = below(10) == 0 ? -1 : static_cast<int>(below(fs.folders.size()));
            fs.AddLink(from, L"link" + std::to_wstring(k), to);
        }
        for (FakeLister::Folder& folder : fs.folders) {
            const int f = static_cast<int>(&folder - fs.folders.data());
            for (size_t k = below(6); k > 0; --k)
                fs.AddFile(f, name(), fileAttributes[below(std::size(fileAttributes))]);
            if (below(4) == 0)
                fs.AddFile(f, below(2) ? L"." : L"..", kAttrDirectory);
            std::shuffle(folder.entries.begin(), folder.entries.end(), random);
            folder.refused = below(20) == 0;
            folder.failAfter = below(20) == 0 ? static_cast<int>(below(4)) : -1;
            folder.unidentified = !links && below(20) == 0;
        }

        Paths expected;
        std::vector<tv::FolderId> above, linkTargets;
        testing_plain::PlainFindFiles(L"C:", L"*.*", fs, kSingleByte, expected, above, linkTargets);
        const size_t plainOpens = fs.opened.size();
        listedTotal += static_cast<int>(expected.size());

        fs.opened.clear();
        ASSERT_EQ(Walk(fs, L"C:"), expected) << "tree " << tree;
        EXPECT_EQ(fs.opened.size() * 2, plainOpens) << "tree " << tree;
        Names onePass = fs.opened;
        std::sort(onePass.begin(), onePass.end());
        EXPECT_TRUE(std::adjacent_find(onePass.begin(), onePass.end()) == onePass.end())
            << "tree " << tree;
    }
    EXPECT_GT(listedTotal, 300);
}

// Double-byte code pages (932, 936, 949, 950): a character is one byte or a
// lead byte and a trail byte, and a trail byte can be "A" to "Z" or "\".
// Each table's rows (support/CodePages.h) use real characters of its code
// page, with the bytes it has for them, and say what is listed, byte for
// byte: one file under the row's folders.
Paths WalkOne(const testing_cp::CodePage& cp, const testing_cp::WalkRow& row,
              const tv::LeadBytes& leads)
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

TEST(Walk, DoubleByteNamesListedAsTheyAreAndOnlyAsPicked)
{
    for (const testing_cp::CodePage& cp : testing_cp::Tables())
        for (const testing_cp::WalkRow& row : cp.walk) {
            const Paths expected = row.listed.empty() ? Paths{} : Paths{row.listed};
            EXPECT_EQ(WalkOne(cp, row, cp.leads), expected) << cp.number << ": " << row.why;
            // The fault each row shows: read a byte at a time, the list
            // names another file, or another set of files.
            if (!row.sameByBytes) {
                EXPECT_NE(WalkOne(cp, row, tv::LeadBytes()), expected)
                    << cp.number << ": " << row.why;
            }
        }
}

}  // namespace
