// The settings dialogs take no text longer than the configuration file can hold: typing past the cap of
// the server address, through the display as a user types, stops at it.
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <cstdlib>


#include "shell/dlg_server_address.h"
#include "shell/logic/dlg_input_limits.h"

TEST(DialogInputLimits, TypingPastTheServerAddressCapStopsAtIt)
{
    CServerAddressDlg dlg("", nullptr);
    dlg.Show();
    wxTextCtrl* edit = dlg.GetEdit();
    ASSERT_TRUE(UiInput::ClickCentre(edit));
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == edit; }));

    std::string typed;
    while (typed.size() < static_cast<std::size_t>(NsDlg::kMaxServerAddressLength) + 40)
        typed += "abcdefghij.";
    ASSERT_TRUE(UiInput::TypeText(typed.c_str()));
    // Every key has arrived once the last one the box can take is in and a few more have been refused.
    ASSERT_TRUE(UiTest::WaitFor(
        [&] { return edit->GetValue().length() >= static_cast<std::size_t>(NsDlg::kMaxServerAddressLength); },
        std::chrono::seconds(30)));
    // Home comes after every typed key: once the caret has gone to the start, the box has had them all.
    ASSERT_TRUE(UiInput::PressKey(WXK_HOME));
    ASSERT_TRUE(UiTest::WaitFor([&] { return edit->GetInsertionPoint() == 0; }, std::chrono::seconds(30)));
    EXPECT_EQ(edit->GetValue().length(), static_cast<std::size_t>(NsDlg::kMaxServerAddressLength));
    EXPECT_EQ(edit->GetValue(), wxString(typed.substr(0, NsDlg::kMaxServerAddressLength)));
    UiInput::SaveScreenshot(&dlg, "server_address_limit");
    dlg.Hide();
}
