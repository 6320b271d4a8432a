// The help window as a user opens it: its pages shown as pages, quietly, in the middle of the screen, and
// naming only what the program has.
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

#include "res/command_keys.h"
#include "res/resources.h"
#include "shell/app_help.h"
#include "platform/wx/command_menu.h"
#include "shell/ribbon_layout.h"

namespace {

// The help opens on its first page, shown as a page (not as its markup), without a complaint from GTK, and
// with no place of its own in the middle of the screen.
TEST(HelpUser, OpensItsFirstPageAsAPageQuietlyInTheMiddle)
{
    CAppHelp help;
    UiInput::StderrCapture capture;
    ASSERT_TRUE(help.ShowHelp());
    wxFrame* frame = help.GetController()->GetFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return frame->IsShownOnScreen(); }));
    wxHtmlWindow* page = help.GetController()->GetHelpWindow()->GetHtmlWindow();
    ASSERT_TRUE(UiTest::WaitFor([&] { return !page->ToText().empty(); }));
    UiTest::Flush();
    const std::string complaints = capture.Stop();
    EXPECT_EQ(UiInput::StderrCapture::CountGtkComplaints(complaints), 0) << complaints;

    EXPECT_EQ(page->GetOpenedPageTitle(), "Welcome to Quillet");
    EXPECT_EQ(page->ToText().Find("<"), wxNOT_FOUND) << page->ToText();
    EXPECT_NE(page->ToText().Find("Welcome to Quillet"), wxNOT_FOUND);

    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxRect shown = frame->GetScreenRect();
    EXPECT_LE(std::abs(shown.x + shown.width / 2 - (screen.x + screen.width / 2)), 2) << shown.x;
    EXPECT_LE(std::abs(shown.y + shown.height / 2 - (screen.y + screen.height / 2)), 2) << shown.y;
    UiInput::SaveScreenshot(frame, "help_window");
    help.GetController()->Quit();
    UiTest::Flush();
}

wxString WithoutMnemonics(const wxString& label)
{
    wxString shown = wxMenuItem::GetLabelText(label);
    return shown.BeforeFirst('\t');
}

// Every button, menu item, box, panel and category the help names in bold is one the program shows.
TEST(HelpUser, NamesOnlyWhatTheProgramHas)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Quillet help names");
    CRibbonLayout layout;
    wxRibbonBar* bar = layout.Build(frame);
    std::set<wxString> shown;
    for (int id : layout.GetCommandIds()) {
        NsRibbon::ElementInfo info;
        if (layout.GetElementInfo(id, info))
            shown.insert(info.text);
    }
    for (size_t i = 0; i < bar->GetPageCount(); ++i) {
        shown.insert(bar->GetPage(i)->GetLabel());
        for (wxWindow* child : bar->GetPage(i)->GetChildren())
            if (auto* panel = dynamic_cast<wxRibbonPanel*>(child))
                shown.insert(panel->GetLabel());
    }
    const std::unique_ptr<wxMenu> menus[] = {std::unique_ptr<wxMenu>(layout.CreateApplicationMenu()),
                                             std::unique_ptr<wxMenu>(CRibbonLayout::CreateStyleMenu()),
                                             std::unique_ptr<wxMenu>(CRibbonLayout::CreateHelpMenu())};
    for (const auto& menu : menus)
        for (wxMenuItem* item : menu->GetMenuItems())
            shown.insert(WithoutMnemonics(item->GetItemLabel()));
    // The tab row's buttons show their tips or their text.
    for (wxWindow* child : bar->GetChildren()) {
        shown.insert(child->GetToolTipText().BeforeFirst('\n'));
        shown.insert(child->GetLabel());
    }

    const std::regex bold("<b>([^<]*)</b>");
    int named = 0;
    for (const std::string& name : QuilletRes::List("help/")) {
        std::string page;
        ASSERT_TRUE(QuilletRes::Find(name, page));
        for (auto it = std::sregex_iterator(page.begin(), page.end(), bold); it != std::sregex_iterator(); ++it) {
            ++named;
            EXPECT_EQ(shown.count(wxString::FromUTF8((*it)[1].str().c_str())), 1u) << name << ": " << (*it)[1];
        }
    }
    EXPECT_GT(named, 10);
    frame->Destroy();
    UiTest::Flush();
}

// The help's keyboard topic is in its contents and says every key a keyboard user needs: the program's keys
// (the table that menus, tips and accelerators read) and those that go round the window, show the key tips,
// open menus and rename.
TEST(HelpUser, TheKeyboardTopicSaysTheKeys)
{
    std::string contents;
    ASSERT_TRUE(QuilletRes::Find("help/contents.hhc", contents));
    std::string topic;
    for (const std::string& name : QuilletRes::List("help/")) {
        std::string page;
        if (QuilletRes::Find(name, page) && page.find("<title>Using Quillet with the keyboard</title>") != std::string::npos) {
            topic = page;
            EXPECT_NE(contents.find(name.substr(name.rfind('/') + 1)), std::string::npos) << name;
        }
    }
    ASSERT_FALSE(topic.empty()) << "no keyboard topic";
    std::vector<std::string> keys = {"Alt", "F10", "Ctrl+4", "Tab", "Shift+Tab", "F6", "Shift+F6", "Menu key",
                                     "Shift+F10", "F2", "Escape", "Space", "Return", "Ctrl+Tab"};
    for (const QKeys::CommandKey& key : QKeys::kCommandKeys) {
        if (key.shown)
            keys.push_back(QKeys::KeyText(key));
    }
    for (const std::string& key : keys)
        EXPECT_NE(topic.find("<kbd>" + key + "</kbd>"), std::string::npos) << key;
}

}  // namespace
