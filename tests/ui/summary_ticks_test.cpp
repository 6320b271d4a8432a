// Ticking concepts of a large summary by real clicks on the Concept Tree pane's check boxes: every tick is
// drawn, no page call is refused on the way (no ERROR line at all) and the page's highlights end up exactly
// those of the ticked concepts.
#include "tests/ui/summary_window_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "panes/pane_concepts.h"
#include "panes/tree_ctrl_fx.h"
#include "res/command_ids.h"
#include "tests/ui/ui_input.h"
#include "tests/foundation/captured_log.h"
#include "tests/ui/pane_ui_support.h"
#include "shell/pane_group.h"

namespace {

using UiTest::SummaryWindowTest;
using UiTest::WaitFor;

constexpr int kSentences = 5000;
const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo",
                              "foxtrot", "golf", "hotel", "india", "juliet"};
constexpr int kWordCount = 10;
// The first five are checked by the service.
constexpr int kCheckedAtFirst = 5;

// A summary of many sentences, each naming one of the concepts.
std::unique_ptr<CSummary> LargeSummary()
{
    std::string reply = "<summaryResult><structure>General</structure><topics/><items>";
    for (int s = 0; s < kSentences; ++s)
        reply += "<item><text>Sentence " + std::to_string(s) + " tells of " + kWords[s % kWordCount] +
                 " among plain words.</text><weight>0.5</weight></item>";
    reply += "</items><totalItemsCount>" + std::to_string(kSentences) + "</totalItemsCount><conceptTree><children>";
    for (int w = 0; w < kWordCount; ++w)
        reply += std::string("<node><text>") + kWords[w] + "</text><w>0.9</w><mp>" +
                 (w < kCheckedAtFirst ? "true" : "false") + "</mp></node>";
    reply += "</children></conceptTree><namedEntityTree><children/></namedEntityTree></summaryResult>";
    auto summary = std::make_unique<CSummary>();
    EXPECT_EQ(0, summary->Create(L"/tmp/large report.txt", SOURCE_FILE, kSentences, false));
    std::string error;
    EXPECT_EQ(0, summary->AttachXMLString(reply, error)) << error;
    return summary;
}

// How many highlights each word has in the page.
std::map<std::wstring, int> HighlightsByWord(CViewSummary* view)
{
    std::map<std::wstring, int> counts;
    for (const CHTMLLayout::HighlightInfo& hit : view->GetLayout().GetHighlights())
        ++counts[hit.text];
    return counts;
}

// Each ticked word: once in every tenth sentence and once in the concepts row.
std::map<std::wstring, int> Expected(const std::set<int>& ticked)
{
    std::map<std::wstring, int> counts;
    for (int w : ticked)
        counts[wxString(kWords[w]).ToStdWstring()] = kSentences / kWordCount + 1;
    return counts;
}

int ErrorLines(const std::string& log)
{
    int lines = 0;
    for (std::size_t at = log.find("|ERROR|"); at != std::string::npos; at = log.find("|ERROR|", at + 1))
        ++lines;
    return lines;
}

TEST_F(SummaryWindowTest, TenRealTicksOnALargeSummaryAreAllDrawnWithNoRefusedPageCall)
{
    TestFiles::CapturedLog log;
    ASSERT_TRUE(log.Opened());
    CViewSummary* view = Open(LargeSummary());
    ASSERT_NE(view, nullptr);
    std::set<int> ticked;
    for (int w = 0; w < kCheckedAtFirst; ++w)
        ticked.insert(w);
    ASSERT_TRUE(WaitFor([&] { return HighlightsByWord(view) == Expected(ticked); }, std::chrono::seconds(30)));
    JsonValue failures;
    ASSERT_TRUE(view->GetPage()->Call("failures", {}, failures));

    // The pane shows the summary's concepts; each of the ten check boxes is clicked once, one click after
    // the other without waiting for the page.
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_CONCEPTS, true, true);
    CTreeCtrlFX* tree = m_frame->GetPanes().GetPaneConcepts()->GetTree();
    const CCheckTreeModel& model = tree->GetModel();
    ASSERT_TRUE(WaitFor([&] { return model.GetChildren(TreeItemNone).size() >= static_cast<std::size_t>(kWordCount); }));
    std::map<std::wstring, TreeItem> items;
    std::wstring names;
    for (TreeItem at = model.GetRootItem(); at != TreeItemNone; at = model.GetNextItemPreorder(at)) {
        // An item's text is its concept, with whatever the pane shows beside it.
        const std::wstring text = model.GetItemText(at);
        names += text + L"|";
        for (const char* word : kWords) {
            if (text.rfind(wxString(word).ToStdWstring(), 0) == 0)
                items[wxString(word).ToStdWstring()] = at;
        }
    }
    ASSERT_TRUE(WaitFor([&] { return tree->IsShownOnScreen(); }));
    for (int w = 0; w < kWordCount; ++w) {
        const auto it = items.find(wxString(kWords[w]).ToStdWstring());
        ASSERT_NE(it, items.end()) << kWords[w] << " among " << wxString(names).utf8_string();
        tree->EnsureVisible(it->second);
        UiTest::Flush();
        wxRect box;
        ASSERT_TRUE(tree->GetStateIconRect(it->second, box));
        ASSERT_TRUE(PaneUi::Click(tree, PaneUi::Centre(box)));
        if (!ticked.erase(w))
            ticked.insert(w);
    }

    // The page ends with the highlights of exactly the ticked concepts, each at every place of its word.
    EXPECT_TRUE(WaitFor([&] { return HighlightsByWord(view) == Expected(ticked); }, std::chrono::seconds(30)));
    EXPECT_EQ(HighlightsByWord(view), Expected(ticked));
    UiInput::SaveScreenshot(m_frame, "summary_ticks");
    // No page call was refused or failed, and nothing went wrong at all.
    JsonValue after;
    ASSERT_TRUE(view->GetPage()->Call("failures", {}, after));
    EXPECT_EQ(NsPageValue::IntOf(after), NsPageValue::IntOf(failures));
    EXPECT_EQ(ErrorLines(log.Text()), 0) << log.Text();
}

}  // namespace
