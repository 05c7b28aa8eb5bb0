// tvbench: times the drive walk under Windows (or Wine) against its floor and
// its reference points, the walks alternating in one process and the
// programs of their own in the same rounds. Run by bench/run.sh; see there
// for the pinning.
//
//   tvbench [--rounds N] [--exe PATH] [--baseline-exe PATH] [--tree DIR] [--flat DIR] [--drive DIR]
//           [--walks-only]                      (the floor and the scan alone)
//   tvbench --finds N,N,... --exe PATH [--baseline-exe PATH] [--rounds N]
//                                                       (scans of N finds against the floor)
//   tvbench --once scan|floor|ansi-floor --drive DIR   (one walk, for tracing)
//   tvbench --once floor-process --drive DIR            (one walk by tvfloor.exe, its memory)
//   tvbench --once exe --exe PATH                       (one press of the program's button)
//
// Prints the figures of every round, then the medians and the ratios.
// Exits 2 when a measurement could not be made.
#include <windows.h>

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
using bench::FloorRun;
using bench::Median;
using bench::Now;
using bench::RatioOf;

namespace {

struct Options {
    int rounds = 5;
    std::string finds;  // "10000,100000,...": the many-finds curve
    std::string exe;
    std::string baselineExe;  // another build of the program, timed beside it
    std::string tree = "C:\\bench\\tree";
    std::string flat = "C:\\bench\\flat";
    std::string drive = "C:\\";
    std::string once;  // one measurement of --drive or --exe, for tracing
    bool walksOnly = false;
};

struct Tally {
    std::vector<double> ms;  // one a round
    uint64_t count = 0;      // entries, listed lines or list-box lines, to show the work was done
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

// "1.041 (0.982-1.090)": the median of the rounds' ratios and their spread.
std::string Shown(const bench::Ratio& r)
{
    if (r.median == 0)
        return "- (not timed)";
    char text[64];
    std::snprintf(text, sizeof text, "%.3f (%.3f-%.3f)", r.median, r.least, r.most);
    return text;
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
// baseline alike; then the floor once more in a process of its own, whose
// peak working set stands beside the program's. The finds are hidden again
// at the end.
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
        double exeMb, floorMb;
    };
    std::vector<Row> rows;
    int status = 0;
    for (int n : counts) {
        ShowFinds((n + kFindsPerPart - 1) / kFindsPerPart);
        std::printf("== %d finds\n", n);
        FloorOnce<bench::WideCalls>("C:\\");
        std::vector<double> floors, exes, baselines, exeMbs;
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
                if (!base)
                    exeMbs.push_back(e.peakAfterMb);
                lines = base ? lines : e.lines;
                std::printf(
                    "  floor %9.1f ms  %-12s %9.1f ms, %ld lines, peak working set %.1f MB\n",
                    floors.back(), base ? "baseline" : "Tarvolen.exe", e.ms, e.lines,
                    e.peakAfterMb);
            }
        }
        const FloorRun f = bench::TimeFloorProcess("C:\\");
        if (!f.ok)
            status = 2;
        std::printf("  floor's own process %9.1f ms, peak working set %.1f MB\n", f.ms,
                    f.peakAfterMb);
        rows.push_back({n, Median(floors), Median(exes), Median(baselines), lines, Median(exeMbs),
                        f.peakAfterMb});
    }
    ShowFinds(0);
    std::printf("\n== many finds: medians of %d rounds, press to idle / floor of drive C:\n",
                o.rounds);
    std::printf("  %10s %10s %12s %8s %11s %9s %8s", "finds", "floor ms", "program ms", "ratio",
                "program MB", "floor MB", "ratio");
    std::printf(o.baselineExe.empty() ? "\n" : " %12s %8s\n", "baseline ms", "ratio");
    for (const Row& r : rows) {
        std::printf("  %10d %10.1f %12.1f %8.3f %11.1f %9.1f %8.2f", r.finds, r.floor, r.exe,
                    r.exe / r.floor, r.exeMb, r.floorMb, r.exeMb / r.floorMb);
        if (o.baselineExe.empty())
            std::printf("\n");
        else
            std::printf(" %12.1f %8.3f\n", r.baseline, r.baseline / r.floor);
    }
    return status;
}

// ---------------------------------------------------------------- the rounds

struct Root {
    const char* label;
    std::string path;
    bool dir;      // cmd's dir on a folder of 100,000 files takes minutes under Wine
    bool twoPass;  // the reference points are taken on the trees
};

struct Program {
    const char* label;
    std::string path;
    std::vector<ExeRun> runs;
};

// The walks in this process take each root in turn, back to back: the floor
// and the scan next to each other, the ANSI floor and the two-pass walk on
// either side, the order running backwards every other round so that each
// of the pair goes first as often. Then the programs of their own: cmd's
// dir, the program and the floor's own process. What a program leaves the
// system to do as it ends (the desktop and the server, on the same CPU)
// slows the walk after it for a few seconds: the outer walks pay for it,
// not the pair.
class Rounds {
public:
    explicit Rounds(const Options& o)
        : o_(o),
          roots_{{"tree", o.tree, true, true},
                 {"flat", o.flat, false, true},
                 {"drive", o.drive, false, false}},
          walks_(o.walksOnly ? std::vector<std::string>{"floor", "scan"}
                             : std::vector<std::string>{"ANSI floor", "floor", "scan", "two-pass"})
    {
        if (!o.exe.empty())
            programs_.push_back({"Tarvolen.exe", o.exe, {}});
        if (!o.baselineExe.empty())
            programs_.push_back({"baseline exe", o.baselineExe, {}});
    }

    int Run()
    {
        std::printf("== warm-up round\n");
        if (!Round(0, false))
            return 2;
        for (const Root& r : roots_) {
            const uint64_t floored = FloorOnce<bench::WideCalls>(r.path);
            const uint64_t scanned = ScanEntries(r.path);
            if (floored != scanned) {
                std::printf("FAIL: on %s the floor met %llu entries, the scan %llu\n", r.label,
                            static_cast<unsigned long long>(floored),
                            static_cast<unsigned long long>(scanned));
                return 2;
            }
        }
        for (int round = 0; round < o_.rounds; ++round) {
            std::printf("== round %d of %d\n", round + 1, o_.rounds);
            if (!Round(round, true))
                return 2;
        }
        PrintMedians();
        PrintRatios();
        return 0;
    }

private:
    bool Round(int round, bool keep)
    {
        for (const Root& r : roots_)
            for (size_t k = 0; k < walks_.size(); ++k)
                Walk(r, walks_[round % 2 ? walks_.size() - 1 - k : k], keep);
        if (o_.walksOnly)
            return true;
        for (const Root& r : roots_)
            if (r.dir)
                Keep(r, "dir", bench::TimeDir(r.path), 0, keep);
        for (size_t k = 0; k < programs_.size(); ++k) {
            Program& p = programs_[(k + static_cast<size_t>(round)) % programs_.size()];
            const ExeRun e = bench::TimeExe(p.path);
            if (!e.ok) {
                std::printf("FAIL: %s could not be timed\n", p.path.c_str());
                return false;
            }
            if (!keep)
                continue;
            std::printf(
                "  %-6s %-24s %9.1f ms, %ld lines, peak working set %.1f MB (%.1f MB before the "
                "scan)\n",
                "drive", p.label, e.ms, e.lines, e.peakAfterMb, e.peakBeforeMb);
            p.runs.push_back(e);
        }
        const FloorRun f = bench::TimeFloorProcess(o_.drive);
        if (!f.ok)
            return false;
        if (keep) {
            std::printf(
                "  %-6s %-24s %9.1f ms, peak working set %.1f MB (%.1f MB before the walk)\n",
                "drive", "floor's own process", f.ms, f.peakAfterMb, f.peakBeforeMb);
            floorRuns_.push_back(f);
        }
        return true;
    }

    void Walk(const Root& r, const std::string& v, bool keep)
    {
        if (v == "two-pass" && !r.twoPass)
            return;
        uint64_t count = 0;
        const double t0 = Now();
        if (v == "floor")
            count = FloorOnce<bench::WideCalls>(r.path);
        else if (v == "ANSI floor")
            count = FloorOnce<bench::AnsiCalls>(r.path);
        else if (v == "scan")
            count = ScanOnce(r.path);
        else
            count = TwoPassOnce(r.path);
        Keep(r, v, Now() - t0, count, keep);
    }

    void Keep(const Root& r, const std::string& v, double ms, uint64_t count, bool keep)
    {
        if (!keep)
            return;
        Tally& s = t_[Key(r.label, v)];
        s.ms.push_back(ms);
        s.count = count;
        std::printf("  %-6s %-24s %9.1f ms\n", r.label, v.c_str(), ms);
    }

    static std::string Key(const char* root, const std::string& v)
    {
        return std::string(root) + "/" + v;
    }

    const std::vector<double>& Ms(const char* root, const char* v) { return t_[Key(root, v)].ms; }

    template <class Run>
    static std::vector<double> Each(const std::vector<Run>& runs, double Run::*field)
    {
        std::vector<double> v;
        for (const Run& e : runs)
            v.push_back(e.*field);
        return v;
    }

    void PrintMedians()
    {
        std::printf("\n== medians of %d rounds (ms)\n", o_.rounds);
        std::printf("  %-24s %10s %10s %10s\n", "", "tree", "flat", "drive C:");
        for (const char* v : {"floor", "ANSI floor", "scan", "two-pass", "dir"}) {
            if (o_.walksOnly && std::string(v) != "floor" && std::string(v) != "scan")
                continue;
            std::printf("  %-24s", v);
            for (const Root& r : roots_) {
                const std::vector<double>& ms = Ms(r.label, v);
                if (ms.empty())
                    std::printf(" %10s", "-");
                else
                    std::printf(" %10.1f", Median(ms));
            }
            std::printf("\n");
        }
        std::printf("  %-24s", "  (entries, listed)");
        for (const Root& r : roots_)
            std::printf(" %10s", (std::to_string(t_[Key(r.label, "floor")].count) + "," +
                                  std::to_string(t_[Key(r.label, "scan")].count))
                                     .c_str());
        std::printf("\n");
        for (const Program& p : programs_)
            std::printf("  %-24s %10s %10s %10.1f   (%ld list-box lines)\n",
                        (std::string(p.label) + ", press to idle").c_str(), "-", "-",
                        Median(Each(p.runs, &ExeRun::ms)), p.runs.back().lines);
        if (!floorRuns_.empty())
            std::printf("  %-24s %10s %10s %10.1f\n", "floor's own process", "-", "-",
                        Median(Each(floorRuns_, &FloorRun::ms)));
    }

    void PrintRatios()
    {
        std::printf("\n== ratios: the median of the rounds' (the least and the most of them)\n");
        if (o_.walksOnly) {
            for (const Root& r : roots_)
                std::printf("  %-5s scan/floor %s\n", r.label,
                            Shown(RatioOf(Ms(r.label, "scan"), Ms(r.label, "floor"))).c_str());
            return;
        }
        for (const Root& r : roots_) {
            std::printf("  %-5s scan/floor %s;  floor/ANSI floor %s\n", r.label,
                        Shown(RatioOf(Ms(r.label, "scan"), Ms(r.label, "floor"))).c_str(),
                        Shown(RatioOf(Ms(r.label, "floor"), Ms(r.label, "ANSI floor"))).c_str());
            if (r.twoPass)
                std::printf("        two-pass/scan %s\n",
                            Shown(RatioOf(Ms(r.label, "two-pass"), Ms(r.label, "scan"))).c_str());
            if (r.dir)
                std::printf("        dir/scan %s\n",
                            Shown(RatioOf(Ms(r.label, "dir"), Ms(r.label, "scan"))).c_str());
        }
        const std::vector<double> floorMb = Each(floorRuns_, &FloorRun::peakAfterMb);
        for (const Program& p : programs_) {
            const std::vector<double> exeMb = Each(p.runs, &ExeRun::peakAfterMb);
            const std::vector<double> exeMs = Each(p.runs, &ExeRun::ms);
            std::printf("  %s/floor (drive C:): %s;  /floor's own process %s\n", p.label,
                        Shown(RatioOf(exeMs, Ms("drive", "floor"))).c_str(),
                        Shown(RatioOf(exeMs, Each(floorRuns_, &FloorRun::ms))).c_str());
            std::printf(
                "    peak working set after the scan: %.1f MB (median; %.1f MB once the window "
                "was up, %.1f MB in use after the scan)\n",
                Median(exeMb), Median(Each(p.runs, &ExeRun::peakBeforeMb)),
                Median(Each(p.runs, &ExeRun::nowAfterMb)));
            std::printf(
                "    the floor's own process after its walk: %.1f MB (median; %.1f MB before "
                "it); %s/floor %s\n",
                Median(floorMb), Median(Each(floorRuns_, &FloorRun::peakBeforeMb)), p.label,
                Shown(RatioOf(exeMb, floorMb)).c_str());
        }
    }

    const Options& o_;
    const std::vector<Root> roots_;
    const std::vector<std::string> walks_;
    std::vector<Program> programs_;
    std::vector<FloorRun> floorRuns_;
    std::map<std::string, Tally> t_;  // "root/variant"
};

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
    if (o.once == "floor-process") {
        const FloorRun f = bench::TimeFloorProcess(o.drive);
        std::printf(
            "floor's own process %s: %.1f ms, peak working set %.1f MB (%.1f MB before "
            "the walk)\n",
            o.drive.c_str(), f.ms, f.peakAfterMb, f.peakBeforeMb);
        return f.ok ? 0 : 2;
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
    return Rounds(o).Run();
}
