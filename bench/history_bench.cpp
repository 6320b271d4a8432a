// Loading and saving a history of 10,000 and of 50,000 entries (about 12 and 60 MB), each beside its floor in
// the same run, path and floor in turns: the load beside a raw read of the same file, the save (by a store
// that loaded the file, as the program's) beside a raw whole-file rewrite of the same bytes into a file of its
// own. Each prints both sides (min / median) and their ratio.
// Loading 10k, 40k and 80k small records that all carry one ident, beside the same records with distinct
// idents, shows how the cost grows: "us_per_record" stays flat and the fitted growth ("_BigO") reads N or
// NlgN when it is not quadratic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/bench_stats.h"
#include "bench/history_fixture.h"
#include "documents/history_file.h"
#include "foundation/strings.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The history file of that many entries, made once per run.
BenchHistory::OnDisk& Fixture(int entries)
{
    static std::map<int, std::unique_ptr<BenchHistory::OnDisk>> made;
    auto& slot = made[entries];
    if (!slot)
        slot = std::make_unique<BenchHistory::OnDisk>(entries);
    return *slot;
}

// The file's bytes into memory: opened, its size taken, read whole into a buffer of that size.
int RawRead(const std::string& path, std::vector<unsigned char>& bytes)
{
    int fd = -1;
    std::string err;
    if (NsGlobal::OpenFileRead(path, fd, err) != 0)
        return -1;
    const int result = NsGlobal::ReadWholeFile(fd, bytes, err);
    NsGlobal::CloseFile(fd);
    return result;
}

int RawWrite(const std::string& path, const TlvBuffer& bytes)
{
    int fd = -1;
    std::string err;
    if (NsGlobal::OpenOrCreateFile(path, fd, err) != 0)
        return -1;
    const int result = NsGlobal::RewriteFile(fd, bytes.data(), bytes.size(), err);
    NsGlobal::CloseFile(fd);
    return result;
}

void DeleteAll(std::vector<CHistoryFile*>& entries)
{
    for (CHistoryFile* entry : entries)
        delete entry;
    entries.clear();
}

std::string Title(const char* what, int entries, std::size_t bytes)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s, %d entries (%.1f MB)", what, entries, static_cast<double>(bytes) / 1e6);
    return text;
}

// The load beside a raw read of the same file; which goes first alternates.
void BM_HistoryLoad(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto& f = Fixture(count);
    BenchStats::Series path;
    BenchStats::Series floor;
    bool pathFirst = false;
    for (auto _ : state) {
        pathFirst = !pathFirst;
        double pathSeconds = 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == pathFirst) {
                std::vector<CHistoryFile*> list;
                std::string err;
                const auto t0 = Clock::now();
                const int result = CHistoryStore(f.path).Load(list, err);
                pathSeconds = Seconds(t0, Clock::now());
                path.Add(pathSeconds);
                const bool whole = result == 0 && list.size() == static_cast<std::size_t>(count);
                DeleteAll(list);
                if (!whole)
                    state.SkipWithError("the history did not load whole");
            } else {
                std::vector<unsigned char> bytes;
                const auto t0 = Clock::now();
                RawRead(f.path, bytes);
                benchmark::DoNotOptimize(bytes.data());
                floor.Add(Seconds(t0, Clock::now()));
                if (bytes.size() != f.size)
                    state.SkipWithError("the raw read did not read the file whole");
            }
        }
        state.SetIterationTime(pathSeconds);
    }
    BenchStats::Report(state, Title("history load", count, f.size) + " beside a raw read of the file", path, floor,
                       "us", 1e6);
}

// The save of the list a store loaded (as the program's store writes its list) beside a raw rewrite of the same
// bytes into a file of its own, so that no save finds its file changed by another program.
void BM_HistorySave(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto& f = Fixture(count);
    CHistoryStore store(f.path);
    std::vector<CHistoryFile*> list;
    std::string loadErr;
    if (store.Load(list, loadErr) != 0 || list.size() != static_cast<std::size_t>(count)) {
        DeleteAll(list);
        state.SkipWithError("the history did not load whole");
        return;
    }
    TlvBuffer bytes;
    CHistoryFile::SaveAll(list, bytes);
    const std::string floorPath = f.folder + "/raw_floor.bin";
    BenchStats::Series path;
    BenchStats::Series floor;
    bool pathFirst = false;
    for (auto _ : state) {
        pathFirst = !pathFirst;
        double pathSeconds = 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == pathFirst) {
                std::string err;
                const auto t0 = Clock::now();
                const int result = store.Save(list, err);
                pathSeconds = Seconds(t0, Clock::now());
                path.Add(pathSeconds);
                if (result != 0)
                    state.SkipWithError(err.c_str());
            } else {
                const auto t0 = Clock::now();
                const int result = RawWrite(floorPath, bytes);
                floor.Add(Seconds(t0, Clock::now()));
                if (result != 0)
                    state.SkipWithError("the raw write failed");
            }
        }
        state.SetIterationTime(pathSeconds);
    }
    DeleteAll(list);
    unlink(floorPath.c_str());
    BenchStats::Report(state, Title("history save", count, f.size) + " beside a raw rewrite of the same bytes", path,
                       floor);
}

// count small records, every one with ident 7 when shared, else idents 0 to count - 1.
TlvBuffer SmallRecords(int count, bool shared)
{
    TlvBuffer bytes;
    for (int i = 0; i < count; ++i) {
        CHistoryFile entry(shared ? 7 : i, L"a.txt", L"a", L"s", nullptr, 41000.0);
        entry.Save(bytes);
    }
    return bytes;
}

void LoadRecords(benchmark::State& state, bool shared)
{
    const int count = static_cast<int>(state.range(0));
    const TlvBuffer bytes = SmallRecords(count, shared);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::vector<CHistoryFile*> list;
        CHistoryFile::LoadAll(bytes, list);
        seconds += Seconds(t0, Clock::now());
        if (list.size() != static_cast<std::size_t>(count))
            state.SkipWithError("the records did not load whole");
        DeleteAll(list);
    }
    state.SetComplexityN(count);
    state.counters["us_per_record"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * count);
}

void BM_LoadSharedIdents(benchmark::State& state)
{
    LoadRecords(state, true);
}

void BM_LoadDistinctIdents(benchmark::State& state)
{
    LoadRecords(state, false);
}

}  // namespace

BENCHMARK(BM_HistoryLoad)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_HistoryLoad)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_HistorySave)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HistorySave)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_LoadSharedIdents)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadDistinctIdents)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();
