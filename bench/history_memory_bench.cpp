// The memory a history load costs, by the file's size: a history of 10,000 and one of 50,000 entries (about 12
// and 60 MB) loaded by a history store, each in a fresh process of its own (this program started again with
// --load-history), whose peak resident memory is reset before the load and read after it: the growth is that
// peak over the resident memory before, the entries read included. Printed: the growth at both sizes (min /
// median) and its ratio to the file's size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_stats.h"
#include "bench/proc_status.h"
#include "bench/history_fixture.h"
#include "documents/history_file.h"

namespace {

const char kChildSwitch[] = "--load-history";

using BenchProc::StatusKiB;

// The child: loads the file and prints the growth of its peak memory in KiB and the count of entries read.
int LoadInThisProcess(const char* path)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS");
    std::vector<CHistoryFile*> list;
    std::string err;
    const int result = CHistoryStore(path).Load(list, err);
    const long peak = StatusKiB("VmHWM");
    std::printf("%ld %zu\n", result == 0 && before > 0 && peak > 0 ? peak - before : -1, list.size());
    for (CHistoryFile* entry : list)
        delete entry;
    return 0;
}

// One load in a fresh process: the growth in MiB, negative on failure.
double GrowthInChild(const std::string& path, int count)
{
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe " + kChildSwitch + " '" + path + "'";
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
        return -1;
    long kib = -1;
    std::size_t read = 0;
    const bool parsed = std::fscanf(child, "%ld %zu", &kib, &read) == 2;
    const int status = pclose(child);
    if (!parsed || status != 0 || kib < 0 || read != static_cast<std::size_t>(count))
        return -1;
    return static_cast<double>(kib) / 1024;
}

void BM_HistoryLoadPeakMemory(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const BenchHistory::OnDisk history(count);
    const double fileMiB = static_cast<double>(history.size) / (1024 * 1024);
    BenchStats::Series growth;
    for (auto _ : state) {
        const double mib = GrowthInChild(history.path, count);
        if (mib < 0) {
            state.SkipWithError("the load in a child process failed");
            break;
        }
        growth.Add(mib);
        state.SetIterationTime(mib / 1000);  // the figure is memory, not time
    }
    state.counters["growth_min_MiB"] = growth.Min();
    state.counters["growth_median_MiB"] = growth.Median();
    state.counters["file_MiB"] = fileMiB;
    state.counters["over_file"] = fileMiB > 0 ? growth.Median() / fileMiB : 0;
    std::printf("history load peak memory growth, %d entries (%.1f MiB file): %.1f / %.1f MiB (min / median), "
                "%.2f x the file\n",
                count, fileMiB, growth.Min(), growth.Median(), fileMiB > 0 ? growth.Median() / fileMiB : 0);
    std::fflush(stdout);
}

}  // namespace

BENCHMARK(BM_HistoryLoadPeakMemory)->Arg(10000)->Arg(50000)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kChildSwitch) == 0)
        return LoadInThisProcess(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
