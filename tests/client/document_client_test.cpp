// The service client against the stand-in service over real loopback sockets.
#include "client/document_client.h"

#include "foundation/errors.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"
#include "model/summary.h"
#include "tests/client/curl_text.h"
#include "tests/foundation/captured_log.h"
#include "tests/support/stand_in_service.h"
#include "tests/support/stand_in_summary.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The key holds a slash, a plus and an ampersand, which mean something else in a query when they
// are sent raw; the ampersand would even end the value early. Its leading characters are the same
// in both forms, so the log checks can search for that one prefix and catch the key encoded or
// not.
const char kKey[] = "s3cr3t/+&key";
const char kEncodedKey[] = "s3cr3t%2F%2B%26key";
const char kAccept[] = "application/xml, text/javascript, */*; q=0.01";

std::string Document()
{
    return StandIn::BuiltInText();
}

// The text as a log line holds it: the line ends at the text's closing LF, its CR stays.
std::string LoggedText(CURLcode code)
{
    std::string text = NsGlobal::ToStdString(CurlText(code));
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// A loopback listener that never accepts; 0 when it cannot be made.
int SilentListener(int backlog, std::uint16_t& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one and getsockname reads it back below. The
    // result is an open descriptor that the caller must close, or -1 when binding or listening
    // fails. Without any accept, the system still completes connections by itself until the
    // backlog is full.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, backlog) != 0) {
        close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// The log as lines "INFO| text" (a text with line feeds gives several lines).
class Log {
public:
    std::string Text() const { return m_log.Text(); }
    bool Has(const std::string& line) const
    {
        // The line feed put in front lets the first line match like the later ones. The one at the
        // end of the pattern makes the match whole: a line that goes on after the given text does
        // not count.
        return ("\n" + m_log.Messages()).find("\n|" + line + "\n") != std::string::npos;
    }
    bool HasLineStartingWith(const std::string& start, const std::string& containing) const
    {
        const std::string messages = "\n" + m_log.Messages();
        for (std::size_t at = messages.find("\n|" + start); at != std::string::npos;
             at = messages.find("\n|" + start, at + 1)) {
            // The position found is that of the line feed before the line, so the search for the
            // line's end starts one further on. Otherwise it would find the same line feed again
            // and cut out an empty text.
            const std::size_t end = messages.find('\n', at + 1);
            if (messages.substr(at, end - at).find(containing) != std::string::npos)
                return true;
        }
        return false;
    }
    int Count(const std::string& start) const
    {
        int count = 0;
        const std::string messages = "\n" + m_log.Messages();
        // Counts lines by their beginning, whatever follows it, so one call covers lines that
        // differ only in the text they quote.
        for (std::size_t at = messages.find("\n|" + start); at != std::string::npos;
             at = messages.find("\n|" + start, at + 1))
            ++count;
        return count;
    }

private:
    TestFiles::CapturedLog m_log;
};

// googletest builds a new fixture object for each test, so the log, the recorded requests and the
// configuration start afresh and a test can count requests from zero.
class DocumentClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string err;
        // A fatal failure here makes googletest skip the test's body, so no test runs against a
        // service that did not start.
        ASSERT_EQ(0, m_service.Start(0, err)) << err;
        m_config.SetString(OnlSumConfig::kSessionKey, kKey);  // in memory: no file is open
    }

    int Connect(CDocumentClient& client)
    {
        // The return code goes back to the caller, which decides whether a failure ends the test.
        // The text must stay empty, so this helper suits successful connections only; tests of
        // refused addresses call the client directly.
        std::wstring err;
        const int rc = client.Connect(m_service.GetServerAddress(), "", "", err);
        EXPECT_EQ(L"", err);
        return rc;
    }

    StandIn::RecordedRequest OnlyRequest()
    {
        const auto requests = m_service.GetRequests();
        // The fatal ASSERT macros need a function returning void, so the count is checked with
        // EXPECT and the test goes on after a failure. That is why an empty list has to give an
        // empty request here instead of reading a first element that is not there.
        EXPECT_EQ(1u, requests.size());
        return requests.empty() ? StandIn::RecordedRequest() : requests.front();
    }

    // The reply of a request that must succeed.
    std::string UploadOk(const std::string& bytes, const SummarizeOptions& options)
    {
        // Connects a client of its own for each upload, so nothing set on an earlier client
        // carries over. The checks are not fatal, which lets callers run their clean-up afterwards
        // even when the upload failed.
        CDocumentClient client(&m_config);
        EXPECT_EQ(0, Connect(client));
        std::string reply;
        int status = 0;
        std::wstring err;
        EXPECT_EQ(0, client.SummarizeFileContent(bytes, options, reply, status, err)) << NsGlobal::ToStdString(err);
        EXPECT_EQ(200, status);
        return reply;
    }

    // The failure text of a request that must fail; the reply stays untouched.
    std::wstring UploadFails(CDocumentClient& client, const std::string& bytes = Document())
    {
        // The starting value shows whether a failing call wrote to the reply. The client comes
        // from the caller, so the time-outs, cancel flag or address set on it before apply to this
        // upload.
        std::string reply = "untouched";
        int status = -5;
        std::wstring err;
        EXPECT_EQ(-1, client.SummarizeFileContent(bytes, SummarizeOptions(), reply, status, err));
        EXPECT_EQ("untouched", reply);
        return err;
    }

    Log m_log;
    StandIn::Service m_service;
    OnlSumConfig m_config;
};

TEST_F(DocumentClientTest, FileUploadSendsExactRequestAndReturnsTheReply)
{
    const std::string bytes = Document();
    SummarizeOptions options;
    // Without the flag and without topic keys the query has no ReturnedTopicsCount. The default
    // options do send it, with 10, as the address test below shows.
    options.requestTopics = 0;
    const std::string reply = UploadOk(bytes, options);

    const auto request = OnlyRequest();
    const std::string size = std::to_string(bytes.size());
    // The call passes bytes and no name, so the query carries a fixed file name, and the size has
    // to match the body that follows. The key comes last, in its encoded form.
    EXPECT_EQ("POST /summarizeFileContent?fileName=aaa123.txt&fileSize=" + size +
                  "&summaryRestriction=-1&LoadConceptsTree=true&LoadNamedEntityTree=true&apikey=" + kEncodedKey +
                  " HTTP/1.0",
              request.requestLine);
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Host", m_service.GetServerAddress()},   {"User-Agent", "Quillet/5.1"},
        {"Accept", kAccept},                      {"Content-Type", "application/octet-stream"},
        {"Content-Length", size}};
    auto got = request.headers;
    // Both lists are sorted, so the order of the headers does not matter. They are still compared
    // whole: a missing, extra or repeated header fails the test.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(expected, got);
    EXPECT_EQ(bytes, request.body);
    EXPECT_EQ(kKey, request.Query("apikey"));

    // A default request stands for no topics and no options, which matches what was sent. The
    // reply must equal the service's own result byte for byte, so the client may not change a
    // valid document on its way through.
    StandIn::SummaryRequest sent;
    EXPECT_EQ(StandIn::BuildSummaryResult(bytes, sent), reply);

    const std::string path = "/summarizeFileContent?fileName=aaa123.txt&fileSize=" + size +
                             "&summaryRestriction=-1&LoadConceptsTree=true&LoadNamedEntityTree=true";
    // The list mixes literals and concatenations; the plain literals are wrapped in std::string
    // because the loop can deduce the list's type only when all elements share one. The texts are
    // compared letter for letter, spelling included, and the address line must show the key as
    // asterisks.
    for (const std::string& line : {
             std::string("INFO| WinHTTP opening by client 'Quillet/5.1'"),
             std::string("INFO| Setting timeouts in seconds: resolve '900', connect '15', send '900', reseive '900'"),
             "INFO| WinHTTP connecting to '" + m_service.GetServerAddress() + "'",
             "INFO| WinHttpOpenRequest is opening resource (POST)'" + path + "&apikey=******'",
             "INFO| With Data size '" + size + "'",
             "INFO| Adding auth header 'Content-Length: " + size + "'",
         })
        EXPECT_TRUE(m_log.Has(line)) << line << "\n" << m_log.Text();
    // The two headers are logged as one entry that runs over two lines, so the raw log text is
    // searched here instead of one line.
    EXPECT_NE(std::string::npos, m_log.Text().find(std::string("|INFO| Adding auth header 'Accept: ") + kAccept +
                                                   "\nContent-Type: application/octet-stream'\n"));
    EXPECT_EQ(std::string::npos, m_log.Text().find("s3cr3t")) << m_log.Text();
}

TEST_F(DocumentClientTest, AddressGoesWholeAsUrlValueWithoutBody)
{
    // The address has a blank, a query with an ampersand, a two-byte UTF-8 letter and a fragment.
    // As the value of url it must be encoded whole: a raw ampersand would start a new parameter
    // and a raw hash would cut off the rest. The letter goes out as its two bytes, %C3%A9.
    const std::string address = "http://example.org/a b?x=1&y=\xC3\xA9#top";
    m_service.SetPage(address, "Alpha beta gamma. Gamma beta alpha. Beta beta gamma.");
    CDocumentClient client(&m_config);
    ASSERT_EQ(0, Connect(client));
    std::string reply;
    int status = 0;
    std::wstring err;
    ASSERT_EQ(0, client.SummarizeUrl(address, SummarizeOptions(), reply, status, err)) << NsGlobal::ToStdString(err);

    const auto request = OnlyRequest();
    EXPECT_EQ("GET /summarize?url=http%3A%2F%2Fexample.org%2Fa%20b%3Fx%3D1%26y%3D%C3%A9%23top"
              "&summaryRestriction=-1&LoadConceptsTree=true&LoadNamedEntityTree=true&ReturnedTopicsCount=10"
              "&apikey=" + std::string(kEncodedKey) + " HTTP/1.0",
              request.requestLine);
    EXPECT_EQ(address, request.Query("url"));
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Host", m_service.GetServerAddress()}, {"User-Agent", "Quillet/5.1"}, {"Accept", kAccept}};
    auto got = request.headers;
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(expected, got);
    EXPECT_EQ("", request.body);
    // This is the first sentence of the page registered above, so the service found that page
    // under the address it decoded from the query.
    EXPECT_NE(std::string::npos, reply.find("<text>Alpha beta gamma.</text>"));
    // A request without a body writes no size line at all, not even one with a zero.
    EXPECT_FALSE(m_log.Has("INFO| With Data size '0'"));
    EXPECT_EQ(std::string::npos, m_log.Text().find("s3cr3t"));
}

struct OptionsCase {
    // Becomes part of the googletest name, so it may hold only letters, digits and underscores and
    // must be unique within the table.
    const char* name;
    SummarizeOptions options;
    std::string query;  // what follows fileSize=N
};

class RequestOptionsTest : public DocumentClientTest, public ::testing::WithParamInterface<OptionsCase> {};

// When the structure is left out, it is the auto-detect value, which the client does not put into
// the query. An empty structure is not sent either, as the no_structure case shows, so only a
// chosen one appears in the options.
SummarizeOptions Make(int restriction, bool percent, int topicFlag, std::vector<std::string> topics,
                      ReorderTermList concepts, ReorderTermList entities, std::string structure = kAutoDetectStructure)
{
    SummarizeOptions o;
    o.summaryRestriction = restriction;
    o.usePercentRestriction = percent;
    o.requestTopics = topicFlag;
    o.topics = std::move(topics);
    o.reorderConcepts = std::move(concepts);
    o.reorderNamedEntities = std::move(entities);
    o.structure = std::move(structure);
    return o;
}

// Has to stand before the table below: within one source file such objects are initialised in
// order, and the table's queries are built from this string. Being a std::string, it also lets the
// literals beside it be joined with a plus.
const std::string kBase = "&LoadConceptsTree=true&LoadNamedEntityTree=true";

const OptionsCase kOptionCases[] = {
    {"defaults_no_topics", Make(-1, false, 0, {}, {}, {}), "&summaryRestriction=-1" + kBase},
    {"percent_with_topic_flag", Make(20, true, 1, {}, {}, {}),
     "&summaryRestriction=20&usePercentRestriction=true" + kBase + "&ReturnedTopicsCount=10"},
    {"sentences_topic_keys_flag_off", Make(5, false, 0, {"Sports.football", "Tech.energy"}, {}, {}),
     "&summaryRestriction=5" + kBase + "&ReturnedTopicsCount=10&options="
     "%7B%22topics%22%3A%20%5B%22Sports.football%22%2C%20%22Tech.energy%22%5D%7D"},
    {"concept_reorder", Make(3, false, 0, {}, {{"railway", {"railway plan", "railway"}}}, {}),
     "&summaryRestriction=3" + kBase + "&options="
     "%7B%22reorderConcepts%22%3A%20%5B%7B%22term%22%3A%22railway%22%2C%20%22selection%22%3A%20"
     "%5B%22railway%20plan%22%2C%20%22railway%22%5D%7D%5D%7D"},
    {"all_lists", Make(50, true, 1, {"Transport.rail_transport"}, {{"plan", {}}}, {{"NE-person", {"Helen Carter"}}}),
     "&summaryRestriction=50&usePercentRestriction=true" + kBase + "&ReturnedTopicsCount=10&options="
     "%7B%22topics%22%3A%20%5B%22Transport.rail_transport%22%5D%2C%20%22reorderConcepts%22%3A%20%5B%7B%22term%22"
     "%3A%22plan%22%2C%20%22selection%22%3A%20%5B%5D%7D%5D%2C%20%22reorderNamedEntities%22%3A%20%5B%7B%22term%22"
     "%3A%22NE-person%22%2C%20%22selection%22%3A%20%5B%22Helen%20Carter%22%5D%7D%5D%7D"},
    {"non_ascii_names", Make(2, false, 0, {}, {{"Z\xC3\xBCrich", {"caf\xC3\xA9"}}}, {}),
     "&summaryRestriction=2" + kBase + "&options="
     "%7B%22reorderConcepts%22%3A%20%5B%7B%22term%22%3A%22Z%C3%BCrich%22%2C%20%22selection%22%3A%20"
     "%5B%22caf%C3%A9%22%5D%7D%5D%7D"},
    {"chosen_structure_alone", Make(-1, false, 0, {}, {}, {}, "NewsArticle"),
     "&summaryRestriction=-1" + kBase + "&options=%7B%22structure%22%3A%20%22NewsArticle%22%7D"},
    {"no_structure", Make(-1, false, 0, {}, {}, {}, ""), "&summaryRestriction=-1" + kBase},
    {"chosen_structure_first", Make(4, false, 0, {"Tech.energy"}, {{"plan", {}}}, {}, "Patent"),
     "&summaryRestriction=4" + kBase + "&ReturnedTopicsCount=10&options="
     "%7B%22structure%22%3A%20%22Patent%22%2C%20%22topics%22%3A%20%5B%22Tech.energy%22%5D%2C%20"
     "%22reorderConcepts%22%3A%20%5B%7B%22term%22%3A%22plan%22%2C%20%22selection%22%3A%20%5B%5D%7D%5D%7D"},
    {"quote_and_backslash_escaped", Make(2, false, 0, {}, {{"say \"hi\"\\", {"a\nb"}}}, {}),
     "&summaryRestriction=2" + kBase + "&options="
     "%7B%22reorderConcepts%22%3A%20%5B%7B%22term%22%3A%22say%20%5C%22hi%5C%22%5C%5C%22%2C%20%22selection%22"
     "%3A%20%5B%22a%5Cu000ab%22%5D%7D%5D%7D"},
};

TEST_P(RequestOptionsTest, QueryCarriesTheOptionsExactly)
{
    const OptionsCase& c = GetParam();
    const std::string bytes = Document();
    UploadOk(bytes, c.options);
    const auto request = OnlyRequest();
    EXPECT_EQ("/summarizeFileContent?fileName=aaa123.txt&fileSize=" + std::to_string(bytes.size()) + c.query +
                  "&apikey=" + kEncodedKey,
              request.target);
    // The service reads the options back as they were meant.
    StandIn::SummaryRequest read;
    // Cases that send no options have nothing to read back; for them the comparison of the whole
    // target above is the full check.
    if (request.HasQuery("options")) {
        ASSERT_TRUE(StandIn::ParseRequestOptions(request.Query("options"), read));
        // The auto-detect value never reaches the service, so the structure read back is empty in
        // that case.
        EXPECT_EQ(c.options.structure == kAutoDetectStructure ? "" : c.options.structure, read.structure);
        EXPECT_EQ(c.options.topics, read.topics);
        EXPECT_EQ(c.options.reorderConcepts, read.reorderConcepts);
        EXPECT_EQ(c.options.reorderNamedEntities, read.reorderNamedEntities);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, RequestOptionsTest, ::testing::ValuesIn(kOptionCases),
                         [](const ::testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

TEST(RequestOptionsText, OptionsJsonHasEveryMemberOrTheShortForm)
{
    SummarizeOptions plain;
    plain.summaryRestriction = 7;
    plain.usePercentRestriction = true;
    std::string text = "x";
    // Building the options needs neither a connection nor a configuration, so the client gets a
    // null one.
    CDocumentClient client(nullptr);
    // The text is appended to, not replaced: the "x" stays in front and the object follows after
    // "&options=". The restriction is a member of the object here, while the uploads above carry
    // it as a query parameter of its own.
    client.BuildOptionsJson(plain, text);
    EXPECT_EQ("x&options={\"restriction\": 7, \"usePercentRestriction\": true}", text);

    SummarizeOptions full = Make(3, false, 1, {"Tech.energy"}, {{"a\"b", {"c"}}}, {{"NE-org", {}}}, "Patent");
    text.clear();
    // Starting from an empty text, the expected result is the object alone, without "&options=".
    // The full form has a fixed order of members, keeps a reorder list with an empty selection,
    // and ends with fullTextTrees.
    client.BuildOptionsJson(full, text);
    EXPECT_EQ("{\"structure\": \"Patent\", \"topics\": [\"Tech.energy\"], \"restriction\": 3, "
              "\"reorderConcepts\": [{\"term\": \"a\\\"b\", \"selection\": [\"c\"]}], "
              "\"reorderNamedEntities\": [{\"term\": \"NE-org\", \"selection\": []}], \"fullTextTrees\": true}",
              text);
}

TEST(RequestOptionsText, PercentEncodingKeepsOnlyUnreservedBytes)
{
    // The length is given because the text ends in a zero byte: 15 plain characters, two bytes for
    // the accented letter and the zero make 18. Built from the literal alone, the string would
    // stop before the zero, and the %00 at the end would never be tested.
    EXPECT_EQ("aZ09-._~%20%2B%26%3D%3F%2F%25%C3%A9%00", NsGlobal::PercentEncodeQueryValue(std::string("aZ09-._~ +&=?/%\xC3\xA9\0", 18)));
    EXPECT_EQ("server error", NsGlobal::GetHttpStatusText(500));
    EXPECT_EQ("Authorization error: check your key", NsGlobal::GetHttpStatusText(401));
}

TEST_F(DocumentClientTest, TextRoadPutsTheKeyRightAfterTheQuestionMark)
{
    CDocumentClient client(&m_config);
    ASSERT_EQ(0, Connect(client));
    std::string reply;
    int status = 0;
    std::wstring err;
    ASSERT_EQ(0, client.SummarizeText("One sentence here. Another sentence here.", reply, status, err));
    // On this road the key is the first and only parameter, while in the file and address requests
    // it follows all the others.
    EXPECT_EQ("POST /summarizeText?apikey=" + std::string(kEncodedKey) + " HTTP/1.0", OnlyRequest().requestLine);
}

TEST_F(DocumentClientTest, EmptyPostStillSendsContentLengthZero)
{
    UploadOk("", SummarizeOptions());
    const auto request = OnlyRequest();
    // A POST without a body still has to say so, or the server cannot tell an empty body from a
    // missing length. The count of one makes sure the header is not sent twice, and Expect is
    // checked because libcurl can add that header to a POST by itself.
    EXPECT_EQ("0", request.Header("Content-Length"));
    EXPECT_EQ(1, request.HeaderCount("Content-Length"));
    EXPECT_EQ(0, request.HeaderCount("Expect"));
    EXPECT_TRUE(m_log.Has("INFO| Adding auth header 'Content-Length: 0'"));
    EXPECT_EQ(std::string::npos, m_log.Text().find("With Data size"));
}

TEST_F(DocumentClientTest, WithoutConnectionRequestsFailAtOnce)
{
    CDocumentClient client(&m_config);
    // Both calls return before they write an error text, so the caller's string keeps its value
    // and only the return code tells of the failure. Disconnecting a client that was never
    // connected counts as success.
    std::wstring err = L"untouched";
    std::string body;
    int status = 0;
    EXPECT_EQ(-1, client.SendRequest(2, 0, 2, "/summarizeText?", kKey, "x", err));
    EXPECT_EQ(-1, client.ReceiveResponse(body, status, err));
    EXPECT_EQ(L"untouched", err);
    EXPECT_EQ(0u, m_service.GetRequestCount());
    EXPECT_EQ(0, client.GetState());
    EXPECT_EQ(0, client.Disconnect());
}

TEST_F(DocumentClientTest, UnknownVerbOrAcceptTypeFailsItsStep)
{
    CDocumentClient client(&m_config);
    ASSERT_EQ(0, Connect(client));
    std::wstring err;
    // The first number selects the verb and the third the accept type, as the two log lines show:
    // 3 is no known verb, and 7 no known response type. Both are refused while the request is
    // being put together, so the service sees nothing although the client is connected.
    EXPECT_EQ(-1, client.SendRequest(3, 0, 2, "/x?", kKey, "", err));
    EXPECT_TRUE(m_log.Has("ERROR| determining req type: unknown request type 3"));
    EXPECT_EQ(-1, client.SendRequest(1, 0, 7, "/x?", kKey, "", err));
    EXPECT_TRUE(m_log.Has("ERROR| determining response type: unknown response type 7"));
    EXPECT_EQ(0u, m_service.GetRequestCount());
}

// Failure roads -----------------------------------------------------------------------------------

TEST_F(DocumentClientTest, UnreachablePortFailsAtSending)
{
    CDocumentClient client(&m_config);
    std::wstring err;
    // Connecting succeeds although nothing listens on the port. The socket is opened when the
    // first request is sent, so the failure belongs to the sending step, and its text is the plain
    // libcurl message.
    ASSERT_EQ(0, client.Connect("127.0.0.1:" + std::to_string(StandIn::ClosedLoopbackPort()), "", "", err));
    EXPECT_EQ(CurlText(CURLE_COULDNT_CONNECT), UploadFails(client));
    EXPECT_TRUE(m_log.Has("ERROR| WinHttpSendRequest: " + LoggedText(CURLE_COULDNT_CONNECT))) << m_log.Text();
}

TEST_F(DocumentClientTest, ServerNotAcceptingInTimeFailsAtSending)
{
    // A full backlog: further connections are left waiting.
    std::uint16_t port = 0;
    const int fd = SilentListener(0, port);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> waiting;
    for (int i = 0; i < 3; ++i) {
        // The sockets do not block, so connect returns at once even when the queue is full and the
        // test cannot hang here. The results are ignored on purpose: these connections only have
        // to take up the places in the queue.
        waiting.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        connect(waiting.back(), reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }

    CDocumentClient client(&m_config);
    // The values are milliseconds for resolving, connecting, sending and receiving, in that order.
    // The address is numeric and the last two are a minute long, so the one second for connecting
    // is what ends this attempt.
    client.SetTimeouts(NsHttp::HttpTimeouts{1000, 1000, 60000, 60000});
    std::wstring err;
    ASSERT_EQ(0, client.Connect("127.0.0.1:" + std::to_string(port), "", "", err));
    EXPECT_EQ(CurlText(CURLE_OPERATION_TIMEDOUT), UploadFails(client));
    EXPECT_TRUE(m_log.Has("ERROR| WinHttpSendRequest: " + LoggedText(CURLE_OPERATION_TIMEDOUT))) << m_log.Text();
    // The waiting sockets are closed only after the upload has failed; closing them earlier could
    // free a place in the queue and let the client connect.
    for (int w : waiting)
        close(w);
    close(fd);
}

TEST_F(DocumentClientTest, UploadThatStopsMovingFailsAtSending)
{
    // Connected by the system but never read: the upload fills the buffers and stalls.
    std::uint16_t port = 0;
    const int fd = SilentListener(8, port);
    ASSERT_GE(fd, 0);
    CDocumentClient client(&m_config);
    // Only the send time-out is short. The backlog of 8 has room for the client, so connecting
    // succeeds and the stall can show only while the body is going out.
    client.SetTimeouts(NsHttp::HttpTimeouts{60000, 60000, 1000, 60000});
    std::wstring err;
    ASSERT_EQ(0, client.Connect("127.0.0.1:" + std::to_string(port), "", "", err));
    // At 64 MiB the body is meant to be far larger than what the socket buffers on both sides take
    // in, so the sending has to stop with most of it left.
    EXPECT_EQ(CurlText(CURLE_OPERATION_TIMEDOUT), UploadFails(client, std::string(64u * 1024u * 1024u, 'x')));
    close(fd);
}

// A body that gives fewer bytes than it announced, then ends or fails.
class ShortBody : public NsHttp::HttpBodySource {
public:
    ShortBody(std::size_t gives, bool fails) : m_gives(gives), m_fails(fails) {}
    // Starts the body over from its first byte, so a source that was partly read can be sent
    // again.
    void Restart() override { m_given = 0; }
    long long Read(char* buffer, std::size_t size, std::string& problem) override
    {
        // The amount given never passes the limit, so the subtraction cannot wrap below zero. With
        // a limit of 1048576 and a buffer of 65536, sixteen reads are full and the next finds
        // nothing left. It then returns 0 for a plain end, or -1 with a text when the source is
        // set to fail.
        const std::size_t n = std::min(size, m_gives - m_given);
        if (n == 0 && m_fails) {
            problem = "the disk went away";
            return -1;
        }
        std::fill(buffer, buffer + n, 'x');
        m_given += n;
        return static_cast<long long>(n);
    }

private:
    std::size_t m_gives;
    bool m_fails;
    std::size_t m_given = 0;
};

TEST_F(DocumentClientTest, ABodyThatCannotGiveItsAnnouncedSizeFailsAtSendingAndNothingWholeArrives)
{
    struct Case {
        std::size_t gives;
        bool fails;
        std::wstring text;
    };
    // This is 3145728 bytes, the number in the expected texts. The sources give 1048576 bytes or
    // none, so each falls short. A source that reports a problem of its own has that text passed
    // on instead of the count.
    const std::uint64_t announced = 3u * 1024u * 1024u;
    const Case cases[] = {
        {1024u * 1024u, false, L"the request's body ended after 1048576 of the 3145728 bytes announced"},
        {1024u * 1024u, true, L"the disk went away"},
        {0, false, L"the request's body ended after 0 of the 3145728 bytes announced"},
    };
    for (const Case& c : cases) {
        CDocumentClient client(&m_config);
        ASSERT_EQ(0, Connect(client));
        ShortBody body(c.gives, c.fails);
        std::string reply = "untouched";
        int status = -5;
        std::wstring err;
        // This overload takes the size apart from the source and announces it before the body is
        // read, so a shortfall shows only during the sending.
        EXPECT_EQ(-1, client.SummarizeFileContent(body, announced, SummarizeOptions(), reply, status, err));
        EXPECT_EQ(c.text, err);
        EXPECT_EQ("untouched", reply);
        EXPECT_TRUE(m_log.Has("ERROR| WinHttpSendRequest: " + NsGlobal::ToStdString(c.text))) << m_log.Text();
    }
    // The service never took a request from them: the next one is the only one it answers.
    UploadOk(Document(), SummarizeOptions());
    EXPECT_EQ(Document(), OnlyRequest().body);
}

// An address that names no server is refused before anything is sent, and said in a sentence of its own; the
// log keeps the connecting step's line.
TEST_F(DocumentClientTest, RefusedServerValuesSendNothing)
{
    const std::string badAddress = "the server address must be a host name or an IP address with an optional port";
    const std::string badPort = "the server port must be a number from 1 to 65535";
    const std::string noPort = "there is no port number after its colon";
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1", badAddress}, {"127.0.0.1/x", badAddress}, {"127.0.0.1?a", badAddress},
        {"127.0.0.1#a", badAddress},      {"user@127.0.0.1", badAddress}, {"127.0.0.1 ", badAddress},
        {"", badAddress},                 {":80", badAddress},          {"[::1", badAddress},
        {"-host", badAddress},            {"127.0.0.1:0", badPort},     {"127.0.0.1:65536", badPort},
        {"127.0.0.1:8a", badPort},        {"127.0.0.1:", noPort},       {"127.0.0.1:80:80", badPort},
    };
    for (const auto& c : cases) {
        CDocumentClient client(&m_config);
        std::wstring err;
        EXPECT_EQ(-1, client.Connect(c.first, "", "", err)) << c.first;
        EXPECT_EQ(L"The server address '" + NsGlobal::ToCString(c.first) + L"' cannot be used: " +
                      NsGlobal::ToCString(c.second) + L". Give the service's address with Server Address.",
                  err)
            << c.first;
        EXPECT_TRUE(m_log.Has("ERROR| WinHttpConnect err: " + c.second));
        std::string reply;
        int status = 0;
        // After a refused address the client stays unconnected, so a request made anyway fails
        // too; the count at the end shows that none reached the service.
        EXPECT_EQ(-1, client.SummarizeUrl("x", SummarizeOptions(), reply, status, err));
    }
    // These values are only connected and no request is made with them. An IPv6 address is
    // accepted in brackets with or without a port, and an underscore may stand in a host name.
    for (const std::string good : {"localhost", "example.org", "127.0.0.1:8080", "[::1]:80", "[::1]", "a_b.c"}) {
        CDocumentClient client(&m_config);
        std::wstring err;
        EXPECT_EQ(0, client.Connect(good, "", "", err)) << good;
    }
    EXPECT_EQ(0u, m_service.GetRequestCount());
}

// A refusal (a status outside 200 to 299) comes back as an exchange that worked, with its status and the
// service's own reason (the "message" of its reply, empty when it gave none), and no reply text; the log keeps
// the status, the reason phrase and the body.
TEST_F(DocumentClientTest, ARefusalComesBackWithItsStatusAndTheServicesReason)
{
    // The rows cover the ways a reason can be present or missing. Blanks around a message are
    // trimmed. An empty body, XML without a message, a body that is not XML and a message of
    // 200000 characters all give an empty reason without turning the refusal into a failed
    // exchange. The 302 comes back like the others and is not followed.
    const struct {
        int status;
        const char* reason;
        std::string body;
        const wchar_t* message;
    } cases[] = {
        {401, "Unauthorized", "<error><message>Unknown API key</message></error>", L"Unknown API key"},
        {413, "Payload Too Large", "<?xml version=\"1.0\"?><error><message> too large </message></error>", L"too large"},
        {503, "Service Unavailable", "", L""},
        {302, "Found", "<error><code>7</code></error>", L""},
        {404, "Not Found", "not XML at all", L""},
        {500, "Internal Server Error", "<error><message>" + std::string(200000, 'x') + "</message></error>", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        m_service.AnswerWithStatus(c.status, c.reason, c.body);
        // The file road and the address road must treat a refusal alike. The answer set above
        // stays in force for both requests.
        for (const bool address : {false, true}) {
            CDocumentClient client(&m_config);
            ASSERT_EQ(0, Connect(client));
            std::string reply = "untouched";
            int status = 0;
            std::wstring err = L"untouched";
            const int rc = address ? client.SummarizeUrl("http://example.com/", SummarizeOptions(), reply, status, err)
                                   : client.SummarizeFileContent(Document(), SummarizeOptions(), reply, status, err);
            EXPECT_EQ(0, rc);
            EXPECT_EQ(c.status, status);
            EXPECT_EQ(c.message, err);
            EXPECT_EQ("untouched", reply);
        }
        EXPECT_TRUE(m_log.Has("ERROR| HTTP status " + std::to_string(c.status) + " " + c.reason));
    }
    EXPECT_NE(std::string::npos, m_log.Text().find("\nRespond Body: \n<body begin><error><message>Unknown API key"));
}

TEST_F(DocumentClientTest, EnvironmentProxiesAreIgnored)
{
    // libcurl reads proxies from such variables in lower and upper case. They point to a closed
    // port, so a client that used one could not connect and the upload would fail.
    const char* const names[] = {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"};
    for (const char* name : names)
        setenv(name, ("http://127.0.0.1:" + std::to_string(StandIn::ClosedLoopbackPort())).c_str(), 1);
    UploadOk("Straight to the service.", SummarizeOptions());
    // The environment belongs to the whole process, so the variables must go before the next test.
    // The upload's checks are not fatal, so this line is reached even when they fail.
    for (const char* name : names)
        unsetenv(name);
    EXPECT_EQ(1u, m_service.GetRequestCount());
}

TEST_F(DocumentClientTest, NonXmlReplyFails)
{
    m_service.AnswerWithBody("this is not XML");
    CDocumentClient client(&m_config);
    ASSERT_EQ(0, Connect(client));
    // With a success status, a reply that is not XML is a failed exchange and returns -1. The same
    // kind of body under a 404 comes back as an exchange that worked, because there the status
    // already tells the outcome.
    EXPECT_EQ(L"Cannot parse XML data", UploadFails(client));
    EXPECT_TRUE(m_log.Has("ERROR| Cannot parse XML data"));
}

TEST_F(DocumentClientTest, HangIsCutByTheTimeOut)
{
    m_service.AnswerHang();
    CDocumentClient client(&m_config);
    client.SetTimeouts(NsHttp::HttpTimeouts{1000, 1000, 1000, 1000});
    ASSERT_EQ(0, Connect(client));
    EXPECT_TRUE(m_log.Has("INFO| Setting timeouts in seconds: resolve '1', connect '1', send '1', reseive '1'"));
    // The step's name stands in front of the text once the request is out and the reply is
    // awaited, while failures at sending give the bare libcurl text. The service has recorded the
    // request by then, hence the count of one.
    EXPECT_EQ(L"WinHttpReceiveResponse: " + CurlText(CURLE_OPERATION_TIMEDOUT), UploadFails(client));
    EXPECT_EQ(1u, m_service.GetRequestCount());
}

TEST_F(DocumentClientTest, ACancelledExchangeStopsWithItsOwnText)
{
    // The service's own time-outs (minutes) stay: only the cancel flag can end these exchanges.
    struct Case {
        const char* name;
        bool cancelBeforeSending;
        std::size_t recorded;
        std::wstring text;
    };
    const Case cases[] = {
        {"while the reply is awaited", false, 1, L"WinHttpReceiveResponse: the request was cancelled"},
        {"before anything is sent", true, 0, L"the request was cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before recorded, so the number expected below counts this case
        // alone. The hanging answer is set again for each case as well.
        m_service.ClearRequests();
        m_service.AnswerHang();
        std::atomic<bool> cancel{c.cancelBeforeSending};
        CDocumentClient client(&m_config);
        client.SetCancelFlag(&cancel);
        ASSERT_EQ(0, Connect(client));
        // The upload runs on a thread of its own, so this one is free to set the flag while the
        // exchange waits. The future is declared after the flag and the client that the thread
        // uses; its destructor waits for the thread, so both outlive it.
        auto failure = std::async(std::launch::async, [&] { return UploadFails(client); });
        if (!c.cancelBeforeSending) {
            // The flag may be set only after the service has the request. Set earlier, it could
            // stop the sending instead, and the text would lack the name of the receiving step.
            ASSERT_TRUE(m_service.WaitForRequests(1, 10000));
            cancel = true;
        }
        if (failure.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            m_service.Stop();  // ends the hang, so the test can report instead of waiting minutes
            FAIL() << "the cancelled exchange went on";
        }
        EXPECT_EQ(c.text, failure.get());
        EXPECT_EQ(c.recorded, m_service.GetRequestCount());
    }
}

TEST_F(DocumentClientTest, AKeyGivenToTheClientReplacesTheStoredOne)
{
    CDocumentClient client(&m_config);
    client.SetApiKey("given key");
    // The stored key changes after the client has been given its own and before it connects. A
    // client that read the configuration at connecting or at sending would send this value
    // instead.
    m_config.SetString(OnlSumConfig::kSessionKey, "changed meanwhile");
    ASSERT_EQ(0, Connect(client));
    std::string reply;
    int status = 0;
    std::wstring err;
    ASSERT_EQ(0, client.SummarizeUrl("http://example.com/", SummarizeOptions(), reply, status, err));
    EXPECT_EQ("given key", OnlyRequest().Query("apikey"));
    EXPECT_EQ(std::string::npos, m_log.Text().find("given")) << "the key never reaches the log";
}

TEST_F(DocumentClientTest, ConnectionClosedEarlyFails)
{
    m_service.AnswerEarlyClose();
    CDocumentClient client(&m_config);
    ASSERT_EQ(0, Connect(client));
    // The connection closes in the middle of the reply here, which libcurl reports as a partial
    // transfer; the expected text has nothing before its colon. Below, the service closes without
    // sending a byte, and the text names the receiving step. The same client makes both requests,
    // so a broken exchange does not use it up.
    EXPECT_EQ(L": " + CurlText(CURLE_PARTIAL_FILE), UploadFails(client));

    m_service.CloseWithoutAnswer();
    EXPECT_EQ(L"WinHttpReceiveResponse: " + CurlText(CURLE_GOT_NOTHING), UploadFails(client));
}

TEST_F(DocumentClientTest, SlowReplyArrivesWhole)
{
    m_service.AnswerSlowly(512, 5);
    const std::string reply = UploadOk(Document(), SummarizeOptions());
    StandIn::SummaryRequest sent;
    // The default options ask for 10 topics, so the expected reply is built with that count. The
    // first upload test leaves it at its default because it switches topics off.
    sent.topicsCount = 10;
    EXPECT_EQ(StandIn::BuildSummaryResult(Document(), sent), reply);
}

TEST_F(DocumentClientTest, InvalidCharRefsAreStrippedFromAddressRepliesOnly)
{
    m_service.AnswerWithInvalidCharRefs();
    CDocumentClient client(&m_config);
    ASSERT_EQ(0, Connect(client));
    std::string reply;
    int status = 0;
    std::wstring err;
    ASSERT_EQ(0, client.SummarizeUrl("http://x.example/", SummarizeOptions(), reply, status, err))
        << NsGlobal::ToStdString(err);
    EXPECT_EQ(std::string::npos, reply.find("&#xFFFF"));
    // Only the reference up to its last digit is removed, so the semicolon that ended it is left
    // as the first character of the text.
    EXPECT_NE(std::string::npos, reply.find("<text>;"));

    // The same answer on the file road is not stripped. XML does not allow the character U+FFFF
    // even as a reference, so the parser refuses the document.
    EXPECT_EQ(L"Cannot parse XML data", UploadFails(client));
}

TEST_F(DocumentClientTest, RequiredKeyMismatchIsRefused)
{
    m_service.SetRequiredApiKey("another");
    CDocumentClient client(&m_config);
    ASSERT_EQ(0, Connect(client));
    std::string reply;
    int status = 0;
    std::wstring err;
    EXPECT_EQ(0, client.SummarizeFileContent(Document(), SummarizeOptions(), reply, status, err));
    // The exchange itself worked, so the call returns 0 and the caller has to look at the status
    // to notice the refusal. Once the service expects the configured key, a new client gets
    // through.
    EXPECT_EQ(401, status);
    EXPECT_EQ(L"Unknown API key", err);
    m_service.SetRequiredApiKey(kKey);
    UploadOk("Key accepted now.", SummarizeOptions());
}

TEST_F(DocumentClientTest, RepliesReadThroughTheSummaryAndReorderRoundTrips)
{
    SummarizeOptions options;
    options.summaryRestriction = 3;
    options.reorderConcepts = {{"harbour", {"harbour district"}}};
    options.reorderNamedEntities = {{"NE-org", {"Northline Transit Group"}}};
    const std::string reply = UploadOk(Document(), options);

    CSummary summary;
    // The summary is created with the same restriction of 3 that was sent, and the reply is
    // attached afterwards. The reply then holds three items out of the 10 sentences of the
    // document, which is why both numbers are checked.
    ASSERT_EQ(0, summary.Create(L"/tmp/riverton.txt", SOURCE_FILE, 3, false));
    std::string error;
    ASSERT_EQ(0, summary.AttachXMLString(reply, error)) << error;
    EXPECT_EQ(3u, summary.GetItems().size());
    EXPECT_EQ(10, summary.GetTotalItems());
    EXPECT_EQ("NewsArticle", summary.GetStructure());
    EXPECT_EQ((std::vector<std::string>{"Transport.rail_transport"}), summary.GetTopics());
    ASSERT_NE(nullptr, summary.GetConceptTree());
    ASSERT_NE(nullptr, summary.GetNETree());

    // What the service marked comes back as the next request's reorder lists, byte for byte.
    ReorderTermList concepts;
    summary.GetReorderConcepts(concepts);
    ASSERT_FALSE(concepts.empty());
    EXPECT_EQ("harbour", concepts[0].term);
    // The concept's selection may hold further terms, so the wanted one is searched for. The named
    // entity below is compared whole and must come back with exactly the one name that was sent.
    EXPECT_NE(concepts[0].selection.end(),
              std::find(concepts[0].selection.begin(), concepts[0].selection.end(), "harbour district"));
    ReorderTermList entities;
    summary.GetReorderNamedEntities(entities);
    ASSERT_FALSE(entities.empty());
    EXPECT_EQ((ReorderTerm{"NE-org", {"Northline Transit Group"}}), entities[0]);
}

// Pieces ------------------------------------------------------------------------------------------

TEST_F(DocumentClientTest, StatusLineParsing)
{
    struct Case {
        std::wstring headers;
        int result;
        int status;
        std::wstring reason;
    };
    // A status line needs the protocol, a status and a reason, parted by blanks; "HTTP/1.0 200"
    // has no reason and is refused. Text in front of the protocol is skipped, and the last line
    // needs no line break. In "HTTP/1.0 abc" there are no digits to take, so the status is 0 and
    // "abc" becomes the reason. A number too large is held at 999999 instead of overflowing.
    const Case cases[] = {
        {L"", -1, 0, L""},
        {L"garbage\r\n", -1, 0, L""},
        {L"HTTP/1.0", -1, 0, L""},
        {L"HTTP/1.0 200", -1, 0, L""},
        {L"HTTP/1.1 401 Unauthorized\r\nServer: x\r\n", 0, 401, L"Unauthorized"},
        {L"HTTP/1.0 200 OK", 0, 200, L"OK"},
        {L"junk HTTP/1.0 503 Service Unavailable\nX: y", 0, 503, L"Service Unavailable"},
        {L"HTTP/1.0 abc\r\n", 0, 0, L"abc"},
        {L"HTTP/1.0 99999999999999 Big\r\n", 0, 999999, L"Big"},
    };
    CDocumentClient client(nullptr);
    for (const Case& c : cases) {
        std::wstring reason;
        int status = 0;
        EXPECT_EQ(c.result, client.ParseHeaderFor_HTTP1X(c.headers, reason, status)) << NsGlobal::ToStdString(c.headers);
        EXPECT_EQ(c.status, status);
        EXPECT_EQ(c.reason, reason);
    }
    // The first four rows are the refused ones, and each writes one such line; the well-formed
    // rows write none.
    EXPECT_EQ(4, m_log.Count("ERROR| bad http header;line '"));
    EXPECT_TRUE(m_log.HasLineStartingWith(
        "ERROR| bad http header;line '", "', file 'document_client', func 'CDocumentClient::ParseHeaderFor_HTTP1X'"));
}

TEST_F(DocumentClientTest, JsonFieldsNeverEchoSecrets)
{
    CDocumentClient client(nullptr);
    std::string value;
    std::wstring err;
    // The error text is written on success too, where it says what was found. Callers therefore
    // have to go by the return code and not by whether the text is empty.
    EXPECT_EQ(-1, client.GetJsonStringField("[1]", "a", value, err));
    EXPECT_EQ(L"Response data fail: object expected", err);
    EXPECT_EQ(-1, client.GetJsonStringField("{\"b\":\"x\"}", "a", value, err));
    EXPECT_EQ(L"Response data fail: cannot find out 'a' key", err);
    EXPECT_EQ(-1, client.GetJsonStringField("{\"a\":1}", "a", value, err));
    EXPECT_EQ(L"Response data fail: session key is not a string", err);
    EXPECT_EQ(0, client.GetJsonStringField("{\"name\":\"plain\"}", "name", value, err));
    EXPECT_EQ("plain", value);
    EXPECT_EQ(L"Got field 'name' with value 'plain'", err);
    // Only the message hides this value; the caller still receives it in full. The field above,
    // with an ordinary name, is shown as it is.
    EXPECT_EQ(0, client.GetJsonStringField("{\"sessionkey\":\"hush\"}", "sessionkey", value, err));
    EXPECT_EQ("hush", value);
    EXPECT_EQ(L"Got field 'sessionkey' with value '******'", err);

    int number = 0;
    EXPECT_EQ(-1, client.GetJsonIntField("{\"n\":\"1\"}", "n", number, err));
    EXPECT_EQ(L"Response data fail: session key is not integer", err);
    EXPECT_EQ(0, client.GetJsonIntField("{\"n\":-12}", "n", number, err));
    EXPECT_EQ(-12, number);
    std::string size;
    // The reply holds the size as a JSON integer, but the caller gets it as decimal text. When the
    // field is missing, the message names its key.
    EXPECT_EQ(0, client.GetMaxUploadFileSize("{\"apiMaxUserUploadFileSize\":1048576}", size, err));
    EXPECT_EQ("1048576", size);
    EXPECT_EQ(-1, client.GetMaxUploadFileSize("{}", size, err));
    EXPECT_EQ(L"Response data fail: cannot find out 'apiMaxUserUploadFileSize' key", err);
}

TEST(ReplyHelpers, StripInvalidCharRefs)
{
    // Exactly the seven characters "&#xFFFF" are removed, in upper case only. A semicolon behind
    // them stays, and so does a further digit: "x&#xFFFFF" loses seven characters and leaves "xF".
    // Two references in a row both go, and the shorter "&#xFFF;" is left alone.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a&#xFFFF;b", "a;b"},
        {"&#xFFFF&#xFFFF", ""},
        {"&#xffff;", "&#xffff;"},
        {"&#xFFF;", "&#xFFF;"},
        {"x&#xFFFFF", "xF"},
    };
    for (const auto& c : cases) {
        std::string body = c.first;
        StripInvalidCharRefs(body);
        EXPECT_EQ(c.second, body) << c.first;
    }
}

TEST(ReplyHelpers, DumpXmlNodeIndentsElementsAndEscapesLineFeeds)
{
    XmlDom::Parser parser;
    ASSERT_TRUE(parser.parse("<a><b>x\ny</b><?pi data?><c/></a>"));
    std::ostringstream out;
    // The last argument is the indent in blanks, and each level adds two. An element starts a new
    // line, while text and processing instructions go on where the output stands. A line feed
    // within a text is written as a backslash and an n, so it cannot be taken for the dump's own
    // line breaks, and an empty element still gets a closing tag.
    DumpXmlNode(parser.getDocument().getDocumentElement(), out, 0);
    EXPECT_EQ("\n<a>\n  <b>x\\ny</b>?pi data\n  <c></c>\n</a>", out.str());

    // Attributes follow the name in document order: a blank, the name, a blank and the quoted value.
    ASSERT_TRUE(parser.parse("<a id=\"1\" x:t=\"p&#10;q\" xmlns:x=\"urn:x\"><c k=\"\"/></a>"));
    // Empties the stream, so the second comparison sees only the second dump. That one starts at
    // an indent of 2. The line feed given as a character reference in the attribute is escaped as
    // well, and the namespace declaration is not listed among the attributes.
    out.str("");
    DumpXmlNode(parser.getDocument().getDocumentElement(), out, 2);
    EXPECT_EQ("\n  <a id \"1\" x:t \"p\\nq\">\n    <c k \"\"></c>\n  </a>", out.str());
    EXPECT_EQ("a\\n\\nb", EscapeNewlines("a\n\nb"));
}

TEST_F(DocumentClientTest, ClientCanReconnectAndDisconnect)
{
    CDocumentClient client(&m_config);
    ASSERT_EQ(0, Connect(client));
    // A second Connect without a Disconnect between them is allowed, and the client then serves
    // several requests in a row.
    ASSERT_EQ(0, Connect(client));
    std::string reply;
    int status = 0;
    std::wstring err;
    EXPECT_EQ(0, client.SummarizeFileContent("Once. Twice.", SummarizeOptions(), reply, status, err));
    EXPECT_EQ(0, client.SummarizeFileContent("Again. And again.", SummarizeOptions(), reply, status, err));
    EXPECT_EQ(0, client.Disconnect());
    // After Disconnect the client behaves as if it had never been connected: the request fails
    // without writing an error text, and the service's count stays at the two uploads before.
    err = L"untouched";
    EXPECT_EQ(-1, client.SummarizeFileContent("Once.", SummarizeOptions(), reply, status, err));
    EXPECT_EQ(L"untouched", err);
    EXPECT_EQ(2u, m_service.GetRequestCount());
}

}  // namespace
