// One summarize request from its snapshot, against the stand-in service over loopback: what is sent, the
// texts a failure gives the user, the lines it logs, the key check and cancelling.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <unistd.h>

#include "foundation/strings.h"
#include "shell/logic/summarize_request.h"
#include "tests/foundation/captured_log.h"
#include "tests/support/stand_in_service.h"

namespace {

// A bad reply to an upload gives this text. A document type without a structure name fails earlier
// and gives one without the "uploadcontent" part, so the two cannot share a constant.
const wchar_t kUploadFailure[] = L"Cannot summarize bin data: uploadcontent: try later or contact support service";
// On the address road this one text serves both a reply that cannot be read and a document type
// beyond the table.
const wchar_t kAddressFailure[] = L"Cannot summarize url: try later or contact support service";

// Each test gets its own running service and its own captured log, so request counts and log
// searches start from nothing. Job builds a request that succeeds as it stands, and a test changes
// only the fields it is about.
class SummarizeRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string err;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // service to talk to.
        ASSERT_EQ(0, m_service.Start(0, err)) << err;
        ASSERT_TRUE(m_log.Opened());
    }

    // The server address is read from the running service, so this must be called after SetUp has
    // started it. Both the bytes and the address are filled in whichever road is chosen; the road
    // decides which of them is used.
    SummarizeJob Job(SummarizeJob::Road road) const
    {
        SummarizeJob job;
        job.road = road;
        job.server = m_service.GetServerAddress();
        job.apiKey = "key of the user";
        job.bytes = "Quillet reads documents. The service ranks their sentences. A summary keeps the best ones.";
        // The address has its own '?', '&' and '=', so it comes back whole from the service's
        // query only if it was escaped on the way out.
        job.address = "http://example.com/news?a=1&b=2";
        job.options.autoStructure = true;  // as the ribbon starts: the service recognises the structure
        return job;
    }

    // The text and the lines of a request that must fail; the reply stays untouched.
    std::wstring Fails(const SummarizeJob& job)
    {
        // The marker shows that a failed exchange leaves the caller's reply alone, where an empty
        // string could not be told from one that had been cleared.
        std::string reply = "untouched";
        std::wstring err;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a string.
        EXPECT_EQ(-1, NsSummarize::RunExchange(job, nullptr, reply, err));
        EXPECT_EQ("untouched", reply);
        return err;
    }

    // True when the log has an error line for exactly this step and that same line names the
    // frame's file and the given function. Only the first line with the step is looked at.
    bool Logged(const std::string& start, const std::string& func) const
    {
        const std::string messages = m_log.Messages();
        // The ";line '" after the step makes the match end where the step's text ends, so a mere
        // beginning of a step is not found. The line number that follows is left out of the
        // comparison.
        const std::size_t at = messages.find("|ERROR| " + start + ";line '");
        if (at == std::string::npos)
            return false;
        // Cutting at the line's end keeps a function named on a later line from counting. If no
        // newline follows, the count is huge and substr stops at the end of the text.
        const std::string line = messages.substr(at, messages.find('\n', at) - at);
        return line.size() > start.size() && line.find("', file 'MainFrm', func '" + func + "'") != std::string::npos;
    }

    // Declared before the service, so it is built first and destroyed last: the log is still being
    // captured while the service goes down.
    TestFiles::CapturedLog m_log;
    StandIn::Service m_service;
};

TEST_F(SummarizeRequestTest, WithoutAKeyNothingIsSent)
{
    for (SummarizeJob::Road road : {SummarizeJob::Upload, SummarizeJob::Address}) {
        SummarizeJob job = Job(road);
        job.apiKey.clear();
        EXPECT_EQ(NsSummarize::kNoApiKeyText, Fails(job));
    }
    // The count covers both roads, as nothing is cleared between them. The log check below adds
    // that not even a connection was begun.
    EXPECT_EQ(0u, m_service.GetRequestCount());
    EXPECT_EQ(std::string::npos, m_log.Text().find("WinHTTP connecting")) << m_log.Text();
}

// One row of the failure table: how to spoil a good request, and what the user, the log and the
// service must then see.
struct FailureCase {
    const char* name;
    SummarizeJob::Road road;
    // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
    // service and the job only through their arguments.
    void (*prepare)(StandIn::Service&, SummarizeJob&);
    std::wstring text;      // the text for the user; a text ending in '*' is a beginning
    // An empty step only skips the check for an error line; it does not assert that none was
    // logged.
    const char* line;       // the logged step, "" for none of the frame's own
    const char* func;
    // 0 where the request fails before it is sent or finds no server, 1 where the service refused
    // it or gave a bad reply.
    std::size_t requests;   // what reached the service
};

// The names become parts of the test names, so each must be unique and made of letters, digits or
// underscores only.
const FailureCase kFailures[] = {
    // A refusal is said by the service's own reason, else by its status.
    {"RefusedKeyOnUpload", SummarizeJob::Upload,
     [](StandIn::Service& s, SummarizeJob&) { s.AnswerWithStatus(401, "Unauthorized"); },
     L"Authorization error: check your key", "", "", 1},
    {"RefusedKeyOnAddress", SummarizeJob::Address,
     [](StandIn::Service& s, SummarizeJob&) { s.AnswerWithStatus(401, "Unauthorized"); },
     L"Authorization error: check your key", "", "", 1},
    {"RefusedKeyWithTheServicesReason", SummarizeJob::Upload,
     [](StandIn::Service& s, SummarizeJob&) { s.SetRequiredApiKey("another key"); }, L"Unknown API key", "", "", 1},
    {"BodyTooLargeOnUpload", SummarizeJob::Upload,
     [](StandIn::Service& s, SummarizeJob&) { s.SetBodyLimit(8); }, L"request too large", "", "", 1},
    {"BodyFarTooLargeOnUpload", SummarizeJob::Upload,
     [](StandIn::Service& s, SummarizeJob& j) {
         // The limit is 1 KiB and the body 32 MiB, so the refusal comes while most of the body is
         // still to be sent. The sender must still pick up the service's reason instead of
         // reporting a broken connection, and the request still counts as one.
         s.SetBodyLimit(1024);
         j.bytes.assign(32u * 1024u * 1024u, 'a');  // refused long before it has gone out
     },
     L"request too large", "", "", 1},
    {"ServerErrorOnUpload", SummarizeJob::Upload,
     [](StandIn::Service& s, SummarizeJob&) { s.AnswerWithStatus(500, "Internal Server Error"); },
     L"server error (HTTP status 500)", "", "", 1},
    {"NonXmlReplyOnUpload", SummarizeJob::Upload,
     [](StandIn::Service& s, SummarizeJob&) { s.AnswerWithBody("{\"summary\": \"not xml\"}"); }, kUploadFailure,
     "UploadBinContentRequest?", "CMainFrame::SummarizeBinData", 1},
    {"NonXmlReplyOnAddress", SummarizeJob::Address,
     [](StandIn::Service& s, SummarizeJob&) { s.AnswerWithBody("<summaryResult>cut"); }, kAddressFailure,
     "UploadURLtRequest?", "CMainFrame::SummarizeURL", 1},
    // A server that cannot be reached is named with its port; an address that names none is said so.
    {"UnreachableServer", SummarizeJob::Upload,
     [](StandIn::Service&, SummarizeJob& j) { j.server = "127.0.0.1:" + std::to_string(StandIn::ClosedLoopbackPort()); },
     L"Cannot connect to the service at 127.0.0.1:*", "UploadBinContentRequest?", "CMainFrame::SummarizeBinData", 0},
    {"ServerAddressThatIsNoHost", SummarizeJob::Upload,
     [](StandIn::Service&, SummarizeJob& j) { j.server = "http://127.0.0.1/"; },
     L"The server address 'http://127.0.0.1/' cannot be used: the server address must be a host name or an IP "
     L"address with an optional port. Give the service's address with Server Address.",
     "", "", 0},
    {"ServerAddressWithAnEmptyPort", SummarizeJob::Upload,
     [](StandIn::Service&, SummarizeJob& j) { j.server = "127.0.0.1:"; },
     L"The server address '127.0.0.1:' cannot be used: there is no port number after its colon. Give the "
     L"service's address with Server Address.",
     "", "", 0},
    {"DocumentTypeBeyondTheTableOnUpload", SummarizeJob::Upload,
     [](StandIn::Service&, SummarizeJob& j) { j.options.autoStructure = false; j.structureCommand = 2006; },
     L"Cannot summarize bin data: try later or contact support service", "GetStructStrForServReqFromUI?",
     "CMainFrame::SummarizeBinData", 0},
    {"DocumentTypeBeyondTheTableOnAddress", SummarizeJob::Address,
     [](StandIn::Service&, SummarizeJob& j) { j.options.autoStructure = false; j.structureCommand = 2006; }, kAddressFailure,
     "struct from ui?", "CMainFrame::SummarizeURL", 0},
};

// Joins the fixture with the table's rows, so that the parameterised test can use Job, Fails and
// Logged.
class SummarizeFailureTest : public SummarizeRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SummarizeFailureTest, GivesTheRoadsTextAndLogsTheFailedStep)
{
    const FailureCase& c = GetParam();
    SummarizeJob job = Job(c.road);
    // Runs after Job, so that its changes override the defaults, and before Fails, so that the
    // service already has its orders when the request arrives.
    c.prepare(m_service, job);
    const std::wstring text = Fails(job);
    if (!c.text.empty() && c.text.back() == L'*') {
        EXPECT_EQ(0u, text.find(c.text.substr(0, c.text.size() - 1))) << NsGlobal::ToStdString(text);
    } else {
        EXPECT_EQ(c.text, text);
    }
    if (*c.line != '\0') {
        EXPECT_TRUE(Logged(c.line, c.func)) << m_log.Text();
    }
    // Whatever the outcome, the log must not name the other road's step: an upload may not mention
    // the URL step, nor an address the upload step.
    EXPECT_EQ(std::string::npos, m_log.Text().find(c.road == SummarizeJob::Upload ? "UploadURLtRequest?" : "UploadBin"));
    EXPECT_EQ(c.requests, m_service.GetRequestCount());
    EXPECT_EQ(std::string::npos, m_log.Text().find(job.apiKey)) << "the key never reaches the log";
}

INSTANTIATE_TEST_SUITE_P(Roads, SummarizeFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Sets the options away from the automatic choices and reads each of them back from the request
// the service recorded.
TEST_F(SummarizeRequestTest, AnUploadSendsTheBytesWithTheSnapshotsOptionsAndTheKey)
{
    SummarizeJob job = Job(SummarizeJob::Upload);
    job.options.sizeInPercent = true;
    job.options.summarySize = 20;
    job.topics = {"Science.physics", "Sports.golf"};  // listed: topics are not recognised automatically
    job.options.autoStructure = false;
    // Command 2002 must arrive as "ResearchPaper" in the options, and the service's reply repeats
    // that name.
    job.structureCommand = 2002;
    // One term with one selected word, the smallest list that shows both levels of the JSON
    // written for it.
    job.reorderConcepts = {ReorderTerm{"service", {"ranks"}}};
    std::string reply;
    std::wstring err;
    ASSERT_EQ(0, NsSummarize::RunExchange(job, nullptr, reply, err)) << NsGlobal::ToStdString(err);
    EXPECT_EQ(0u, reply.find("<?xml")) << reply.substr(0, 80);
    EXPECT_NE(std::string::npos, reply.find("<structure>ResearchPaper</structure>")) << "the service followed it";

    const auto requests = m_service.GetRequests();
    ASSERT_EQ(1u, requests.size());
    const StandIn::RecordedRequest& sent = requests[0];
    EXPECT_EQ("/summarizeFileContent", sent.Path());
    EXPECT_EQ(job.bytes, sent.body);
    // The size goes in the query as well as being the length of the body, and the two must agree.
    EXPECT_EQ(std::to_string(job.bytes.size()), sent.Query("fileSize"));
    EXPECT_EQ("20", sent.Query("summaryRestriction"));
    EXPECT_EQ("true", sent.Query("usePercentRestriction"));
    // Topics that are listed by hand still ask for a count of 10, just as automatic ones do in the
    // address test.
    EXPECT_EQ("10", sent.Query("ReturnedTopicsCount"));
    // The chosen structure (automatic recognition off, "Scientific") goes first.
    EXPECT_EQ("{\"structure\": \"ResearchPaper\", \"topics\": [\"Science.physics\", \"Sports.golf\"], "
              "\"reorderConcepts\": [{\"term\":\"service\", \"selection\": [\"ranks\"]}]}",
              sent.Query("options"));
    EXPECT_EQ("key of the user", sent.Query("apikey"));
}

TEST_F(SummarizeRequestTest, AnAddressSendsTheWholeAddressAndAskedForTopicsOnlyWhenAutomatic)
{
    SummarizeJob job = Job(SummarizeJob::Address);
    job.options.autoTopic = true;
    job.topics = {"Science.physics"};  // not sent: the service recognises the topics
    job.options.sizeInPercent = false;
    job.options.summarySize = 7;
    std::string reply;
    std::wstring err;
    ASSERT_EQ(0, NsSummarize::RunExchange(job, nullptr, reply, err)) << NsGlobal::ToStdString(err);
    const auto requests = m_service.GetRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    // Equal only if the inner "&b=2" stayed part of the value; unescaped, the service would read b
    // as a parameter of its own.
    EXPECT_EQ(job.address, requests[0].Query("url"));
    EXPECT_EQ("7", requests[0].Query("summaryRestriction"));
    // A size that is not in percent leaves the parameter out altogether; it is not sent as
    // "false".
    EXPECT_FALSE(requests[0].HasQuery("usePercentRestriction"));
    EXPECT_EQ("10", requests[0].Query("ReturnedTopicsCount"));
    // Structure and topics are both automatic and there are no terms to reorder, so there is
    // nothing to put in the options and the parameter is missing, not empty.
    EXPECT_FALSE(requests[0].HasQuery("options"));

    // Automatic topics off and none checked: the request asks for no topics at all.
    m_service.ClearRequests();
    // Both must go: either automatic topics or a listed topic is enough to have the count sent.
    job.options.autoTopic = false;
    job.topics.clear();
    ASSERT_EQ(0, NsSummarize::RunExchange(job, nullptr, reply, err));
    ASSERT_EQ(1u, m_service.GetRequestCount());
    EXPECT_FALSE(m_service.GetRequests()[0].HasQuery("ReturnedTopicsCount"));
}

TEST_F(SummarizeRequestTest, CancellingEndsAHangingExchange)
{
    m_service.AnswerHang();
    // Declared before the future, as is the job. The lambda holds both by reference, and the
    // future's destructor waits for the thread, so they outlive it.
    std::atomic<bool> cancel{false};
    const SummarizeJob job = Job(SummarizeJob::Upload);  // the service's own time-outs: minutes
    auto result = std::async(std::launch::async, [&] {
        std::string reply;
        std::wstring err;
        const int rc = NsSummarize::RunExchange(job, &cancel, reply, err);
        return std::make_pair(rc, err);
    });
    // Cancelling only after the request has reached the service makes sure that the wait for the
    // reply is what gets interrupted, not a check made before sending.
    ASSERT_TRUE(m_service.WaitForRequests(1, 10000));
    cancel = true;
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // The future's destructor blocks until the exchange returns, so the service is stopped
        // first; otherwise the failed test would sit in the hanging exchange.
        m_service.Stop();
        FAIL() << "the cancelled exchange went on";
    }
    const auto [rc, err] = result.get();
    EXPECT_EQ(-1, rc);
    EXPECT_EQ(NsSummarize::kCancelledText, err);
    EXPECT_TRUE(Logged("UploadBinContentRequest?", "CMainFrame::SummarizeBinData")) << m_log.Text();
}

// A text file of sentences, each mebibyte beginning with its own number, so that a misplaced piece shows.
void MakeMarkedFile(const std::string& path, std::uint64_t size)
{
    const std::size_t step = 1u << 20;
    std::string filler;
    // The filler is at least one step long, so a piece with its heading is always longer than a
    // step and the resize below only cuts, never pads with zero bytes.
    while (filler.size() < step)
        filler += "The service ranks the sentences of a long document. ";
    std::ofstream out(path, std::ios::binary);
    for (std::uint64_t at = 0; at < size; at += step) {
        std::string piece = "Piece " + std::to_string(at / step) + " begins here. " + filler;
        // Full pieces are cut to 1 MiB and the last to what remains. For 100 MiB + 7 bytes, piece
        // 100 is cut to 7 bytes, leaving just "Piece 1".
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(step, size - at)));
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
}

std::uint64_t HashOfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(1u << 20);
    std::uint64_t hash = StandIn::kHashStart;
    // The last, short read fails but still has bytes, which gcount reports. For 100 MiB + 7 bytes
    // that is 100 full blocks, then 7 bytes, then a read of 0 that ends the loop.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        hash = StandIn::HashBytes(buffer.data(), static_cast<std::size_t>(in.gcount()), hash);
    return hash;
}

TEST_F(SummarizeRequestTest, AFileGoesOutAsTheSameRequestAsItsBytes)
{
    TestFiles::TempFolder folder;
    const std::string path = folder.File("same.txt");
    SummarizeJob job = Job(SummarizeJob::Upload);
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the file is opened for reading.
    std::ofstream(path, std::ios::binary) << job.bytes;
    std::string reply;
    std::wstring err;
    ASSERT_EQ(0, NsSummarize::RunExchange(job, nullptr, reply, err)) << NsGlobal::ToStdString(err);
    std::string readErr;
    ASSERT_EQ(0, NsSummarize::ReadBinaryFile(path, job.file, readErr));
    // With the bytes gone, the second request can take its body only from the file.
    job.bytes.clear();
    ASSERT_EQ(0, NsSummarize::RunExchange(job, nullptr, reply, err)) << NsGlobal::ToStdString(err);

    const auto requests = m_service.GetRequests();
    ASSERT_EQ(2u, requests.size());
    // The request line holds the whole query, so the announced file size and the options are
    // compared here too.
    EXPECT_EQ(requests[0].requestLine, requests[1].requestLine);
    EXPECT_EQ(requests[0].headers, requests[1].headers);
    EXPECT_EQ(requests[0].body, requests[1].body);
}

TEST_F(SummarizeRequestTest, ALargeFileGoesOutWholeWithTheSizeItAnnounces)
{
    TestFiles::TempFolder folder;
    const std::string path = folder.File("large.txt");
    // The 7 bytes over keep the size off a block boundary, so a lost or padded last piece changes
    // the size and the hash.
    const std::uint64_t size = 100ull * 1024 * 1024 + 7;
    MakeMarkedFile(path, size);
    // The limit is exactly the file's size: a single byte too many would be over it.
    m_service.SetBodyLimit(size, 1u << 20);
    SummarizeJob job = Job(SummarizeJob::Upload);
    std::string readErr;
    ASSERT_EQ(0, NsSummarize::ReadBinaryFile(path, job.file, readErr));
    job.bytes.clear();
    std::string reply;
    std::wstring err;
    ASSERT_EQ(0, NsSummarize::RunExchange(job, nullptr, reply, err)) << NsGlobal::ToStdString(err);
    EXPECT_NE(std::string::npos, reply.find("<summaryResult")) << reply.substr(0, 400);

    const auto requests = m_service.GetRequests();
    ASSERT_EQ(1u, requests.size());
    const StandIn::RecordedRequest& sent = requests[0];
    EXPECT_EQ("HTTP/1.0", sent.version);
    EXPECT_EQ(std::to_string(size), sent.Query("fileSize"));
    EXPECT_EQ(std::to_string(size), sent.Header("Content-Length"));
    EXPECT_EQ(1, sent.HeaderCount("Content-Length"));
    // Size and hash stand in for comparing the body itself. The size shows missing or extra bytes,
    // the hash pieces that were swapped or repeated.
    EXPECT_EQ(size, sent.bodySize);
    EXPECT_EQ(HashOfFile(path), sent.bodyHash) << "every byte in its place";
    EXPECT_NE(std::string::npos, m_log.Text().find("With Data size '" + std::to_string(size) + "'"));
}

// A file that another program changes while the request reads it.
class ChangingFile : public NsHttp::HttpFileBody {
public:
    explicit ChangingFile(std::function<void()> change) : m_change(std::move(change)) {}
    // The real read comes first, so the first block is from the file as it was opened; the change
    // happens before the second read.
    long long Read(char* buffer, std::size_t size, std::string& problem) override
    {
        const long long n = HttpFileBody::Read(buffer, size, problem);
        if (m_change) {
            m_change();
            // Emptying the function makes the change happen once. Otherwise a growing file would
            // get more bytes with each block.
            m_change = nullptr;
        }
        return n;
    }

private:
    // Empty once the change has been made.
    std::function<void()> m_change;
};

TEST_F(SummarizeRequestTest, AFileThatChangesSizeWhileSentFailsAndNothingWholeArrives)
{
    struct Case {
        const char* name;
        void (*change)(const std::string& path);
        // The part of the logged message that tells the two directions apart.
        const char* logged;
    };
    const Case cases[] = {
        {"shrinks", [](const std::string& p) { ASSERT_EQ(0, truncate(p.c_str(), 1 << 20)); }, "shrank below its"},
        {"grows", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::app) << "more"; },
         "grew beyond its"},
    };
    // Shrinking leaves 1 MiB of the announced 8. Growing adds the 4 bytes of "more", giving
    // 8388612, while the message must still name the announced 8388608.
    const std::uint64_t size = 8ull * 1024 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the second starts from a file of full size.
        TestFiles::TempFolder folder;
        const std::string path = folder.File("changing.txt");
        MakeMarkedFile(path, size);
        SummarizeJob job = Job(SummarizeJob::Upload);
        auto file = std::make_shared<ChangingFile>([&] { c.change(path); });
        // Opened before the request runs, so the size that is announced is the one from before the
        // change.
        ASSERT_EQ(0, file->Open(path));
        job.file = file;
        // The user is told that this file changed, not the general upload text, though the upload
        // step is still the one logged.
        EXPECT_EQ(NsSummarize::FileChangedText(path), Fails(job));
        EXPECT_NE(std::string::npos, m_log.Text().find("WinHttpSendRequest: the file " + std::string(c.logged) + " " +
                                                       std::to_string(size) + " bytes while it was being sent"))
            << m_log.Text();
        EXPECT_TRUE(Logged("UploadBinContentRequest?", "CMainFrame::SummarizeBinData")) << m_log.Text();

        // The service took no request from it: the next one is the only one it answers.
        m_service.ClearRequests();
        SummarizeJob next = Job(SummarizeJob::Upload);
        std::string reply;
        std::wstring err;
        ASSERT_EQ(0, NsSummarize::RunExchange(next, nullptr, reply, err)) << NsGlobal::ToStdString(err);
        ASSERT_TRUE(m_service.WaitForRequests(1, 5000));
        EXPECT_EQ(1u, m_service.GetRequestCount());
        // Matching bytes show that the request answered is the new one and not a remainder of the
        // broken upload.
        EXPECT_EQ(next.bytes, m_service.GetRequests()[0].body);
    }
}

TEST(SummarizeStructure, TextFollowsTheRibbonsStructureChoice)
{
    struct Case {
        bool autoStructure;
        int command;
        int result;
        const char* text;
    };
    // The commands 2000 and 2005 are accepted while their neighbours 1999 and 2006 fail, which
    // fixes both ends of the range; 510 lies outside it and still means "General". With automatic
    // recognition on, the command is ignored.
    const Case cases[] = {
        {true, 2004, 0, "autodetect"}, {false, 510, 0, "General"},  {false, 2000, 0, "General"},
        {false, 2002, 0, "ResearchPaper"}, {false, 2005, 0, "Review"}, {false, 2006, -1, "kept"},
        {false, 1999, -1, "kept"},
    };
    for (const Case& c : cases) {
        // The failing rows expect "kept" back, so a command without a name must leave the caller's
        // text as it was.
        std::string text = "kept";
        EXPECT_EQ(c.result, NsSummarize::GetStructStrForServReq(c.autoStructure, c.command, text)) << c.command;
        EXPECT_EQ(c.text, text) << c.command;
    }
}

TEST(SummarizeFileRead, ReadsEveryByteOrNamesTheFile)
{
    TestFiles::CapturedLog log;
    TestFiles::TempFolder folder;
    const std::string path = folder.File("report with blanks.bin");
    // The length is given because the content has a zero byte after "head"; without it the string
    // would stop at 4 characters instead of 14.
    const std::string content("head\0\xff\xfe tail\r\n", 14);
    std::ofstream(path, std::ios::binary) << content;
    std::shared_ptr<NsHttp::HttpFileBody> file;
    std::string err;
    ASSERT_EQ(0, NsSummarize::ReadBinaryFile(path, file, err));
    ASSERT_TRUE(file);
    EXPECT_EQ(content.size(), file->GetSize());
    // Larger than the 14 bytes of content, so that one read can take them all and a file read too
    // long would show.
    std::string bytes(64, '\0');
    std::string problem;
    // Read fills the buffer before resize cuts it to the count returned, so the comparison sees
    // only what was really read.
    bytes.resize(static_cast<std::size_t>(file->Read(&bytes[0], bytes.size(), problem)));
    EXPECT_EQ(content, bytes);
    EXPECT_NE(std::string::npos, log.Messages().find("|INFO| Opening binary file '" + path + "' for summarizing.\n"));

    // What cannot be opened, and what is no file to send (a folder), are named the same way.
    for (const std::string& bad : {folder.File("gone.txt"), folder.Path()}) {
        std::shared_ptr<NsHttp::HttpFileBody> none;
        EXPECT_EQ(-1, NsSummarize::ReadBinaryFile(bad, none, err));
        EXPECT_EQ("Cannot open file '" + bad + "'", err);
        // On failure the pointer stays empty, so a caller cannot go on with a half-opened file.
        EXPECT_FALSE(none);
    }
}

}  // namespace
