// Named-entity types of a real reply: every type the reply carries shows in the Named Entity pane, its
// ribbon check box can be chosen, and a click on the box shows or hides the type, as a user does it.
#include "tests/ui/request_frame_fixture.h"
#include "tests/ui/ui_input.h"

#include <algorithm>

#include <wx/checkbox.h>

#include "model/named_entity_types.h"
#include "model/summary.h"
#include "panes/pane_named_entities.h"
#include "panes/tree_ctrl_fx.h"
#include "shell/ribbon_layout.h"
#include "shell/pane_group.h"
#include "tests/panes/pane_fixture.h"
#include "views/view_summary.h"

namespace {

using namespace RequestUi;
using NsRibbon::Category;

// People, a place, an age, dates, a duration and a nationality, as the stand-in service finds them.
const char kDocument[] =
    "Marie Curie was 34 years old in May 1901. The French chemist Marie Curie worked for 3 days in Paris. "
    "Pierre Curie met the French team in May 1901.";

class EntityTypes : public MainFrameRequest {
protected:
    CRibbonLayout& Ribbon() { return *m_frame->GetRibbonLayout(); }
    std::vector<std::wstring> PaneTypes()
    {
        return PaneFixture::Texts(m_frame->GetPanes().GetPaneNamedEntities()->GetTree()->GetModel(), TreeItemNone);
    }
    bool Lists(const std::wstring& type)
    {
        const std::vector<std::wstring> types = PaneTypes();
        return std::find(types.begin(), types.end(), type) != types.end();
    }
    // Opens the document's summary in a window and waits until the ribbon and the panes hold it.
    CSummary* OpenSummary()
    {
        const std::string file = m_dir + "/curie.txt";
        std::ofstream(file) << kDocument;
        NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8(file.c_str()));
        CSummary* summary = nullptr;
        UiTest::WaitFor(
            [&] {
                CDocSummary* doc = m_frame->GetController().GetWindows().GetActiveSummaryDocument();
                auto* view = doc != nullptr ? dynamic_cast<CViewSummary*>(doc->GetView()) : nullptr;
                summary = doc != nullptr ? doc->GetSummary() : nullptr;
                return view != nullptr && view->IsPageFilled() && !m_frame->GetController().GetRoads().IsRequestRunning() &&
                       m_frame->GetMainFrameUI().GetAttachedSummary() == summary && !PaneTypes().empty();
            },
            std::chrono::seconds(30));
        return summary;
    }
};

TEST_F(EntityTypes, EveryTypeTheReplyCarriesShowsAndItsBoxShowsAndHidesIt)
{
    m_frame->SetSize(1200, 820);
    ASSERT_TRUE(UiInput::Activate(m_frame));
    CSummary* summary = OpenSummary();
    ASSERT_NE(summary, nullptr) << m_log.Text();
    // The summary's entity row lists an age, a date, a duration and a nationality.
    CDocSummary* doc = m_frame->GetController().GetWindows().GetActiveSummaryDocument();
    for (const wchar_t* entity : {L"34 years old", L"1901", L"3 days", L"French"})
        EXPECT_NE(doc->GetNamedEntitiesString().find(entity), std::wstring::npos) << entity;

    Ribbon().SetActiveCategory(Category::NamedEntities);
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_NAMED_ENTITIES, true, true);
    const struct {
        int type;
        const wchar_t* name;
    } types[] = {{5, L"Age"}, {6, L"Date"}, {7, L"Duration"}, {8, L"Nationality"}};
    for (const auto& row : types) {
        auto* box = dynamic_cast<wxCheckBox*>(Ribbon().FindElementWindow(QCmd::ID_NE_TYPE_FIRST + row.type));
        ASSERT_NE(box, nullptr) << row.type;
        ASSERT_TRUE(UiTest::WaitFor([&] { return box->IsShownOnScreen(); }));
        // The type's box can be chosen and says whether the pane lists the type.
        EXPECT_TRUE(UiTest::WaitFor([&] { return box->IsEnabled(); })) << row.type;
        EXPECT_TRUE(UiTest::WaitFor([&] { return box->GetValue() == Lists(row.name); })) << row.type;
        const bool shown = Lists(row.name);
        if (row.type == 5)
            UiInput::SaveScreenshot(m_frame, "named_entity_types");

        // A click hides a listed type (or lists a hidden one); the summary keeps the choice.
        EXPECT_TRUE(UiInput::ClickCentre(box));
        EXPECT_TRUE(UiTest::WaitFor([&] { return Lists(row.name) == !shown; })) << row.type;
        EXPECT_TRUE(UiTest::WaitFor([&] { return box->GetValue() == !shown; })) << row.type;
        EXPECT_EQ(summary->GetNETypeCheckState()[static_cast<std::size_t>(row.type)], !shown) << row.type;
        // Another click brings it back as it was.
        EXPECT_TRUE(UiInput::ClickCentre(box));
        EXPECT_TRUE(UiTest::WaitFor([&] { return Lists(row.name) == shown; })) << row.type;
        EXPECT_TRUE(UiTest::WaitFor([&] { return box->GetValue() == shown; })) << row.type;
        EXPECT_EQ(summary->GetNETypeCheckState()[static_cast<std::size_t>(row.type)], shown) << row.type;
    }
    // The people and the place show from the start (types shown until the user picks others); every type
    // the reply carries is one the pane can list.
    for (const wchar_t* name : {L"Person", L"Location"})
        EXPECT_TRUE(Lists(name)) << NsGlobal::ToStdString(name);
    for (const auto& row : types)
        EXPECT_TRUE(m_frame->GetMainFrameUI().GetPresentTypes()[static_cast<std::size_t>(row.type)]) << row.type;
}

}  // namespace
