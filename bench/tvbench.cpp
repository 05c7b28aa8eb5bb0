// tvbench: times the drive walk under Windows (or Wine) against its floor and
// its reference points, all variants alternating in one process. Run by
// bench/run.sh; see there for the pinning.
//
//   tvbench [--rounds N] [--exe PATH] [--baseline-exe PATH] [--tree DIR] [--flat DIR] [--drive DIR]
//           [--walks-only]                      (the floor and the scan alone)
//   tvbench --finds N,N,... --exe PATH [--baseline-exe PATH] [--rounds N]
//                                                       (scans of N finds against the floor)
//   tvbench --once scan|floor|ansi-floor --drive DIR   (one walk, for tracing)
//   tvbench --once exe --exe PATH                       (one press of the program's button)
//
// Prints the figures of every round, then the medians and their ratios.
// Exits 2 when a measurement could not be made.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FloorWalk.h"
#include "Programs.h"
#include "Timing.h"
#include "base/Lines.h"
#include "scan/Walk.h"
#include "support/PlainWalk.h"
#include "support/VectorLines.h"
#include "win32/AnsiText.h"
#include "win32/FileFind.h"

using bench::ExeRun;
using bench::Median;
using bench::Now;

namespace {

// ---------------------------------------------------------------- the rounds

struct Options {
    int rounds = 5;
    std::string finds;  // "10000,100000,...": the many-finds curve
    std::string exe;
    std::string baselineExe;  // another build of the program, timed beside it
    std::string tree = "C:\\bench\\tree";
    std::string flat = "C:\\bench\\flat";
    std::string drive = "C:\\";
    std::string once;  // "plain", "fast" or "floor": one walk of --drive, timed, for tracing
    bool walksOnly = false;
};

struct Tally {
    std::vector<double> ms;
    uint64_t count = 0;  // entries, listed lines or list-box lines, to show the work was done
};

size_t ScanOnce(const std::string& root)
{
    tv::FindLister lister;
    testing_lines::VectorLines list;
    scan::FindFiles(tv::WidenAnsi(root), L"*.*", lister, tv::AnsiLeadBytes(), list);
    return list.items.size();
}

// The program's lister, counting the entries its enumerations give: to show,
// untimed, that the floor walks what the scan walks.
class CountingLister : public tv::DirLister {
public:
    uint64_t entries = 0;

    std::unique_ptr<tv::DirEnum> Open(const std::wstring& folder, const std::wstring& mask) override
    {
        std::unique_ptr<tv::DirEnum> e = lister_.Open(folder, mask);
        return e ? std::unique_ptr<tv::DirEnum>(new Counted(std::move(e), entries)) : nullptr;
    }
    bool Identify(const std::wstring& folder, tv::FolderId& id) override
    {
        return lister_.Identify(folder, id);
    }
    bool AppendText(std::string& text, const wchar_t* name, size_t size) override
    {
        return lister_.AppendText(text, name, size);
    }

private:
    class Counted : public tv::DirEnum {
    public:
        Counted(std::unique_ptr<tv::DirEnum> e, uint64_t& count) : e_(std::move(e)), count_(count)
        {
        }
        bool Next(tv::DirEntry& entry) override
        {
            if (!e_->Next(entry))
                return false;
            ++count_;
            return true;
        }

    private:
        std::unique_ptr<tv::DirEnum> e_;
        uint64_t& count_;
    };

    tv::FindLister lister_;
};

uint64_t ScanEntries(const std::string& root)
{
    CountingLister lister;
    testing_lines::VectorLines list;
    scan::FindFiles(tv::WidenAnsi(root), L"*.*", lister, tv::AnsiLeadBytes(), list);
    return lister.entries;
}

// The walk as the design spells it: two enumerations a folder, each path
// converted whole (tests/support/PlainWalk.h).
size_t TwoPassOnce(const std::string& root)
{
    tv::FindLister lister;
    std::vector<std::string> list;
    std::vector<tv::FolderId> above, links;
    testing_plain::PlainFindFiles(tv::WidenAnsi(root), L"*.*", lister, tv::AnsiLeadBytes(), list,
                                  above, links);
    return list.size();
}

template <class Calls>
uint64_t FloorOnce(const std::string& root)
{
    return bench::FloorWalk<Calls>().Run(root);
}

// ---------------------------------------------------------------- many finds

// C:\finds holds 100 hidden folders of 10,000 files that the rules all pick
// (gen_trees.py); a scan enters only those shown.
const wchar_t kFindsRoot[] = L"C:\\finds\\";
const int kFindsParts = 100, kFindsPerPart = 10000;

void ShowFinds(int parts)
{
    for (int p = 0; p < kFindsParts; ++p) {
        wchar_t name[32];
        std::swprintf(name, 32, L"part-%03d", p);
        const std::wstring path = std::wstring(kFindsRoot) + name;
        const DWORD a = ::GetFileAttributesW(path.c_str());
        if (a == INVALID_FILE_ATTRIBUTES)
            continue;
        ::SetFileAttributesW(path.c_str(),
                             p < parts ? (a & ~FILE_ATTRIBUTE_HIDDEN) & ~FILE_ATTRIBUTE_DIRECTORY
                                       : (a | FILE_ATTRIBUTE_HIDDEN) & ~FILE_ATTRIBUTE_DIRECTORY);
    }
}

// For each count of finds: the floor of drive C: and the program's press to
// idle, alternating, their medians and ratio, for the program and the
// baseline alike. The finds are hidden again at the end.
int FindsCurve(const Options& o)
{
    std::vector<int> counts;
    for (size_t at = 0; at < o.finds.size();) {
        const size_t comma = o.finds.find(',', at);
        counts.push_back(std::atoi(o.finds.substr(at, comma - at).c_str()));
        at = comma == std::string::npos ? o.finds.size() : comma + 1;
    }
    struct Row {
        int finds;
        double floor, exe, baseline;
        long lines;
    };
    std::vector<Row> rows;
    int status = 0;
    for (int n : counts) {
        ShowFinds((n + kFindsPerPart - 1) / kFindsPerPart);
        std::printf("== %d finds\n", n);
        FloorOnce<bench::WideCalls>("C:\\");
        std::vector<double> floors, exes, baselines;
        long lines = 0;
        for (int round = 0; round < o.rounds; ++round) {
            const double t0 = Now();
            FloorOnce<bench::WideCalls>("C:\\");
            floors.push_back(Now() - t0);
            for (int k = 0; k < 2; ++k) {
                const bool base = (k + round) % 2 == 1;
                if (base && o.baselineExe.empty())
                    continue;
                const ExeRun e = bench::TimeExe(base ? o.baselineExe : o.exe);
                if (!e.ok) {
                    std::printf("FAIL: %s could not be timed\n",
                                base ? "the baseline" : "the program");
                    status = 2;
                    continue;
                }
                (base ? baselines : exes).push_back(e.ms);
                lines = base ? lines : e.lines;
                std::printf(
                    "  floor %9.1f ms  %-12s %9.1f ms, %ld lines, peak working set %.1f MB\n",
                    floors.back(), base ? "baseline" : "Tarvolen.exe", e.ms, e.lines,
                    e.peakAfterMb);
            }
        }
        rows.push_back({n, Median(floors), Median(exes), Median(baselines), lines});
    }
    ShowFinds(0);
    std::printf("\n== many finds: medians of %d rounds, press to idle / floor of drive C:\n",
                o.rounds);
    std::printf("  %10s %10s %12s %8s %12s %8s\n", "finds", "floor ms", "program ms", "ratio",
                "baseline ms", "ratio");
    for (const Row& r : rows) {
        std::printf("  %10d %10.1f %12.1f %8.3f", r.finds, r.floor, r.exe, r.exe / r.floor);
        if (o.baselineExe.empty())
            std::printf("\n");
        else
            std::printf(" %12.1f %8.3f\n", r.baseline, r.baseline / r.floor);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--walks-only") {
            o.walksOnly = true;
            continue;
        }
        if (i + 1 == argc)
            break;
        ++i;
        if (a == "--rounds")
            o.rounds = std::max(0, std::atoi(argv[i]));
        else if (a == "--exe")
            o.exe = argv[i];
        else if (a == "--baseline-exe")
            o.baselineExe = argv[i];
        else if (a == "--tree")
            o.tree = argv[i];
        else if (a == "--flat")
            o.flat = argv[i];
        else if (a == "--drive")
            o.drive = argv[i];
        else if (a == "--once")
            o.once = argv[i];
        else if (a == "--finds")
            o.finds = argv[i];
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    tv::FsRedirectionOff realSystemFolder;

    if (!o.finds.empty())
        return FindsCurve(o);
    if (o.once == "exe") {
        const ExeRun e = bench::TimeExe(o.exe);
        std::printf("exe: %.1f ms, %ld lines, peak working set %.1f MB (%.1f MB before the scan)\n",
                    e.ms, e.lines, e.peakAfterMb, e.peakBeforeMb);
        return e.ok ? 0 : 2;
    }
    if (!o.once.empty()) {
        const double t0 = Now();
        const uint64_t n = o.once == "floor"        ? FloorOnce<bench::WideCalls>(o.drive)
                           : o.once == "ansi-floor" ? FloorOnce<bench::AnsiCalls>(o.drive)
                                                    : ScanOnce(o.drive);
        std::printf("%s %s: %.1f ms, %llu\n", o.once.c_str(), o.drive.c_str(), Now() - t0,
                    static_cast<unsigned long long>(n));
        return 0;
    }

    struct Root {
        const char* label;
        std::string path;
        bool dir;      // cmd's dir on a folder of 100,000 files takes minutes under Wine
        bool twoPass;  // the reference points are taken on the trees
    };
    const std::vector<Root> roots = {{"tree", o.tree, true, true},
                                     {"flat", o.flat, false, true},
                                     {"drive", o.drive, false, false}};
    const std::vector<std::string> variants =
        o.walksOnly ? std::vector<std::string>{"floor", "scan"}
                    : std::vector<std::string>{"floor", "ANSI floor", "scan", "two-pass", "dir"};
    std::map<std::string, Tally> t;  // "root/variant"
    auto key = [](const Root& r, const std::string& v) { return std::string(r.label) + "/" + v; };

    auto runOne = [&](const Root& r, const std::string& v, bool keep) {
        double ms = 0;
        uint64_t count = 0;
        if (v == "floor") {
            const double t0 = Now();
            count = FloorOnce<bench::WideCalls>(r.path);
            ms = Now() - t0;
        } else if (v == "ANSI floor") {
            const double t0 = Now();
            count = FloorOnce<bench::AnsiCalls>(r.path);
            ms = Now() - t0;
        } else if (v == "scan") {
            const double t0 = Now();
            count = ScanOnce(r.path);
            ms = Now() - t0;
        } else if (v == "two-pass") {
            if (!r.twoPass)
                return;
            const double t0 = Now();
            count = TwoPassOnce(r.path);
            ms = Now() - t0;
        } else if (v == "dir") {
            if (!r.dir)
                return;
            ms = bench::TimeDir(r.path);
        }
        if (!keep)
            return;
        Tally& s = t[key(r, v)];
        s.ms.push_back(ms);
        s.count = count;
        std::printf("  %-6s %-24s %9.1f ms\n", r.label, v.c_str(), ms);
    };

    std::printf("== warm-up round\n");
    for (const Root& r : roots)
        for (const std::string& v : variants)
            runOne(r, v, false);
    for (const Root& r : roots) {
        const uint64_t floored = FloorOnce<bench::WideCalls>(r.path);
        const uint64_t scanned = ScanEntries(r.path);
        if (floored != scanned) {
            std::printf("FAIL: on %s the floor met %llu entries, the scan %llu\n", r.label,
                        static_cast<unsigned long long>(floored),
                        static_cast<unsigned long long>(scanned));
            return 2;
        }
    }
    struct Program {
        const char* label;
        std::string path;
        std::vector<ExeRun> runs;
    };
    std::vector<Program> programs;
    if (!o.exe.empty())
        programs.push_back({"Tarvolen.exe", o.exe, {}});
    if (!o.baselineExe.empty())
        programs.push_back({"baseline exe", o.baselineExe, {}});
    for (const Program& p : programs)
        bench::TimeExe(p.path);

    for (int round = 0; round < o.rounds; ++round) {
        std::printf("== round %d of %d\n", round + 1, o.rounds);
        // The variants take turns in a different order every round.
        for (size_t k = 0; k < variants.size(); ++k) {
            const std::string& v = variants[(k + static_cast<size_t>(round)) % variants.size()];
            for (const Root& r : roots)
                runOne(r, v, true);
        }
        for (size_t k = 0; k < programs.size(); ++k) {
            Program& p = programs[(k + static_cast<size_t>(round)) % programs.size()];
            const ExeRun e = bench::TimeExe(p.path);
            if (!e.ok) {
                std::printf("FAIL: %s could not be timed\n", p.path.c_str());
                return 2;
            }
            std::printf(
                "  %-6s %-24s %9.1f ms, %ld lines, peak working set %.1f MB (%.1f MB before the "
                "scan)\n",
                "drive", p.label, e.ms, e.lines, e.peakAfterMb, e.peakBeforeMb);
            p.runs.push_back(e);
        }
    }

    auto med = [&](const char* root, const char* v) {
        for (const Root& r : roots)
            if (std::string(r.label) == root)
                return Median(t[key(r, v)].ms);
        return 0.0;
    };
    std::printf("\n== medians of %d rounds (ms)\n", o.rounds);
    std::printf("  %-24s %10s %10s %10s\n", "", "tree", "flat", "drive C:");
    for (const std::string& v : variants) {
        std::printf("  %-24s", v.c_str());
        for (const Root& r : roots) {
            const Tally& s = t[key(r, v)];
            if (s.ms.empty())
                std::printf(" %10s", "-");
            else
                std::printf(" %10.1f", Median(s.ms));
        }
        std::printf("\n");
    }
    std::printf("  %-24s", "  (entries, listed)");
    for (const Root& r : roots)
        std::printf(" %10s", (std::to_string(t[key(r, "floor")].count) + "," +
                              std::to_string(t[key(r, "scan")].count))
                                 .c_str());
    std::printf("\n");

    auto exeMedian = [](const Program& p, double ExeRun::*field) {
        std::vector<double> v;
        for (const ExeRun& e : p.runs)
            v.push_back(e.*field);
        return Median(v);
    };
    for (const Program& p : programs)
        std::printf("  %-24s %10s %10s %10.1f   (%ld list-box lines)\n",
                    (std::string(p.label) + ", press to idle").c_str(), "-", "-",
                    exeMedian(p, &ExeRun::ms), p.runs.back().lines);

    auto dirRatio = [&](const char* root) {
        const double d = med(root, "dir");
        if (d <= 0)
            return std::string("- (not timed)");
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", d / med(root, "scan"));
        return std::string(text);
    };
    std::printf("\n== ratios (medians)\n");
    if (o.walksOnly) {
        std::printf("  scan/floor: tree %.3f;  flat %.3f;  drive %.3f\n",
                    med("tree", "scan") / med("tree", "floor"),
                    med("flat", "scan") / med("flat", "floor"),
                    med("drive", "scan") / med("drive", "floor"));
        return 0;
    }
    for (const char* root : {"tree", "flat"}) {
        std::printf(
            "  %-5s scan/floor %.3f;  floor/ANSI floor %.3f;  two-pass/scan %.2f;  dir/scan %s\n",
            root, med(root, "scan") / med(root, "floor"),
            med(root, "floor") / med(root, "ANSI floor"), med(root, "two-pass") / med(root, "scan"),
            dirRatio(root).c_str());
    }
    std::printf("  drive scan/floor %.3f;  floor/ANSI floor %.3f\n",
                med("drive", "scan") / med("drive", "floor"),
                med("drive", "floor") / med("drive", "ANSI floor"));
    for (const Program& p : programs) {
        std::printf("  %s/floor (drive C:): %.3f\n", p.label,
                    exeMedian(p, &ExeRun::ms) / med("drive", "floor"));
        std::printf(
            "    peak working set after the scan: %.1f MB (median; %.1f MB once the window was up, "
            "%.1f MB in use after the scan)\n",
            exeMedian(p, &ExeRun::peakAfterMb), exeMedian(p, &ExeRun::peakBeforeMb),
            exeMedian(p, &ExeRun::nowAfterMb));
    }
    return 0;
}
