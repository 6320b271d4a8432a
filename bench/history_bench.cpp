// Loading and saving a history of 10,000 entries through the history file, each beside reading or
// writing the same bytes raw; the "x_raw" counter is the history operation's time over the raw one's.
// Loading 10k, 40k and 80k small records that all carry one ident, beside the same records with
// distinct idents, shows how the cost grows: "us_per_record" stays flat and the fitted growth
// ("_BigO") reads N or NlgN when it is not quadratic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "documents/history_file.h"
#include "foundation/strings.h"

namespace {

constexpr int kEntries = 10000;

struct HistoryFixture {
    std::string folder;
    std::string path;
    std::vector<CHistoryFile*> entries;
    TlvBuffer bytes;

    HistoryFixture()
    {
        char tmpl[] = "/tmp/quillet_history_bench_XXXXXX";
        folder = mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
        path = folder + "/quillet_history.bin";
        std::wstring text;
        for (int i = 0; i < 12; ++i)
            text += L"The ministers agreed on a new quota for crude oil production in Vienna. ";
        for (int i = 0; i < kEntries; ++i) {
            const std::wstring title = L"Report \u00e9t\u00e9 " + std::to_wstring(i);
            auto* entry = new CHistoryFile(i, L"/home/user/docs/" + title + L".txt", title,
                                           L"Summary: 5 of 42 sentences (12%)", nullptr, 41000.0 + i / 10.0);
            entry->SetContent(text, L"crude oil, oil prices, production quota, ministers.",
                              L"OPEC, Vienna, Z\u00fcrich.");
            entry->SetTopics({"economy.energy", "world.europe"});
            entry->SetSummarySize(12);
            entry->SetTotalItemsCount(42);
            entry->SetStructure(L"autodetect");
            entries.push_back(entry);
        }
        CHistoryFile::SaveAll(entries, bytes);
        std::string err;
        CHistoryStore(path).Save(entries, err);
    }
    ~HistoryFixture()
    {
        for (auto* e : entries)
            delete e;
        unlink(path.c_str());
        rmdir(folder.c_str());
    }
};

HistoryFixture& Fixture()
{
    static HistoryFixture fixture;
    return fixture;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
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

void Report(benchmark::State& state, double history, double raw)
{
    state.counters["x_raw"] = raw > 0 ? history / raw : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Fixture().bytes.size()));
}

void BM_RawRead(benchmark::State& state)
{
    auto& f = Fixture();
    for (auto _ : state) {
        std::vector<unsigned char> bytes;
        NsGlobal::ReadFileToBytes(f.path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}

void BM_HistoryLoad(benchmark::State& state)
{
    auto& f = Fixture();
    double history = 0;
    double raw = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::vector<unsigned char> bytes;
        NsGlobal::ReadFileToBytes(f.path, bytes);
        benchmark::DoNotOptimize(bytes.data());
        const auto t1 = Clock::now();
        std::vector<CHistoryFile*> list;
        std::string err;
        CHistoryStore(f.path).Load(list, err);
        const auto t2 = Clock::now();
        if (list.size() != static_cast<std::size_t>(kEntries))
            state.SkipWithError("the history did not load whole");
        for (auto* e : list)
            delete e;
        raw += Seconds(t0, t1);
        history += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2));
    }
    Report(state, history, raw);
}

void BM_RawWrite(benchmark::State& state)
{
    auto& f = Fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(RawWrite(f.path, f.bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}

void BM_HistorySave(benchmark::State& state)
{
    auto& f = Fixture();
    // The main frame keeps one store for the run: it has loaded the file before it saves.
    CHistoryStore store(f.path);
    std::vector<CHistoryFile*> loaded;
    std::string loadErr;
    store.Load(loaded, loadErr);
    for (auto* e : loaded)
        delete e;
    double history = 0;
    double raw = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        RawWrite(f.path, f.bytes);
        const auto t1 = Clock::now();
        std::string err;
        if (store.Save(f.entries, err) != 0)
            state.SkipWithError(err.c_str());
        const auto t2 = Clock::now();
        raw += Seconds(t0, t1);
        history += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2));
    }
    Report(state, history, raw);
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
        for (auto* e : list)
            delete e;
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

BENCHMARK(BM_LoadSharedIdents)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadDistinctIdents)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryLoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistorySave)->UseManualTime()->Unit(benchmark::kMillisecond);
