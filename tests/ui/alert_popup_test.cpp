// Desktop alerts for real: they stack above each other at the owner's bottom right.
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/stattext.h>

#include "shell/desktop_alert.h"

namespace {

// Gives each test a visible owner frame. TearDown closes the listed alerts that still hold a
// place; one that a test closes itself is set to null in the list, so it is passed by.
class AlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(800, 600));
        owner->Show();
        UiTest::WaitFor([&] { return owner->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        for (CDesktopAlert* a : alerts)
            if (a != nullptr && GetAlertPositionTable().Contains(owner, a->GetSequenceId()))
                a->CloseAlert();
        // The flag is global and one test sets it; left true, DesktopAlert would give null in the
        // tests that follow.
        g_bAppClosing = false;
        owner->Destroy();
        UiTest::Flush();
    }
    // In screen coordinates, as the alerts' target positions are.
    wxRect OwnerClient() const
    {
        return wxRect(owner->ClientToScreen(wxPoint(0, 0)), owner->GetClientSize());
    }
    wxFrame* owner = nullptr;
    std::vector<CDesktopAlert*> alerts;
};

TEST_F(AlertTest, AlertsStackAndAClosedOneLeavesItsGap)
{
    for (int i = 0; i < 3; ++i) {
        alerts.push_back(NsGlobal::DesktopAlert(owner, wxString::Format("Alert %d", i), kAlertIconEnvelope, 1));
        ASSERT_NE(alerts.back(), nullptr);
    }
    const wxRect client = OwnerClient();
    const wxSize size = alerts[0]->GetClientSize();
    // wxRect's right and bottom are the last pixels inside it, so 1 is added to get the edge. With
    // an edge at 850 and an alert 200 wide, the left side is due at 850 - 200 - 5 = 645.
    EXPECT_EQ(alerts[0]->GetTargetPosition(),
              wxPoint(client.GetRight() + 1 - size.x - 5, client.GetBottom() + 1 - size.y - 5));
    // Each alert sits one alert height and a gap of 5 above the last; at a height of 60 that is 65
    // pixels.
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(alerts[i]->GetTargetPosition().y, alerts[i - 1]->GetTargetPosition().y - size.y - 5);
    EXPECT_EQ(GetAlertPositionTable().CountFor(owner), 3u);

    // Each slides into its place.
    EXPECT_TRUE(UiTest::WaitFor([&] { return alerts[2]->GetPosition() == alerts[2]->GetTargetPosition(); }));

    alerts[1]->CloseAlert();
    // Null keeps TearDown off the closed alert and leaves the indexes as they were, so the fourth
    // becomes alerts[3].
    alerts[1] = nullptr;
    EXPECT_EQ(GetAlertPositionTable().CountFor(owner), 2u);
    alerts.push_back(NsGlobal::DesktopAlert(owner, "Fourth", kAlertIconWarning, 1));
    ASSERT_NE(alerts.back(), nullptr);
    EXPECT_EQ(alerts[3]->GetTargetPosition().y, alerts[2]->GetTargetPosition().y - size.y - 5)
        << "the fourth goes above the highest open alert, not into the gap";
}

TEST_F(AlertTest, AlertsCloseThemselvesAndFreeTheirPlace)
{
    // The short life is set before the alert is made. The alert stays out of the list, since it
    // closes itself and its pointer must not be used afterwards.
    ProgramTimings timings;
    timings.alertLifeMs = 300;
    UiTest::ScopedTimings shortLife(timings);
    CDesktopAlert* alert = NsGlobal::DesktopAlert(owner, "Summary was saved to history", kAlertIconEnvelope, 1);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->GetAutoCloseTime(), 300);
    EXPECT_TRUE(UiTest::WaitFor([&] { return GetAlertPositionTable().CountFor(owner) == 0; }, std::chrono::seconds(15)));
}

TEST_F(AlertTest, NothingIsShownWhileTheProgramCloses)
{
    g_bAppClosing = true;
    EXPECT_EQ(NsGlobal::DesktopAlert(owner, "late", kAlertIconEnvelope, 1), nullptr);
    EXPECT_EQ(GetAlertPositionTable().CountFor(owner), 0u);
}

TEST_F(AlertTest, ALongTextWrapsIntoATallerAlert)
{
    alerts.push_back(NsGlobal::DesktopAlert(owner, "Short", kAlertIconEnvelope, 1));
    wxString text = "File path is incorrect.\n";
    for (int i = 0; i < 12; ++i)
        text += "some words of a long message ";
    alerts.push_back(NsGlobal::DesktopAlert(owner, text, kAlertIconError, 1));
    ASSERT_NE(alerts[0], nullptr);
    ASSERT_NE(alerts[1], nullptr);
    EXPECT_EQ(alerts[1]->GetText(), text);
    EXPECT_EQ(alerts[1]->GetClientSize().x, alerts[0]->GetClientSize().x);
    EXPECT_GT(alerts[1]->GetClientSize().y, alerts[0]->GetClientSize().y * 2);
    // The upper alert's own height counts, not the lower's: with the lower one at y 500 and a
    // height of 150, the upper goes to 500 - 150 - 5 = 345.
    EXPECT_EQ(alerts[1]->GetTargetPosition().y,
              alerts[0]->GetTargetPosition().y - alerts[1]->GetClientSize().y - 5);
}

TEST_F(AlertTest, ShowsItsTextAsGivenAmpersandsIncluded)
{
    // A saved summary's title is often a web address with a query.
    const wxString text = "Summary was saved to history\nhttp://example.com/?a=1&b=2";
    alerts.push_back(NsGlobal::DesktopAlert(owner, text, kAlertIconEnvelope, 1));
    ASSERT_NE(alerts.back(), nullptr);
    wxString shown;
    // The label sits two levels down, in a panel of the alert. wxStaticText takes a single
    // ampersand as a mnemonic mark and GetLabelText strips it, so an unescaped address would read
    // "?a=1b=2" here.
    for (wxWindow* panel : alerts.back()->GetChildren())
        for (wxWindow* child : panel->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child))
                shown = label->GetLabelText();
    EXPECT_EQ(shown, text);
}

TEST_F(AlertTest, ALongWebAddressBreaksIntoLinesInsideTheAlert)
{
    const wxString address = "https://www.example.com/a/very/long/path/of/a/page/that/was/summarized/"
                             "index.html?first=1&second=two&third=three-and-more-and-more";
    const wxString text = "Summary was saved to history\n" + address;
    alerts.push_back(NsGlobal::DesktopAlert(owner, text, kAlertIconEnvelope, 1));
    ASSERT_NE(alerts.back(), nullptr);
    CDesktopAlert* alert = alerts.back();
    wxStaticText* label = nullptr;
    for (wxWindow* panel : alert->GetChildren())
        for (wxWindow* child : panel->GetChildren())
            if (auto* found = dynamic_cast<wxStaticText*>(child))
                label = found;
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return alert->GetPosition() == alert->GetTargetPosition(); }));
    // Every character is shown, the address over several lines, and the whole text lies inside the alert.
    wxString shown = label->GetLabelText();
    shown.Replace("\n", "");
    wxString given = text;
    given.Replace("\n", "");
    EXPECT_EQ(shown, given);
    // The text brings one line break of its own; a second can only come from wrapping.
    EXPECT_GT(label->GetLabelText().Freq('\n'), 1);
    const wxRect inside(wxPoint(0, 0), alert->GetClientSize());
    // The best size is what the label's text needs; its actual size could fit the alert while
    // cutting text off.
    const wxRect labelRect(label->GetPosition(), label->GetBestSize());
    EXPECT_TRUE(inside.Contains(labelRect)) << labelRect.GetRight() << " " << inside.GetRight();
    UiInput::SaveScreenshot(alert, "alert_long_address");
}

TEST(AlertOwner, AlertsGoWithTheirOwnerAndFreeTheirPlaces)
{
    // Has its own frame instead of the fixture's, because destroying the owner is what is tested
    // and TearDown would destroy it again.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "short-lived owner", wxPoint(80, 80), wxSize(500, 400));
    frame->Show();
    // Factor 5 asks for a long life, so that an alert timing out by itself is unlikely to be what
    // empties the table.
    ASSERT_NE(NsGlobal::DesktopAlert(frame, "one", kAlertIconEnvelope, 5), nullptr);
    ASSERT_NE(NsGlobal::DesktopAlert(frame, "two", kAlertIconEnvelope, 5), nullptr);
    EXPECT_EQ(GetAlertPositionTable().CountFor(frame), 2u);
    // The address serves only as a key to look up; the frame may be deleted while the wait runs,
    // so it must not be used as a window.
    const void* key = frame;
    frame->Destroy();
    EXPECT_TRUE(UiTest::WaitFor([&] { return GetAlertPositionTable().CountFor(key) == 0; }));
}

TEST_F(AlertTest, TimeFactorAndIconIndex)
{
    // The life is 4000 ms times the factor, so 2 gives 8000; a factor of 0 still gives 4000.
    alerts.push_back(NsGlobal::DesktopAlert(owner, "twice as long", kAlertIconError, 2));
    ASSERT_NE(alerts.back(), nullptr);
    EXPECT_EQ(alerts.back()->GetAutoCloseTime(), 8000);
    alerts.push_back(NsGlobal::DesktopAlert(owner, "default", kAlertIconError, 0));
    EXPECT_EQ(alerts.back()->GetAutoCloseTime(), 4000);

    const wxImage envelope = NsGlobal::GetDesktopAlertIcon(0).ConvertToImage();
    const wxImage beyond = NsGlobal::GetDesktopAlertIcon(3).ConvertToImage();
    const wxImage warning = NsGlobal::GetDesktopAlertIcon(1).ConvertToImage();
    ASSERT_TRUE(envelope.IsOk());
    EXPECT_EQ(envelope.GetSize(), wxSize(32, 32));
    auto same = [](const wxImage& a, const wxImage& b) {
        // wxImage keeps three colour bytes per pixel, so 32 * 32 * 3 = 3072 bytes are compared;
        // alpha is stored apart and plays no part.
        return std::equal(a.GetData(), a.GetData() + 32 * 32 * 3, b.GetData());
    };
    EXPECT_TRUE(same(envelope, beyond)) << "an index of 3 or more shows the envelope";
    EXPECT_FALSE(same(envelope, warning));
}

}  // namespace
