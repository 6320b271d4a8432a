// The memory an upload costs the program, by the file's size: a file of 10 MB and one of 300 MB go to the
// stand-in service (a process of its own, which keeps and summarises the first MiB of each, so that both
// replies are alike) through the program's own file road (the file opened as a request opens it, the exchange
// its worker runs). Each upload runs in a child process of its own, whose peak resident memory is reset before
// the exchange and read after it: the growth is that peak over the resident memory before. Printed: the growth
// at both sizes (min / median) and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench_stats.h"
#include "bench/proc_status.h"
#include "shell/logic/summarize_request.h"
#include "tests/support/stand_in_process.h"

namespace {

using Clock = std::chrono::steady_clock;

using BenchProc::StatusKiB;

// A text file of the size given: sentences in its first MiB (what the service reads), and further on a
// sentence at the start of every MiB with holes between.
bool WriteDocument(const std::string& path, std::uint64_t size)
{
    const std::uint64_t mib = 1u << 20;
    std::string text;
    while (text.size() < mib)
        text += "The council plans a railway bridge across the harbour. ";
    text.resize(mib);
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    for (std::uint64_t at = mib; at + 64 < size; at += mib) {
        out.seekp(static_cast<std::streamoff>(at));
        out << "Piece " << at / mib << " of the document. ";
    }
    out.close();
    return truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

struct Upload {
    double growthMiB = -1;
    double seconds = -1;
};

// One upload of the file in a child process: its memory's growth and its time; negative on failure.
Upload UploadInChild(const std::string& path, int port)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        // The peak starts afresh from the memory held now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKiB("VmRSS");
        const auto start = Clock::now();
        SummarizeJob job;
        job.road = SummarizeJob::Upload;
        job.server = "127.0.0.1:" + std::to_string(port);
        job.apiKey = "bench-key";
        job.options.autoStructure = true;
        std::string readErr;
        std::string reply;
        std::wstring err;
        const bool ok = NsSummarize::ReadBinaryFile(path, job.file, readErr) == 0 &&
                        NsSummarize::RunExchange(job, nullptr, reply, err) == 0;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const long peak = StatusKiB("VmHWM");
        Upload result;
        if (ok && before > 0 && peak > 0)
            result = Upload{static_cast<double>(peak - before) / 1024, seconds};
        const ssize_t written = write(pipeFds[1], &result, sizeof result);
        _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    }
    close(pipeFds[1]);
    Upload result;
    if (pid < 0 || read(pipeFds[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result))
        result = Upload{};
    close(pipeFds[0]);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    return result;
}

void BM_UploadPeakMemory(benchmark::State& state)
{
    char pattern[] = "/tmp/quillet-upload-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = pattern;
    const std::string small = folder + "/ten.txt";
    const std::string large = folder + "/three-hundred.txt";
    const std::uint64_t mb = 1000u * 1000u;
    const StandIn::Process service =
        StandIn::StartProcess(STAND_IN_EXE, {"--body-limit", std::to_string(400 * mb)});
    if (service.pid < 0 || !WriteDocument(small, 10 * mb) || !WriteDocument(large, 300 * mb)) {
        state.SkipWithError("the stand-in service or the documents could not be made");
    } else {
        BenchStats::Series smallGrowth;
        BenchStats::Series largeGrowth;
        BenchStats::Series smallTime;
        BenchStats::Series largeTime;
        for (auto _ : state) {
            const Upload a = UploadInChild(small, service.port);
            const Upload b = UploadInChild(large, service.port);
            if (a.growthMiB < 0 || b.growthMiB < 0) {
                state.SkipWithError("an upload failed");
                break;
            }
            smallGrowth.Add(a.growthMiB);
            largeGrowth.Add(b.growthMiB);
            smallTime.Add(a.seconds);
            largeTime.Add(b.seconds);
            state.SetIterationTime(b.seconds);
        }
        state.counters["growth_10MB_MiB"] = smallGrowth.Median();
        state.counters["growth_300MB_MiB"] = largeGrowth.Median();
        const double ratio = smallGrowth.Median() > 0 ? largeGrowth.Median() / smallGrowth.Median() : 0;
        state.counters["ratio_300_over_10"] = ratio;
        BenchStats::PrintFigure("upload peak memory growth, 10 MB file", smallGrowth, nullptr, "MiB", 1);
        BenchStats::PrintFigure("upload peak memory growth, 300 MB file", largeGrowth, nullptr, "MiB", 1);
        std::printf("upload peak memory growth: 300 MB over 10 MB %.2f; upload and reply: 10 MB %.0f ms, 300 MB %.0f ms "
                    "(median)\n", ratio, 1000 * smallTime.Median(), 1000 * largeTime.Median());
        std::fflush(stdout);
    }
    if (service.pid > 0) {
        kill(service.pid, SIGTERM);
        waitpid(service.pid, nullptr, 0);
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}

BENCHMARK(BM_UploadPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
