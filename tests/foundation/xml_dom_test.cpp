/*
 * Checks what parsed XML answers through its node handles, how long those handles live, and what
 * the parser refuses. The first tests parse fixed texts through a helper and walk from the root by
 * first child and next sibling; one of them walks a tree through Node and NodeView side by side.
 * Then come null handles, handles that outlive their parser, and malformed input. The last group
 * uses real files and a listening socket on this machine to show that entities reach neither the
 * disk nor the network, and that nested entities do not grow.
 */
#include "platform/xml_dom.h"

#include "tests/foundation/temp_folder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using XmlDom::Document;
using XmlDom::Node;
using XmlDom::NodeType;
using XmlDom::Parser;

namespace {

// The parser ends with this function, so the returned document has to keep its tree alive by
// itself. When parsing fails, the error text is reported and the test goes on with a document that
// is null.
Document Parse(const std::string& xml)
{
    Parser parser;
    EXPECT_TRUE(parser.parse(xml)) << parser.getErrorText();
    return parser.getDocument();
}

}  // namespace

TEST(XmlDom, NodesCarryTheirDomNamesAndValues)
{
    const Document doc = Parse("<?xml version=\"1.0\"?><r a=\"1\">t&amp;x<![CDATA[<c>]]><!--note--><?pi data?><q:e "
                               "xmlns:q=\"urn:q\"/></r>");
    EXPECT_EQ(doc.getNodeName(), "#document");
    EXPECT_EQ(doc.getNodeValue(), "");
    const Node root = doc.getDocumentElement();
    EXPECT_EQ(root.getNodeName(), "r");
    EXPECT_EQ(root.getNodeValue(), "");
    EXPECT_EQ(root.getAttribute("a"), "1");

    struct Expected {
        NodeType type;
        const char* name;
        const char* value;
    };
    // In document order, as the sibling walk below meets them. The entity in "t&amp;x" is decoded
    // inside a single text node. An instruction's value leaves out its target, and an element has
    // a prefixed name but no value of its own.
    const Expected expected[] = {
        {NodeType::Text, "#text", "t&x"},
        {NodeType::CData, "#cdata-section", "<c>"},
        {NodeType::Comment, "#comment", "note"},
        {NodeType::ProcessingInstruction, "pi", "data"},
        {NodeType::Element, "q:e", ""},
    };
    Node child = root.getFirstChild();
    for (const Expected& e : expected) {
        ASSERT_FALSE(child.isNull()) << e.name;
        EXPECT_EQ(child.getNodeType(), e.type) << e.name;
        EXPECT_EQ(child.getNodeName(), e.name);
        EXPECT_EQ(child.getNodeValue(), e.value) << e.name;
        EXPECT_EQ(child.getParentNode(), root);
        child = child.getNextSibling();
    }
    EXPECT_TRUE(child.isNull());
    // Text and CDATA are joined; the comment and the instruction add nothing.
    EXPECT_EQ(root.getTextContent(), "t&x<c>");
}

// Walks the tree below node through both kinds of handle and compares what they answer.
void ExpectViewAnswersAsNode(const Node& node, int& visited)
{
    ++visited;
    const XmlDom::NodeView view(node);
    const std::string name = node.getNodeName();
    EXPECT_TRUE(view.nameIs(name)) << name;
    // Near misses: a longer name, its first half, and the prefix or local part of "q:e" alone.
    // They catch a comparison that stops early or ignores the prefix. Where one happens to be the
    // real name, as "e" is for the inner element, it is skipped.
    for (const std::string& other : {name + "x", name.substr(0, name.size() / 2), std::string("e"),
                                     std::string("q:"), std::string(":e"), std::string()}) {
        if (other != name) {
            EXPECT_FALSE(view.nameIs(other)) << name << " as " << other;
        }
    }
    EXPECT_EQ(view.value(), node.getNodeValue()) << name;
    // For a node without a value this asks for an empty C string; a null pointer would fail the
    // comparison.
    EXPECT_STREQ(view.valueChars(), node.getNodeValue().c_str()) << name;
    EXPECT_EQ(static_cast<bool>(view.firstChild()), node.hasChildNodes()) << name;
    EXPECT_EQ(static_cast<bool>(view.nextSibling()), !node.getNextSibling().isNull()) << name;
    for (Node child = node.getFirstChild(); !child.isNull(); child = child.getNextSibling())
        ExpectViewAnswersAsNode(child, visited);
}

TEST(XmlDom, NodeViewsAnswerAsTheirNodes)
{
    const Document doc = Parse("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY ent \"x\">]>"
                               "<r a=\"1\">t&amp;x<![CDATA[<c>]]><!--note--><?pi data?><q:e xmlns:q=\"urn:q\"><e/></q:e>"
                               "&ent;<f>\n<g>deep</g> </f><empty/></r>");
    int visited = 0;
    ExpectViewAnswersAsNode(doc, visited);
    // r with its thirteen descendants, the document and the declaration make 16, with &ent;
    // counted as a node. The bound keeps the test from passing when the walk reaches hardly
    // anything.
    EXPECT_GE(visited, 16);  // the document, its type declaration and every node of the element tree

    const XmlDom::NodeView none;
    EXPECT_FALSE(static_cast<bool>(none));
    // A view of nothing has the empty name, just as a null Node has.
    EXPECT_TRUE(none.nameIs(""));
    EXPECT_EQ(none.value(), "");
    EXPECT_FALSE(static_cast<bool>(none.firstChild()));
    EXPECT_FALSE(static_cast<bool>(none.nextSibling()));
}

TEST(XmlDom, WhiteSpaceBetweenElementsStaysAsTextNodes)
{
    const Document doc = Parse("<r>\n  <a>1</a>\n</r>");
    // The first child is therefore the line break and indent and not the element a. Code looking
    // for elements has to step over such text.
    const Node first = doc.getDocumentElement().getFirstChild();
    EXPECT_EQ(first.getNodeName(), "#text");
    EXPECT_EQ(first.getNodeValue(), "\n  ");
    EXPECT_FALSE(first.hasChildNodes());
    EXPECT_EQ(first.getNextSibling().getNodeName(), "a");
}

TEST(XmlDom, NullHandlesAnswerEmpty)
{
    // Each step from a null handle gives another null or empty answer, so a chain of calls needs
    // one check at its end.
    const Node none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(static_cast<bool>(none));
    EXPECT_EQ(none.getNodeType(), NodeType::Null);
    EXPECT_EQ(none.getNodeName(), "");
    EXPECT_FALSE(none.hasChildNodes());
    EXPECT_TRUE(none.getFirstChild().isNull());
    EXPECT_TRUE(none.getNextSibling().isNull());
    EXPECT_TRUE(Document().getDocumentElement().isNull());
}

TEST(XmlDom, HandlesKeepTheTreeAliveAfterTheParserIsGone)
{
    Node element;
    {
        // The inner block ends the parser and the temporary document, leaving one handle deep in
        // the tree as the only thing that can keep it alive.
        Parser parser;
        ASSERT_TRUE(parser.parse("<r><a>kept</a></r>"));
        element = parser.getDocument().getDocumentElement().getFirstChild();
    }
    EXPECT_EQ(element.getFirstChild().getNodeValue(), "kept");
}

TEST(XmlDom, TextThatIsNotWellFormedFailsWithoutADocument)
{
    const char* cases[] = {
        "",
        "not xml",
        "<r>",
        "<r><a></r>",              // no recovery of a broken tree
        "<r></r><s/>",             // two roots
        "<r>&undefined;</r>",      // an undeclared entity without a DTD
        "<r a=1/>",
        "\xff\xfe<r/>",
    };
    for (const char* xml : cases) {
        Parser parser;
        EXPECT_FALSE(parser.parse(std::string(xml))) << xml;
        // A refusal shows in three ways at once: a false result, a null document and an error
        // text.
        EXPECT_TRUE(parser.getDocument().isNull()) << xml;
        EXPECT_FALSE(parser.getErrorText().empty()) << xml;
    }
}

TEST(XmlDom, AFailedParseDropsThePreviousDocument)
{
    Parser parser;
    ASSERT_TRUE(parser.parse("<r/>"));
    // The first parse succeeded, so a document left over from it would show here as if it belonged
    // to the broken text.
    EXPECT_FALSE(parser.parse("<r"));
    EXPECT_TRUE(parser.getDocument().isNull());
}

class XmlDomExternal : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_secretPath = m_folder.File("secret.txt");
        TestFiles::WriteFile(m_secretPath, "TOP-SECRET-42");
        // The DTD names the marker twice, once through the other file and once directly. The
        // direct one shows that the DTD was read even if the file behind it was not.
        TestFiles::WriteFile(m_folder.File("entities.dtd"),
                             "<!ENTITY leak SYSTEM \"file://" + m_secretPath + "\">\n<!ENTITY inner \"TOP-SECRET-42\">");
    }

    // The text of the whole parsed document, or empty when the parse was refused.
    std::string ParseText(const std::string& xml)
    {
        Parser parser;
        // A refused parse and one that leaves the entity out both pass the tests below; what
        // counts is that no outside text gets in.
        if (!parser.parse(xml))
            return std::string();
        return parser.getDocument().getTextContent();
    }

    TestFiles::TempFolder m_folder;
    std::string m_secretPath;
};

TEST_F(XmlDomExternal, AnExternalEntityIsNeverRead)
{
    // The ways in are a file URL, a bare path, a system file, a parameter entity that pulls in
    // more declarations, and an external DTD for the whole document.
    const std::string docs[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + m_secretPath + "\">]><r><message>&x;</message></r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + m_secretPath + "\">]><r>&x;</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + m_folder.File("entities.dtd") + "\"> %p;]><r>&leak;</r>",
        "<!DOCTYPE r SYSTEM \"file://" + m_folder.File("entities.dtd") + "\"><r>&inner;&leak;</r>",
    };
    for (const std::string& xml : docs) {
        const std::string text = ParseText(xml);
        EXPECT_EQ(text.find("TOP-SECRET"), std::string::npos) << xml;
        // The account file normally starts its root entry with this text.
        EXPECT_EQ(text.find("root:"), std::string::npos) << xml;
    }
}

TEST_F(XmlDomExternal, NothingIsFetchedOverTheNetwork)
{
    // Nonblocking, so that accept returns at once when nobody has connected instead of hanging the
    // test.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t len = sizeof addr;
    // The port was left at zero for the system to choose a free one, and this call reads which it
    // was.
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

    ParseText("<!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]><r>&x;</r>");
    ParseText("<!DOCTYPE r SYSTEM \"" + url + "\"><r/>");
    ParseText("<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]><r/>");

    // A connection attempt would be waiting in the backlog by now.
    const int accepted = accept(listener, nullptr, nullptr);
    // Saved before the close calls, which may change errno.
    const int acceptErrno = errno;
    if (accepted >= 0)
        close(accepted);
    close(listener);
    EXPECT_LT(accepted, 0);
    EXPECT_TRUE(acceptErrno == EAGAIN || acceptErrno == EWOULDBLOCK);
}

TEST_F(XmlDomExternal, NestedInternalEntitiesDoNotExpand)
{
    // Each level repeats the one before ten times, so a1 stands for 100 bytes and a2 for 1000,
    // while each declared value is only 40 bytes long.
    std::string xml = "<!DOCTYPE r [<!ENTITY a0 \"xxxxxxxxxx\">";
    for (int i = 1; i < 10; ++i) {
        const std::string prev = "&a" + std::to_string(i - 1) + ";";
        std::string value;
        for (int k = 0; k < 10; ++k)
            value += prev;
        xml += "<!ENTITY a" + std::to_string(i) + " \"" + value + "\">";
    }
    xml += "]><r>&a9;</r>";
    // Ten to the tenth bytes if anything expanded it.
    EXPECT_LT(ParseText(xml).size(), 1000u);
}
