// The memory a history load costs, by the file's size: a history of 10,000 and one of 50,000 entries (about 12
// and 60 MB) loaded by a history store, each in a fresh process of its own (this program started again with
// --load-history), whose peak resident memory is reset before the load and read after it: the growth is that
// peak over the resident memory before, the entries read included. Its floor, in turns with it: the same
// measure of a fresh process that reads the file whole into one buffer (--read-file), about the file's size.
// Printed: the growth of both (min / median) and their ratio.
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
#include "foundation/strings.h"

namespace {

const char kLoadSwitch[] = "--load-history";
const char kReadSwitch[] = "--read-file";

using BenchProc::StatusKiB;

// The child: loads the file (or, with read, reads it whole into one buffer) and prints the growth of its peak
// memory in KiB and the count of entries read (of bytes read).
int LoadInThisProcess(const char* path, bool read)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS");
    std::vector<unsigned char> bytes;
    std::vector<CHistoryFile*> list;
    std::string err;
    int result = -1;
    if (read) {
        int fd = -1;
        if (NsGlobal::OpenFileRead(path, fd, err) == 0) {
            result = NsGlobal::ReadWholeFile(fd, bytes, err);
            NsGlobal::CloseFile(fd);
        }
    } else {
        result = CHistoryStore(path).Load(list, err);
    }
    const long peak = StatusKiB("VmHWM");
    std::printf("%ld %zu\n", result == 0 && before > 0 && peak > 0 ? peak - before : -1,
                read ? bytes.size() : list.size());
    for (CHistoryFile* entry : list)
        delete entry;
    return 0;
}

// One load (or raw read) in a fresh process: the growth in MiB, negative on failure.
double GrowthInChild(const std::string& path, bool read, std::size_t expected)
{
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe " + (read ? kReadSwitch : kLoadSwitch) +
                                " '" + path + "'";
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
        return -1;
    long kib = -1;
    std::size_t count = 0;
    const bool parsed = std::fscanf(child, "%ld %zu", &kib, &count) == 2;
    const int status = pclose(child);
    if (!parsed || status != 0 || kib < 0 || count != expected)
        return -1;
    return static_cast<double>(kib) / 1024;
}

void BM_HistoryLoadPeakMemory(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const BenchHistory::OnDisk history(count);
    const double fileMiB = static_cast<double>(history.size) / (1024 * 1024);
    BenchStats::Series growth;
    BenchStats::Series floor;
    bool loadFirst = false;
    for (auto _ : state) {
        loadFirst = !loadFirst;
        double loadMiB = 0;
        for (int side = 0; side < 2; ++side) {
            const bool read = (side == 0) != loadFirst;
            const double mib = GrowthInChild(history.path, read, read ? history.size : count);
            if (mib < 0) {
                state.SkipWithError("the load or the read in a child process failed");
                return;
            }
            (read ? floor : growth).Add(mib);
            if (!read)
                loadMiB = mib;
        }
        state.SetIterationTime(loadMiB / 1000);  // the figure is memory, not time
    }
    state.counters["growth_min_MiB"] = growth.Min();
    state.counters["growth_median_MiB"] = growth.Median();
    state.counters["file_MiB"] = fileMiB;
    state.counters["over_file"] = fileMiB > 0 ? growth.Median() / fileMiB : 0;
    char what[160];
    std::snprintf(what, sizeof what,
                  "history load peak memory growth, %d entries (%.1f MiB file), beside a raw read's", count, fileMiB);
    BenchStats::PrintFigure(what, growth, &floor, "MiB", 1);
}

}  // namespace

BENCHMARK(BM_HistoryLoadPeakMemory)->Arg(10000)->Arg(50000)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kLoadSwitch) == 0)
        return LoadInThisProcess(argv[2], false);
    if (argc == 3 && std::strcmp(argv[1], kReadSwitch) == 0)
        return LoadInThisProcess(argv[2], true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
