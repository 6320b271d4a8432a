// Uploading a 10 MB document to the stand-in service on loopback: the service client beside its floor, the
// same request written to a raw blocking socket, taken in turns in the same run (the ratio is printed).
// Throughput is reported as bytes/s.
//
// The "Upload" cases have the service answer with a small fixed document, so they time the transfer;
// the "Summarized" case has it build the real summary of the 10 MB, so it times the whole road.
#include "client/document_client.h"
#include "foundation/onl_sum_config.h"
#include "tests/support/stand_in_service.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/bench_stats.h"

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
    bool ready = false;

    Fixture()
    {
        std::string err;
        if (service.Start(0, err) != 0)
            return;
        config.SetString(OnlSumConfig::kSessionKey, "bench-key");
        ready = !Document().empty();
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

// The floor of an upload: the same request (HTTP/1.0, the same headers, the body from memory) written to a
// plain blocking socket, and the answer read until the service closes the connection. Seconds, negative on
// failure.
double RawSocketUpload(const std::string& address)
{
    const std::size_t colon = address.rfind(':');
    const int port = std::atoi(address.c_str() + colon + 1);
    const std::string resource = "/summarizeFileContent?fileName=aaa123.txt&fileSize=" + std::to_string(kDocumentBytes) +
                                 "&summaryRestriction=10&LoadConceptsTree=true&LoadNamedEntityTree=true"
                                 "&ReturnedTopicsCount=10&apikey=bench-key";
    const auto start = std::chrono::steady_clock::now();
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        close(fd);
        return -1;
    }
    const std::string head = "POST " + resource + " HTTP/1.0\r\nHost: " + address +
                             "\r\nAccept: application/xml, text/javascript, */*; q=0.01"
                             "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                             std::to_string(kDocumentBytes) + "\r\n\r\n";
    bool ok = true;
    for (const std::string* part : {&head, &Document()}) {
        for (std::size_t sent = 0; ok && sent < part->size();) {
            const ssize_t n = send(fd, part->data() + sent, part->size() - sent, MSG_NOSIGNAL);
            ok = n > 0;
            sent += ok ? static_cast<std::size_t>(n) : 0;
        }
    }
    std::string answer;
    char buffer[65536];
    for (ssize_t n; ok && (n = recv(fd, buffer, sizeof(buffer), 0)) != 0;) {
        ok = n > 0;
        if (ok)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ok && answer.compare(0, 12, "HTTP/1.0 200") == 0 ? seconds : -1;
}

// The service client's upload beside the raw socket's, in turns (ratio: the client over the socket).
void BM_ClientUploadBesideRawSocket(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!f.ready) {
        state.SkipWithError("the stand-in service is not available");
        return;
    }
    f.service.AnswerWithBody(kSmallReply);
    SummarizeOptions options;
    options.summaryRestriction = 10;
    BenchStats::Series client;
    BenchStats::Series raw;
    for (auto _ : state) {
        const double socketTime = RawSocketUpload(f.service.GetServerAddress());
        f.service.ClearRequests();
        const auto start = std::chrono::steady_clock::now();
        CDocumentClient documentClient(&f.config);
        std::wstring err;
        std::string reply;
        int status = 0;
        if (socketTime < 0 || documentClient.Connect(f.service.GetServerAddress(), "", "", err) != 0 ||
            documentClient.SummarizeFileContent(Document(), options, reply, status, err) != 0) {
            state.SkipWithError("an upload failed");
            break;
        }
        const double clientTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f.service.ClearRequests();
        client.Add(clientTime);
        raw.Add(socketTime);
        state.SetIterationTime(clientTime);
    }
    if (!client.Empty())
        BenchStats::Report(state, "upload 10 MB, client over raw socket", client, raw);
}

}  // namespace

BENCHMARK(BM_ClientUpload10MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ClientUploadBesideRawSocket)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_ClientUploadSummarized10MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
