// What a test of the main frame needs around it: a private folder with the configuration file and the profile,
// and wx's failed checks kept quiet. The test makes the frame of its choice over them.
#pragma once

#include "tests/foundation/temp_folder.h"
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/debug.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "foundation/onl_sum_config.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/wx_text.h"

namespace UiTest {

class FrameFilesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldAssert = wxSetAssertHandler(IgnoreWxAssert);
        ASSERT_FALSE(m_dir.empty());
        std::string err;
        ASSERT_EQ(m_config.Load(m_dir + "/quillet.cfg", err), 0) << err;
        m_profile.Open(NsWxText::FromUtf8(m_dir + "/config"));
    }
    // The test's frame goes first (once no window code is on the stack); the folder goes with the fixture.
    void CloseFrameAndFiles(wxWindow* frame)
    {
        wxWeakRef<wxWindow> going(frame);
        if (frame != nullptr)
            frame->Destroy();
        WaitFor([&] { return !going; });
        Flush();
        wxSetAssertHandler(m_oldAssert);
    }

    TestFiles::TempFolder m_temp;
    const std::string m_dir = m_temp.Path();
    OnlSumConfig m_config;
    CRegistryProfile m_profile;

private:
    static void IgnoreWxAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) {}
    wxAssertHandler_t m_oldAssert = nullptr;
};

}  // namespace UiTest
