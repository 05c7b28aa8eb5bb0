// tvcheck --html PAGE [--csv SHEET] [--since FOLDER] as a command: the text
// report and the status stay as they are; the page and the sheet hold every
// list and find, hostile names as text, under a policy that loads nothing;
// what moved since the last audit; a page or sheet that cannot be written.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TvcheckInbox.h"
#include "support/TvcheckLists.h"
#include "tvcheck/Escape.h"
#include "tvcheck/Page.h"

namespace {

namespace fs = std::filesystem;

using testing_tvcheck::Genuine;
using testing_tvcheck::Tampered;
using testing_tvcheck::TvcheckInbox;

using testing_tvcheck::JoinCrLf;
using testing_tvcheck::ListOf;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fields of each record of a sheet, after its head, as RFC 4180 reads
// them.
std::vector<std::vector<std::string>> Records(const std::string& sheet)
{
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false;
    for (size_t i = sheet.find("\r\n") + 2; i < sheet.size(); ++i) {
        const char c = sheet[i];
        if (quoted) {
            if (c == '"' && i + 1 < sheet.size() && sheet[i + 1] == '"')
                field += sheet[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < sheet.size() && sheet[i + 1] == '\n') {
            records.back().push_back(field);
            field.clear();
            records.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    records.pop_back();  // after the last CR LF
    return records;
}

class TvcheckAudit : public TvcheckInbox {
protected:
    std::string Page() const { return root_ + "/page.html"; }
    std::string SheetPath() const { return root_ + "/sheet.csv"; }
    // The files of a folder, the page's and sheet's new files among them.
    static std::vector<std::string> Files(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(TvcheckAudit, TheReportAndTheStatusStayAsTheyAre)
{
    File("a.txt", Genuine());
    File("b.txt", Tampered());
    File("c.txt", "no list\n");
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
        std::vector<std::string> plain = form, audited = form;
        plain.push_back(inbox_);
        for (const std::string& a : {std::string("--html"), Page(), std::string("--csv"),
                                     SheetPath(), std::string("--"), inbox_})
            audited.push_back(a);
        const Ran a = Run(plain), b = Run(audited);
        EXPECT_EQ(b.status, a.status);
        EXPECT_EQ(b.out, a.out);
        EXPECT_EQ(b.err, a.err);
        EXPECT_EQ(a.status, 2);
    }
}

TEST_F(TvcheckAudit, UsageErrors)
{
    const std::string list = File("a.txt", Genuine());
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--html", "-", list}, "tvcheck: --html takes the name of a file or folder, not \"-\""},
        {{"--html", Page(), "--csv", "-", list}, "tvcheck: --csv takes the name"},
        {{"--html"}, "tvcheck: --html needs a name"},
        {{"--csv", SheetPath(), list}, "tvcheck: --csv goes with --html"},
        {{"--since", inbox_, list}, "tvcheck: --since goes with --html"},
        {{"--html", Page(), "--csv", Page(), list}, "tvcheck: the page and the sheet are one file"},
        {{"--html", Page(), "--since", list, list}, "not a folder"},
        {{"--html", Page(), "--since", root_ + "/none", list}, "cannot open"},
        {{"--html", Page(), "--html", Page(), list}, "tvcheck: --html given twice"},
    };
    for (const auto& c : cases) {
        const Ran r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(Page())) << c.error;
    }
}

TEST_F(TvcheckAudit, HostileNamesAndItemsStayText)
{
    const std::vector<std::string> names = {"\"><img src=x onerror=alert(1)>.txt",
                                            "<\\title>.txt",
                                            "javascript:alert(1).txt",
                                            "\xE2\x80\xAEtxt.exe",  // a right-to-left override
                                            "a\xE2\x80\x8B"
                                            "b.txt",
                                            "\xFF\xFEno-utf8.txt",
                                            "=cmd|' -C calc'!A0.txt",
                                            "-x.txt"};
    for (const std::string& name : names)
        File(name, ListOf({"c:\\x\\<script>alert(1)<\\script>keygen.exe",
                           "c:\\y\\\xE2\x80\xAE"
                           "exe.crack",
                           "hosts 127.0.0.1 adobe.com"}));
    const Ran r = Run({"--html", Page(), "--csv", SheetPath(), inbox_});
    EXPECT_EQ(r.status, 1) << r.err;  // "<" in a path: no walk writes one
    const std::string page = Read(Page());
    // Nothing from a name or an item becomes markup, a link or a style; the
    // items, all of UTF-8, show as UTF-8, the right-to-left override by its
    // code. No text is run together: no control character was replaced.
    for (const char* never : {"<img", "<script>alert", "<title>.txt", "<a ", "<form", "href",
                              "style=", "onerror=alert(1)>", "http:", "https:", "\xE2\x80\xAE",
                              "\xE2\x80\x8B", "\xFF", "\xEF\xBF\xBD"})
        EXPECT_EQ(page.find(never), std::string::npos) << never;
    for (const char* shown :
         {"\"&gt;&lt;img src=x onerror=alert(1)&gt;.txt", "&lt;\\\\title&gt;.txt", "\\u202Etxt.exe",
          "a\\u200Bb.txt", "\\xFF\\xFEno-utf8.txt", "c:\\y\\&lt;U+202E&gt;exe.crack",
          "<p>Items, read as UTF-8:</p>",
          "c:\\x\\&lt;script&gt;alert(1)&lt;\\script&gt;keygen.exe"})
        EXPECT_NE(page.find(shown), std::string::npos) << shown;
    // One script and one style, each as the policy names it.
    EXPECT_EQ(testing_tvcheck::TvcheckInbox::Count(page, "<script"), 1U);
    EXPECT_EQ(testing_tvcheck::TvcheckInbox::Count(page, "<style"), 1U);
    EXPECT_NE(page.find("content=\"" + tvcheck::HtmlAttribute(tvcheck::PagePolicy()) + "\""),
              std::string::npos);
    EXPECT_EQ(tvcheck::PagePolicy().find("unsafe"), std::string::npos);

    const std::string sheet = Read(SheetPath());
    EXPECT_EQ(sheet.substr(0, 3), "\xEF\xBB\xBF");
    const std::string verdict = ",NOT consistent (1 finding),";
    EXPECT_NE(sheet.find("\r\n'=cmd|' -C calc'!A0.txt" + verdict), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("\r\n'-x.txt" + verdict), std::string::npos);
    EXPECT_NE(sheet.find("\r\n\"\"\"><img src=x onerror=alert(1)>.txt\"" + verdict + "c:\\x\\"),
              std::string::npos);
    // A row for each find of each list, and the head.
    EXPECT_EQ(Count(sheet, "\r\n"), 1 + 3 * names.size());
}

TEST_F(TvcheckAudit, ThePageCountsAndOrdersEveryList)
{
    File("pc-1.txt", Genuine());
    File("pc-2.txt", Tampered());
    File("pc-3.txt", "not a list\n");
    File("pc-4.txt", ListOf({}));
    const Ran r = Run({"--html", Page(), "--", inbox_, root_ + "/missing.txt"});
    EXPECT_EQ(r.status, 2);
    const std::string page = Read(Page());
    // The counts: NOT consistent, not a saved list, not checked, consistent.
    for (const char* count : {"NOT consistent<b>1</b>", "not a saved list<b>1</b>",
                              "not checked<b>1</b>", "consistent<b>2</b>"})
        EXPECT_NE(page.find(count), std::string::npos) << count;
    // Worst first, then by name: the rows' names in order.
    std::vector<std::string> order;
    const std::regex row("<tr data-s=\"[0-3]\"><td>([^<]*)<td>");
    for (std::sregex_iterator it(page.begin(), page.end(), row), end; it != end; ++it)
        order.push_back(fs::path((*it)[1].str()).filename().string());
    EXPECT_EQ(order, (std::vector<std::string>{"pc-2.txt", "pc-3.txt", "missing.txt", "pc-1.txt",
                                               "pc-4.txt"}));
    // Every find under its rule, with the lists it is on.
    EXPECT_NE(page.find("<h3>keygen <span class=\"muted\">(1 item)</span></h3>"),
              std::string::npos);
    EXPECT_NE(page.find("<h3>hosts rule 3 <span class=\"muted\">(1 item)</span></h3>"),
              std::string::npos);
    EXPECT_NE(page.find("item lines removed<td><details><summary>1 list</summary>"),
              std::string::npos);
}

// A list NOT consistent that ends no report says its own verdict where it
// is shown, and the head says how many of them its count takes in. Items of
// a single-byte code page show byte by byte, and the page says so. Every
// record of the sheet has every field.
TEST_F(TvcheckAudit, EachListShowsWhatItIs)
{
    File("a-empty.txt", "");
    File("b-error.txt", JoinCrLf({"c:\\a\\keygen.exe", "c:\\b\\crack.exe"}));
    File("c-latin.txt", ListOf({"c:\\d\xE9j\xE0 vu\\crack.txt"}));
    File("d-note.txt", "no list\n");
    const Ran r =
        Run({"--html", Page(), "--csv", SheetPath(), "--", inbox_, root_ + "/missing.txt"});
    EXPECT_EQ(r.status, 2);
    const std::string page = Read(Page());
    for (const char* said :
         {"NOT consistent (incl. 1 error-ended, 1 empty)<b>2</b>",
          "<tr data-s=\"0\"><td>" /* the folder's */, "a-empty.txt<td>empty list<td>",
          "b-error.txt<td>scan ended with an error<td>", "<span class=\"s0\">empty list</span> ",
          "<span class=\"s0\">scan ended with an error</span> ",
          "\n  verdict:        scan ended with an error: items only",
          "<p>Items, read byte by byte, since its bytes tell no one code page:</p>",
          "c:\\d&lt;e9&gt;j&lt;e0&gt; vu\\crack.txt"})
        EXPECT_NE(page.find(said), std::string::npos) << said;
    const auto records = Records(Read(SheetPath()));
    ASSERT_EQ(records.size(), 2U + 1U + 1U + 1U + 1U);  // b-error.txt has two finds
    for (const auto& record : records)
        EXPECT_EQ(record.size(), 11U) << record[0];
}

// Each list's details are cut to their share of the page, saying how much
// is left out; the rows come in parts, each with the columns' head.
TEST_F(TvcheckAudit, ThePageIsCutToItsShare)
{
    std::vector<std::string> items;
    for (int i = 0; i < 3000; ++i)
        items.push_back("c:\\tools\\keygen" + std::to_string(i) + ".exe");
    File("aa-huge.txt", ListOf(items));
    const size_t lists = 300;
    for (size_t i = 1; i < lists; ++i)
        File("pc-" + std::to_string(1000 + i) + ".txt", Genuine());
    ASSERT_EQ(Run({"--html", Page(), inbox_}).status, 0);
    const std::string page = Read(Page());
    const size_t details = page.find("<details id=\"d0\">");
    ASSERT_NE(details, std::string::npos);
    const std::string huge = page.substr(details, page.find("</details>", details) - details);
    EXPECT_NE(huge.find("aa-huge.txt"), std::string::npos);
    EXPECT_LT(huge.size(), tvcheck::kDetailBytesPerList + 4096);
    const std::smatch cut = [&] {
        std::smatch m;
        std::regex_search(huge, m,
                          std::regex("\n<p class=\"cut\">([0-9]+) more item lines not shown"));
        return m;
    }();
    ASSERT_FALSE(cut.empty()) << huge.substr(huge.size() - 300);
    const long long shown = static_cast<long long>(Count(huge, "  keygen  "));
    EXPECT_EQ(std::stoll(cut[1]) + shown, 3000);
    EXPECT_GT(shown, 300);
    EXPECT_EQ(Count(page, "<div class=\"part\"><table><thead>"), (lists + 249) / 250);
    EXPECT_EQ(Count(page, "\n<tr data-s="), lists);

    // Items that take ten times their bytes on the page: the fleet's table
    // holds its share of them.
    items.clear();
    for (int i = 0; i < 600; ++i)
        items.push_back("c:\\" + std::to_string(i) + std::string(1000, '\xE9'));
    File("aa-huge.txt", ListOf(items));
    Run({"--html", Page(), inbox_});
    const std::string wide = Read(Page());
    const std::smatch left = [&] {
        std::smatch m;
        std::regex_search(wide, m, std::regex("<p class=\"cut\">([0-9]+) more items not shown"));
        return m;
    }();
    ASSERT_FALSE(left.empty());
    const size_t finds = wide.find("<h2>Finds across the fleet</h2>");
    const size_t findings = wide.find("<h2>Findings across the fleet</h2>");
    const std::string table = wide.substr(finds, findings - finds);
    const std::regex wideRow("\n<tr><td>c:\\\\[0-9]+&lt;e9&gt;");
    const auto rows = std::distance(std::sregex_iterator(table.begin(), table.end(), wideRow),
                                    std::sregex_iterator());
    EXPECT_GT(rows, 0);
    EXPECT_EQ(rows + std::stoll(left[1]), 600);
    EXPECT_LT(table.size(), tvcheck::kFleetBytes + 20000);
    EXPECT_GT(table.size(), tvcheck::kFleetBytes);
}

TEST_F(TvcheckAudit, WhatMovedSinceTheLastAudit)
{
    const std::string before = root_ + "/before";
    fs::create_directory(before);
    std::ofstream(before + "/pc-1.txt", std::ios::binary)
        << ListOf({"c:\\a\\keygen.exe", "c:\\b\\crack.exe"});
    std::ofstream(before + "/pc-gone.txt", std::ios::binary) << ListOf({"c:\\a\\keygen.exe"});
    File("pc-1.txt", ListOf({"c:\\b\\crack.exe", "c:\\c\\kmspico.exe", "c:\\d\\keys.ini"}));
    File("pc-new.txt", ListOf({"c:\\a\\keygen.exe"}));
    const Ran r = Run({"--html", Page(), "--csv", SheetPath(), "--since", before, "--", inbox_});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string page = Read(Page());
    for (const char* said :
         {"2 new, 1 gone; item count 2 -&gt; 3; item lines 2 -&gt; 3", "no list of this name then",
          "A name proves nothing about the machine", "1 list paired with a list of the last audit",
          "1 list of the last audit with no list of that name now",
          "<div class=\"names\">pc-gone.txt\n",
          "Finds gone since <span class=\"muted\">(1 item)</span>",
          "<span class=\"new\">new on 1 list</span>"})
        EXPECT_NE(page.find(said), std::string::npos) << said;
    // In pc-1.txt's items, what is new and what is gone, with its rule.
    for (const char* line : {"\n<ins>new +3  tool marker kmspico  c:\\\\c\\\\kmspico.exe</ins>\n",
                             "\n      +2  crack +c:\\\\b\\\\crack.exe\n",
                             "\n<del>gone +keygen +c:\\\\a\\\\keygen.exe</del>\n"})
        EXPECT_TRUE(std::regex_search(page, std::regex(line))) << line;
    const std::string sheet = Read(SheetPath());
    for (const char* row :
         {"\r\npc-1.txt,consistent,c:\\b\\crack.exe,crack,0,3,3,2,1,2.5,\r\n",
          "\r\npc-1.txt,consistent,c:\\c\\kmspico.exe,tool marker kmspico,0,3,3,2,"
          "1,2.5,new\r\n",
          "\r\npc-1.txt,consistent,c:\\a\\keygen.exe,keygen,0,3,3,2,1,2.5,gone\r\n",
          "\r\npc-new.txt,consistent,c:\\a\\keygen.exe,keygen,0,1,1,2,1,2.5,\r\n"})
        EXPECT_NE(sheet.find(row), std::string::npos) << row << sheet;
}

TEST_F(TvcheckAudit, APageOrSheetIsWrittenWholeOrNotAtAll)
{
    File("a.txt", Genuine());
    // An old page is replaced whole; the new files are never checked as
    // lists, written into the inbox itself.
    const std::string inInbox = inbox_ + "/page.html";
    std::ofstream(inInbox) << "old";
    Ran r = Run({"--html", inInbox, "--csv", inbox_ + "/sheet.csv", inbox_});
    EXPECT_EQ(r.status, 2);  // the old page is no list
    EXPECT_EQ(Count(r.err, "\n"), 1U) << r.err;
    EXPECT_EQ(Read(inInbox).substr(0, 15), "<!DOCTYPE html>");
    EXPECT_EQ(Files(inbox_), (std::vector<std::string>{"a.txt", "page.html", "sheet.csv"}));

    // Where nothing can be written: the output-failure status, the reason,
    // and no file.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--html", root_ + "/no/page.html", inbox_ + "/a.txt"},
          std::vector<std::string>{"--html", Page(), "--csv", root_ + "/no/s.csv",
                                   inbox_ + "/a.txt"}}) {
        r = Run(args);
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find("tvcheck: cannot write " + root_ + "/no/"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(Page()));
    }

    // A disk that fills on the way: status 3, no page, no sheet, no new file.
    for (int i = 0; i < 40; ++i)
        File("pc-" + std::to_string(i) + ".txt", Genuine());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream out, err;
        _exit(tvcheck::Run({"--html", Page(), "--csv", SheetPath(), inbox_}, out, err));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(Files(root_), (std::vector<std::string>{"inbox"}));
}

}  // namespace
