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

using testing_tvcheck::ListOf;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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
    // items, whose bytes tell no one code page, show byte by byte.
    for (const char* never :
         {"<img", "<script>alert", "<title>.txt", "<a ", "<form", "href",
          "style=", "onerror=alert(1)>", "http:", "https:", "\xE2\x80\xAE", "\xE2\x80\x8B", "\xFF"})
        EXPECT_EQ(page.find(never), std::string::npos) << never;
    for (const char* shown :
         {"\"&gt;&lt;img src=x onerror=alert(1)&gt;.txt", "&lt;\\\\title&gt;.txt", "\\u202Etxt.exe",
          "a\\u200Bb.txt", "\\xFF\\xFEno-utf8.txt",
          "c:\\y\\&lt;e2&gt;&lt;80&gt;&lt;ae&gt;exe.crack",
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
    const std::regex row("<tr data-s=\"[0-3]\" data-o=\"[0-9]+\"[^>]*><td>([^<]*)</td>");
    for (std::sregex_iterator it(page.begin(), page.end(), row), end; it != end; ++it)
        order.push_back(fs::path((*it)[1].str()).filename().string());
    EXPECT_EQ(order, (std::vector<std::string>{"pc-2.txt", "pc-3.txt", "missing.txt", "pc-1.txt",
                                               "pc-4.txt"}));
    // Every find under its rule, with the lists it is on.
    EXPECT_NE(page.find("<h3>keygen <span class=\"muted\">(1 item)</span></h3>"),
              std::string::npos);
    EXPECT_NE(page.find("<h3>hosts rule 3 <span class=\"muted\">(1 item)</span></h3>"),
              std::string::npos);
    EXPECT_NE(page.find("item lines removed</td><td><details><summary>1 list</summary>"),
              std::string::npos);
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
          "1 list of the last audit with no list of that name now", "<li>pc-gone.txt",
          "Finds gone since <span class=\"muted\">(1 item)</span>",
          "<tr class=\"gone\"><td class=\"n\">gone<td>keygen<td class=\"item\">c:\\a\\keygen.exe",
          "<span class=\"new\">new on 1 list</span>"})
        EXPECT_NE(page.find(said), std::string::npos) << said;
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
