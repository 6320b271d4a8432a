// Figures of a benchmark that takes a path and its floor in turns in one run: each side's minimum and median,
// and the ratio of the medians (and of the minimums), as counters and as one printed line.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace BenchStats {

class Series {
public:
    void Add(double value) { m_values.push_back(value); }
    bool Empty() const { return m_values.empty(); }
    double Min() const { return m_values.empty() ? 0 : *std::min_element(m_values.begin(), m_values.end()); }
    double Max() const { return m_values.empty() ? 0 : *std::max_element(m_values.begin(), m_values.end()); }
    double Median() const
    {
        if (m_values.empty())
            return 0;
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

private:
    std::vector<double> m_values;
};

// The figures of one side in milliseconds (the values are seconds).
inline void Counters(benchmark::State& state, const std::string& name, const Series& series)
{
    state.counters[name + "_min_ms"] = 1000 * series.Min();
    state.counters[name + "_median_ms"] = 1000 * series.Median();
}

// The path beside its floor: counters and a printed line "<title>: path min/median ms, floor min/median ms,
// ratio min/median".
inline void Report(benchmark::State& state, const std::string& title, const Series& path, const Series& floor)
{
    Counters(state, "path", path);
    Counters(state, "floor", floor);
    const double ratioMin = floor.Min() > 0 ? path.Min() / floor.Min() : 0;
    const double ratioMedian = floor.Median() > 0 ? path.Median() / floor.Median() : 0;
    state.counters["ratio_min"] = ratioMin;
    state.counters["ratio_median"] = ratioMedian;
    // Tenths of a millisecond, or thousandths for a path or floor shorter than 10 ms.
    const int decimals = std::min(path.Min(), floor.Min()) < 0.010 ? 3 : 1;
    std::printf("%s: path %.*f / %.*f ms, floor %.*f / %.*f ms (min / median); ratio %.2f / %.2f\n", title.c_str(),
                decimals, 1000 * path.Min(), decimals, 1000 * path.Median(), decimals, 1000 * floor.Min(), decimals,
                1000 * floor.Median(), ratioMin, ratioMedian);
    std::fflush(stdout);
}

}  // namespace BenchStats
