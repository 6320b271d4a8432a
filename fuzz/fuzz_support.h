// What the fuzz targets share: each target can write its own seed inputs, made by the program's own
// code, and works in a folder of its own beside the target.
//
// Run with QUILLET_FUZZ_WRITE_SEEDS=<folder>, a target writes its seeds there and ends; fuzz/build.sh
// does this after building each target.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace FuzzSupport {

using Seeds = std::vector<std::pair<std::string, std::string>>;  // (file name, bytes)

// Writes the seeds and ends the process when QUILLET_FUZZ_WRITE_SEEDS names a folder; else returns.
inline void WriteSeedsIfAsked(const Seeds& seeds)
{
    const char* folder = std::getenv("QUILLET_FUZZ_WRITE_SEEDS");
    if (folder == nullptr || *folder == 0)
        return;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (const auto& seed : seeds) {
        const std::string path = std::string(folder) + "/" + seed.first;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(seed.second.data(), 1, seed.second.size(), file) != seed.second.size()) {
            std::fprintf(stderr, "cannot write seed %s\n", path.c_str());
            std::exit(1);
        }
        std::fclose(file);
    }
    std::exit(0);
}

// A folder for the target's files: QUILLET_FUZZ_HOME when set, else one made under /dev/shm or /tmp.
// The user key of protected settings lives in it too, so seeds and runs share one key.
inline const std::string& WorkFolder()
{
    static const std::string folder = [] {
        if (const char* home = std::getenv("QUILLET_FUZZ_HOME")) {
            std::error_code ignored;
            std::filesystem::create_directories(home, ignored);
            return std::string(home);
        }
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/quillet-fuzz-XXXXXX");
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/tmp");
    }();
    return folder;
}

// The input as arguments: parts separated by zero bytes.
inline std::vector<std::string> SplitAtZeros(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    return parts;
}

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace FuzzSupport
