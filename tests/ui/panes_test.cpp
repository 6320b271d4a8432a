// The concept, named-entity and topic panes under a real display: what they show of a summary, real
// clicks and keys on their trees, and what reaches the summary and the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/dcmemory.h>

#include "model/topics.h"
#include "panes/logic/pane_named_entities_content.h"
#include "panes/pane_concepts.h"
#include "panes/pane_named_entities.h"
#include "panes/pane_topics.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "tests/model/summary_fixture.h"
#include "tests/panes/pane_fixture.h"
#include "tests/ui/pane_ui_support.h"

namespace {

using PaneUi::Click;
using PaneFixture::FindText;
using PaneFixture::Texts;


// The set-up shared by the tests of the three panes. Pane has to be constructible from its parent
// window alone and to offer SetMessageTarget and GetTree.
template <class Pane>
class PaneUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = new PaneUi::HostFrame();
        m_pane = new Pane(m_host);
        m_pane->SetMessageTarget(&m_frame);
        m_host->Hold(m_pane);
        ASSERT_TRUE(m_host->ShowAndWait());
    }
    void TearDown() override
    {
        m_host->Destroy();
        UiTest::Flush();
        // The topic flags are global and outlive the fixture; left set, they would show up in the
        // next test of the same run.
        TopicFlags::ClearAll();
    }
    CTreeCtrlFX* Tree() { return m_pane->GetTree(); }
    CCheckTreeModel& Model() { return m_pane->GetTree()->GetModel(); }
    // Clicks the item's check box through the display server.
    void ClickCheckBox(TreeItem item)
    {
        // Scrolling may move the row, so its rectangle is read only after the flush. An ASSERT
        // leaves just this helper, not the test; the callers wait for an effect of the click, and
        // that wait fails if none was made.
        Tree()->EnsureVisible(item);
        UiTest::Flush();
        wxRect box;
        ASSERT_TRUE(Tree()->GetStateIconRect(item, box));
        ASSERT_TRUE(Click(Tree(), PaneUi::Centre(box)));
    }
    void ClickLabel(TreeItem item)
    {
        Tree()->EnsureVisible(item);
        UiTest::Flush();
        wxRect label;
        ASSERT_TRUE(Tree()->GetItemRect(item, label, true));
        ASSERT_TRUE(Click(Tree(), PaneUi::Centre(label)));
    }
    bool WaitForMessages(unsigned message, std::size_t count)
    {
        // Counts from the start of the test, not from the last wait: the second change in a test
        // is waited for with 2.
        return UiTest::WaitFor([&] { return m_frame.Of(message).size() >= count; }, std::chrono::seconds(5));
    }

    PaneUi::HostFrame* m_host = nullptr;
    Pane* m_pane = nullptr;
    PaneUi::MessageRecorder m_frame;
};

using ConceptPaneUi = PaneUiTest<CPaneConcepts>;

class NamedEntityPaneUi : public PaneUiTest<CPaneNamedEntities> {
protected:
    // The pane as the frame sets it up (Person, Organization and Location shown, and listed without
    // details), showing the fixture's summary.
    std::unique_ptr<CSummary> AttachFixtureSummary()
    {
        m_shown[0] = m_shown[1] = m_shown[2] = true;
        m_plain = m_shown;
        // The pane is given pointers, so the arrays are fixture members and not locals. The flags
        // go in before the summary does.
        m_pane->SetTypeFlags(&m_shown, &m_present, &m_plain);
        auto summary = PaneFixture::MakeSummary();
        m_pane->AttachSummary(summary.get());
        // The pane was handed only a plain pointer to the summary, so the caller has to keep the
        // returned owner while the pane is used.
        return summary;
    }

    NETypeCheckState m_shown{};
    NETypeCheckState m_present{};
    NETypeCheckState m_plain{};
};
using TopicPaneUi = PaneUiTest<CPaneTopics>;

TEST_F(ConceptPaneUi, TheReplyIsTrimmedToTheCountAndSortedHeaviestFirst)
{
    auto summary = SummaryFixture::MakeSummary();
    // Three concepts are to stay. The sort mode is set before the summary is attached, so the
    // first listing is already by weight.
    summary->SetCountConcepts(3);
    m_pane->SetSortMode(SortWeightHigh);
    m_pane->AttachSummary(summary.get(), true);
    EXPECT_EQ(Texts(Model(), TreeItemNone),
              (std::vector<std::wstring>{L"energy (0.95)", L"climate (0.70)", L"Z\u00fcrich (0.50)"}));
    // With the heaviest first, the root item is energy. It has to be fetched before the next sort,
    // which puts Zürich there.
    const TreeItem energy = Model().GetRootItem();
    EXPECT_EQ(Texts(Model(), energy),
              (std::vector<std::wstring>{L"solar energy (0.95)", L"energy (0.90)", L"wind energy (0.40)"}));
    EXPECT_EQ(Model().GetCheckState(energy), TreeCheckPartly);
    // Names are ordered by character code here: capital Z (90) comes before small c (99), so
    // Zürich leads climate and energy.
    m_pane->SetSortMode(SortNameAscending);
    EXPECT_EQ(Texts(Model(), TreeItemNone),
              (std::vector<std::wstring>{L"Z\u00fcrich (0.50)", L"climate (0.70)", L"energy (0.95)"}));
    Model().ExpandAll(energy);
    PaneUi::SaveScreenshot(m_host, "concept_pane");
}

TEST_F(ConceptPaneUi, ARealClickOnACheckBoxChangesTheSummaryAndTellsTheFrame)
{
    auto summary = SummaryFixture::MakeSummary();
    m_pane->SetSortMode(SortWeightHigh);
    m_pane->AttachSummary(summary.get(), true);
    const TreeItem zurich = FindText(Model(), L"Z\u00fcrich (0.50)");
    ASSERT_NE(zurich, TreeItemNone);
    // The cast is unchecked and relies on the concept pane hanging this data type on its items.
    // The node belongs to the summary, so what is read from it later is the summary's own state,
    // not the tree's.
    CSummaryNode* node = static_cast<CPaneConceptsData*>(Model().GetItemData(zurich))->GetNode();
    ASSERT_TRUE(node->IsChecked());

    ClickCheckBox(zurich);
    ASSERT_TRUE(WaitForMessages(QMsg::WM_CONCEPTCHECKSCHANGED, 1));
    EXPECT_FALSE(node->IsChecked());
    // The value is 1 while the checks differ from those the summary came with: Zürich started
    // checked. The second click below restores it and brings 0.
    EXPECT_EQ(m_frame.Of(QMsg::WM_CONCEPTCHECKSCHANGED).back().lParam, 1);
    EXPECT_EQ(Tree()->GetSelection(), TreeItemNone);  // the check box does not select
    // The click landed in the pane: the frame is asked for the pane's category.
    ASSERT_FALSE(m_frame.Of(QMsg::WM_ACTIVATEPANECATEGORY).empty());
    EXPECT_EQ(m_frame.Of(QMsg::WM_ACTIVATEPANECATEGORY).front().wParam, QPane::ID_PANE_CONCEPTS);

    ClickCheckBox(zurich);
    ASSERT_TRUE(WaitForMessages(QMsg::WM_CONCEPTCHECKSCHANGED, 2));
    EXPECT_TRUE(node->IsChecked());
    EXPECT_EQ(m_frame.Of(QMsg::WM_CONCEPTCHECKSCHANGED).back().lParam, 0);

    // A click on a label selects and checks nothing.
    const TreeItem climate = FindText(Model(), L"climate (0.70)");
    ClickLabel(climate);
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tree()->GetSelection() == climate; }));
    EXPECT_EQ(Model().GetCheckState(climate), TreeCheckUnchecked);
    // Time for a stray third message to arrive before the count is taken.
    UiTest::Flush();
    EXPECT_EQ(m_frame.Of(QMsg::WM_CONCEPTCHECKSCHANGED).size(), 2u);
}

TEST_F(ConceptPaneUi, KeysMoveExpandAndCheck)
{
    auto summary = SummaryFixture::MakeSummary();
    m_pane->SetSortMode(SortWeightHigh);
    m_pane->AttachSummary(summary.get(), true);
    const TreeItem energy = FindText(Model(), L"energy (0.95)");
    ClickLabel(energy);
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tree()->GetSelection() == energy; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_RIGHT));
    // Each key waits for the effect of the one before. Down sent before energy is open would go to
    // the next concept instead of the first leaf.
    ASSERT_TRUE(UiTest::WaitFor([&] { return Model().IsExpanded(energy); }));
    ASSERT_TRUE(UiInput::PressKey(WXK_DOWN));
    const TreeItem first = Model().GetChild(energy);
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tree()->GetSelection() == first; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_LEFT));  // a leaf: to its parent
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tree()->GetSelection() == energy; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_NUMPAD_SUBTRACT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !Model().IsExpanded(energy); }));
    ASSERT_TRUE(UiInput::PressKey(WXK_NUMPAD_ADD));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Model().IsExpanded(energy); }));

    // Space checks the selected group and its leaves, then the frame hears of the change.
    ASSERT_TRUE(UiInput::PressKey(WXK_SPACE));
    ASSERT_TRUE(WaitForMessages(QMsg::WM_CONCEPTCHECKSCHANGED, 1));
    // The group was not fully checked before, or there would be no change to report. The loop
    // below reads the summary's nodes, not the tree.
    EXPECT_EQ(Model().GetCheckState(energy), TreeCheckChecked);
    for (const CSummaryNode* leaf : *static_cast<CPaneConceptsData*>(Model().GetItemData(energy))->GetNode()->GetNodes())
        EXPECT_TRUE(leaf->IsChecked()) << NsGlobal::ToStdString(leaf->GetName());
    EXPECT_EQ(m_frame.Of(QMsg::WM_CONCEPTCHECKSCHANGED).back().lParam, 1);
}

TEST_F(ConceptPaneUi, ANullSummaryEmptiesThePane)
{
    auto summary = SummaryFixture::MakeSummary();
    m_pane->AttachSummary(summary.get(), true);
    // Without items here, the zero below would prove nothing.
    ASSERT_GT(Model().GetCount(), 0u);
    m_pane->AttachSummary(nullptr, false);
    EXPECT_EQ(Model().GetCount(), 0u);
    EXPECT_EQ(m_pane->GetSummary(), nullptr);
}

// The share of pixels of a rectangle that lie near a colour.
int CountNear(const wxImage& image, const wxRect& rect, const wxColour& colour)
{
    int count = 0;
    // GetBottom and GetRight name the last row and column inside the rectangle, hence the + 1. The
    // limits keep the loop within the picture, as reading its pixels requires; a rectangle wholly
    // outside counts 0.
    for (int y = std::max(0, rect.y); y < std::min(image.GetHeight(), rect.GetBottom() + 1); ++y) {
        for (int x = std::max(0, rect.x); x < std::min(image.GetWidth(), rect.GetRight() + 1); ++x) {
            // The differences of the three channels are added up. Against blue (0, 0, 255), a
            // pixel (20, 20, 240) gives 20 + 20 + 15 = 55 and counts; (30, 30, 255) gives 60 and
            // does not.
            const int d = std::abs(image.GetRed(x, y) - colour.Red()) + std::abs(image.GetGreen(x, y) - colour.Green()) +
                          std::abs(image.GetBlue(x, y) - colour.Blue());
            if (d < 60)
                ++count;
        }
    }
    return count;
}

TEST_F(NamedEntityPaneUi, DetailLinesAreDrawnInTheirTypesColours)
{
    auto summary = AttachFixtureSummary();
    const TreeItem marie = FindText(Model(), L"Marie Curie (0.80)");
    ASSERT_NE(marie, TreeItemNone);
    Model().Expand(marie, TreeExpand::Expand);
    UiTest::Flush();
    const std::vector<TreeItem> details = Model().GetChildren(marie);
    ASSERT_EQ(details.size(), 3u);
    // The detail item of three lines is three rows tall.
    wxRect three;
    wxRect one;
    ASSERT_TRUE(Tree()->GetItemRect(details[0], three, false));
    ASSERT_TRUE(Tree()->GetItemRect(details[1], one, false));
    EXPECT_EQ(three.height, 3 * Tree()->GetStandardHeight());
    EXPECT_EQ(one.height, Tree()->GetStandardHeight());
    wxRect box;
    EXPECT_FALSE(Tree()->GetStateIconRect(details[0], box));  // details have no check box
    // Type items are group items, laid out and drawn in bold; entities are not.
    const auto labelWidth = [&](TreeItem item) {
        wxRect label;
        EXPECT_TRUE(Tree()->GetItemRect(item, label, true));
        // The label's rectangle is four pixels wider than its text.
        return label.width - 4;
    };
    const auto textWidth = [&](const wxString& text, const wxFont& font) {
        int width = 0;
        // Measuring with a font passed in leaves the tree's own font as it is.
        Tree()->GetTextExtent(text, &width, nullptr, nullptr, nullptr, &font);
        return width;
    };
    const wxFont normal = Tree()->GetFont();
    const wxFont bold = normal.Bold();
    EXPECT_EQ(labelWidth(Model().GetRootItem()), textWidth("Person", bold));
    EXPECT_EQ(labelWidth(marie), textWidth("Marie Curie (0.80)", normal));
    // If both fonts gave the same width, the comparison for Person above would hold for either
    // one.
    EXPECT_NE(textWidth("Person", bold), textWidth("Person", normal));

    // Draw the tree into a picture and look for each line's label colour on its own line.
    const wxSize size = Tree()->GetVirtualSize();
    // The whole tree is drawn into memory, not copied from the screen, so windows lying over it
    // and the size of the frame do not matter.
    wxBitmap picture(std::max(size.x, 300), std::max(size.y, 300));
    {
        // The inner block ends the DC's life, which releases the bitmap; it has to be free before
        // it is converted.
        wxMemoryDC dc(picture);
        Tree()->Render(dc);
    }
    const wxImage image = picture.ConvertToImage();
    const int h = Tree()->GetStandardHeight();
    struct Line {
        int row;      // of the three-line item
        int type;
    };
    for (const Line& line : {Line{0, 4}, Line{1, 8}, Line{2, 6}}) {
        // One text row across the full width: row 2 starts two row heights below the top of the
        // item.
        const wxRect band(0, three.y + line.row * h, image.GetWidth(), h);
        const COLORREF c = NamedEntityHelper::GetTypeColorRef(line.type);
        // A COLORREF keeps red in its lowest byte, then green, then blue: 0x00FF8000 becomes red
        // 0, green 128, blue 255.
        const wxColour colour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        // Smoothed letter edges blend into the background, so only a few pixels near the pure
        // colour are asked for.
        EXPECT_GT(CountNear(image, band, colour), 3) << "line " << line.row;
        // No other line's label colour on this line.
        for (const Line& other : {Line{0, 4}, Line{1, 8}, Line{2, 6}}) {
            if (other.type == line.type)
                continue;
            const COLORREF o = NamedEntityHelper::GetTypeColorRef(other.type);
            // Zero can hold only as long as the three label colours lie further apart than
            // CountNear's tolerance.
            EXPECT_EQ(CountNear(image, band, wxColour(o & 0xFF, (o >> 8) & 0xFF, (o >> 16) & 0xFF)), 0)
                << "line " << line.row << " type " << other.type;
        }
    }
    // "Person: Pierre Curie": the person colour, blue.
    EXPECT_GT(CountNear(image, wxRect(0, one.y, image.GetWidth(), one.height), *wxBLUE), 3);
    PaneUi::SaveScreenshot(m_host, "named_entity_pane");
}

TEST_F(NamedEntityPaneUi, ARealClickOnAnEntityChecksItAndTellsTheFrame)
{
    auto summary = AttachFixtureSummary();
    const TreeItem acme = FindText(Model(), L"ACME (0.90)");
    ASSERT_NE(acme, TreeItemNone);
    CSummaryNode* node = static_cast<CPaneNamedEntityData*>(Model().GetItemData(acme))->GetNode();
    ClickCheckBox(acme);
    ASSERT_TRUE(WaitForMessages(QMsg::WM_NECHECKSCHANGED, 1));
    EXPECT_TRUE(node->IsChecked());
    EXPECT_EQ(m_frame.Of(QMsg::WM_NECHECKSCHANGED).back().lParam, 1);
    EXPECT_EQ(m_frame.Of(QMsg::WM_ACTIVATEPANECATEGORY).front().wParam, QPane::ID_PANE_NAMED_ENTITIES);
    // A click on a detail item checks nothing.
    const std::size_t before = m_frame.Of(QMsg::WM_NECHECKSCHANGED).size();
    const TreeItem marie = FindText(Model(), L"Marie Curie (0.80)");
    Model().Expand(marie, TreeExpand::Expand);
    UiTest::Flush();
    const TreeItem detail = Model().GetChild(marie);
    wxRect row;
    ASSERT_TRUE(Tree()->GetItemRect(detail, row, false));
    // A detail has no box to aim at, so the click goes 40 pixels into the row, at half its height.
    ASSERT_TRUE(Click(Tree(), wxPoint(row.x + 40, row.y + row.height / 2)));
    UiTest::Flush();
    EXPECT_EQ(m_frame.Of(QMsg::WM_NECHECKSCHANGED).size(), before);
}

TEST_F(TopicPaneUi, ARealClickOnACategoryChecksItsTopicsAndTurnsAutomaticTopicsOff)
{
    std::vector<bool> autoTopic;
    m_pane->SetAutoTopicHandler([&](bool on) { autoTopic.push_back(on); });
    const TreeItem sports = m_pane->FindCategoryItem(L"Sports");
    ASSERT_NE(sports, TreeItemNone);
    ClickCheckBox(sports);
    ASSERT_TRUE(UiTest::WaitFor([&] { return !autoTopic.empty(); }));
    // Fifteen topics change with this click, yet the handler is called once, with false.
    EXPECT_EQ(autoTopic, std::vector<bool>{false});
    for (int i = 0; i < TopicCount; ++i)
        EXPECT_EQ(TopicFlags::flags[i], i >= 30 && i <= 44) << i;
    // The topic pane belongs to no ribbon category of its own.
    EXPECT_TRUE(m_frame.Of(QMsg::WM_ACTIVATEPANECATEGORY).empty());

    // Chosen by the ribbon, not by hand: flags follow, automatic recognition is left alone.
    m_pane->ClearAll();
    // 47 and 45 are set and 46 is left out, which makes Tech partly checked.
    m_pane->SelectItem(47, true);
    m_pane->SelectItem(45, true);
    UiTest::Flush();
    EXPECT_EQ(Model().GetCheckState(m_pane->FindCategoryItem(L"Tech")), TreeCheckPartly);
    EXPECT_TRUE(TopicFlags::flags[45] && TopicFlags::flags[47] && !TopicFlags::flags[46]);
    EXPECT_EQ(autoTopic.size(), 1u);
    Model().Expand(m_pane->FindCategoryItem(L"Tech"), TreeExpand::Expand);
    PaneUi::SaveScreenshot(m_host, "topic_pane");
}

}  // namespace
