// The About box and the hyperlink control it uses.
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "panes/hyperlink.h"
#include "platform/wx/browser.h"
#include "platform/wx/window_message.h"
#include "shell/dlg_about.h"

namespace {

// Exercises the About box and its hyperlink control by calling their handlers directly, with no
// mouse input. The fixture puts a recording launcher in the browser's place, so a page that would
// have opened shows up as an entry in the opened vector, and an empty vector proves that nothing
// was launched. Tests that need a parent window build a frame that is not shown, let it own the
// link, and end with Destroy followed by a flush, since wxWidgets deletes a top-level window
// later, not inside Destroy.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NsLink::SetBrowserLauncher([this](const wxString& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The launcher captures the fixture, so it must be gone before the fixture is.
    void TearDown() override { NsLink::SetBrowserLauncher(nullptr); }
    std::vector<wxString> opened;
};

TEST_F(LinkTest, AboutBoxShowsTheVersionAndLinksTheHomePage)
{
    CDlgAbout dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Quillet");
    EXPECT_EQ(dlg.GetVersionText(), "Quillet v5.1.7.45");
    auto* version = dlg.FindWindow(CDlgAbout::IDC_VERSION);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetLabel(), "Quillet v5.1.7.45");
    CMyHyperLink* link = dlg.GetLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetId(), CDlgAbout::IDC_HOMEPAGE);
    EXPECT_EQ(link->GetURL(), CDlgAbout::kHomePage);
    EXPECT_EQ(link->GetTooltipText(), "Go to Corvane home page");

    link->OnClicked();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], CDlgAbout::kHomePage);
}

TEST_F(LinkTest, ColoursFollowHoverAndVisited)
{
    const NsLink::LinkColours colours;
    EXPECT_EQ(NsLink::LinkTextColour(colours, false, false), wxColour(0, 0, 255));
    EXPECT_EQ(NsLink::LinkTextColour(colours, true, false), wxColour(255, 0, 0));
    // Visited wins over hover: with both set the colour is the same as for visited alone.
    EXPECT_EQ(NsLink::LinkTextColour(colours, true, true), wxColour(5, 34, 143));
    EXPECT_EQ(NsLink::LinkTextColour(colours, false, true), wxColour(5, 34, 143));

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "link");
    auto* link = new CMyHyperLink(frame, 77, "home");
    link->SetURL("https://www.corvane.com/");
    link->SetHover(true);
    EXPECT_EQ(link->GetCurrentTextColour(), wxColour(255, 0, 0));
    link->SetHover(false);
    EXPECT_EQ(link->GetCurrentTextColour(), wxColour(0, 0, 255));
    // The click is what makes the link visited, so the same hover that gave red above now gives
    // the visited colour.
    link->OnClicked();
    link->SetHover(true);
    EXPECT_EQ(link->GetCurrentTextColour(), wxColour(5, 34, 143));
    EXPECT_EQ(link->GetCursor().IsOk(), true);
    frame->Destroy();
    UiTest::Flush();
}

TEST_F(LinkTest, TooltipNeedsEnablingFirst)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "link");
    auto* link = new CMyHyperLink(frame, 78, "home");
    // Text set while the tooltip is off reads back empty, so a caller has to enable first and set
    // the text afterwards.
    link->SetTooltipText("too early");
    EXPECT_TRUE(link->GetTooltipText().empty());
    link->EnableTooltip(true);
    link->SetTooltipText("now");
    EXPECT_EQ(link->GetTooltipText(), "now");
    frame->Destroy();
    UiTest::Flush();
}

TEST_F(LinkTest, NotifyModeTellsTheParentAndOpensNothing)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "link");
    // Starts at -1, which is no control's id here; the message carries the link's id, 79. It is
    // checked right after OnClicked with no event loop in between, so the parent must be told
    // synchronously.
    std::intptr_t received = -1;
    frame->Bind(EVT_QUILLET_MESSAGE, [&](QuilletMessageEvent& e) {
        if (e.GetMessage() == QMsg::WM_HYPERLINKCLICKED)
            received = e.GetWParam();
    });
    auto* link = new CMyHyperLink(frame, 79, "home");
    link->SetURL("https://www.corvane.com/");
    link->SetNotifyParent(true);
    link->OnClicked();
    EXPECT_EQ(received, 79);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(link->IsVisited());
    frame->Destroy();
    UiTest::Flush();
}

TEST_F(LinkTest, OnlyWebAddressesAreOpened)
{
    EXPECT_FALSE(CMyHyperLink::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(CMyHyperLink::OpenURL("javascript:alert(1)"));
    // The scheme is fine here, yet the address is refused for what follows it: the joined literal
    // holds "$(reboot) x", with shell characters and a blank. An ordinary query such as "?b=c"
    // still passes below.
    EXPECT_FALSE(CMyHyperLink::OpenURL("https://example.com/$(reboot)"
                                       " x"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(CMyHyperLink::OpenURL("https://example.com/a?b=c"));
    ASSERT_EQ(opened.size(), 1u);
}

TEST_F(LinkTest, LinkTextGivenBeforeCreationIsShown)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "link");
    // Two-step creation: the text is set while no window exists yet, and Create has to carry it
    // over into the label.
    auto* link = new CMyHyperLink();
    link->SetLinkText("given early");
    ASSERT_TRUE(link->Create(frame, 80));
    EXPECT_EQ(link->GetLabel(), "given early");
    EXPECT_EQ(link->GetLinkText(), "given early");
    frame->Destroy();
    UiTest::Flush();
}

}  // namespace
