// The history pane's fill at 1,000, 10,000 and 50,000 entries, each beside the load of the same history
// file in the same run (the floor): the first fill (today, the days of this week and the three weeks
// before, where every entry lies), the fill by year, month and day, and the fill by type. Each size
// prints its times, the fill over the load, and the growth over the size before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/bench_stats.h"
#include "documents/history_file.h"
#include "documents/history_list.h"
#include "documents/ole_date.h"
#include "panes/logic/check_tree_model.h"
#include "panes/logic/pane_history_content.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// A history file of count entries stored over the last three weeks, a third of the titles shared by
// three entries each.
struct HistoryOnDisk {
    std::string folder;
    std::string path;

    HistoryOnDisk(int count, DATE now)
    {
        char tmpl[] = "/tmp/quillet_history_pane_bench_XXXXXX";
        folder = mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
        path = folder + "/quillet_history.bin";
        std::vector<CHistoryFile*> entries;
        for (int i = 0; i < count; ++i) {
            const std::wstring title = L"Report on the quota talks " + std::to_wstring((i * 7919) % (count - count / 3));
            auto* entry = new CHistoryFile(i, L"/home/user/docs/" + title + L".txt", title,
                                           L"Summary: 5 of 42 sentences (12%)", nullptr,
                                           now - (i % 21) - 0.001 * (i % 97));
            entry->SetContent(L"The ministers agreed on a new quota.", L"quota, ministers.", L"Vienna.");
            entries.push_back(entry);
        }
        std::string err;
        CHistoryStore(path).Save(entries, err);
        for (CHistoryFile* entry : entries)
            delete entry;
    }
    ~HistoryOnDisk()
    {
        unlink(path.c_str());
        unlink((path + ".bak").c_str());
        rmdir(folder.c_str());
    }
};

class ListHost : public IHistoryPaneHost {
public:
    explicit ListHost(CHistoryList& list) : m_list(list) {}
    void QueryHistory(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out) override { m_list.Query(filter, out); }
    CHistoryFile* FindHistoryEntry(int ident) override { return m_list.FindByIdent(ident); }
    bool DeleteHistoryEntries(const std::vector<CHistoryFile*>&, const CHistoryList::ReleaseEntries&) override
    {
        return false;
    }
    bool RenameHistoryEntry(CHistoryFile*, const std::wstring&) override { return false; }
    void OpenHistoryEntry(CHistoryFile*) override {}

private:
    CHistoryList& m_list;
};

void BM_HistoryPaneFill(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const DATE now = NsGlobal::OleDateNow();
    HistoryOnDisk disk(count, now);
    BenchStats::Series load;
    BenchStats::Series recent;
    BenchStats::Series byDate;
    BenchStats::Series byType;
    std::size_t items = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CHistoryList list(disk.path);
        list.Load();
        const auto t1 = Clock::now();
        ListHost host(list);
        CCheckTreeModel tree;
        tree.EnableCheckBoxes(true);
        CHistoryTreeContent content(tree, host);
        content.SetModeInit(now);
        const auto t2 = Clock::now();
        items = tree.GetCount();
        CHistoryFilter filter;
        filter.SetRange(now - 30, now + 1);
        content.SetMode(HistoryModeDate, filter);
        const auto t3 = Clock::now();
        content.SetMode(HistoryModeType, filter);
        const auto t4 = Clock::now();
        if (list.GetCount() != static_cast<std::size_t>(count))
            state.SkipWithError("the history did not load whole");
        load.Add(Seconds(t0, t1));
        recent.Add(Seconds(t1, t2));
        byDate.Add(Seconds(t2, t3));
        byType.Add(Seconds(t3, t4));
        state.SetIterationTime(Seconds(t1, t2));
    }
    BenchStats::Report(state, std::to_string(count) + " entries: first fill over the file's load", recent, load);
    BenchStats::Counters(state, "by_date", byDate);
    BenchStats::Counters(state, "by_type", byType);
    std::printf("%d entries (%zu items at the first fill): load %.1f ms, first fill %.1f ms, by date %.1f ms, "
                "by type %.1f ms (medians)\n",
                count, items, 1000 * load.Median(), 1000 * recent.Median(), 1000 * byDate.Median(),
                1000 * byType.Median());
    // The growth over the size run before.
    static int previousCount = 0;
    static double previousFill = 0;
    if (previousCount > 0 && previousFill > 0) {
        const double ratio = recent.Median() / previousFill;
        state.counters["x_smaller"] = ratio;
        std::printf("%d entries over %d: first fill %.2fx the time for %.1fx the entries\n", count, previousCount,
                    ratio, static_cast<double>(count) / previousCount);
    }
    previousCount = count;
    previousFill = recent.Median();
}

}  // namespace

BENCHMARK(BM_HistoryPaneFill)->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(5);
