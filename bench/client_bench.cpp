// Uploading a 10 MB document to the stand-in service on loopback: the service client beside the curl
// command-line tool sending the same request in the same run. Throughput is reported as bytes/s.
//
// The "Upload" cases have the service answer with a small fixed document, so they time the transfer;
// the "Summarized" case has it build the real summary of the 10 MB, so it times the whole road.
#include "client/document_client.h"
#include "foundation/onl_sum_config.h"
#include "tests/support/stand_in_service.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const std::size_t kDocumentBytes = 10u * 1024u * 1024u;
const char kSmallReply[] = "<?xml version=\"1.0\"?><summaryResult/>";

// Deterministic English-like text of the given size.
const std::string& Document()
{
    static const std::string text = [] {
        const char* const words[] = {"railway", "harbour", "council", "plan",   "district", "engineers",
                                     "Riverton", "trains",  "bridge", "public", "meeting",  "construction"};
        std::string t;
        t.reserve(kDocumentBytes);
        unsigned seed = 12345;
        while (t.size() < kDocumentBytes) {
            const int count = 6 + static_cast<int>(seed % 9);
            for (int i = 0; i < count; ++i) {
                seed = seed * 1103515245u + 12345u;
                t += words[(seed >> 16) % 12];
                t += i + 1 < count ? " " : ". ";
            }
        }
        t.resize(kDocumentBytes);
        return t;
    }();
    return text;
}

struct Fixture {
    StandIn::Service service;
    OnlSumConfig config;
    std::string path;  // the document as a file, for the curl tool
    bool ready = false;

    Fixture()
    {
        std::string err;
        if (service.Start(0, err) != 0)
            return;
        config.SetString(OnlSumConfig::kSessionKey, "bench-key");
        char name[] = "/tmp/quillet-bench-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            return;
        path = name;
        const std::string& doc = Document();
        ready = write(fd, doc.data(), doc.size()) == static_cast<ssize_t>(doc.size());
        close(fd);
    }
    ~Fixture()
    {
        if (!path.empty())
            std::remove(path.c_str());
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void UploadWithClient(benchmark::State& state, bool summarize)
{
    Fixture& f = Shared();
    if (!f.ready) {
        state.SkipWithError("the stand-in service or the document file is not available");
        return;
    }
    if (summarize)
        f.service.AnswerNormally();
    else
        f.service.AnswerWithBody(kSmallReply);
    SummarizeOptions options;
    options.summaryRestriction = 10;
    for (auto _ : state) {
        CDocumentClient client(&f.config);
        std::wstring err;
        std::string reply;
        int status = 0;
        if (client.Connect(f.service.GetServerAddress(), "", "", err) != 0 ||
            client.SummarizeFileContent(Document(), options, reply, status, err) != 0) {
            state.SkipWithError("the upload failed");
            break;
        }
        benchmark::DoNotOptimize(reply.data());
        f.service.ClearRequests();  // the service keeps every body it records
    }
    f.service.ClearRequests();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kDocumentBytes));
}

void BM_ClientUpload10MB(benchmark::State& state)
{
    UploadWithClient(state, false);
}

void BM_ClientUploadSummarized10MB(benchmark::State& state)
{
    UploadWithClient(state, true);
}

// The same request through the curl tool: HTTP/1.0, the same headers, the body from the file.
void BM_CurlToolUpload10MB(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!f.ready) {
        state.SkipWithError("the stand-in service or the document file is not available");
        return;
    }
    f.service.AnswerWithBody(kSmallReply);
    const std::string url = "http://" + f.service.GetServerAddress() +
                            "/summarizeFileContent?fileName=aaa123.txt&fileSize=" + std::to_string(kDocumentBytes) +
                            "&summaryRestriction=10&LoadConceptsTree=true&LoadNamedEntityTree=true"
                            "&ReturnedTopicsCount=10&apikey=bench-key";
    const std::string data = "@" + f.path;
    const char* argv[] = {"curl", "--silent", "--show-error", "--fail", "--http1.0", "--noproxy", "*",
                          "--output", "/dev/null",
                          "--header", "Accept: application/xml, text/javascript, */*; q=0.01",
                          "--header", "Content-Type: application/octet-stream",
                          "--header", "Expect:",
                          "--data-binary", data.c_str(), url.c_str(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            state.SkipWithError("the curl tool cannot be started");
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the curl tool failed");
            break;
        }
        f.service.ClearRequests();
    }
    f.service.ClearRequests();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kDocumentBytes));
}

}  // namespace

BENCHMARK(BM_ClientUpload10MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CurlToolUpload10MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ClientUploadSummarized10MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
