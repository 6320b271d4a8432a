// Replies that cannot be read: the error text, and what the summary keeps of what came before it.
#include <gtest/gtest.h>

#include "model/summary.h"
#include "summary_fixture.h"

namespace {

// The parts of a well-formed reply, in order; a case leaves one out or replaces one.
struct ReplyPart {
    // Reply() compares its first argument with this key; the text itself never enters the XML.
    const char* name;
    const char* xml;
};

// The order matters to the expected values below. Reading stops at the first bad part, so whatever
// stands before it survives and whatever follows is never reached. Moving a part here changes what
// the cases must expect.
const ReplyPart Parts[] = {
    {"structure", "<structure>Patent</structure>"},
    {"topics", "<topics>\n  <t>Sports.golf</t>\n</topics>"},
    {"items", "<items><item><text>One.</text><weight>0.5</weight></item></items>"},
    {"totalItemsCount", "<totalItemsCount>9</totalItemsCount>"},
    {"conceptTree", "<conceptTree><children><node><text>a</text><w>1</w><mp>true</mp></node></children></conceptTree>"},
    {"namedEntityTree",
     "<namedEntityTree><children><node><text>NE-org</text><w>1</w><mp>false</mp></node></children></namedEntityTree>"},
};

// With no arguments nothing matches the empty name and the whole reply comes out. Reply("topics")
// leaves that element out, because the replacement is empty. Reply("items", xml) puts other text
// in its place, unchecked, so it may be malformed or hold several elements.
std::string Reply(const std::string& part = "", const std::string& replacement = "")
{
    std::string xml = "<summaryResult>";
    for (const ReplyPart& p : Parts)
        xml += part == p.name ? replacement : std::string(p.xml);
    return xml + "</summaryResult>";
}

// One bad reply, the exact error text, and the state the summary must be left in. The label
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
struct MalformedCase {
    const char* label;
    std::string reply;
    const char* error;
    // What stays: sentences, topics, structure, and whether each tree exists.
    std::size_t items;
    std::size_t topics;
    const char* structure;
    bool conceptTree;
    bool neTree;
};

class MalformedReplyTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedReplyTest, FailsWithTheTextAndKeepsWhatWasReadBefore)
{
    const MalformedCase& c = GetParam();
    // The fixture brings five sentences, two topics and both trees. A case that expects 0 items or
    // no tree therefore also proves that the old content is dropped on failure, not just that
    // nothing new was added.
    auto summary = SummaryFixture::MakeSummary();  // a summary already showing a reply
    std::string error;
    EXPECT_EQ(-1, summary->AttachXMLString(c.reply, error));
    EXPECT_EQ(c.error, error);
    EXPECT_EQ(c.items, summary->GetItems().size());
    EXPECT_EQ(c.topics, summary->GetTopics().size());
    EXPECT_EQ(c.structure, summary->GetStructure());
    EXPECT_EQ(c.conceptTree, summary->GetConceptTree() != nullptr);
    EXPECT_EQ(c.neTree, summary->GetNETree() != nullptr);

    // Everything a view, pane or request asks of a summary still answers.
    std::vector<std::wstring> texts;
    NodeTextPairs pairs;
    ReorderTermList terms;
    // The filled lists are not examined from here on. The calls have to return normally while one
    // or both trees are missing, which is the state most of the cases leave behind.
    summary->GetConcepts(texts);
    summary->GetNEs(texts);
    summary->FillPhrasesSelected(texts);
    summary->FillPhrasesAll(texts);
    summary->FillNEPhrasesSelected(texts);
    summary->FillNEPhrasesAll(texts);
    summary->FillNEPhrasesSelectedExt(pairs);
    summary->FillNEPhrasesAllExt(pairs);
    summary->GetReorderConcepts(terms);
    summary->GetReorderNamedEntities(terms);
    summary->GetReorderCheckedNamedEntities(terms);
    summary->ApplyReorderConcepts(terms);
    summary->ApplyReorderNamedEntities(terms);
    summary->Reorder();
    // A tree that does not exist counts as unchanged, and applying the lists just read from the
    // summary creates no difference either.
    EXPECT_FALSE(summary->IsStatusConceptsChanged());
    EXPECT_FALSE(summary->IsStatusNEsChanged());
    // The setter returns true when the count really changes, which needs a tree. The value 4 must
    // differ from the count a new tree starts with, or the cases that keep a tree would get false.
    EXPECT_EQ(c.conceptTree, summary->SetCountConcepts(4));
    EXPECT_EQ(c.neTree, summary->SetCountNamedEntities(4));
    summary->GetSummaryText();
    summary->GetStatistic();
    summary->GetTopicsString();
    summary->GetConceptsString();
    summary->GetNamedEntitiesString();
}

// The cases follow the reading order, so the kept state grows from one to the next. The first 120
// characters of a reply already hold complete structure and topics elements, yet Truncated keeps
// neither: parsing fails before anything is read. In ItemWithoutWeight, A. is stored, B. lacks its
// weight and stops the reading, and C. is never reached, which leaves 1 item. A bad named entity
// tree still leaves the concept tree, since that was built first.
INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedReplyTest,
    ::testing::Values(
        MalformedCase{"NotXml", "this is not <xml", "CSummary::AttachXMLString: Cannot parse XML data", 0, 0, "",
                      false, false},
        MalformedCase{"Empty", "", "CSummary::AttachXMLString: Cannot parse XML data", 0, 0, "", false, false},
        MalformedCase{"Truncated", Reply().substr(0, 120), "CSummary::AttachXMLString: Cannot parse XML data", 0, 0,
                      "", false, false},
        MalformedCase{"OtherRoot", "<error><message>Invalid key</message></error>",
                      "CSummary::CreateTree error: 'summaryResult' expected, 'error' received", 0, 0, "", false,
                      false},
        MalformedCase{"NoStructure", Reply("structure"), "CSummary::CreateTree error: cannot find out 'structure' node",
                      0, 0, "", false, false},
        MalformedCase{"NoTopics", Reply("topics"), "CSummary::CreateTree error: cannot find out 'topics' node", 0, 0,
                      "Patent", false, false},
        MalformedCase{"NoItems", Reply("items"), "CSummary::CreateTree error: cannot find out 'items' node", 0, 1,
                      "Patent", false, false},
        MalformedCase{"ItemWithoutText", Reply("items", "<items><item><weight>1</weight></item></items>"),
                      "CSummary::CreateTree error: cannot find out 'items->item->text' node", 0, 1, "Patent", false,
                      false},
        MalformedCase{"ItemWithoutWeight",
                      Reply("items", "<items><item><text>A.</text><weight>1</weight></item>"
                                     "<item><text>B.</text></item><item><text>C.</text><weight>1</weight></item></items>"),
                      "CSummary::CreateTree error: cannot find out 'items->item->weight' node", 1, 1, "Patent", false,
                      false},
        MalformedCase{"NoTotal", Reply("totalItemsCount"),
                      "CSummary::CreateTree error: cannot find out 'totalItemsCount' node", 1, 1, "Patent", false,
                      false},
        MalformedCase{"NoConceptTree", Reply("conceptTree"),
                      "CSummary::CreateTree error: cannot find out 'conceptTree' node", 1, 1, "Patent", false, false},
        MalformedCase{"ConceptTreeWithoutChildren", Reply("conceptTree", "<conceptTree>\n</conceptTree>"),
                      "CSummary::CreateTree error: cannot find out 'children' node for concept tree", 1, 1, "Patent",
                      false, false},
        MalformedCase{"NoNamedEntityTree", Reply("namedEntityTree"),
                      "CSummary::CreateTree error: cannot find out 'namedEntityTree' node", 1, 1, "Patent", true,
                      false},
        MalformedCase{"NamedEntityTreeWithoutChildren",
                      Reply("namedEntityTree", "<namedEntityTree><node/></namedEntityTree>"),
                      "CSummary::CreateTree error: cannot find out 'children' node for namedEntityTree", 1, 1,
                      "Patent", true, false}),
    [](const auto& info) { return std::string(info.param.label); });

// An element that is present but empty is no error, unlike a missing one: texts become empty and
// numbers become 0.
TEST(MalformedReply, ReadsEmptyElementsAsEmptyValues)
{
    CSummary summary;
    std::string error;
    ASSERT_EQ(0, summary.AttachXMLString(
                     "<summaryResult><structure/><topics><t/><t></t></topics>"
                     "<items><item><text/><weight/></item><item><text>x</text><weight>oops</weight></item></items>"
                     "<totalItemsCount/><conceptTree><children>"
                     "<node><text/><w/><mp/></node><node><w>1</w><mp>true</mp></node><node/>"
                     "<node><text>nan</text><w>nan</w><mp>1</mp></node>"
                     "</children></conceptTree><namedEntityTree><children/></namedEntityTree></summaryResult>",
                     error))
        << error;
    EXPECT_EQ("", summary.GetStructure());
    // Both spellings of an empty topic are skipped, so no blank entries reach the topic list.
    EXPECT_TRUE(summary.GetTopics().empty());
    ASSERT_EQ(2u, summary.GetItems().size());
    EXPECT_EQ("", summary.GetItems()[0].text);
    EXPECT_EQ(0.0, summary.GetItems()[0].weight);
    // A weight that is not a number, here "oops", reads as 0 and does not fail the reply.
    EXPECT_EQ(0.0, summary.GetItems()[1].weight);
    EXPECT_EQ(0, summary.GetTotalItems());
    // Two of the four nodes survive. The one with an empty text stays as a nameless node of weight
    // 0, hence the three blanks: two of indent and one after the empty name. The two without a
    // text element are skipped. "nan" is read as a real not-a-number weight, and an mp of "1" does
    // not count as checked.
    EXPECT_EQ(L"root 0.100000 cs\n   0.000000 --\n  nan nan --\n",
              SummaryFixture::Describe(*summary.GetConceptTree()->GetRootItem()));
    // With a source total of 0 the line shows 0 summary sentences even though two are stored, and
    // the share is 0.0 instead of a division by zero.
    EXPECT_EQ(L"Source: 0 sentences | Summary: 0 sentences (0.0%)", summary.GetStatistic());
    // The nameless concept still takes its place before the comma. Its weight 0 ranks ahead of
    // not-a-number.
    EXPECT_EQ(L", nan.", summary.GetConceptsString());
}

TEST(MalformedReply, KeepsTheFirstOfTwoElementsOfTheSameName)
{
    CSummary summary;
    std::string error;
    // The replacement carries two elements in the place of one; 4 comes first and wins over 8.
    ASSERT_EQ(0, summary.AttachXMLString(
                     Reply("totalItemsCount", "<totalItemsCount>4</totalItemsCount><totalItemsCount>8</totalItemsCount>"),
                     error));
    EXPECT_EQ(4, summary.GetTotalItems());
}

TEST(MalformedReply, NeverLoadsAnExternalEntity)
{
    CSummary summary;
    std::string error;
    const std::string reply = "<?xml version=\"1.0\"?><!DOCTYPE summaryResult [<!ENTITY x SYSTEM "
                              "\"file:///etc/passwd\">]>" +
                              Reply("structure", "<structure>&x;</structure>");
    // Either outcome passes: the reply is refused, or it is read and the structure does not
    // contain the text of the named file.
    if (summary.AttachXMLString(reply, error) == 0) {
        EXPECT_EQ(std::string::npos, summary.GetStructure().find("root:"));
    }
}

}  // namespace
