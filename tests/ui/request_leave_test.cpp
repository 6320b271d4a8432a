// Leaving a request that never answers, the ways the desktop lets a user leave it, on every road a request
// takes: the main window's close as the title bar's button, Alt+F4 and the window manager send it (a real
// WM_DELETE_WINDOW through the X server), and in the progress window its close (the same message), Esc and
// its Cancel button, pressed through the display. Each time the exchange stops (the stand-in sees its
// connection closed), no window opens, and the main window's close goes on with the exit question while a
// cancel in the progress window leaves the program as it was.
#include "tests/ui/request_frame_fixture.h"
#include "tests/ui/ui_input.h"

#include <cctype>

#include <wx/uiaction.h>

namespace {

using namespace RequestUi;

enum class Way { MainWindowClose, ProgressWindowClose, EscapeInProgress, CancelButton };

const Way kWays[] = {Way::MainWindowClose, Way::ProgressWindowClose, Way::EscapeInProgress, Way::CancelButton};

const char* WayName(Way way)
{
    switch (way) {
    case Way::MainWindowClose:
        return "MainWindowClose";
    case Way::ProgressWindowClose:
        return "ProgressWindowClose";
    case Way::EscapeInProgress:
        return "EscapeInProgress";
    default:
        return "CancelButton";
    }
}

// Every road of a request: those by which a document reaches the frame, and the two that send the active
// summary's source again.
const std::vector<Road>& LeaveRoads()
{
    static const std::vector<Road> roads = [] {
        std::vector<Road> all = Roads();
        all.push_back({"the ribbon's Rearrange Summary", false, [](RequestFrame& f, const std::string&, const std::string&) {
                           wxCommandEvent command(wxEVT_MENU, QCmd::ID_CONCEPTS_REARRANGE);
                           f.GetEventHandler()->ProcessEvent(command);
                       }});
        all.push_back({"the topic and structure update", false, [](RequestFrame& f, const std::string&, const std::string&) {
                           wxCommandEvent command(wxEVT_MENU, QCmd::ID_SUMMARY_REARRANGE);
                           f.GetEventHandler()->ProcessEvent(command);
                       }});
        return all;
    }();
    return roads;
}

std::string TestName(const ::testing::TestParamInfo<std::tuple<int, Way>>& info)
{
    std::string name;
    bool upper = true;
    for (char c : std::string(LeaveRoads()[static_cast<std::size_t>(std::get<0>(info.param))].name)) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name + "_" + WayName(std::get<1>(info.param));
}

class RequestLeft : public MainFrameRequest, public ::testing::WithParamInterface<std::tuple<int, Way>> {};

TEST_P(RequestLeft, StopsTheExchangeAndOpensNoWindow)
{
    const Road& road = LeaveRoads()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const Way way = std::get<1>(GetParam());

    // A summary is there first, not kept: the roads that send the active summary's source again need it, and
    // the exit question asks about it.
    const std::string first = MakeFile("first.txt");
    NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8(first.c_str()));
    ASSERT_TRUE(Ended(first)) << m_log.Text();
    ASSERT_EQ(1u, m_host->GetSummaryDocuments().size());
    CDocSummary* kept = m_host->GetSummaryDocuments()[0];
    CSummary* shown = kept->GetSummary();
    m_frame->events.clear();
    m_frame->messages.clear();

    m_service.AnswerHang();
    const std::string path = MakeFile("never answered.txt");
    const std::string address = "http://example.com/never-answered";
    bool sent = false;
    bool pointed = false;
    bool busy = false;
    Probe probe([&] {
        CProgressDlg* progress = m_frame ? m_frame->GetRequestRunner().GetProgressDlg() : nullptr;
        if (sent || busy || progress == nullptr || !progress->IsShownOnScreen() || !m_frame->GetController().GetRoads().IsRequestRunning() ||
            m_service.GetRequestCount() < 2)
            return;
        busy = true;
        wxUIActionSimulator input;
        switch (way) {
        case Way::MainWindowClose:
            // The summary is not kept yet: the exit question asks about it, and is answered Cancel.
            m_frame->answers = {wxID_CANCEL};
            UiInput::RequestClose(m_frame.get());
            sent = true;
            break;
        case Way::ProgressWindowClose:
            UiInput::RequestClose(progress);
            sent = true;
            break;
        case Way::EscapeInProgress:
            if (UiInput::Activate(progress) && UiInput::TryPressKey(WXK_ESCAPE))
                sent = true;
            break;
        case Way::CancelButton: {
            // One turn takes the pointer there, the next clicks: this runs from a timer while the request
            // runs, and must not wait in place; the progress window is on the screen by then.
            const wxWindow* button = progress->FindWindow(wxID_CANCEL);
            if (button == nullptr)
                break;
            if (!pointed) {
                input.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
                pointed = true;
            } else {
                input.MouseClick();
                sent = true;
            }
            break;
        }
        }
        busy = false;
    });
    road.start(*m_frame, path, address);
    // The source each road names: the clipboard none, the two that send the summary's source again its file.
    const bool resends = static_cast<std::size_t>(std::get<0>(GetParam())) >= Roads().size();
    const bool clipboard = std::string(road.name).find("clipboard") != std::string::npos;
    const std::string source = road.address ? address : clipboard ? std::string() : resends ? first : path;
    ASSERT_TRUE(Ended(source)) << "the request was not left: " << m_log.Text();
    probe.Stop();
    EXPECT_TRUE(sent);

    EXPECT_TRUE(UiTest::WaitFor([&] { return m_service.GetGivenUpCount() == 1; })) << "the exchange stopped";
    ASSERT_TRUE(m_frame.get() != nullptr);
    EXPECT_EQ(1u, m_host->GetSummaryDocuments().size()) << "no window opened";
    EXPECT_EQ(shown, kept->GetSummary());
    if (way == Way::MainWindowClose) {
        // The exit question follows once the request has stopped; Cancel keeps the program.
        ASSERT_TRUE(UiTest::WaitFor([&] { return !m_frame || !m_frame->messages.empty(); }));
        ASSERT_TRUE(m_frame.get() != nullptr) << "the program ended without asking: " << m_log.Text();
        ASSERT_EQ(1u, m_frame->messages.size());
        EXPECT_EQ(0, m_frame->messages[0].Find("Save ")) << m_frame->messages[0];
        EXPECT_NE(wxNOT_FOUND, m_frame->messages[0].Find(" to History?")) << m_frame->messages[0];
    } else {
        UiTest::Flush();
        // At most the road's own failure message; no exit question.
        EXPECT_LE(m_frame->messages.size(), 1u);
        if (!m_frame->messages.empty()) {
            EXPECT_EQ(wxNOT_FOUND, m_frame->messages[0].Find(" to History?"));
        }
    }
    EXPECT_EQ(nullptr, m_frame->GetRequestRunner().GetProgressDlg());
    EXPECT_TRUE(m_frame->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, RequestLeft,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(LeaveRoads().size())),
                                            ::testing::ValuesIn(kWays)),
                         TestName);

}  // namespace
