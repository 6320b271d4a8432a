// The main of the window tests: starts wx with an application object that makes no window of its own,
// runs every test inside a running event loop, then ends wx.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
    int OnRun() override
    {
        // Tests run from the first idle moment, inside the main loop, as the program's own code does.
        CallAfter([this] {
            m_result = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return wxApp::OnRun();
    }
    int OnExit() override { return wxApp::OnExit(); }
    int m_result = 1;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp());
    if (!wxEntryStart(argc, argv))
        return 2;
    TestApp* app = static_cast<TestApp*>(wxApp::GetInstance());
    if (!app->CallOnInit()) {
        wxEntryCleanup();
        return 3;
    }
    app->OnRun();
    const int result = app->m_result;
    app->OnExit();
    wxEntryCleanup();
    return result;
}
