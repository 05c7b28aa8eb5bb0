// The name rules alone, natively: paths per second through NameRulesPick,
// against the least a one-pass matcher can cost over the same bytes, and
// against the rules tested one string at a time.
//
// The paths come from the file named by TV_BENCH_PATHS (one lower-case path a
// line, as bench/gen_trees.py writes them for the benchmark's drive C:); when
// it is not set, from a generated set of the same kind.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/CodePageLeads.h"
#include "scan/NameRules.h"
#include "support/PlainRules.h"

namespace {

std::vector<std::string> GeneratedPaths()
{
    const char* folders[] = {"program files", "common files", "bin",   "lib",     "resources",
                             "windows",       "system32",     "users", "appdata", "local",
                             "temp",          "downloads",    "x64"};
    const char* names[] = {"setup.exe",   "readme.txt", "msvcp140.dll", "icon.png",
                           "data.dat",    "crack.exe",  "keygen.jpg",   "config.ini",
                           "strings.xml", "kms.txt",    "update.log"};
    std::mt19937 rng(7);
    std::vector<std::string> paths;
    for (int i = 0; i < 200000; ++i) {
        std::string p = "c:\\";
        const int depth = 2 + static_cast<int>(rng() % 5);
        for (int d = 0; d < depth; ++d)
            p += std::string(folders[rng() % 13]) + " " + std::to_string(rng() % 10) + "\\";
        // Mostly ordinary names; a listed one now and then.
        p += (rng() % 200 == 0) ? names[5] : names[rng() % 11 == 5 ? 0 : rng() % 11];
        paths.push_back(p);
    }
    return paths;
}

const std::vector<std::string>& Paths()
{
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> v;
        if (const char* file = std::getenv("TV_BENCH_PATHS")) {
            std::ifstream in(file, std::ios::binary);
            for (std::string line; std::getline(in, line);)
                if (!line.empty())
                    v.push_back(line);
        }
        return v.empty() ? GeneratedPaths() : v;
    }();
    return paths;
}

size_t TotalBytes()
{
    size_t n = 0;
    for (const std::string& p : Paths())
        n += p.size();
    return n;
}

// The rules as written: one search per fixed string (tests/support).
namespace plain = testing_plain;

void SetCounters(benchmark::State& state)
{
    const double n = static_cast<double>(Paths().size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Paths().size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
    state.counters["paths"] = n;
}

void BM_NameRulesPick(benchmark::State& state)
{
    size_t listed = 0;
    for (auto _ : state) {
        for (const std::string& p : Paths())
            listed += scan::NameRulesPick(p, tv::LeadBytes());
        benchmark::DoNotOptimize(listed);
    }
    SetCounters(state);
}

// The same paths read a character at a time, with the lead bytes of code
// page 932.
void BM_NameRulesPickDoubleByte(benchmark::State& state)
{
    const tv::LeadBytes leads = tv::Leads932();
    size_t listed = 0;
    for (auto _ : state) {
        for (const std::string& p : Paths())
            listed += scan::NameRulesPick(p, leads);
        benchmark::DoNotOptimize(listed);
    }
    SetCounters(state);
}

// The floor of a one-pass matcher: one dependent table step per byte, which
// is what any automaton over the path must at least do.
void BM_OnePassFloor(benchmark::State& state)
{
    uint8_t next[256];
    for (int i = 0; i < 256; ++i)
        next[i] = static_cast<uint8_t>((i * 167 + 13) & 0xFF);
    unsigned sum = 0;
    for (auto _ : state) {
        for (const std::string& p : Paths()) {
            unsigned s = 0;
            for (const char c : p)
                s = next[(s ^ static_cast<unsigned char>(c)) & 0xFF];
            sum += s;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetCounters(state);
}

// Reading the bytes at all: a plain sum the compiler may vectorise.
void BM_ReadBytes(benchmark::State& state)
{
    unsigned sum = 0;
    for (auto _ : state) {
        for (const std::string& p : Paths())
            for (const char c : p)
                sum += static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(sum);
    }
    SetCounters(state);
}

void BM_PlainRules(benchmark::State& state)
{
    size_t listed = 0;
    for (auto _ : state) {
        for (const std::string& p : Paths())
            listed += plain::Pick(p);
        benchmark::DoNotOptimize(listed);
    }
    SetCounters(state);
}

BENCHMARK(BM_NameRulesPick)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NameRulesPickDoubleByte)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OnePassFloor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainRules)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints the console report and, after it, the cost per path of each median.
class PerPath : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.aggregate_name == "median")
                medians_.emplace_back(r.run_name.function_name, r.GetAdjustedRealTime());
    }

    void Summary() const
    {
        const double n = static_cast<double>(Paths().size());
        size_t listed = 0;
        for (const std::string& p : Paths())
            listed += scan::NameRulesPick(p, tv::LeadBytes());
        std::printf("\nmatcher over %zu paths (%zu bytes, %zu listed), medians:\n", Paths().size(),
                    TotalBytes(), listed);
        double pick = 0, floor = 0, dbcs = 0;
        for (const auto& m : medians_) {
            const double us = m.second * 1000.0 / n;  // ms per pass -> us per path
            std::printf("  %-28s %8.4f us/path\n", m.first.c_str(), us);
            if (m.first == "BM_NameRulesPick")
                pick = us;
            if (m.first == "BM_OnePassFloor")
                floor = us;
            if (m.first == "BM_NameRulesPickDoubleByte")
                dbcs = us;
        }
        if (floor > 0)
            std::printf("  NameRulesPick / one-pass floor: %.2f (code page 932: %.2f)\n",
                        pick / floor, dbcs / floor);
    }

private:
    std::vector<std::pair<std::string, double>> medians_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    PerPath reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary();
    benchmark::Shutdown();
    return 0;
}
