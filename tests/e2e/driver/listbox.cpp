// The list box: its lines read from the other process and compared with a
// file (a line diff when they differ), counted, matched, written out.
#include "tvdrive.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace tvdrive {

// Checks what another process's list box shows, through window messages alone. Each handler in the
// step table takes the current program's main window from Main, finds the list in it with ListBox,
// then sends it messages. The steps that need text go through ReadList, which returns one string
// for each line; those for count, top line and item height send a single message. Checks hand
// Expect a function that returns an empty string when the list is as wanted and a description of
// the mismatch otherwise. The handle is fetched once before the check, while the list's state is
// asked for inside it.
HWND ListBox(HWND main)
{
    for (HWND h : Children(main))
        if (lstrcmpiA(ClassOf(h).c_str(), "ListBox") == 0)
            return h;
    Fail("the window has no list box");
}

namespace {

// The list's lines. Another process's list box copies an item's text into
// the buffer at the length the item has when it answers, so the buffer must
// hold whatever an item may have become since its length was asked (a scan
// that ends inserts the header at the top, and every line moves down one):
// one buffer for all, as long as the longest line or the longest path.
std::vector<std::string> ReadList(HWND lb)
{
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(lb, LB_GETCOUNT, 0, 0, SMTO_NORMAL, g_timeoutMs, &count))
        Fail("the list box does not answer");
    // The floor is the longest path Windows allows, so short items now still leave room for a long
    // one later.
    size_t longest = 32767;
    for (WPARAM i = 0; i < count; ++i) {
        // A negative answer such as LB_ERR, or no answer at all, leaves the size as it is.
        DWORD_PTR len = 0;
        if (SendMessageTimeoutW(lb, LB_GETTEXTLEN, i, 0, SMTO_NORMAL, g_timeoutMs, &len) &&
            static_cast<LONG_PTR>(len) > 0)
            longest = std::max(longest, static_cast<size_t>(len));
    }
    // 72 characters and the terminating null that LB_GETTEXT writes make the 73.
    std::wstring w(longest + 73, L'\0');  // and the header's 72 characters
    std::vector<std::string> items;
    for (WPARAM i = 0; i < count; ++i) {
        DWORD_PTR got = 0;
        SendMessageTimeoutW(lb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&w[0]), SMTO_NORMAL,
                            g_timeoutMs, &got);
        // An item that can't be read becomes an empty line instead of being skipped, so later
        // lines keep their numbers.
        if (static_cast<LONG_PTR>(got) < 0)
            got = 0;
        // The buffer is reused and may hold the tail of a longer item, so only the first got
        // characters belong to this one.
        got = std::min<DWORD_PTR>(got, w.size());
        std::string s;
        if (got > 0) {
            const int wn = static_cast<int>(got);
            // The first call only measures. As the length is passed in, no terminating null is
            // counted and n is exactly the size of the string.
            int n = WideCharToMultiByte(CP_ACP, 0, w.data(), wn, nullptr, 0, nullptr, nullptr);
            s.assign(static_cast<size_t>(n), '\0');
            WideCharToMultiByte(CP_ACP, 0, w.data(), wn, &s[0], n, nullptr, nullptr);
        }
        items.push_back(s);
    }
    return items;
}

// A line diff (longest common subsequence), "-" for expected lines missing,
// "+" for lines found that were not expected; at most 60 lines shown.
std::string Diff(const std::vector<std::string>& want, const std::vector<std::string>& got,
                 bool glob)
{
    auto same = [&](size_t i, size_t j) {
        return glob ? Glob(want[i].c_str(), got[j].c_str()) : want[i] == got[j];
    };
    size_t n = want.size(), m = got.size();
    // l[i][j] is the length of the longest common subsequence of want from i on and got from j on.
    // The extra row and column stay 0, standing for an exhausted side.
    std::vector<std::vector<unsigned>> l(n + 1, std::vector<unsigned>(m + 1, 0));
    // Filled from the end backwards, because each cell needs the ones below and to the right of
    // it.
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            l[i][j] = same(i, j) ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
    std::string out;
    int shown = 0;
    size_t i = 0, j = 0;
    auto line = [&](char mark, size_t no, const std::string& s) {
        // Lines past 60 are still counted, so 75 differences end with "... 15 more".
        if (++shown <= 60)
            out += Printf("  %c%5u  %s\n", mark, static_cast<unsigned>(no + 1), Quote(s).c_str());
    };
    // Walks both lists forwards, dropping the line whose loss keeps the longer match. With A B C
    // wanted and H A B C found, l[0][1] is 3 and l[1][0] is 2, so H is printed as "+" and the rest
    // pair up. On a tie "+" comes before "-". Testing i == n first keeps l[i + 1] inside the
    // table.
    while (i < n || j < m) {
        if (i < n && j < m && same(i, j)) {
            ++i;
            ++j;
        } else if (j < m && (i == n || l[i][j + 1] >= l[i + 1][j])) {
            line('+', j, got[j]);
            ++j;
        } else {
            line('-', i, want[i]);
            ++i;
        }
    }
    if (shown > 60)
        out += Printf("  ... %d more\n", shown - 60);
    return out;
}

void ExpectList(const std::string& file, bool glob)
{
    auto want = ReadLines(InputPath(file));
    for (auto& line : want)
        line = ExpandBraced(line);
    HWND lb = ListBox(Main(Cur()));
    std::vector<std::string> got;
    Expect([&]() -> std::string {
        got = ReadList(lb);
        // The sizes are compared first, so the loop can index want by got's range.
        bool ok = got.size() == want.size();
        for (size_t i = 0; ok && i < got.size(); ++i)
            ok = glob ? Glob(want[i].c_str(), got[i].c_str()) : want[i] == got[i];
        if (ok)
            return "";
        // The whole list goes to a file, since the diff leaves out matching lines and stops at 60.
        std::string all;
        for (const auto& s : got)
            all += s + "\r\n";
        char dump[MAX_PATH] = "actual-list.txt";
        GetFullPathNameA("actual-list.txt", MAX_PATH, dump, nullptr);
        WriteFileBytes(dump, all);
        return Printf(
                   "the list (%u lines, written to %s) differs from %s (%u lines); - expected, + "
                   "found (line numbers of each):\n",
                   static_cast<unsigned>(got.size()), dump, file.c_str(),
                   static_cast<unsigned>(want.size())) +
               Diff(want, got, glob);
    });
}

// Each row holds the step's name, its least and greatest number of arguments, its handler and its
// help text. Handlers read a[0] unchecked, so the least number must cover it; optional arguments
// are tested by a.size().
const Step kSteps[] = {
    {"expect-list", 1, 1, [](const Args& a) { ExpectList(a[0], false); },
     "FILE: the list box holds exactly the lines of FILE (LF or CR LF), in order"},
    {"expect-list-like", 1, 1, [](const Args& a) { ExpectList(a[0], true); },
     "FILE: as expect-list, each line of FILE a pattern (* any run, ? any one character)"},
    {"expect-list-count", 1, 1,
     [](const Args& a) {
         HWND lb = ListBox(Main(Cur()));
         Expect([&]() -> std::string {
             DWORD_PTR n = 0;
             SendMessageTimeoutA(lb, LB_GETCOUNT, 0, 0, SMTO_NORMAL, g_timeoutMs, &n);
             return n == static_cast<DWORD_PTR>(std::atol(a[0].c_str()))
                        ? ""
                        : Printf("the list has %u lines, expected %s", static_cast<unsigned>(n),
                                 a[0].c_str());
         });
     },
     "N: the list box holds N lines"},
    {"expect-list-item", 2, 2,
     [](const Args& a) {
         HWND lb = ListBox(Main(Cur()));
         Expect([&]() -> std::string {
             auto items = ReadList(lb);
             long i = std::atol(a[0].c_str());
             // Turns N into an index from 0. With three lines, 1 gives 0 and -1 gives 2, while 0
             // and -4 both give -1 and are refused below.
             long at = i < 0 ? static_cast<long>(items.size()) + i : i - 1;
             if (at < 0 || at >= static_cast<long>(items.size()))
                 return Printf("the list has no line %ld (it has %u)", i,
                               static_cast<unsigned>(items.size()));
             const std::string& s = items[static_cast<size_t>(at)];
             return Glob(a[1].c_str(), s.c_str()) ? ""
                                                  : Printf("line %ld is %s, expected %s", i,
                                                           Quote(s).c_str(), Quote(a[1]).c_str());
         });
     },
     "N PATTERN: line N (1 = first, -1 = last) matches PATTERN (* and ?)"},
    {"expect-top-line", 1, 2,
     [](const Args& a) {
         HWND lb = ListBox(Main(Cur()));
         const long want = std::atol(a[0].c_str());
         const long slack = a.size() > 1 ? std::atol(a[1].c_str()) : 0;
         Expect([&]() -> std::string {
             DWORD_PTR top = 0;
             SendMessageTimeoutA(lb, LB_GETTOPINDEX, 0, 0, SMTO_NORMAL, g_timeoutMs, &top);
             const long line = static_cast<long>(top) + 1;
             return line >= want - slack && line <= want + slack
                        ? ""
                        : Printf(
                              "line %ld is at the top of the list, expected %ld (give or take "
                              "%ld)",
                              line, want, slack);
         });
     },
     "N [SLACK]: line N (1 first), give or take SLACK lines, is at the top of the list"},
    {"expect-item-height", 1, 1,
     [](const Args& a) {
         HWND lb = ListBox(Main(Cur()));
         Expect([&]() -> std::string {
             DWORD_PTR hgt = 0;
             // Index 0 is asked for because the items share one height unless the list is
             // owner-drawn with variable heights.
             SendMessageTimeoutA(lb, LB_GETITEMHEIGHT, 0, 0, SMTO_NORMAL, g_timeoutMs, &hgt);
             return static_cast<long>(hgt) == std::atol(a[0].c_str())
                        ? ""
                        : Printf("list items are %lu pixels high, expected %s",
                                 static_cast<unsigned long>(hgt), a[0].c_str());
         });
     },
     "N: the list box's items are N pixels high"},
    {"dump-list", 1, 1,
     [](const Args& a) {
         std::string out;
         // Lines end in CR LF, as in the file a failed expect-list writes.
         for (const auto& s : ReadList(ListBox(Main(Cur()))))
             out += s + "\r\n";
         if (!WriteFileBytes(a[0], out))
             Fail("cannot write " + a[0]);
     },
     "FILE: write the list's lines to FILE (relative to the output folder)"},
};

}  // namespace

Steps ListBoxSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
