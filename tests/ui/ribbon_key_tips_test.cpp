// The ribbon reached from the keyboard: Alt or F10 show the key tips of the tab row, a key opens a category
// and shows its elements' tips, a key runs an element, Escape steps back, the arrow keys and Tab move a focus
// ring that Return runs. All through real keys on the display.
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

#include "res/command_ids.h"
#include "shell/ribbon_elements.h"
#include "shell/ribbon_key_tips.h"
#include "shell/ribbon_layout.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/ribbon/bar.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using NsRibbon::Category;
using NsRibbon::ElementKind;
using NsRibbon::Target;
using Level = CRibbonKeyTips::Level;

namespace {

// A frame with the ribbon over a text box that holds the focus, recording the commands it receives.
class KeyTipsFrame : public wxFrame {
public:
    KeyTipsFrame() : wxFrame(nullptr, wxID_ANY, "Quillet key tips", wxDefaultPosition, wxSize(1200, 420))
    {
        wxRibbonBar* bar = layout.Build(this);
        text = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(bar, 0, wxEXPAND);
        sizer->Add(text, 1, wxEXPAND);
        SetSizer(sizer);
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) {
            // File cannot be summarized here: its tip shows, its key does nothing.
            if (event.GetId() == QCmd::ID_SUMMARIZE_FILE)
                event.Enable(false);
            else
                event.Skip();
        });
        text->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.AltDown() && event.GetKeyCode() == 'X')
                ++altXReachedText;
            event.Skip();
        });
    }

    CRibbonLayout layout;
    wxTextCtrl* text = nullptr;
    std::vector<int> commands;
    int altXReachedText = 0;
};

class RibbonKeyTipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new KeyTipsFrame;
        frame->Show();
        ASSERT_TRUE(UiInput::Activate(frame));
        frame->text->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == frame->text; }));
        // The tab row has been drawn, so the tabs stand where their tips go.
        ASSERT_TRUE(UiTest::WaitFor([&] {
            for (const Target& target : frame->layout.GetTabRowTargets()) {
                if (frame->layout.GetTargetScreenRect(target).IsEmpty())
                    return false;
            }
            return true;
        }));
        tips = frame->layout.GetKeyTips();
        ASSERT_NE(tips, nullptr);
    }
    void TearDown() override
    {
        frame->Destroy();
        UiTest::Flush();
    }

    bool WaitForLevel(Level level)
    {
        return UiTest::WaitFor([&] { return tips->GetLevel() == level; });
    }

    // The key tip of the element with the command id among the shown targets ("" when none shows).
    std::string KeyOf(int id) const
    {
        for (const Target& target : tips->GetShownTargets()) {
            if (target.id == id)
                return target.keyTip.ToStdString();
        }
        return std::string();
    }

    void Press(const std::string& key)
    {
        ASSERT_TRUE(UiInput::PressKey(static_cast<int>(wxTolower(key.at(0))))) << key;
    }

    std::vector<std::string> ShownKeys() const
    {
        std::vector<std::string> keys;
        for (const Target& target : tips->GetShownTargets())
            keys.push_back(target.keyTip.ToStdString());
        return keys;
    }

    // Every label shows on the screen over (or touching) its target.
    void ExpectLabelsOverTargets()
    {
        const std::vector<wxWindow*> labels = tips->GetLabelWindows();
        const auto& targets = tips->GetShownTargets();
        ASSERT_EQ(labels.size(), targets.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            const wxRect target = frame->layout.GetTargetScreenRect(targets[i]);
            EXPECT_TRUE(labels[i]->IsShown()) << targets[i].name;
            EXPECT_TRUE(labels[i]->GetScreenRect().Intersects(target)) << targets[i].name;
        }
    }

    KeyTipsFrame* frame = nullptr;
    CRibbonKeyTips* tips = nullptr;
};

}  // namespace

TEST_F(RibbonKeyTipsTest, AltShowsTheTabRowsTipsAKeyOpensACategoryAndAnotherRunsItsElement)
{
    ASSERT_TRUE(UiInput::PressKey(WXK_ALT));  // alone, pressed and released
    ASSERT_TRUE(WaitForLevel(Level::TabRow));
    // The application button, the quick-access buttons, the categories by their mnemonics, Style and Help.
    EXPECT_EQ(ShownKeys(),
              (std::vector<std::string>{"F", "1", "2", "3", "S", "C", "N", "H", "V", "T", "A"}));
    ExpectLabelsOverTargets();
    EXPECT_TRUE(UiInput::SaveScreenRect(frame->GetScreenRect(), "ribbon_key_tips_tab_row"));

    Press("V");
    ASSERT_TRUE(WaitForLevel(Level::Category));
    EXPECT_EQ(frame->layout.GetActiveCategory(), Category::View);
    ExpectLabelsOverTargets();
    const std::vector<std::string> keys = ShownKeys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "keys of their own";
    EXPECT_TRUE(UiInput::SaveScreenRect(frame->GetScreenRect(), "ribbon_key_tips_view"));

    // A check box toggles, and the tips go away.
    const std::string conceptTree = KeyOf(QCmd::ID_VIEW_CONCEPT_PANE);
    ASSERT_FALSE(conceptTree.empty());
    auto* box = dynamic_cast<wxCheckBox*>(frame->layout.FindElementWindow(QCmd::ID_VIEW_CONCEPT_PANE));
    ASSERT_NE(box, nullptr);
    const bool before = box->GetValue();
    Press(conceptTree);
    ASSERT_TRUE(UiTest::WaitFor([&] { return !frame->commands.empty(); }));
    EXPECT_EQ(frame->commands, std::vector<int>{QCmd::ID_VIEW_CONCEPT_PANE});
    EXPECT_NE(box->GetValue(), before);
    EXPECT_EQ(tips->GetLevel(), Level::Hidden);
    EXPECT_TRUE(tips->GetLabelWindows().empty());
}

TEST_F(RibbonKeyTipsTest, KeysOfTheElementKinds)
{
    struct Case {
        const char* what;
        const char* category;
        int id;
        int command;   // the command the frame receives (0 = none)
        int focused;   // the box whose edit then has the focus (-1 = none)
    };
    const Case cases[] = {
        {"a button sends its command", "S", QCmd::ID_SUMMARIZE_URL, QCmd::ID_SUMMARIZE_URL, -1},
        {"a disabled button does nothing", "S", QCmd::ID_SUMMARIZE_FILE, 0, -1},
        {"a number box takes the focus", "S", QCmd::ID_SIZE_PERCENT_VALUE, 0, QCmd::ID_SIZE_PERCENT_VALUE},
        {"a text box takes the focus", "H", QCmd::ID_HISTORY_CONCEPT_TEXT, 0, QCmd::ID_HISTORY_CONCEPT_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->text->SetFocus();
        ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == frame->text; }));
        frame->commands.clear();
        ASSERT_TRUE(UiInput::PressKey(WXK_F10));
        ASSERT_TRUE(WaitForLevel(Level::TabRow));
        Press(c.category);
        ASSERT_TRUE(WaitForLevel(Level::Category));
        const std::string key = KeyOf(c.id);
        ASSERT_FALSE(key.empty());
        Press(key);
        if (c.command != 0) {
            ASSERT_TRUE(UiTest::WaitFor([&] { return !frame->commands.empty(); }));
            EXPECT_EQ(frame->commands, std::vector<int>{c.command});
        }
        if (c.focused >= 0) {
            EXPECT_TRUE(UiTest::WaitFor([&] { return frame->layout.GetFocusedCommandId() == c.focused; }));
        }
        if (c.command == 0 && c.focused < 0) {
            // Nothing ran: the tips stay until Escape takes them away, one level at a time.
            UiTest::Flush();
            EXPECT_TRUE(frame->commands.empty());
            EXPECT_EQ(tips->GetLevel(), Level::Category);
        }
        if (tips->GetLevel() != Level::Hidden) {
            ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
            ASSERT_TRUE(WaitForLevel(Level::TabRow));
            ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
            ASSERT_TRUE(WaitForLevel(Level::Hidden));
        }
    }
}

TEST_F(RibbonKeyTipsTest, ArrowsAndTabMoveAFocusRingThatReturnRuns)
{
    ASSERT_TRUE(UiInput::PressKey(WXK_F10));
    ASSERT_TRUE(WaitForLevel(Level::TabRow));
    Press("H");
    ASSERT_TRUE(WaitForLevel(Level::Category));
    EXPECT_EQ(tips->GetFocusIndex(), -1);
    const auto& targets = tips->GetShownTargets();

    ASSERT_TRUE(UiInput::PressKey(WXK_TAB));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == 0; }));
    EXPECT_EQ(targets[0].id, QCmd::ID_HISTORY_GROUP_DATE);
    ASSERT_TRUE(UiInput::PressKey(WXK_RIGHT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == 1; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_DOWN));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == 2; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_LEFT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == 1; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_TAB, wxMOD_SHIFT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == 0; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_UP));  // from the first to the last
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == static_cast<int>(targets.size()) - 1; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_TAB));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == 0; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_RIGHT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == 1; }));

    // The ring shows around the focused element (Type), and the screen shows it.
    wxRect element = frame->layout.GetTargetScreenRect(targets[1]);
    UiTest::Flush();
    const wxImage shot = UiInput::PhotographScreen(element.Inflate(2));
    ASSERT_TRUE(shot.IsOk());
    int ringPixels = 0;
    for (int x = 0; x < shot.GetWidth(); ++x) {
        if (shot.GetRed(x, 0) == 20 && shot.GetGreen(x, 0) == 80 && shot.GetBlue(x, 0) == 200)
            ++ringPixels;
    }
    EXPECT_GT(ringPixels, shot.GetWidth() / 2);
    EXPECT_TRUE(UiInput::SaveScreenRect(frame->GetScreenRect(), "ribbon_key_tips_focus_ring"));

    ASSERT_TRUE(UiInput::PressKey(WXK_RETURN));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !frame->commands.empty(); }));
    EXPECT_EQ(frame->commands, std::vector<int>{QCmd::ID_HISTORY_GROUP_TYPE});
    EXPECT_EQ(tips->GetLevel(), Level::Hidden);

    // On the tab row Down opens the focused category, and Space runs.
    ASSERT_TRUE(UiInput::PressKey(WXK_F10));
    ASSERT_TRUE(WaitForLevel(Level::TabRow));
    for (int i = 0; i < 4; ++i)  // the application button, three quick-access buttons, then Summary
        ASSERT_TRUE(UiInput::PressKey(WXK_RIGHT));
    ASSERT_TRUE(UiInput::PressKey(WXK_RIGHT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == 4; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_RIGHT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tips->GetFocusIndex() == 5; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_DOWN));
    ASSERT_TRUE(WaitForLevel(Level::Category));
    EXPECT_EQ(frame->layout.GetActiveCategory(), Category::Concepts);
    EXPECT_EQ(tips->GetFocusIndex(), 0);
    frame->commands.clear();
    ASSERT_TRUE(UiInput::PressKey(WXK_SPACE));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !frame->commands.empty(); }));
    EXPECT_EQ(frame->commands, std::vector<int>{QCmd::ID_CONCEPTS_SORT_ALPHA});
}

TEST_F(RibbonKeyTipsTest, AltWithAKeyGoesOnAndAClickOrAltAgainTakesTheTipsAway)
{
    // Alt held for a key is the focused window's: no tips.
    ASSERT_TRUE(UiInput::PressKey('x', wxMOD_ALT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return frame->altXReachedText == 1; }));
    UiTest::Flush();
    EXPECT_EQ(tips->GetLevel(), Level::Hidden);

    // Alt alone again shows them, and once more hides them.
    ASSERT_TRUE(UiInput::PressKey(WXK_ALT));  // alone, pressed and released
    ASSERT_TRUE(WaitForLevel(Level::TabRow));
    ASSERT_TRUE(UiInput::PressKey(WXK_ALT));  // alone, pressed and released
    ASSERT_TRUE(WaitForLevel(Level::Hidden));

    // A click anywhere takes them away.
    ASSERT_TRUE(UiInput::PressKey(WXK_F10));
    ASSERT_TRUE(WaitForLevel(Level::TabRow));
    EXPECT_TRUE(UiInput::ClickCentre(frame->text));
    ASSERT_TRUE(WaitForLevel(Level::Hidden));
    EXPECT_TRUE(frame->commands.empty());
}
