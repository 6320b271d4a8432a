/*
 * Runs the NsGlobal XML lookup functions over small documents held in strings and checks both the
 * result code and the output. Most tests parse through Root and search below the document element,
 * while the message tests hand over raw text and so cover failed parsing too. The find functions
 * answer 0 or -1 and fill an output argument, so outputs are seeded first where an untouched value
 * has to be told from a written one. The compact and the indented reply must give equal results
 * although indentation adds blank text nodes between the elements.
 */
#include "foundation/xml_helpers.h"

#include "tests/foundation/temp_folder.h"

#include <gtest/gtest.h>

using XmlDom::Node;

namespace {

// The parser is local, so the returned element outlives it and the tests rely on nodes staying
// usable without their parser. A failed parse is only recorded by EXPECT_TRUE, and the function
// still returns whatever document element there is.
XmlDom::Element Root(const std::string& xml)
{
    XmlDom::Parser parser;
    EXPECT_TRUE(parser.parse(xml)) << parser.getErrorText();
    return parser.getDocument().getDocumentElement();
}

// The same reply written compactly and indented, as the service may send either.
const char* const kReplies[] = {
    "<summaryResult><topics><text>a.b</text><text/><text>c.d</text></topics><text>own</text></summaryResult>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<summaryResult>\n  <topics>\n    <text>a.b</text>\n    "
    "<text/>\n    <!-- none -->\n    <text>c.d</text>\n  </topics>\n  <text>own</text>\n</summaryResult>\n",
};

}  // namespace

TEST(XmlHelpers, FindChildElementFindsTheFirstOfItsName)
{
    for (const char* xml : kReplies) {
        const XmlDom::Element root = Root(xml);
        Node found;
        // Three nested "text" elements stand before the outer one in document order, so getting
        // "own" shows that only direct children are searched. The assertion stops the test before
        // an unfilled node is read.
        ASSERT_EQ(NsGlobal::FindChildElement(root, "text", found), 0) << xml;
        EXPECT_EQ(found.getNodeName(), "text");
        EXPECT_EQ(found.getFirstChild().getNodeValue(), "own");

        Node topics;
        ASSERT_EQ(NsGlobal::FindChildElement(root, "topics", topics), 0);
        // At this point found still holds the "own" element, so a hit must also replace an output
        // that is already filled.
        ASSERT_EQ(NsGlobal::FindChildElement(topics, "text", found), 0);
        EXPECT_EQ(found.getFirstChild().getNodeValue(), "a.b");  // the first of three
    }
}

TEST(XmlHelpers, AMissingChildLeavesTheOutputUntouched)
{
    const XmlDom::Element root = Root("<r>text<a/><!--text--></r>");
    // The first child of r is the text node "text", so its next sibling is the element a.
    const Node a = root.getFirstChild().getNextSibling();
    // Starting from a real node makes both overwriting and clearing visible in the last
    // comparison.
    Node found = a;
    // Neither the text node nor the comment answers to an element's name.
    EXPECT_EQ(NsGlobal::FindChildElement(root, "text", found), -1);
    EXPECT_EQ(NsGlobal::FindChildElement(root, "comment", found), -1);
    // Names are compared with case, so "A" does not find a.
    EXPECT_EQ(NsGlobal::FindChildElement(root, "A", found), -1);
    // An empty parent node gives the same -1 as a missing child.
    EXPECT_EQ(NsGlobal::FindChildElement(Node(), "a", found), -1);
    EXPECT_EQ(found, a);
}

TEST(XmlHelpers, FindChildNodeComparesEveryKindOfChild)
{
    const XmlDom::Element root = Root("<r>x<!--c--><![CDATA[d]]><a/></r>");
    // The first three are the fixed names the DOM gives to text, comment and CDATA nodes.
    // FindChildNode matches them, where FindChildElement passes such nodes over.
    const char* names[] = {"#text", "#comment", "#cdata-section", "a"};
    for (const char* name : names) {
        Node found;
        ASSERT_EQ(NsGlobal::FindChildNode(root, name, found), 0) << name;
        EXPECT_EQ(found.getNodeName(), name);
    }
    // The document's own child is its document element.
    XmlDom::Parser parser;
    ASSERT_TRUE(parser.parse("<r/>"));
    Node found;
    EXPECT_EQ(NsGlobal::FindChildNode(parser.getDocument(), "r", found), 0);
}

TEST(XmlHelpers, GetChildTextsTakesTheFirstChildOfEachChildWithChildren)
{
    for (const char* xml : kReplies) {
        Node topics;
        ASSERT_EQ(NsGlobal::FindChildElement(Root(xml), "topics", topics), 0);
        // The old entry must be gone afterwards: the function replaces the content of the
        // container and does not append to it.
        std::vector<std::string> texts = {"stale"};
        NsGlobal::GetChildTexts(topics, texts);
        EXPECT_EQ(texts, (std::vector<std::string>{"a.b", "c.d"})) << xml;
    }

    struct Case {
        const char* xml;
        std::vector<std::string> texts;
    };
    // A child counts only if it has children itself. In "<r>plain</r>" the one child is a text
    // node with none, so the list stays empty, while the t holding only the element b counts and
    // adds an empty string.
    const Case cases[] = {
        {"<r><e/><t>one</t> </r>", {"one"}},                 // empty element, text, blanks: one text
        {"<r>\n  <e/>\n  <t>one</t>\n</r>", {"one"}},         // the same with blanks between them
        {"<r><t>a<b>x</b></t></r>", {"a"}},                   // only the first child's value
        {"<r><t><b>x</b></t></r>", {""}},                     // an element first: its value is empty
        {"<r><t><![CDATA[c]]></t><t><!--k--></t></r>", {"c", "k"}},
        {"<r>plain</r>", {}},
        {"<r/>", {}},
    };
    for (const Case& c : cases) {
        // A list here and a vector above, since GetChildTexts has to work with both containers.
        std::list<std::string> texts = {"stale"};
        NsGlobal::GetChildTexts(Root(c.xml), texts);
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end()), c.texts) << c.xml;
    }
}

TEST(XmlHelpers, GetXmlMessageTextReadsTheMessageOfTheDocumentElement)
{
    struct Case {
        std::string xml;
        int result;
        std::string message;
    };
    // The result tells only whether the text could be parsed: a document without a message still
    // gives 0. The "before" seed then separates a missing message, which leaves it in place, from
    // an empty one, which sets "".
    const Case cases[] = {
        {"<error><message>Invalid key</message></error>", 0, "Invalid key"},
        {"<?xml version=\"1.0\"?>\n<error>\n  <code>401</code>\n  <message>Invalid &amp; key</message>\n</error>\n", 0,
         "Invalid & key"},
        {"<error><message/></error>", 0, ""},
        {"<error><message>first</message><message>second</message></error>", 0, "first"},
        {"<error><code>1</code></error>", 0, "before"},                    // no message: untouched
        {"<error><inner><message>deep</message></inner></error>", 0, "before"},
        {"<message>top</message>", 0, "before"},                           // only children are looked at
        {"not xml", -1, "before"},
        {"", -1, "before"},
        {"<error><message>cut", -1, "before"},
    };
    for (const Case& c : cases) {
        std::string message = "before";
        EXPECT_EQ(NsGlobal::GetXmlMessageText(c.xml, message), c.result) << c.xml;
        EXPECT_EQ(message, c.message) << c.xml;
    }
}

TEST(XmlHelpers, GetXmlMessageTextNeverReadsALocalFile)
{
    TestFiles::TempFolder folder;
    const std::string secret = folder.File("secret");
    TestFiles::WriteFile(secret, "TOP-SECRET-42");
    // The entity stands alone in the first two messages and follows a letter in the third, so the
    // message is checked both with and without ordinary text in front of the reference.
    const std::string replies[] = {
        "<!DOCTYPE error [<!ENTITY x SYSTEM \"file://" + secret + "\">]><error><message>&x;</message></error>",
        "<!DOCTYPE error [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><error><message>&x;</message></error>",
        "<!DOCTYPE error [<!ENTITY x SYSTEM \"file://" + secret + "\">]><error><message>a&x;</message></error>",
    };
    for (const std::string& xml : replies) {
        std::string message = "before";
        // The result is ignored on purpose: refusing the document and leaving the entity
        // unexpanded are both acceptable, as long as no file content shows up in the message.
        NsGlobal::GetXmlMessageText(xml, message);
        EXPECT_EQ(message.find("TOP-SECRET"), std::string::npos) << xml;
        EXPECT_EQ(message.find("root:"), std::string::npos) << xml;
    }
}
