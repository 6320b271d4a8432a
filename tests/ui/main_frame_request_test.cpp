// The frame's summarize requests for real against the stand-in service: the window stays alive under
// the animated progress dialog, messages that arrive meanwhile wait for the request, failures hide the
// progress dialog before their message box, and no request leaves without a key.
#include "tests/ui/request_frame_fixture.h"
#include "tests/ui/ui_input.h"

namespace {

using namespace RequestUi;

// A single posted message starts the file request, and the probe does the rest while it runs: it
// counts picture changes, makes the drop at the fourth and switches the service to its normal
// answer. Waiting for the dropped address to end covers both requests, because the second may
// start only after the first has ended.
TEST_F(MainFrameRequest, TheProgressAnimatesAndADropWaitsUntilTheRequestEnds)
{
    // A reply that trickles in for a few seconds.
    m_service.AnswerSlowly(24, 25);
    const std::string path = MakeFile("slow report.txt");
    const std::string dropped = "http://example.com/dropped";

    int distinctFrames = 0;
    wxImage lastFrame;
    bool frameDisabled = false;
    bool dropMade = false;
    // The guard on dropMade makes the drop happen once. It also keeps frameDisabled and the count
    // as the file request left them, since the dropped address starts a request of its own that
    // would otherwise be measured too.
    Probe probe([&] {
        CProgressDlg* progress = m_frame ? m_frame->GetRequestRunner().GetProgressDlg() : nullptr;
        if (!m_frame || !m_frame->GetController().GetRoads().IsRequestRunning() || progress == nullptr || dropMade)
            return;
        frameDisabled = !m_frame->IsEnabled();
        const wxImage now = progress->GetPicture()->GetCanvasImage();
        // A picture is compared only with the last one kept, so an animation returning to an
        // earlier picture still counts: after A, the run B, A, B adds three.
        if (!SameImage(now, lastFrame)) {
            ++distinctFrames;
            lastFrame = now;
        }
        // The fourth change has to come before the slow reply ends. Otherwise no drop is made and
        // the wait for the dropped address fails.
        if (distinctFrames >= 4) {
            UiInput::SaveScreenRect(m_frame->GetScreenRect(), "request_progress");
            // A link dropped on the window while the request runs.
            const std::string link = dropped + "\nA dropped page";
            // The handler is called directly, without a real drag. The data is the address, a
            // newline and a title, and only the address may turn up as the request's source. The
            // cast is unchecked, so the frame's drop target has to be a CDropTarget.
            static_cast<CDropTarget*>(m_frame->GetDropTarget())->HandleDrop("_NETSCAPE_URL", link.data(), link.size());
            // Recorded after HandleDrop returns, so a request started inside that call would put
            // its "start" before this entry and break the expected order.
            m_frame->events.push_back("drop made");
            dropMade = true;
            m_service.AnswerNormally();
        }
    });

    NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8(path.c_str()));
    ASSERT_TRUE(Ended(dropped)) << m_log.Text();
    probe.Stop();

    EXPECT_GE(distinctFrames, 4) << "the animation runs while the request does";
    EXPECT_TRUE(frameDisabled) << "the window takes no input during the request";
    EXPECT_TRUE(m_frame->IsEnabled());
    const std::vector<std::string> order = {"start " + path, "drop made", "end " + path, "start " + dropped,
                                            "end " + dropped};
    EXPECT_EQ(order, m_frame->events) << "the drop is handled after the request, not during it";

    const auto requests = m_service.GetRequests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("/summarizeFileContent", requests[0].Path());
    EXPECT_EQ(dropped, requests[1].Query("url"));
    // The streamed messages[0] is evaluated only when the check fails, which is when the list has
    // an entry.
    EXPECT_TRUE(m_frame->messages.empty()) << m_frame->messages[0];
    EXPECT_EQ(nullptr, m_frame->GetRequestRunner().GetProgressDlg());
    // The file stays first in the recent files although the address was summarized after it.
    EXPECT_EQ(m_profile.GetRecentFileList().GetHistoryFile(0), wxString::FromUTF8(path.c_str()));
    // Each reply opened a summary window.
    EXPECT_EQ(2u, m_host->GetSummaryDocuments().size());
    EXPECT_NE(std::string::npos, m_log.Text().find("|INFO| Summary window opened for '" + path + "'.")) << m_log.Text();
}

TEST_F(MainFrameRequest, AFailureHidesTheProgressBeforeItsMessage)
{
    struct Case {
        const char* name;
        int kind;
        unsigned message;
        std::function<void(StandIn::Service&)> answer;
        wxString text;
        // Searched for as a substring that stops at the opening quote, so whatever follows "line
        // '" in the log is left open.
        const char* line;
    };
    const Case cases[] = {
        {"refused key on a file", SOURCE_FILE, QMsg::WM_SUMMARIZEFILE,
         [](StandIn::Service& s) { s.AnswerWithStatus(401, "Unauthorized"); },
         "Cannot summarize bin data: uploadcontent: try later or contact support service",
         "|ERROR| Cannot summarize file: Cannot summarize bin data: uploadcontent: try later or contact support "
         "service;line '"},
        {"reply that is no XML on an address", SOURCE_URL, QMsg::WM_SUMMARIZEURL,
         [](StandIn::Service& s) { s.AnswerWithBody("no xml here"); },
         "Cannot summarize url: try later or contact support service",
         "|ERROR| Cannot summarize url: Cannot summarize url: try later or contact support service in new "
         "window;line '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.answer(m_service);
        // Emptied for each case so that the count of one below covers this case's message alone.
        m_frame->messages.clear();
        const std::string source = c.kind == SOURCE_FILE ? MakeFile("refused.txt") : "http://example.com/page";
        NsMessage::PostTextMessage(m_frame, c.message, wxString::FromUTF8(source.c_str()));
        ASSERT_TRUE(Ended(source));
        ASSERT_EQ(1u, m_frame->messages.size());
        EXPECT_EQ(c.text, m_frame->messages[0]);
        EXPECT_FALSE(m_frame->progressShownAtMessage) << "the progress dialog goes first";
        EXPECT_EQ(nullptr, m_frame->GetRequestRunner().GetProgressDlg());
        EXPECT_NE(std::string::npos, m_log.Messages().find(c.line)) << m_log.Text();
        m_frame->events.clear();
    }
}

// Runs each road against each failure. The expected text depends only on whether the road takes an
// address or not, never on which failure occurred.
TEST_F(MainFrameRequest, EveryRoadShowsTheExactTextOfEachFailure)
{
    const wxString uploadText = "Cannot summarize bin data: uploadcontent: try later or contact support service";
    const wxString addressText = "Cannot summarize url: try later or contact support service";
    struct Failure {
        const char* name;
        std::function<void()> arrange;
    };
    // Kept because the unreachable server case overwrites the setting. Each round puts this
    // address and the normal answer back before arranging its own failure, so none leaks into the
    // next.
    const std::string server = m_service.GetServerAddress();
    const Failure failures[] = {
        {"a refused key", [this] { m_service.AnswerWithStatus(401, "Unauthorized"); }},
        {"status 500", [this] { m_service.AnswerWithStatus(500, "Internal Server Error"); }},
        {"a reply that is no XML", [this] { m_service.AnswerWithBody("<summaryResult>cut"); }},
        {"an unreachable server",
         [this] { m_config.SetString("ServerAddress", "127.0.0.1:" + std::to_string(StandIn::ClosedLoopbackPort())); }},
    };
    const std::string file = MakeFile("road report.txt");
    const std::string address = "http://example.com/road";
    for (const Road& road : Roads()) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(road.name) + ", " + failure.name);
            m_config.SetString("ServerAddress", server);
            m_service.AnswerNormally();
            failure.arrange();
            m_frame->messages.clear();
            m_frame->events.clear();
            road.start(*m_frame, file, address);
            // The road's name decides the expected source here: one containing "clipboard" without
            // an address ends with an empty source. Renaming such a road changes what the test
            // waits for.
            const bool clipboard = std::string(road.name).find("clipboard") != std::string::npos;
            const std::string source = road.address ? address : clipboard ? std::string() : file;
            ASSERT_TRUE(Ended(source, std::chrono::seconds(30))) << m_log.Text();
            ASSERT_EQ(1u, m_frame->messages.size());
            EXPECT_EQ(road.address ? addressText : uploadText, m_frame->messages[0]);
            EXPECT_FALSE(m_frame->progressShownAtMessage);
            EXPECT_EQ(nullptr, m_frame->GetMainFrameUI().GetAttachedSummary()) << "no summary came of it";
        }
    }
}

TEST_F(MainFrameRequest, WithoutAKeyTheUserIsAskedAndNothingIsSent)
{
    m_config.SetString("sessionkey", "");
    const std::string path = MakeFile("no key.txt");
    NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8(path.c_str()));
    ASSERT_TRUE(Ended(path));
    EXPECT_EQ(1, m_frame->keyQuestions);
    ASSERT_EQ(1u, m_frame->messages.size());
    EXPECT_EQ(wxString(NsSummarize::kNoApiKeyText), m_frame->messages[0]);
    EXPECT_EQ(0u, m_service.GetRequestCount()) << "never an empty \"apikey=\"";
}

TEST_F(MainFrameRequest, WhatArrivesWhileTheKeyIsAskedForWaitsForThatRequest)
{
    m_config.SetString("sessionkey", "");
    const std::string path = MakeFile("asked.txt");
    const std::string address = "http://example.com/meanwhile";
    m_frame->duringKeyQuestion = [&] {
        // A second start's address arrives while the question's own loop runs.
        NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEURL, wxString(address));
        // Handles the posted address while the question is still open. Without this the message
        // could stay queued until the first request was over, and the test would prove nothing
        // about waiting.
        UiTest::Flush();
        // The waiting request asks for the key as well, and would post the address again if the
        // hook were still set.
        m_frame->duringKeyQuestion = nullptr;
    };
    NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8(path.c_str()));
    ASSERT_TRUE(Ended(address));
    const std::vector<std::string> order = {"start " + path, "end " + path, "start " + address, "end " + address};
    EXPECT_EQ(order, m_frame->events);
    EXPECT_EQ(2, m_frame->keyQuestions) << "each request asks for the missing key itself";
    EXPECT_EQ(0u, m_service.GetRequestCount());
}

TEST_F(MainFrameRequest, EndingTheProgramCancelsTheRequestAndClosesWithoutQuestions)
{
    // With no answer coming, the request is still open when the program is ended.
    m_service.AnswerHang();
    const std::string path = MakeFile("hanging.txt");
    bool asked = false;
    Probe probe([&] {
        // A count of one shows that the request has reached the service, so the ending meets it in
        // flight and not before it was sent.
        if (!asked && m_frame && m_frame->GetController().GetRoads().IsRequestRunning() && m_service.GetRequestCount() == 1) {
            asked = true;
            m_frame->GetController().GetEnding().Terminate();
        }
    });
    NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8(path.c_str()));
    // The frame pointer turns null when the window is gone, so nothing after this wait may use
    // m_frame; the remaining checks read only the flag and the log.
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_frame; }, std::chrono::seconds(30)))
        << "the frame closes once the request has stopped";
    probe.Stop();
    EXPECT_TRUE(asked);
    EXPECT_NE(std::string::npos, m_log.Text().find("The request was cancelled.")) << m_log.Text();
}

}  // namespace
