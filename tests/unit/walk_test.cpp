#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "scan/NameRules.h"
#include "scan/Walk.h"
#include "win32/Error.h"

namespace {

using tv::kAttrArchive;
using tv::kAttrDirectory;
using tv::kAttrHidden;
using tv::kAttrReadOnly;
using tv::kAttrReparsePoint;
using tv::kAttrSystem;
using tv::kAttrVolumeLabel;
using Paths = std::vector<std::string>;

// A folder tree in memory. Folder 0 is the root; an entry that leads to a
// folder (a subfolder or a link) names it by index.
class FakeLister : public tv::DirLister {
public:
    struct Entry {
        std::string name;
        uint32_t attributes;
        int folder;  // -1: none, or a link that leads nowhere
    };
    struct Folder {
        std::vector<Entry> entries;
        bool refused = false;       // Open gives null
        int failAfter = -1;         // the enumeration stops after this many
        bool unidentified = false;  // Identify cannot tell it
    };

    std::string root = "C:\\";
    std::vector<Folder> folders{1};
    int openNow = 0;                  // enumerations not yet closed
    std::vector<std::string> opened;  // folder + "|" + mask, per Open
    int identifyCalls = 0;

    int AddFolder(int parent, const std::string& name, uint32_t attributes = kAttrDirectory)
    {
        folders.emplace_back();
        const int index = static_cast<int>(folders.size()) - 1;
        folders[parent].entries.push_back({name, attributes, index});
        return index;
    }
    void AddFile(int parent, const std::string& name, uint32_t attributes = kAttrArchive)
    {
        folders[parent].entries.push_back({name, attributes, -1});
    }
    void AddLink(int parent, const std::string& name, int target,
                 uint32_t attributes = kAttrDirectory | kAttrReparsePoint)
    {
        folders[parent].entries.push_back({name, attributes, target});
    }

    std::unique_ptr<tv::DirEnum> Open(const std::string& folder, const std::string& mask) override
    {
        if (folder.size() > 2000)
            throw std::runtime_error("the walk runs away: " + folder.substr(0, 200));
        opened.push_back(folder + "|" + mask);
        const int index = Resolve(folder);
        if (index < 0 || folders[index].refused)
            return nullptr;
        return std::make_unique<Enum>(*this, folders[index], mask);
    }

    bool Identify(const std::string& folder, tv::FolderId& id) override
    {
        ++identifyCalls;
        const int index = Resolve(folder);
        if (index < 0 || folders[index].unidentified)
            return false;
        id.volume = 7;
        id.index = static_cast<uint64_t>(index);
        return true;
    }

private:
    class Enum : public tv::DirEnum {
    public:
        Enum(FakeLister& lister, const Folder& folder, const std::string& mask)
            : lister_(lister), folder_(folder), mask_(mask)
        {
            ++lister_.openNow;
        }
        ~Enum() override { --lister_.openNow; }
        bool Next(tv::DirEntry& entry) override
        {
            for (;;) {
                if (next_ == folder_.entries.size() || static_cast<int>(next_) == folder_.failAfter)
                    return false;
                const Entry& e = folder_.entries[next_++];
                if (Matches(e.name)) {
                    entry.name = e.name;
                    entry.attributes = e.attributes;
                    return true;
                }
            }
        }

    private:
        // "*.*" and "*" take everything; "*.ext" takes names ending with it.
        bool Matches(const std::string& name) const
        {
            if (mask_ == "*.*" || mask_ == "*")
                return true;
            const std::string tail = mask_.substr(1);
            return name.size() >= tail.size() &&
                   name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        }

        FakeLister& lister_;
        const Folder& folder_;
        std::string mask_;
        size_t next_ = 0;
    };

    int Resolve(const std::string& folder) const
    {
        if (folder.compare(0, root.size(), root) != 0 || folder.back() != '\\')
            return -1;
        int index = 0;
        size_t at = root.size();
        while (at < folder.size()) {
            const size_t end = folder.find('\\', at);
            const std::string name = folder.substr(at, end - at);
            int found = -1;
            for (const Entry& e : folders[index].entries)
                if (e.name == name && (e.attributes & kAttrDirectory))
                    found = e.folder;
            if (found < 0)
                return -1;
            index = found;
            at = end + 1;
        }
        return index;
    }
};

// The walk as the steps read: a file pass with the mask, then a folder pass
// over everything that enters each folder while its enumeration is open. A
// folder link is not entered when it leads to a folder on the current path.
void PlainFindFiles(const std::string& folder, const std::string& mask, tv::DirLister& lister,
                    Paths& list, std::vector<tv::FolderId>& above)
{
    const std::string dir = folder.back() == '\\' ? folder : folder + "\\";
    tv::FolderId self;
    const bool known = lister.Identify(dir, self);
    if (known)
        above.push_back(self);

    tv::DirEntry entry;
    if (auto files = lister.Open(dir, mask))
        while (files->Next(entry)) {
            if (entry.attributes & (kAttrDirectory | kAttrVolumeLabel))
                continue;
            std::string p = dir + entry.name;
            scan::LowerCase(p);
            scan::Trim(p);
            if (scan::NameRulesPick(p))
                list.push_back(p);
        }
    if (auto folders = lister.Open(dir, "*.*"))
        while (folders->Next(entry)) {
            if (entry.attributes & (kAttrHidden | kAttrSystem | kAttrVolumeLabel))
                continue;
            if (!(entry.attributes & kAttrDirectory) || entry.name == "." || entry.name == "..")
                continue;
            bool loop = false;
            tv::FolderId target;
            if ((entry.attributes & kAttrReparsePoint) && lister.Identify(dir + entry.name + "\\", target))
                for (const tv::FolderId& id : above)
                    loop = loop || id == target;
            if (!loop)
                PlainFindFiles(dir + entry.name, mask, lister, list, above);
        }
    if (known)
        above.pop_back();
}

class ListOf : public tv::Lines {
public:
    explicit ListOf(Paths& items) : items_(items) {}
    void Clear() override { items_.clear(); }
    void Append(const std::string& line) override { items_.push_back(line); }
    void InsertFront(const std::string& line) override { items_.insert(items_.begin(), line); }
    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Get(int index) const override { return items_.at(static_cast<size_t>(index)); }

private:
    Paths& items_;
};

Paths Walk(FakeLister& lister, const std::string& folder = "C:\\", const std::string& mask = "*.*")
{
    Paths items;
    ListOf list(items);
    scan::FindFiles(folder, mask, lister, list);
    EXPECT_EQ(lister.openNow, 0);
    return items;
}

TEST(Walk, DirectoryNameAndDotEntries)
{
    EXPECT_EQ(scan::GetDirectoryName("C:\\"), "C:\\");
    EXPECT_EQ(scan::GetDirectoryName("C:"), "C:\\");
    EXPECT_EQ(scan::GetDirectoryName("C:\\A b "), "C:\\A b \\");
    EXPECT_EQ(scan::GetDirectoryName("x/"), "x/\\");

    const std::pair<const char*, bool> names[] = {
        {".", true}, {"..", true}, {"...", false}, {".a", false}, {"a.", false}, {". ", false}, {"", false}};
    for (const auto& n : names)
        EXPECT_EQ(scan::IsDotEntry(n.first), n.second) << n.first;
}

TEST(Walk, FilesOfAFolderComeBeforeItsSubfoldersInListerOrder)
{
    FakeLister fs;
    fs.AddFile(0, "crack1.exe");
    const int zeta = fs.AddFolder(0, "Zeta");
    fs.AddFile(0, "readme.txt");
    const int alpha = fs.AddFolder(0, "alpha");
    fs.AddFile(0, "crack2.exe");
    fs.AddFile(zeta, "crack3.exe");
    const int inner = fs.AddFolder(zeta, "Inner");
    fs.AddFile(zeta, "crack4.exe");
    fs.AddFile(inner, "crack5.exe");
    fs.AddFile(alpha, "crack6.exe");

    EXPECT_EQ(Walk(fs), (Paths{"c:\\crack1.exe", "c:\\crack2.exe", "c:\\zeta\\crack3.exe",
                               "c:\\zeta\\crack4.exe", "c:\\zeta\\inner\\crack5.exe",
                               "c:\\alpha\\crack6.exe"}));
    // One enumeration per folder, each asked with the name as spelled, and
    // no folder identified where there is no link.
    EXPECT_EQ(fs.opened, (Paths{"C:\\|*.*", "C:\\Zeta\\|*.*", "C:\\Zeta\\Inner\\|*.*",
                                "C:\\alpha\\|*.*"}));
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
        fs.AddFile(0, "crack", c.attributes);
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
        const int crack = fs.AddFolder(0, "crack", c.attributes);
        fs.AddFile(crack, "a.txt");
        EXPECT_EQ(Walk(fs), c.listed) << "folder: " << c.why;
        // A folder is never tested as a file, entered or not.
        EXPECT_EQ(fs.opened.size(), c.listed.empty() ? 1u : 2u) << "folder: " << c.why;
    }
}

TEST(Walk, DotEntriesAreNotEntered)
{
    FakeLister fs;
    fs.AddFile(0, ".", kAttrDirectory);
    fs.AddFile(0, "..", kAttrDirectory);
    const int dots = fs.AddFolder(0, "...crack");
    fs.AddFile(dots, ".", kAttrDirectory);
    fs.AddFile(dots, "x.txt");
    EXPECT_EQ(Walk(fs), (Paths{"c:\\...crack\\x.txt"}));
    EXPECT_EQ(fs.opened, (Paths{"C:\\|*.*", "C:\\...crack\\|*.*"}));
}

TEST(Walk, TestedPathIsLowerCasedAndTrimmedAtItsEnds)
{
    struct Case {
        const char* why;
        std::string root, folder, file, listed;
    };
    const Case cases[] = {
        {"capitals", "C:\\", "Downloads", "KEYGEN.EXE", "c:\\downloads\\keygen.exe"},
        {"bytes of 128 and above stay", "C:\\", "\xC9T\xC9", "\xC0" "CRACK\xFF.TXT",
         "c:\\\xC9t\xC9\\\xC0" "crack\xFF.txt"},
        {"blanks inside the path stay", "C:\\", " Crack Tools ", " A.txt", "c:\\ crack tools \\ a.txt"},
        {"a byte of 128 and above ends the name", "C:\\", "x", "crack\xA0", "c:\\x\\crack\xA0"},
        {"blanks and controls end the name", "C:\\", "x", "crack \t\x01", "c:\\x\\crack"},
        {"a name of blanks leaves the folder", "C:\\", "Crack", "  ", "c:\\crack\\"},
        {"blanks in front of the first folder", " \tC:", "x", "crack", "c:\\x\\crack"},
    };
    for (const Case& c : cases) {
        FakeLister fs;
        fs.root = scan::GetDirectoryName(c.root);
        fs.AddFile(fs.AddFolder(0, c.folder), c.file);
        EXPECT_EQ(Walk(fs, c.root), Paths{c.listed}) << c.why;
        ASSERT_EQ(fs.opened.size(), 2u) << c.why;
        EXPECT_EQ(fs.opened[1], fs.root + c.folder + "\\|*.*") << c.why;
    }
}

TEST(Walk, RefusedOrFailingEnumerationsArePassedOver)
{
    FakeLister fs;
    const int locked = fs.AddFolder(0, "locked");
    fs.AddFile(locked, "crack1");
    fs.folders[locked].refused = true;
    const int broken = fs.AddFolder(0, "broken");
    fs.AddFile(broken, "crack2");
    fs.AddFile(broken, "crack3");
    fs.AddFolder(broken, "lost");
    fs.folders[broken].failAfter = 1;
    fs.AddFile(0, "gone", kAttrDirectory);  // listed, then removed
    fs.AddLink(0, "dangling", -1);
    fs.AddFile(fs.AddFolder(0, "after"), "crack4");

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
    fs.AddFile(0, "crack0");
    int folder = 0;
    for (const char* name : {"a", "b", "c"}) {
        folder = fs.AddFolder(folder, name);
        fs.AddFolder(0, std::string("side_") + name);
        fs.AddFile(folder, "crack1");
        fs.AddFile(folder, "crack2");
    }
    for (const char* mask : {"*.*", "*"}) {
        RefusingList list(5, fs);
        try {
            scan::FindFiles("C:\\", mask, fs, list);
            ADD_FAILURE() << mask << ": no error";
        } catch (const tv::Error& e) {
            EXPECT_STREQ(e.what(), "Unable to insert a line");
        }
        EXPECT_EQ(list.items, (Paths{"c:\\crack0", "c:\\a\\crack1", "c:\\a\\crack2", "c:\\a\\b\\crack1"}))
            << mask;
        EXPECT_GE(list.openAtRefusal, 1) << mask;
        EXPECT_EQ(fs.openNow, 0) << mask;
    }
}

TEST(Walk, LinksBackUpThePathAreNotEntered)
{
    FakeLister fs;
    const int a = fs.AddFolder(0, "a");
    const int b = fs.AddFolder(a, "b");
    const int c = fs.AddFolder(0, "c");
    fs.AddFile(b, "crack.exe");
    fs.AddLink(b, "self", b);
    fs.AddLink(b, "parent", a);
    fs.AddLink(b, "top", 0);
    fs.AddLink(b, "side", c);
    fs.AddFile(c, "keygen.exe");
    fs.AddLink(c, "back", a);  // not above c: followed, and its own loops caught

    EXPECT_EQ(Walk(fs), (Paths{"c:\\a\\b\\crack.exe", "c:\\a\\b\\side\\keygen.exe",
                               "c:\\c\\keygen.exe", "c:\\c\\back\\b\\crack.exe"}));
}

TEST(Walk, FolderIdsAreAskedOnlyForLinksAndOncePerLevel)
{
    FakeLister fs;
    const int a = fs.AddFolder(0, "a");
    const int b = fs.AddFolder(a, "b");
    const int elsewhere = fs.AddFolder(0, "elsewhere", kAttrDirectory | kAttrHidden);
    fs.AddLink(b, "one", elsewhere);
    fs.AddLink(b, "two", elsewhere);
    fs.AddFolder(b, "plain");
    Walk(fs);
    // Two links, plus b, a and the root once each; nothing below the links.
    EXPECT_EQ(fs.identifyCalls, 5);
}

TEST(Walk, LinkWhoseTargetCannotBeToldIsFollowed)
{
    FakeLister fs;
    const int target = fs.AddFolder(0, "target", kAttrDirectory | kAttrHidden);
    fs.folders[target].unidentified = true;
    fs.AddFile(target, "keys.ini");
    fs.AddLink(0, "link", target);
    EXPECT_EQ(Walk(fs), (Paths{"c:\\link\\keys.ini"}));
}

// Random trees: the walk gives the list of the two-pass walk, line for line,
// with one enumeration per folder for "*.*" and two passes for other masks.
TEST(Walk, OnePassMatchesTheTwoPassWalk)
{
    const std::vector<std::string> pieces = {"crack", "Keygen", "KMS", ".exe", ".mp3", "keys.ini",
                                             "a", "B", " ", "\xC9", "\t", "x.txt", ".", "tool"};
    const uint32_t fileAttributes[] = {0, kAttrArchive, kAttrHidden, kAttrSystem, kAttrReadOnly,
                                       kAttrVolumeLabel, kAttrHidden | kAttrSystem};
    const uint32_t folderAttributes[] = {kAttrDirectory, kAttrDirectory, kAttrDirectory,
                                         kAttrDirectory | kAttrHidden, kAttrDirectory | kAttrSystem,
                                         kAttrDirectory | kAttrReadOnly};
    std::mt19937 random(77);
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto name = [&] {
        std::string s;
        for (size_t k = 1 + below(3); k > 0; --k)
            s += pieces[below(pieces.size())];
        return s;
    };

    int listedTotal = 0;
    for (int tree = 0; tree < 300; ++tree) {
        FakeLister fs;
        const size_t folderCount = 1 + below(25);
        for (size_t f = 1; f < folderCount; ++f)
            fs.AddFolder(static_cast<int>(below(fs.folders.size())), name() + std::to_string(f),
                         folderAttributes[below(std::size(folderAttributes))]);
        // A link up to a folder that cannot be identified would run away, as
        // on a real drive until the path grows too long; so links and
        // unidentified folders go to different trees.
        const bool links = tree % 2 == 0;
        for (size_t k = links ? below(4) : 0; k > 0; --k) {
            const int from = static_cast<int>(below(fs.folders.size()));
            const int to = below(10) == 0 ? -1 : static_cast<int>(below(fs.folders.size()));
            fs.AddLink(from, "link" + std::to_string(k), to);
        }
        for (FakeLister::Folder& folder : fs.folders) {
            const int f = static_cast<int>(&folder - fs.folders.data());
            for (size_t k = below(6); k > 0; --k)
                fs.AddFile(f, name(), fileAttributes[below(std::size(fileAttributes))]);
            if (below(4) == 0)
                fs.AddFile(f, below(2) ? "." : "..", kAttrDirectory);
            std::shuffle(folder.entries.begin(), folder.entries.end(), random);
            folder.refused = below(20) == 0;
            folder.failAfter = below(20) == 0 ? static_cast<int>(below(4)) : -1;
            folder.unidentified = !links && below(20) == 0;
        }

        Paths expected;
        std::vector<tv::FolderId> above;
        PlainFindFiles("C:", "*.*", fs, expected, above);
        const size_t plainOpens = fs.opened.size();
        listedTotal += static_cast<int>(expected.size());

        fs.opened.clear();
        ASSERT_EQ(Walk(fs, "C:"), expected) << "tree " << tree;
        EXPECT_EQ(fs.opened.size() * 2, plainOpens) << "tree " << tree;
        std::vector<std::string> onePass = fs.opened;
        std::sort(onePass.begin(), onePass.end());
        EXPECT_TRUE(std::adjacent_find(onePass.begin(), onePass.end()) == onePass.end()) << "tree " << tree;

        fs.opened.clear();
        ASSERT_EQ(Walk(fs, "C:", "*"), expected) << "tree " << tree;
        EXPECT_EQ(fs.opened.size(), plainOpens) << "tree " << tree;

        // A narrower mask narrows the file pass only.
        Paths narrow;
        PlainFindFiles("C:", "*.exe", fs, narrow, above);
        EXPECT_EQ(Walk(fs, "C:", "*.exe"), narrow) << "tree " << tree;
    }
    EXPECT_GT(listedTotal, 300);
}

}  // namespace
