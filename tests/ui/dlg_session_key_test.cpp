// The API-key dialog against the real configuration store in a folder of its own.
#include "tests/foundation/temp_folder.h"
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "foundation/onl_sum_config.h"
#include "panes/hyperlink.h"
#include "platform/wx/browser.h"
#include "platform/wx/dlg_common.h"
#include "shell/dlg_session_key.h"

namespace {

// A temporary folder for the configuration file and the user's protection key.
class SessionKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.empty());
        // The later setenv may overwrite what getenv points to, so the old value is copied into
        // savedXdg first. hadXdg tells an unset variable from one set to nothing, which the empty
        // string alone could not.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadXdg = old != nullptr;
        if (hadXdg)
            savedXdg = old;
        // The variable has to point into the temporary folder before Open runs, or the store could
        // work with the user's real configuration folder.
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        path = folder + "/quillet.cfg";
        std::string err;
        ASSERT_EQ(config.Open(path, err), 0) << err;
        // The hook answers in place of a message box, so a test neither blocks nor needs a click,
        // and it keeps each text for the test to check.
        NsDlg::SetMessageHook([this](wxWindow*, const wxString& text, const wxString&, long) {
            messages.push_back(text);
            return wxID_OK;
        });
    }
    void TearDown() override
    {
        // The message hook holds this fixture's address and the browser launcher a test's local
        // vector, so both are cleared before a later test can reach them.
        NsDlg::SetMessageHook(nullptr);
        NsLink::SetBrowserLauncher(nullptr);
        // Some tests have closed the store already, so Close has to bear a second call.
        config.Close();
        if (hadXdg)
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    std::string FileText() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestFiles::TempFolder temp;
    // The initializer reads temp, so temp must stay declared above folder. Being first, temp is
    // also destroyed last, after the store whose file lies in it.
    const std::string folder = temp.Path();
    std::string path;
    bool hadXdg = false;
    std::string savedXdg;
    OnlSumConfig config;
    std::vector<wxString> messages;
};

TEST_F(SessionKeyTest, StoresAProtectedKey)
{
    Dlg_SessionKey dlg(&config, nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Corvane API Key");
    EXPECT_TRUE(dlg.GetEdit()->HasFlag(wxTE_PASSWORD));
    EXPECT_TRUE(dlg.GetEdit()->GetValue().empty());

    dlg.GetEdit()->SetValue("K-0123456789");
    // The handler is called directly, with no modal loop running, so the outcome is read from
    // GetReturnCode.
    dlg.OnOK();
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg.GetSessionKey(), "K-0123456789");
    EXPECT_TRUE(messages.empty());

    const std::string text = FileText();
    // The search fixes the spelling in the file as well: no space may stand between the name, the
    // colon and the value.
    EXPECT_NE(text.find("\"sessionkey\":\"quillet:protected:v1:"), std::string::npos) << text;
    EXPECT_EQ(text.find("K-0123456789"), std::string::npos) << "the key is never stored in clear";

    // A fresh store reading the file finds the key, and a new dialog shows it.
    OnlSumConfig again;
    std::string err;
    config.Close();
    ASSERT_EQ(again.Open(path, err), 0) << err;
    std::string key;
    ASSERT_EQ(again.GetString("sessionkey", key), 0);
    EXPECT_EQ(key, "K-0123456789");
    Dlg_SessionKey shown(&again, nullptr);
    EXPECT_EQ(shown.GetEdit()->GetValue(), "K-0123456789");
}

TEST_F(SessionKeyTest, CancelLeavesTheStoredKeyAndAnEmptyKeyIsStoredEmpty)
{
    ASSERT_EQ(config.SetString("sessionkey", "first"), 0);
    {
        Dlg_SessionKey dlg(&config, nullptr);
        dlg.GetEdit()->SetValue("edited but cancelled");
        dlg.OnCancel();
        EXPECT_EQ(dlg.GetReturnCode(), wxID_CANCEL);
    }
    std::string key;
    ASSERT_EQ(config.GetString("sessionkey", key), 0);
    EXPECT_EQ(key, "first");

    Dlg_SessionKey dlg(&config, nullptr);
    dlg.GetEdit()->SetValue("");
    dlg.OnOK();
    // The variable still holds "first" from the read above, so an empty result with code 0 shows
    // that the empty value was found and written over it.
    ASSERT_EQ(config.GetString("sessionkey", key), 0);
    EXPECT_EQ(key, "");
}

TEST_F(SessionKeyTest, AKeyThatCannotBeSavedIsKeptForTheRunAndTheUserIsTold)
{
    config.Close();  // no file open: every save fails
    Dlg_SessionKey dlg(&config, nullptr);
    dlg.GetEdit()->SetValue("K-9");
    dlg.OnOK();
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find("K-9"), wxString::npos);
    std::string key;
    // No file is open, so this value can only come from the store's memory.
    ASSERT_EQ(config.GetString("sessionkey", key), 0);
    EXPECT_EQ(key, "K-9");
}

TEST_F(SessionKeyTest, LinkOpensTheKeyPageInTheBrowser)
{
    std::vector<wxString> opened;
    NsLink::SetBrowserLauncher([&](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    Dlg_SessionKey dlg(&config, nullptr);
    auto* link = wxDynamicCast(dlg.FindWindow(Dlg_SessionKey::IDC_LINK), wxWindow);
    ASSERT_NE(link, nullptr);
    static_cast<CMyHyperLink*>(link)->OnClicked();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], wxString("http://") + Dlg_SessionKey::kKeyPageHost);
}

}  // namespace
