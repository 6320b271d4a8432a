// stand_in_service [--port N] [--record FILE] [--answer normal|hang|slow] [--body-limit BYTES]: runs the
// stand-in service on 127.0.0.1 until SIGTERM or SIGINT. Prints "port N" on its own line once it listens (N is a free port when
// none or 0 is given). With --record, each request adds a line to FILE as it arrives: its request line, a
// tab and the byte count of its body; and "given up MS" when a client closes a connection left unanswered (MS:
// the wall-clock time in milliseconds). --answer hang never answers; slow answers in small pieces.
// --body-limit lets request bodies up to that size in (64 MiB by default) and keeps (and summarises) only the
// first MiB of each.
#include "tests/support/stand_in_service.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage()
{
    std::fprintf(stderr, "usage: stand_in_service [--port N] [--record FILE] [--answer normal|hang|slow]"
                         " [--body-limit BYTES]\n"
                         "       (N from 0 to 65535; 0 picks a free port)\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv)
{
    long port = 0;
    std::string record;
    std::string answer = "normal";
    unsigned long long bodyLimit = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc) {
            record = argv[++i];
        } else if (std::strcmp(argv[i], "--answer") == 0 && i + 1 < argc) {
            answer = argv[++i];
            if (answer != "normal" && answer != "hang" && answer != "slow")
                return Usage();
        } else if (std::strcmp(argv[i], "--body-limit") == 0 && i + 1 < argc) {
            const std::string value = argv[++i];
            if (value.empty() || value.size() > 15 || value.find_first_not_of("0123456789") != std::string::npos)
                return Usage();
            bodyLimit = std::stoull(value);
        } else if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            const std::string value = argv[++i];
            if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos)
                return Usage();
            port = std::stol(value);
            if (port > 65535)
                return Usage();
        } else {
            return Usage();
        }
    }

    // The signals stay blocked except inside sigsuspend, so none slips between the check and the wait.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    StandIn::Service service;
    std::FILE* recordFile = nullptr;
    if (!record.empty()) {
        recordFile = std::fopen(record.c_str(), "a");
        if (recordFile == nullptr) {
            std::fprintf(stderr, "stand_in_service: cannot open %s\n", record.c_str());
            return 1;
        }
        service.SetRecordHandler([recordFile](const StandIn::RecordedRequest& request) {
            std::fprintf(recordFile, "%s\t%zu\n", request.requestLine.c_str(), request.body.size());
            std::fflush(recordFile);
        });
        service.SetGiveUpHandler([recordFile] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::fprintf(recordFile, "given up %lld\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
            std::fflush(recordFile);
        });
    }
    if (bodyLimit > 0)
        service.SetBodyLimit(bodyLimit, 1024u * 1024u);
    if (answer == "hang")
        service.AnswerHang();
    else if (answer == "slow")
        service.AnswerSlowly(32, 25);
    std::string err;
    if (service.Start(static_cast<std::uint16_t>(port), err) != 0) {
        std::fprintf(stderr, "stand_in_service: %s\n", err.c_str());
        return 1;
    }
    std::printf("port %u\n", static_cast<unsigned>(service.GetPort()));
    std::fflush(stdout);
    while (!g_stop)
        sigsuspend(&previous);
    service.Stop();
    if (recordFile != nullptr)
        std::fclose(recordFile);
    return 0;
}
