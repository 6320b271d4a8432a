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

// The one printed form of a figure, which scripts/bench reads into its table (one line a figure):
//   "<what>: path <min> / <median> <unit>, floor <min> / <median> <unit> (min / median); ratio <min> / <median>"
//   "<what>: path <min> / <median> <unit> (min / median)"                      (a figure without a floor)
// The what names the figure and never holds ": path ". Values are seconds (or whatever scale turns into the
// unit).
inline void PrintFigure(const std::string& what, const Series& path, const Series* floor, const char* unit = "ms",
                        double scale = 1000)
{
    // Tenths, or thousandths for a path or floor shorter than 10 (ms, MiB).
    const double least = floor != nullptr ? std::min(path.Min(), floor->Min()) : path.Min();
    const int decimals = scale * least < 10 ? 3 : 1;
    std::printf("%s: path %.*f / %.*f %s", what.c_str(), decimals, scale * path.Min(), decimals,
                scale * path.Median(), unit);
    if (floor != nullptr) {
        const double ratioMin = floor->Min() > 0 ? path.Min() / floor->Min() : 0;
        const double ratioMedian = floor->Median() > 0 ? path.Median() / floor->Median() : 0;
        std::printf(", floor %.*f / %.*f %s (min / median); ratio %.2f / %.2f\n", decimals, scale * floor->Min(),
                    decimals, scale * floor->Median(), unit, ratioMin, ratioMedian);
    } else {
        std::printf(" (min / median)\n");
    }
    std::fflush(stdout);
}

// The path beside its floor: counters and the printed line (see PrintFigure), in the unit given.
inline void Report(benchmark::State& state, const std::string& title, const Series& path, const Series& floor,
                   const char* unit = "ms", double scale = 1000)
{
    Counters(state, "path", path);
    Counters(state, "floor", floor);
    state.counters["ratio_min"] = floor.Min() > 0 ? path.Min() / floor.Min() : 0;
    state.counters["ratio_median"] = floor.Median() > 0 ? path.Median() / floor.Median() : 0;
    PrintFigure(title, path, &floor, unit, scale);
}

// A figure that no floor judges (a close, a stall), in milliseconds: counters under the name and the printed line.
inline void ReportAlone(benchmark::State& state, const std::string& title, const std::string& name, const Series& path)
{
    Counters(state, name, path);
    PrintFigure(title, path, nullptr);
}

}  // namespace BenchStats
