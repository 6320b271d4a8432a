// The stand-in service: its summaries (read back with the XML DOM) and its HTTP handling over raw sockets.
#include "model/topics.h"
#include "platform/xml_dom.h"
#include "tests/support/stand_in_service.h"
#include "tests/support/stand_in_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Only direct children are looked at, so an element of the same name deeper down is not found. The
// first match wins; with no match the result is a null element, which callers test with isNull()
// or as a condition.
XmlDom::Element Child(const XmlDom::Node& parent, const std::string& name)
{
    for (XmlDom::Node n = parent.getFirstChild(); n; n = n.getNextSibling()) {
        if (n.getNodeName() == name)
            return n;
    }
    return XmlDom::Element();
}

// Keeps document order, which the tests rely on when they check which item, concept or entity
// comes first.
std::vector<XmlDom::Element> Children(const XmlDom::Node& parent, const std::string& name)
{
    std::vector<XmlDom::Element> list;
    for (XmlDom::Node n = parent.getFirstChild(); n; n = n.getNextSibling()) {
        if (n.getNodeName() == name)
            list.push_back(n);
    }
    return list;
}

// One node of the concept or entity tree, copied out of the DOM so that it can be compared without
// the parser.
struct TreeNode {
    std::string text;
    bool mp;
    std::vector<TreeNode> children;
};

// Takes the element that holds the nodes, not a node itself, and calls itself for each nested
// list. A node without a "children" element is a leaf and keeps an empty vector.
std::vector<TreeNode> ReadNodes(const XmlDom::Element& children)
{
    std::vector<TreeNode> nodes;
    for (const XmlDom::Element& node : Children(children, "node")) {
        // Any text but exactly "true" reads as not selected.
        TreeNode t{Child(node, "text").getTextContent(), Child(node, "mp").getTextContent() == "true", {}};
        // The weight has to be there, but its value is not kept, so no test depends on a
        // particular number.
        EXPECT_FALSE(Child(node, "w").isNull());
        if (XmlDom::Element sub = Child(node, "children"))
            t.children = ReadNodes(sub);
        nodes.push_back(t);
    }
    return nodes;
}

// Plain copy of one summary result. The total stays text, as the reply writes it, so it is
// compared with "10" and not with a number.
struct Reply {
    std::string structure;
    std::vector<std::string> topics;
    std::vector<std::string> items;
    std::string total;
    std::vector<TreeNode> concepts;
    std::vector<TreeNode> entities;
};

// Parses a reply and checks its outline on the way, so each test that calls it also checks
// well-formedness and the required elements. It returns a value, and Google Test allows ASSERT
// macros only in functions returning void; hence the EXPECTs and the explicit early return.
Reply Read(const std::string& xml)
{
    Reply reply;
    XmlDom::Parser parser;
    EXPECT_TRUE(parser.parse(xml)) << parser.getErrorText();
    XmlDom::Element root = parser.getDocument().getDocumentElement();
    EXPECT_EQ("summaryResult", root.getNodeName());
    // All six must be present even when they have nothing to hold, as for an empty text or a
    // request without topics.
    for (const char* name : {"structure", "topics", "items", "totalItemsCount", "conceptTree", "namedEntityTree"})
        EXPECT_FALSE(Child(root, name).isNull()) << name;
    // Without a root there is nothing to copy. The caller then gets empty lists, which is why
    // tests assert on a size before they index.
    if (root.isNull())
        return reply;
    reply.structure = Child(root, "structure").getTextContent();
    // Every child node counts as a topic, whatever its name, so the element may hold nothing but
    // topics: even blank text between them would change the count.
    for (XmlDom::Node t = Child(root, "topics").getFirstChild(); t; t = t.getNextSibling())
        reply.topics.push_back(t.getTextContent());
    for (const XmlDom::Element& item : Children(Child(root, "items"), "item")) {
        EXPECT_FALSE(Child(item, "weight").isNull());
        reply.items.push_back(Child(item, "text").getTextContent());
    }
    reply.total = Child(root, "totalItemsCount").getTextContent();
    reply.concepts = ReadNodes(Child(Child(root, "conceptTree"), "children"));
    reply.entities = ReadNodes(Child(Child(root, "namedEntityTree"), "children"));
    return reply;
}

// Searches one level only. The pointer leads into the caller's vector and is good only while that
// vector lives unchanged; nullptr means the text is not there.
const TreeNode* Find(const std::vector<TreeNode>& nodes, const std::string& text)
{
    for (const TreeNode& n : nodes) {
        if (n.text == text)
            return &n;
    }
    return nullptr;
}

TEST(StandInSummary, SizeFollowsTheRequest)
{
    // The built-in text has 10 sentences. A plain 3 gives 3, while -1 gives all 10 and 100 stops
    // at the 10 there are. As a percentage, 50 gives 5; 1 would be a tenth of a sentence and 0
    // none, yet both still give one item.
    const struct {
        int restriction;
        bool percent;
        std::size_t items;
    } cases[] = {{3, false, 3}, {-1, false, 10}, {50, true, 5}, {1, true, 1}, {0, true, 1}, {100, false, 10}};
    for (const auto& c : cases) {
        StandIn::SummaryRequest request;
        request.restriction = c.restriction;
        request.percent = c.percent;
        const std::string xml = StandIn::BuildSummaryResult(StandIn::BuiltInText(), request);
        EXPECT_EQ(xml, StandIn::BuildSummaryResult(StandIn::BuiltInText(), request));  // deterministic
        const Reply reply = Read(xml);
        EXPECT_EQ(c.items, reply.items.size()) << c.restriction << (c.percent ? "%" : "");
        // The total counts the sentences of the text, not those chosen, so it is 10 in each case.
        EXPECT_EQ("10", reply.total);
    }
}

TEST(StandInSummary, TreesTopicsAndStructure)
{
    StandIn::SummaryRequest request;
    // An upper limit, not a demand: only two topics come back, the requested one first and then
    // the one found in the text.
    request.topicsCount = 10;
    request.topics = {"Sports.football"};
    const Reply reply = Read(StandIn::BuildSummaryResult(StandIn::BuiltInText(), request));
    EXPECT_EQ("NewsArticle", reply.structure);
    ASSERT_EQ(2u, reply.topics.size());
    EXPECT_EQ("Sports.football", reply.topics[0]);
    EXPECT_EQ("Transport.rail_transport", reply.topics[1]);

    ASSERT_FALSE(reply.concepts.empty());
    EXPECT_EQ("railway", reply.concepts[0].text);
    ASSERT_FALSE(reply.concepts[0].children.empty());
    EXPECT_EQ("railway plan", reply.concepts[0].children[0].text);

    // One expected entity for each type. The type is a top-level node and the entity one of its
    // children, so the lookup below takes two steps.
    const std::pair<const char*, const char*> entities[] = {
        {"NE-person", "Helen Carter"}, {"NE-org", "Northline Transit Group"}, {"NE-date", "1998"},
        {"NE-age", "52 years old"},    {"NE-dur", "5 years"},                 {"NE-nat", "British"},
        {"NE-url", "www.riverton.example"}};
    for (const auto& e : entities) {
        const TreeNode* type = Find(reply.entities, e.first);
        // Has to stop the test here, since the next line dereferences the pointer.
        ASSERT_NE(nullptr, type) << e.first;
        EXPECT_NE(nullptr, Find(type->children, e.second)) << e.second;
    }

    // A request left at its defaults asks for no topics and gets an empty list, though the same
    // text yields a topic above.
    StandIn::SummaryRequest none;
    EXPECT_TRUE(Read(StandIn::BuildSummaryResult(StandIn::BuiltInText(), none)).topics.empty());
}

// Without a reorder list the service selects its main concepts and its highest ranked entities itself, so
// a fresh summary has something to highlight; type nodes and sub-concepts stay unselected.
TEST(StandInSummary, SelectsTheMainConceptsAndTheTopEntitiesOfEachType)
{
    StandIn::SummaryRequest request;
    const Reply reply = Read(StandIn::BuildSummaryResult(StandIn::BuiltInText(), request));
    // More than three concepts are needed, or the loop would never meet one that must stay
    // unselected.
    ASSERT_GT(reply.concepts.size(), 3u);
    for (std::size_t i = 0; i < reply.concepts.size(); ++i) {
        EXPECT_EQ(i < 3, reply.concepts[i].mp) << reply.concepts[i].text;
        for (const TreeNode& sub : reply.concepts[i].children)
            EXPECT_FALSE(sub.mp) << sub.text;
    }
    std::size_t selected = 0;
    // The limit of three holds within each type, not over the whole tree: the index starts again
    // at 0 for every type.
    for (const TreeNode& type : reply.entities) {
        EXPECT_FALSE(type.mp) << type.text;
        for (std::size_t i = 0; i < type.children.size(); ++i) {
            EXPECT_EQ(i < 3, type.children[i].mp) << type.children[i].text;
            selected += type.children[i].mp ? 1 : 0;
        }
    }
    const TreeNode* people = Find(reply.entities, "NE-person");
    ASSERT_NE(nullptr, people);
    ASSERT_FALSE(people->children.empty());
    EXPECT_EQ("Helen Carter", people->children[0].text);  // named most often
    // Guards against a pass on empty lists, where the loops above would have nothing to compare.
    EXPECT_GE(selected, 5u);
}

// Topic keys come as the service writes them, the keys of the topic table.
TEST(StandInSummary, TopicKeysAreTheTableKeys)
{
    // Builds 27 short sentences, one for each word, so that many different topics are recognised
    // in one reply.
    std::string text;
    for (const char* word : {"economy", "painting", "novel", "theatre", "climate", "flood", "weather", "heart", "hospital",
                             "drug", "food", "garden", "travel", "planet", "chemistry", "physics", "school", "court",
                             "election", "football", "tennis", "energy", "software", "car", "aircraft", "railway",
                             "ship"})
        text += std::string("The ") + word + " matters. ";
    StandIn::SummaryRequest request;
    // Far above the 27 words, so the limit does not cut the list before its keys are checked.
    request.topicsCount = 100;
    // The first two differ only in case, and the third is in no table.
    request.topics = {"Science.physics", "science.physics", "Unknown.topic"};
    const Reply reply = Read(StandIn::BuildSummaryResult(text, request));
    EXPECT_GE(reply.topics.size(), 20u);
    EXPECT_EQ("Science.physics", reply.topics[0]);  // the request's own, once
    EXPECT_EQ(1, std::count(reply.topics.begin(), reply.topics.end(), "Science.physics"));
    for (const std::string& key : reply.topics) {
        int index = -1;
        // This key can only come from the request, so it is exempt from the table lookup.
        if (key != "Unknown.topic") {
            EXPECT_EQ(0, NsGlobal::FindTopicIndex(key, index, false)) << key;
        }
    }
}

// The structure the request names is the one the reply carries; without one (or with "autodetect", or a name
// the service does not know) it is recognised from the text.
TEST(StandInSummary, AnsweredStructureFollowsTheRequest)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "NewsArticle"}, {"autodetect", "NewsArticle"}, {"Patent", "Patent"}, {"FictionBook", "FictionBook"},
        {"Bogus", "NewsArticle"}, {"newsarticle", "NewsArticle"}};
    for (const auto& c : cases) {
        StandIn::SummaryRequest request;
        ASSERT_TRUE(StandIn::ParseRequestOptions("{\"structure\": \"" + c.first + "\"}", request));
        // Parsing keeps the name as written, even an unknown one: "Bogus" is still "Bogus" here
        // and gives way to "NewsArticle" only when the reply is built.
        EXPECT_EQ(c.first, request.structure);
        EXPECT_EQ(c.second, Read(StandIn::BuildSummaryResult(StandIn::BuiltInText(), request)).structure) << c.first;
    }
    StandIn::SummaryRequest request;
    // The structure must be a JSON string; a number makes the whole options text fail.
    EXPECT_FALSE(StandIn::ParseRequestOptions("{\"structure\": 3}", request));
}

TEST(StandInSummary, ReorderListsMoveTheirTermsUp)
{
    // Without these lists "railway" leads the concepts, so "harbour" in first place shows that the
    // list took effect.
    StandIn::SummaryRequest request;
    request.reorderConcepts = {{"harbour", {"harbour district"}}};
    request.reorderNamedEntities = {{"NE-date", {"2027"}}};
    const Reply reply = Read(StandIn::BuildSummaryResult(StandIn::BuiltInText(), request));
    ASSERT_FALSE(reply.concepts.empty());
    EXPECT_EQ("harbour", reply.concepts[0].text);
    EXPECT_TRUE(reply.concepts[0].mp);
    ASSERT_FALSE(reply.concepts[0].children.empty());
    EXPECT_TRUE(reply.concepts[0].children[0].mp);
    // A reorder list replaces the service's own choice of the first three: the second concept, not
    // being listed, is now unselected.
    EXPECT_FALSE(reply.concepts[1].mp);
    ASSERT_FALSE(reply.entities.empty());
    EXPECT_EQ("NE-date", reply.entities[0].text);
    // A listed type is itself selected, unlike the type nodes of a summary made without a list.
    EXPECT_TRUE(reply.entities[0].mp);
    // The date that was not listed is kept and follows the listed one, unselected.
    ASSERT_EQ(2u, reply.entities[0].children.size());
    EXPECT_EQ("2027", reply.entities[0].children[0].text);
    EXPECT_TRUE(reply.entities[0].children[0].mp);
    EXPECT_FALSE(reply.entities[0].children[1].mp);
}

TEST(StandInSummary, AnyBytesGiveWellFormedXml)
{
    const std::string inputs[] = {
        "", "   \n\n  ", std::string("bad \xC3 utf8 \xFF\xFE and \x01 control. <tag> & \"quote\"!", 40),
        "No end mark at all", "Ünïcödé Wörds here. Ünïcödé again here."};
    for (const std::string& text : inputs) {
        StandIn::SummaryRequest request;
        // The result is dropped on purpose: the checks inside Read are the test, and they also
        // demand all six elements for the empty and the blank text.
        Read(StandIn::BuildSummaryResult(text, request));
    }
}

TEST(StandInSummary, OptionsTextMustBeValidJson)
{
    // Beside broken syntax, the refused texts include a topic that is not a string, a reorder
    // entry without its term, an array at the top level and a raw line feed inside a string, which
    // JSON allows only as an escape.
    const std::pair<std::string, bool> cases[] = {
        {"{}", true},
        {"{\"topics\": [\"a\"], \"reorderConcepts\": [{\"term\":\"x\\\"y\", \"selection\": [\"\\u00e9\"]}]}", true},
        {"{\"reorderConcepts\": [{\"term\":\"say \"hi\"\", \"selection\": []}]}", false},
        {"{\"topics\": [1]}", false},
        {"{\"reorderNamedEntities\": [{\"selection\": []}]}", false},
        {"[]", false},
        {"{", false},
        {"{\"a\":\"line\nfeed\"}", false},
    };
    for (const auto& c : cases) {
        StandIn::SummaryRequest request;
        EXPECT_EQ(c.second, StandIn::ParseRequestOptions(c.first, request)) << c.first;
    }
    StandIn::SummaryRequest request;
    ASSERT_TRUE(StandIn::ParseRequestOptions(cases[1].first, request));
    EXPECT_EQ((ReorderTermList{{"x\"y", {"\xC3\xA9"}}}), request.reorderConcepts);
}

// Sends raw bytes and reads until the service closes (5 s at most).
std::string Exchange(std::uint16_t port, const std::string& request)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        // Holds no line end, so StatusLine returns it whole and a failed comparison shows the
        // cause.
        return "connect failed";
    }
    // The service may answer and close before it has taken the whole request; MSG_NOSIGNAL keeps
    // that from ending the test process with SIGPIPE.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    // 100 rounds of up to 50 ms make the 5 s. A round that receives data counts too, so at most
    // 100 reads of 4096 bytes are collected.
    for (int i = 0; i < 100; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        // Zero is the service's orderly close and a negative value an error; either way, what has
        // arrived so far is returned.
        if (n <= 0)
            break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return reply;
}

// Google Test builds a new fixture for each test, so every test has its own running service and
// starts with no recorded requests.
class StandInServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string err;
        // Started with port 0, so no fixed number is built into the tests; they ask GetPort()
        // where to connect.
        ASSERT_EQ(0, m_service.Start(0, err)) << err;
    }
    std::string StatusLine(const std::string& request)
    {
        const std::string reply = Exchange(m_service.GetPort(), request);
        return reply.substr(0, reply.find("\r\n"));
    }
    StandIn::Service m_service;
};

TEST_F(StandInServiceTest, RefusesWhatItCannotRead)
{
    // The parameters a summary request must carry besides its source; the third case below leaves
    // them out and is refused.
    const std::string q = "summaryRestriction=3&LoadConceptsTree=true&LoadNamedEntityTree=true";
    // The first case is the accepted one, and the others depart from what is accepted. A fileSize
    // of 3 against a Content-Length of 2 gives 400, and no Content-Length at all gives 411. The
    // 999999999 bytes are announced but never sent, so the 413 must come from the header alone.
    const std::pair<std::string, std::string> cases[] = {
        {"GET /summarize?url=a&" + q + " HTTP/1.0\r\n\r\n", "HTTP/1.0 200 OK"},
        {"GET /summarize?" + q + " HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /summarize?url=a HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /summarize?url=a&" + q + "&options=%7Bbad HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"POST /summarizeFileContent?fileSize=3&" + q + " HTTP/1.0\r\nContent-Length: 2\r\n\r\nab",
         "HTTP/1.0 400 Bad Request"},
        {"POST /summarizeFileContent?fileSize=2&" + q + " HTTP/1.0\r\n\r\n", "HTTP/1.0 411 Length Required"},
        {"POST /summarizeFileContent?fileSize=2&" + q + " HTTP/1.0\r\nContent-Length: 999999999\r\n\r\n",
         "HTTP/1.0 413 Payload Too Large"},
        {"GET /summarizeFileContent?" + q + " HTTP/1.0\r\n\r\n", "HTTP/1.0 405 Method Not Allowed"},
        {"GET /other HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found"},
        {"GARBAGE\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /x HTTP/1.0\r\nX: " + std::string(70000, 'a') + "\r\n\r\n", "HTTP/1.0 431 Request Header Fields Too Large"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, StatusLine(c.first)) << c.first.substr(0, 80);
}

TEST_F(StandInServiceTest, RecordsRequestLineHeadersAndBody)
{
    Exchange(m_service.GetPort(), "POST /summarizeText?apikey=k%20y HTTP/1.0\r\nA: 1\r\nContent-Length: 5\r\nB:  two \r\n\r\nhello");
    // The list must hold a request before front() is called on it.
    ASSERT_TRUE(m_service.WaitForRequests(1, 5000));
    // A copy, so it does not depend on the service's list, which is cleared below.
    const auto r = m_service.GetRequests().front();
    // The request line is kept raw, with its %20, while Query() returns the decoded value.
    EXPECT_EQ("POST /summarizeText?apikey=k%20y HTTP/1.0", r.requestLine);
    EXPECT_EQ("POST", r.method);
    EXPECT_EQ("HTTP/1.0", r.version);
    EXPECT_EQ("/summarizeText", r.Path());
    EXPECT_EQ("k y", r.Query("apikey"));
    // Headers keep their order and the case of their names, and lose the blanks around their
    // values: "B:  two " is stored as "two". Only the lookup through Header() ignores case.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"A", "1"}, {"Content-Length", "5"}, {"B", "two"}}),
              r.headers);
    EXPECT_EQ("two", r.Header("b"));
    EXPECT_EQ("hello", r.body);
    m_service.ClearRequests();
    EXPECT_EQ(0u, m_service.GetRequestCount());
}

TEST_F(StandInServiceTest, StopEndsAHangingConnection)
{
    // Set before the client connects, so that its request is already left unanswered.
    m_service.AnswerHang();
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_service.GetPort());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
    const std::string request = "GET /summarize?url=a&summaryRestriction=1 HTTP/1.0\r\n\r\n";
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    // Makes sure the service has read the request and is holding the connection; otherwise Stop()
    // might run before there was anything to end.
    ASSERT_TRUE(m_service.WaitForRequests(1, 5000));
    m_service.Stop();  // returns although the client still holds the connection
    char c;
    // The socket is still blocking and has no timeout, so this returns only because Stop() closed
    // the other end.
    EXPECT_EQ(0, recv(fd, &c, 1, 0));  // closed without an answer
    close(fd);
    std::string err;
    EXPECT_EQ(0, m_service.Start(0, err)) << err;  // and it can start again
}

}  // namespace
