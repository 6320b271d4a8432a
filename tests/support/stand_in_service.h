// A stand-in for the text-analysis service, on loopback, for tests and end-to-end runs.
//
// It listens on 127.0.0.1 only and answers
//   GET  /summarize?url=ADDRESS&...                       (the page a test set for ADDRESS, else a built-in text)
//   POST /summarizeFileContent?fileName=...&fileSize=N&... (the body; fileSize must match it)
//   POST /summarizeText?...                               (the body)
// with a "summaryResult" document built from the text (see stand_in_summary.h), honouring
// summaryRestriction, usePercentRestriction, ReturnedTopicsCount and the JSON "options" text. A query
// that cannot be read gets "400 Bad Request"; with a required API key set, a wrong key gets
// "401 Unauthorized". Every request (request line, headers, body) is recorded before it is answered.
// It can be told to answer otherwise: a given status, a given body, a reply holding "&#xFFFF"
// references, a slow reply, a huge reply (streamed, never held whole), no reply at all (hang), or a
// connection closed early.
//
// Limits: request headers 64 KiB, bodies 64 MiB unless raised (SetBodyLimit), 32 connections at a time; a client that stops
// sending for 30 s is dropped; every wait checks for Stop every 50 ms.
//
// In a test:
//     StandIn::Service service;
//     std::string err;
//     ASSERT_EQ(0, service.Start(0, err)) << err;      // 0: a free port
//     client.Connect(service.GetServerAddress(), ...); // "127.0.0.1:<port>"
//     ... service.GetRequests() ...
// As a program: stand_in_service [--port N] [--record FILE] [--answer normal|hang|slow] prints "port N"
// and runs until SIGTERM or SIGINT; with --record it appends a line per request to FILE, and a line
// "given up MS" (the wall-clock time in milliseconds) for each unanswered request whose client closed the
// connection.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace StandIn {

struct RecordedRequest {
    std::string requestLine;  // "POST /summarizeFileContent?... HTTP/1.0"
    std::string method;
    std::string target;
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;  // in the order received
    std::string body;           // the body, or as much of it as the service keeps (see SetBodyLimit)
    std::uint64_t bodySize = 0;  // every byte of the body
    std::uint64_t bodyHash = 0;  // HashBytes of every byte of the body

    // The first header of that name (any case), or empty.
    std::string Header(const std::string& name) const;
    int HeaderCount(const std::string& name) const;
    // The target before '?'.
    std::string Path() const;
    // A query parameter, percent-decoded; empty when absent.
    std::string Query(const std::string& name) const;
    bool HasQuery(const std::string& name) const;
};

// FNV-1a over the bytes, going on from hash (start with kHashStart).
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
std::uint64_t HashBytes(const char* data, std::size_t size, std::uint64_t hash = kHashStart);

enum class Mode {
    Normal,              // a summary
    Status,              // the given status, reason and body
    Body,                // status 200 with the given body
    InvalidCharRefs,     // a summary with "&#xFFFF;" inside its first sentence
    Slow,                // a summary sent in small pieces with a pause between them
    Huge,                // status 200 with a body of the given size, streamed until the client stops
    Hang,                // no answer; the connection stays open until the client or Stop ends it
    EarlyClose,          // headers announcing more bytes than are sent, then the connection closes
    CloseWithoutAnswer,  // the request is read, then the connection closes
};

class Service {
public:
    Service();
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Listens on 127.0.0.1:port (0: a free port). 0, or -1 with a text in err.
    int Start(std::uint16_t port, std::string& err);
    // Ends every connection and the listener; waits for its threads. Safe to call twice.
    void Stop();

    std::uint16_t GetPort() const { return m_port; }
    // "127.0.0.1:<port>", the value for the "ServerAddress" setting.
    std::string GetServerAddress() const;

    std::vector<RecordedRequest> GetRequests() const;
    std::size_t GetRequestCount() const;
    void ClearRequests();
    // Waits until at least count requests are recorded; false after limitMs.
    bool WaitForRequests(std::size_t count, int limitMs) const;

    // Called with each request once it is recorded, before it is answered (on a connection's thread,
    // one call at a time). Set it before Start.
    void SetRecordHandler(std::function<void(const RecordedRequest&)> handler) { m_onRecorded = std::move(handler); }

    // How many requests left unanswered (hang) the client gave up on by closing its connection; the handler
    // is called as each one does (on the connection's thread). Set the handler before Start.
    std::size_t GetGivenUpCount() const { return m_givenUp; }
    void SetGiveUpHandler(std::function<void()> handler) { m_onGiveUp = std::move(handler); }

    // The text of a web page, for GET /summarize?url=address.
    void SetPage(const std::string& address, const std::string& text);
    // Bodies larger than bytes are refused with "413 Payload Too Large" (64 MiB by default). Of each body
    // only the first kept bytes are held (the rest is counted and hashed as it comes), and the summary is
    // made from them.
    void SetBodyLimit(std::uint64_t bytes, std::size_t kept = 64u * 1024u * 1024u);
    // Requests must carry this key (empty: any key, the default).
    void SetRequiredApiKey(const std::string& key);

    void AnswerNormally();
    void AnswerWithStatus(int status, const std::string& reason, const std::string& body = std::string());
    void AnswerWithBody(const std::string& body);
    void AnswerWithInvalidCharRefs();
    void AnswerSlowly(std::size_t pieceBytes, int pauseMs);
    void AnswerWithHugeBody(std::uint64_t bytes);
    void AnswerHang();
    void AnswerEarlyClose();
    void CloseWithoutAnswer();
    // While held, a request is recorded and then waits, its connection open, until ReleaseReplies (or Stop);
    // then it is answered as the mode set at its arrival says.
    void HoldReplies();
    void ReleaseReplies();

private:
    struct Connection {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    struct Answer {
        int status = 200;
        std::string reason = "OK";
        std::string contentType = "text/xml; charset=utf-8";
        std::string body;
    };

    void AcceptLoop();
    void Serve(int fd);
    bool ReadRequest(int fd, RecordedRequest& request, Answer& refusal);
    Answer BuildAnswer(const RecordedRequest& request);
    bool WriteAll(int fd, const std::string& data);
    void ReapConnections(bool all);

    int m_listenFd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptThread;
    std::list<std::unique_ptr<Connection>> m_connections;  // touched by the accept thread and Stop only

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_recorded;
    std::condition_variable m_released;
    bool m_holding = false;
    std::vector<RecordedRequest> m_requests;
    std::map<std::string, std::string> m_pages;
    std::string m_requiredKey;
    Mode m_mode = Mode::Normal;
    Answer m_given;
    std::function<void(const RecordedRequest&)> m_onRecorded;
    std::function<void()> m_onGiveUp;
    std::atomic<std::size_t> m_givenUp{0};
    std::size_t m_pieceBytes = 64;
    int m_pauseMs = 10;
    std::uint64_t m_hugeBytes = 0;
    std::uint64_t m_bodyLimit = 64u * 1024u * 1024u;
    std::size_t m_keptBody = 64u * 1024u * 1024u;
};

// A loopback port with nothing listening on it (one that was free a moment ago).
std::uint16_t ClosedLoopbackPort();

}  // namespace StandIn
