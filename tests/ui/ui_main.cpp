// The main of the window tests: starts wx with the program's own application object, without its start-up
// (no log, no frame of its own, no single-instance check), runs every test inside a running event loop,
// then ends wx. Listing the tests needs no display.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "platform/wx/safe_point.h"
#include "shell/app.h"
#include "tests/ui/ui_input.h"

namespace {

// Every test meets the display as a fresh one, whatever the test before it on that display left there.
class FreshDisplay : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { UiInput::ResetDisplay(); }
};

class TestApp : public CQuilletApp {
public:
    // The program's start-up is what the end-to-end tests run; here the tests make their own windows.
    bool OnInit() override { return true; }
    int OnRun() override
    {
        // Tests run from the first idle moment, inside the main loop, as the program's own code does.
        CallAfter([this] {
            // The tests wait in loops of their own inside this call: those count as the outermost loop.
            NsSafePoint::SetOutermostDepth(2);
            ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDisplay);
            m_result = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return wxApp::OnRun();
    }
    int OnExit() override { return wxApp::OnExit(); }  // no start-up ran, so no exit of the program
    int m_result = 1;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();  // test discovery at build time, without a display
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
