// The summary page's layouts on the real web view: the four colour schemes and the user's own template,
// chosen by the layout commands and kept in the profile.
#include "tests/ui/summary_window_support.h"

#include <gtest/gtest.h>

namespace {

using UiTest::SummaryWindowTest;

// The colours a scheme gives the link, concept, named-entity and summary rows of the page.
struct SchemeCase {
    // Also the suffix of the generated test's name, as in
    // Cases/SummaryLayoutScheme.PaintsTheRowsAndIsKeptInTheProfile/Safari. GoogleTest accepts only
    // letters, digits and underscores here, and no two cases may share a name.
    const char* name;
    // One number in three roles: the command sent, the layout the view reports and the value kept
    // in the profile.
    int command;
    // In the order of the indexes RowColour takes: 0 link, 1 concept, 2 named entity, 3 summary.
    const wchar_t* rows[4];
};

class SummaryLayoutScheme : public SummaryWindowTest, public ::testing::WithParamInterface<SchemeCase> {};

const SchemeCase kSchemeCases[] = {
    {"OctopusGarden", QCmd::ID_LAYOUT_OCTOPUS_GARDEN, {L"#6AB5FF", L"#E2F9B5", L"#C2D995", L"#EBF8FE"}},
    {"Safari", QCmd::ID_LAYOUT_SAFARI, {L"#A6A653", L"#B5DAFF", L"#95BADF", L"#DBE2BC"}},
    {"MintAndCitrus", QCmd::ID_LAYOUT_MINT_CITRUS, {L"#66BBAA", L"#FFFFAA", L"#DFDF8A", L"#E2F1EE"}},
    {"TropicalCocktail", QCmd::ID_LAYOUT_TROPICAL_COCKTAIL, {L"#F06970", L"#CAFFDB", L"#AADFBB", L"#FFF0B5"}},
};

// Checks one scheme change from four sides: the view's state, the colours in the page, the pixels
// on the screen and the check mark of the layout commands.
TEST_P(SummaryLayoutScheme, PaintsTheRowsAndIsKeptInTheProfile)
{
    const SchemeCase& c = GetParam();
    // Start from another scheme, so that every case is a change.
    const int start = c.command == QCmd::ID_LAYOUT_SAFARI ? QCmd::ID_LAYOUT_MINT_CITRUS : QCmd::ID_LAYOUT_SAFARI;
    // Must come before Open, because the new window takes its first layout from the profile. The
    // Safari case starts from MintAndCitrus, the other three from Safari.
    m_profile.WriteProfileInt("Settings", "Layout", start);
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetCurrentLayout(), start);
    std::wstring before;
    ASSERT_TRUE(view->GetSummaryContent(before));
    // Compared again after the command, to show that the change of scheme neither opens nor closes
    // a window.
    const int viewsBefore = m_frame->GetChildCount();

    Command(c.command);

    // Repainted in place: the same page, its text and highlights as they were.
    EXPECT_TRUE(view->IsPageFilled());
    EXPECT_EQ(view->GetCurrentLayout(), c.command);
    EXPECT_EQ(ProfileLayout(), c.command);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(RowColour(view->GetLayout(), row), c.rows[row]) << row;
    std::wstring after;
    ASSERT_TRUE(view->GetSummaryContent(after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_frame->GetChildCount(), viewsBefore);
    // The screen shows it: the summary row's colour fills the left edge of its band.
    const wxColour summary(wxString(c.rows[3]));
    // The page's own state is checked at once, but the web view draws later, so new captures are
    // taken until the band turns up.
    EXPECT_TRUE(UiTest::WaitFor([&] {
        return UiTest::FindBand(UiTest::Capture(view->GetPage()->GetWebView()), 3, summary).Found();
    }));
    // The command of the current layout is the checked one.
    wxUpdateUIEvent update(c.command);
    update.SetEventObject(m_frame);
    m_frame->GetEventHandler()->ProcessEvent(update);
    EXPECT_TRUE(update.GetChecked());
    // The starting layout was the current one until the command, so this shows that the check mark
    // moved and was not just added.
    wxUpdateUIEvent other(start);
    other.SetEventObject(m_frame);
    m_frame->GetEventHandler()->ProcessEvent(other);
    EXPECT_FALSE(other.GetChecked());
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryLayoutScheme, ::testing::ValuesIn(kSchemeCases),
                         [](const ::testing::TestParamInfo<SchemeCase>& info) { return std::string(info.param.name); });

TEST_F(SummaryWindowTest, AStoredLayoutOutsideTheCommandsShowsTheFirstSchemeAndChecksNone)
{
    m_profile.WriteProfileInt("Settings", "Layout", 12345);
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(RowColour(view->GetLayout(), 0), L"#6AB5FF");
    EXPECT_EQ(RowColour(view->GetLayout(), 3), L"#EBF8FE");
    // The loop relies on the layout commands having consecutive ids, with OctopusGarden first and
    // the user template last. A layout command added outside this range would not be tested here.
    for (int command = QCmd::ID_LAYOUT_OCTOPUS_GARDEN; command <= QCmd::ID_LAYOUT_USER_DEFINED; ++command) {
        wxUpdateUIEvent update(command);
        update.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(update);
        EXPECT_FALSE(update.GetChecked()) << command;
    }
}

// Holds each section the test reads, topics among them. The title "Mine" is what PageTitle uses to
// tell this page from a built-in one.
const char kValidUserTemplate[] = R"(<html><head><meta charset="utf-8"><title>Mine</title></head><body>
<table id="LayoutTable"><tr><td><div id="linkDIV"></div></td></tr>
<tr><td><div id="conceptsDIV"></div></td></tr><tr><td><div id="namedEntitiesDIV"></div></td></tr>
<tr><td><div id="topicsDIV"></div></td></tr>
<tr><td><div id="summaryDIV" contenteditable="true"></div></td></tr></table>
<p id="mine">My own layout</p></body></html>)";

// Without a summary section.
const char kInvalidUserTemplate[] = R"(<html><body><div id="linkDIV"></div><div id="conceptsDIV"></div>
<p id="mine">Broken layout</p></body></html>)";

// Reads the title of the page now loaded, which shows which template is in use regardless of the
// layout the view reports.
std::wstring PageTitle(CViewSummary* view)
{
    return view->GetLayout().GetDocument().GetTitle();
}

TEST_F(SummaryWindowTest, TheUserTemplateIsAskedForFilledAndKept)
{
    WriteUserTemplate(kValidUserTemplate);
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    CDocSummary* doc = view->GetDocument();

    // No means no change.
    m_notices.answers.push_back(NsNotice::IDNO);
    // The answer is queued first because the question is asked while the command is being handled.
    Command(QCmd::ID_LAYOUT_USER_DEFINED);
    // Stops the test here if nothing was asked, since questions[0] below would then be out of
    // range.
    ASSERT_EQ(m_notices.questions.size(), 1u);
    const std::wstring path = NsGlobal::ToCString(m_dir) + L"/usertemplate.htm";
    EXPECT_EQ(m_notices.questions[0], L"You are about to switch to a user-defined summary layout.\nThe layout template is "
                                      L"stored in \"" + path + L"\".\nYou may edit it as needed. Apply it now?");
    EXPECT_EQ(view->GetCurrentLayout(), QCmd::ID_LAYOUT_OCTOPUS_GARDEN);
    EXPECT_TRUE(view->IsPageFilled());

    m_notices.answers.push_back(NsNotice::IDYES);
    Command(QCmd::ID_LAYOUT_USER_DEFINED);
    // Unlike a change between colour schemes, this loads another page, so its content can be read
    // only once it has been filled.
    ASSERT_TRUE(UiTest::WaitFor([&] { return view->IsPageFilled(); }));
    EXPECT_EQ(view->GetCurrentLayout(), QCmd::ID_LAYOUT_USER_DEFINED);
    EXPECT_EQ(PageTitle(view), L"Mine");
    EXPECT_EQ(ProfileLayout(), QCmd::ID_LAYOUT_USER_DEFINED);
    // Filled where its sections allow, topics included.
    EXPECT_EQ(SectionText(view->GetLayout(), CHTMLLayout::TopicsId), L"Topics: " + doc->GetTopicsString());
    std::wstring text;
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, doc->GetSummaryText());

    // An edit made in the user template survives the way back to a colour scheme, which asks nothing.
    m_notices.questions.clear();
    // Changes the text in the page only, not through the document. The switch has to collect it
    // from the old page before the new one replaces it, or the edit would be lost.
    view->GetLayout().GetDocument().GetElementById(CHTMLLayout::SummaryId).SetInnerText(L"Edited in my layout.");
    Command(QCmd::ID_LAYOUT_SAFARI);
    ASSERT_TRUE(UiTest::WaitFor([&] { return view->IsPageFilled(); }));
    EXPECT_TRUE(m_notices.questions.empty());
    EXPECT_NE(PageTitle(view), L"Mine");
    EXPECT_EQ(RowColour(view->GetLayout(), 0), L"#A6A653");
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, L"Edited in my layout.");
    EXPECT_EQ(ProfileLayout(), QCmd::ID_LAYOUT_SAFARI);
}

// No template is written and no answer is queued: the notice has only an OK button, yet it is
// recorded among the questions, not the alerts.
TEST_F(SummaryWindowTest, AMissingUserTemplateIsNamedAndChangesNothing)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    Command(QCmd::ID_LAYOUT_USER_DEFINED);
    ASSERT_EQ(m_notices.questions.size(), 1u);
    const std::wstring path = NsGlobal::ToCString(m_dir) + L"/usertemplate.htm";
    EXPECT_EQ(m_notices.questions[0],
              L"The user-defined summary layout should be stored in \"" + path + L"\". Create it and try again.");
    EXPECT_EQ(m_notices.styles[0], NsNotice::MB_OK | NsNotice::MB_ICONINFORMATION);
    EXPECT_EQ(view->GetCurrentLayout(), QCmd::ID_LAYOUT_OCTOPUS_GARDEN);
    EXPECT_TRUE(view->IsPageFilled());
}

TEST_F(SummaryWindowTest, AWindowOpenedWithTheUserTemplateGoneUsesTheBuiltInPage)
{
    // The user template is stored as the layout but its file is never written, so the load fails
    // while the window opens.
    m_profile.WriteProfileInt("Settings", "Layout", QCmd::ID_LAYOUT_USER_DEFINED);
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(m_notices.alerts.size(), 1u);
    EXPECT_EQ(m_notices.alerts[0], L"Error loading user template.\nDefault template will be used.");
    EXPECT_EQ(view->GetCurrentLayout(), QCmd::ID_LAYOUT_OCTOPUS_GARDEN);
    // The fallback is written back too, so the profile no longer names the missing template.
    EXPECT_EQ(ProfileLayout(), QCmd::ID_LAYOUT_OCTOPUS_GARDEN);
    EXPECT_EQ(RowColour(view->GetLayout(), 0), L"#6AB5FF");
}

TEST_F(SummaryWindowTest, AnInvalidUserTemplateFallsBackToTheBuiltInPage)
{
    WriteUserTemplate(kInvalidUserTemplate);
    // Starting from Safari makes the fallback visible: ending at OctopusGarden shows that the
    // first scheme was loaded, not that the old layout stayed.
    m_profile.WriteProfileInt("Settings", "Layout", QCmd::ID_LAYOUT_SAFARI);
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    CDocSummary* doc = view->GetDocument();
    m_notices.answers.push_back(NsNotice::IDYES);
    Command(QCmd::ID_LAYOUT_USER_DEFINED);
    ASSERT_TRUE(UiTest::WaitFor([&] { return view->IsPageFilled(); }));
    ASSERT_EQ(m_notices.alerts.size(), 1u);
    EXPECT_EQ(m_notices.alerts[0], L"User template is invalid.\nDefault template will be used.");
    // The built-in page shows the summary; the profile never names the broken template.
    EXPECT_EQ(view->GetCurrentLayout(), QCmd::ID_LAYOUT_OCTOPUS_GARDEN);
    // Only the broken template has an element with this id, so its absence proves that page is
    // gone.
    EXPECT_EQ(SectionText(view->GetLayout(), L"mine"), L"<missing>");
    std::wstring text;
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, doc->GetSummaryText());
    // Looser than the check on the view: any stored layout passes except the user template.
    EXPECT_NE(ProfileLayout(), QCmd::ID_LAYOUT_USER_DEFINED);
}

}  // namespace

