// A field of the benchmark process's own /proc/self/status, for the memory benchmarks.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace BenchProc {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when absent.
inline long StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

}  // namespace BenchProc
