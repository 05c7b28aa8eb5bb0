// The script: its words (quotes, variables), the table of rows beside it,
// the step table put together from the groups, and every line of a script
// checked against it before anything runs.
#include "tvdrive.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>

namespace tvdrive {

std::map<std::string, std::string> g_vars;

namespace {

// Local calendar day counted from 31 December 2000 (day 0).
long Today()
{
    SYSTEMTIME now, epoch{};
    GetLocalTime(&now);
    now.wHour = now.wMinute = now.wSecond = now.wMilliseconds = 0;
    epoch.wYear = 2000;
    epoch.wMonth = 12;
    epoch.wDay = 31;
    FILETIME a, b;
    SystemTimeToFileTime(&now, &a);
    SystemTimeToFileTime(&epoch, &b);
    ULARGE_INTEGER ua, ub;
    ua.LowPart = a.dwLowDateTime;
    ua.HighPart = a.dwHighDateTime;
    ub.LowPart = b.dwLowDateTime;
    ub.HighPart = b.dwHighDateTime;
    return static_cast<long>((ua.QuadPart - ub.QuadPart) / 864000000000ULL);
}

// The day is DAY now; wait for the next, as a case run in a time zone whose
// midnight is near does (its file "midnight-in").
void WaitNewDay(const std::string& day)
{
    const long want = std::atol(day.c_str()) + 1;
    if (Today() != want - 1)
        Fail(Printf("today is day %ld, not %s: midnight came too soon", Today(), day.c_str()));
    for (int waited = 0; Today() != want; waited += 250) {
        if (waited > 120000)
            Fail(Printf("still day %ld after 2 minutes", Today()));
        Sleep(250);
    }
}

// The program's version as its captions and report show it ("2.5"): the
// first two numbers of the file version of the exe that start runs, so that
// the scripts follow the build.
std::string ProgramVersion()
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(g_exe.c_str(), &ignored);
    std::string data(size, '\0');
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (size == 0 || !GetFileVersionInfoA(g_exe.c_str(), 0, size, &data[0]) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &infoSize) ||
        info == nullptr)
        Fail("cannot read the version of " + g_exe);
    return Printf("%lu.%lu", static_cast<unsigned long>(HIWORD(info->dwFileVersionMS)),
                  static_cast<unsigned long>(LOWORD(info->dwFileVersionMS)));
}

// The value of the variable name: $today and $version are the driver's own.
bool Value(const std::string& name, std::string& value)
{
    if (name == "today") {
        value = std::to_string(Today());
    } else if (name == "version") {
        static const std::string version = ProgramVersion();
        value = version;
    } else if (g_vars.count(name)) {
        value = g_vars[name];
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string ExpandBraced(const std::string& text, bool checking, std::string* err)
{
    std::string out;
    size_t at = 0;
    for (size_t open; (open = text.find("${", at)) != std::string::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        std::string value;
        const std::string name = text.substr(open + 2, close - open - 2);
        out.append(text, at, open - at);
        if (checking) {
            out.append(text, open, close + 1 - open);
        } else if (Value(name, value)) {
            out += value;
        } else {
            if (err)
                *err = "unknown variable ${" + name + "}";
            else
                Fail("unknown variable ${" + name + "}");
            return text;
        }
        at = close + 1;
    }
    return out + text.substr(at);
}

// Splits a line into words: blanks separate, "..." holds blanks (inside it
// \" is a quote and \\ a backslash; any other backslash is itself), a word
// $NAME stands for a variable ($$ for a dollar sign), and ${NAME} anywhere in
// a word or inside quotes does too. A line whose first word starts with # is
// a comment. A variable set by an earlier step is not known before the
// script runs: with checking set, an unknown one stands for itself.
bool Split(const std::string& line, Args& out, std::string& err, bool checking)
{
    size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string::npos || line[i] == '#')
        return true;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string w;
        if (line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    err = "unterminated quote";
                    return false;
                }
                char c = line[i++];
                if (c == '"')
                    break;
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                w += c;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                w += line[i++];
            if (w.size() > 1 && w[0] == '$' && w[1] != '{' && w != "$$") {
                std::string value;
                if (Value(w.substr(1), value)) {
                    w = value;
                } else if (!checking) {
                    err = "unknown variable " + w;
                    return false;
                }
            } else if (w == "$$") {
                w = "$";
            }
        }
        err.clear();
        w = ExpandBraced(w, checking, &err);
        if (!err.empty())
            return false;
        out.push_back(w);
    }
    return true;
}

namespace {

// Splits text at each sep that stands outside "..." (inside, \" and \\ are
// escapes, as in a step), trimming blanks from each piece.
std::vector<std::string> SplitOutsideQuotes(const std::string& text, char sep)
{
    std::vector<std::string> pieces(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '\\' && i + 1 < text.size() &&
            (text[i + 1] == '"' || text[i + 1] == '\\')) {
            pieces.back() += c;
            pieces.back() += text[++i];
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == sep && !quoted) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    for (auto& p : pieces) {
        const size_t first = p.find_first_not_of(" \t\r");
        p = first == std::string::npos ? ""
                                       : p.substr(first, p.find_last_not_of(" \t\r") - first + 1);
    }
    return pieces;
}

// The row NAME of the table beside a script (the file "table"): a header of
// column names, then one row a line, cells separated by "|", the row's name
// first; a cell holds steps separated by ";" (or none). Returns the steps of
// each column of that row; "" in err when all went well.
std::map<std::string, std::vector<std::string>> ReadRow(const std::string& path,
                                                        const std::string& name, std::string& err)
{
    std::map<std::string, std::vector<std::string>> row;
    std::string text;
    if (!ReadFileBytes(path, text)) {
        err = "cannot read the table " + path;
        return row;
    }
    std::vector<std::string> columns;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? text.size() : nl + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::vector<std::string> cells = SplitOutsideQuotes(line, '|');
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        if (cells[0] != name)
            continue;
        if (cells.size() != columns.size()) {
            err =
                Printf("row %s of %s has %u cells, its header %u", name.c_str(), path.c_str(),
                       static_cast<unsigned>(cells.size()), static_cast<unsigned>(columns.size()));
            return row;
        }
        for (size_t i = 1; i < cells.size(); ++i) {
            auto& steps = row[columns[i]];
            for (const auto& step : SplitOutsideQuotes(cells[i], ';'))
                if (!step.empty())
                    steps.push_back(step);
        }
        return row;
    }
    err = "no row " + Quote(name) + " in " + path;
    return row;
}

const Step kSteps[] = {
    {"set", 2, 2, [](const Args& a) { g_vars[a[0]] = a[1]; },
     "VAR TEXT: $VAR in later steps stands for TEXT"},
    {"wait-new-day", 1, 1, [](const Args& a) { WaitNewDay(a[0]); },
     "DAY: $today is DAY (else midnight came too soon for the case); wait until it is the next day "
     "(2 minutes "
     "at most)"},
};

}  // namespace

Steps ScriptSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

const Steps& AllSteps()
{
    using Group = Steps (*)();
    static const Group groups[] = {ScriptSteps, ProgramSteps,  ControlSteps, InputSteps,
                                   WindowSteps, ListBoxSteps,  ScreenSteps,  ClipboardSteps,
                                   MsgBoxSteps, RegistrySteps, FileSteps,    ShellSteps};
    static const Steps all = [] {
        Steps v;
        for (Group group : groups) {
            const Steps g = group();
            v.insert(v.end(), g.begin(), g.end());
        }
        return v;
    }();
    return all;
}

// Reads the script and checks every line of it, so that a typo fails before
// the program runs (with --row NAME, that row of the table beside it stands
// in for each "row COLUMN"); false, with the reason on stderr, when it
// cannot be read or a line is not a step.
bool ReadScript(const std::string& script, const std::string& rowName, std::vector<Line>& lines)
{
    std::string text;
    if (!ReadFileBytes(script, text)) {
        std::fprintf(stderr, "tvdrive: cannot read %s\n", script.c_str());
        return false;
    }
    // The script's lines, with the steps of the row's column in place of
    // each "row COLUMN" (numbered as that line).
    std::vector<std::pair<int, std::string>> source;
    std::map<std::string, std::vector<std::string>> row;
    if (!rowName.empty()) {
        std::string err;
        row = ReadRow(g_scriptDir + "\\table", rowName, err);
        if (!err.empty()) {
            std::fprintf(stderr, "tvdrive: %s\n", err.c_str());
            return false;
        }
    }
    for (size_t at = 0, no = 1; at <= text.size(); ++no) {
        size_t nl = text.find('\n', at);
        std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? text.size() + 1 : nl + 1;
        Args words;
        std::string err;
        Split(line, words, err);
        if (words.empty() || words[0] != "row") {
            source.emplace_back(static_cast<int>(no), line);
            continue;
        }
        if (words.size() != 2 || rowName.empty() || !row.count(words[1])) {
            std::fprintf(
                stderr,
                "%s:%d: \"row COLUMN\" needs --row NAME and a column of that name in the table\n",
                script.c_str(), static_cast<int>(no));
            return false;
        }
        for (const auto& step : row[words[1]])
            source.emplace_back(static_cast<int>(no), step);
    }
    for (const auto& numbered : source) {
        const int no = numbered.first;
        std::string line = numbered.second;
        Args words;
        std::string err;
        if (!Split(line, words, err, true)) {
            std::fprintf(stderr, "%s:%d: %s\n", script.c_str(), no, err.c_str());
            return false;
        }
        if (words.empty())
            continue;
        const Step* step = nullptr;
        for (const auto& s : AllSteps())
            if (words[0] == s.name)
                step = &s;
        if (step == nullptr) {
            std::fprintf(stderr, "%s:%d: unknown step \"%s\" (tvdrive --help lists them)\n",
                         script.c_str(), no, words[0].c_str());
            return false;
        }
        size_t n = words.size() - 1;
        if (n < step->minArgs || n > step->maxArgs) {
            std::fprintf(stderr, "%s:%d: %s takes %s\n", script.c_str(), no, step->name,
                         step->help);
            return false;
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        lines.push_back({no, line, step});
    }
    return true;
}

}  // namespace tvdrive
