// A main frame of the program's own with summary windows, over a configuration pointed at the in-process
// stand-in service: its modal questions answered from the test, each request's start and end recorded, and
// the roads by which a document reaches it.
#pragma once

#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "foundation/notices.h"
#include "foundation/onl_sum_config.h"
#include "panes/animated_picture.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/window_message.h"
#include "platform/wx/wx_text.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "documents/doc_summary.h"
#include "documents/wx/document_windows.h"
#include "shell/app_instance.h"
#include "shell/dlg_progress.h"
#include "shell/logic/copy_data.h"
#include "shell/logic/command_line.h"
#include "shell/main_frame.h"
#include "shell/main_frame_drop.h"
#include "shell/request_runner.h"
#include "shell/shell_notices.h"
#include "tests/foundation/captured_log.h"
#include "tests/support/stand_in_service.h"
#include "tests/ui/frame_documents.h"


namespace RequestUi {

// Records when each request starts and ends, and what would otherwise reach a modal window: message boxes
// (through the program's notices, which the fixture installs) and the program's dialogs.
class RequestFrame : public CMainFrame {
public:
    RequestFrame(OnlSumConfig* config, CRegistryProfile* profile, const std::string& historyPath)
        : CMainFrame(config, profile, historyPath)
    {
        GetController().GetRoads().SetRoadObserver([this](CSummaryRoads::RoadMoment moment, int, const std::wstring& source) {
            if (moment == CSummaryRoads::RoadMoment::Begins)
                events.push_back("start " + NsWxText::ToUtf8(wxString(source)));
            else if (moment == CSummaryRoads::RoadMoment::Ends)
                events.push_back("end " + NsWxText::ToUtf8(wxString(source)));
            return true;
        });
        // While refused, no summary window can be made.
        GetDocumentWindows().SetOpenCheck([this] { return !refuseWindows; });
    }
    bool AskSessionKey() override
    {
        ++keyQuestions;
        if (duringKeyQuestion)
            duringKeyQuestion();
        return false;
    }
    bool AskFileToSummarize(std::wstring& path) override
    {
        path = fileAnswer.ToStdWstring();
        return !path.empty();
    }
    bool AskURL(std::wstring& url) override
    {
        url = urlAnswer.ToStdWstring();
        return !url.empty();
    }

    std::function<void()> duringKeyQuestion;  // runs while the question would be open
    std::vector<int> answers;                 // the message boxes' answers in turn (wxID_OK after them)
    wxString fileAnswer;                      // what the Summarize File and URL dialogs would give
    wxString urlAnswer;
    std::vector<std::string> events;
    std::vector<wxString> messages;
    bool progressShownAtMessage = false;
    int keyQuestions = 0;
    bool refuseWindows = false;               // no more summary windows can be made
};

// The program's notices of a request test: message boxes are recorded on the frame and answered from its
// script, with whether the progress dialog showed then; alerts are recorded.
class FrameNotices : public INotices {
public:
    explicit FrameNotices(wxWeakRef<RequestFrame>& frame) : m_frame(frame) { NsGlobal::SetNotices(this); }
    ~FrameNotices() override { NsGlobal::SetNotices(nullptr); }
    void Alert(const std::wstring& text, int, int) override { alerts.push_back(text); }
    int MessageBox(const std::wstring& text, unsigned, const std::wstring&) override
    {
        RequestFrame* frame = m_frame.get();
        if (frame == nullptr)
            return NsNotice::IDCANCEL;
        frame->messages.push_back(wxString(text));
        frame->progressShownAtMessage = frame->GetRequestRunner().GetProgressDlg() != nullptr && frame->GetRequestRunner().GetProgressDlg()->IsShown();
        if (frame->answers.empty())
            return NsNotice::IDOK;
        const int answer = frame->answers.front();
        frame->answers.erase(frame->answers.begin());
        return NsShellNotices::NoticeAnswerOf(answer);
    }
    std::vector<std::wstring> alerts;

private:
    wxWeakRef<RequestFrame>& m_frame;
};

// Runs a check at every turn of a short timer, from whatever event loop runs then (the request's own).
class Probe : public wxTimer {
public:
    explicit Probe(std::function<void()> check) : m_check(std::move(check)) { Start(20); }
    void Notify() override { m_check(); }

private:
    std::function<void()> m_check;
};

inline void IgnoreWxAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) {}

inline bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

class MainFrameRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldAssert = wxSetAssertHandler(IgnoreWxAssert);
        std::string err;
        ASSERT_EQ(0, m_service.Start(0, err)) << err;
        ASSERT_FALSE(m_dir.empty());
        ASSERT_EQ(m_config.Load(m_dir + "/quillet.cfg", err), 0) << err;
        m_config.SetString("ServerAddress", m_service.GetServerAddress());
        m_config.SetString("sessionkey", "key of the test");
        m_profile.Open(wxString::FromUTF8((m_dir + "/config").c_str()));
        m_frame = new RequestFrame(&m_config, &m_profile, m_dir + "/quillet_history.bin");
        ASSERT_TRUE(m_frame->CreateFrame());
        // Summaries open in real windows of the frame.
        m_host = std::make_unique<UiTest::FrameDocuments>(m_frame.get());
        m_frame->SetSize(900, 650);
        m_frame->Show();
        m_frame->GetController().GetRoads().SetInputReady();
    }
    void TearDown() override
    {
        m_host.reset();
        if (m_frame)
            m_frame->Destroy();
        UiTest::WaitFor([&] { return !m_frame; });
        m_service.Stop();
        wxSetAssertHandler(m_oldAssert);
    }
    std::string MakeFile(const std::string& name)
    {
        std::ofstream(m_dir + "/" + name) << "Quillet sends documents to the service. The service ranks every "
                                             "sentence. The summary keeps the sentences that weigh most.";
        return m_dir + "/" + name;
    }
    bool Ended(const std::string& source, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        return UiTest::WaitFor(
            [&] {
                return m_frame && std::find(m_frame->events.begin(), m_frame->events.end(), "end " + source) !=
                                      m_frame->events.end();
            },
            limit);
    }

    // The folder goes last, once the frame and the service are gone.
    TestFiles::TempFolder m_temp;
    const std::string m_dir = m_temp.Path();
    TestFiles::CapturedLog m_log;
    StandIn::Service m_service;
    OnlSumConfig m_config;
    CRegistryProfile m_profile;
    wxWeakRef<RequestFrame> m_frame;
    FrameNotices m_notices{m_frame};
    std::unique_ptr<UiTest::FrameDocuments> m_host;
    wxAssertHandler_t m_oldAssert = nullptr;
};

// Each road a document takes into the frame: how a user (or the program around the frame) starts it.
struct Road {
    const char* name;
    bool address;  // the road sends a web address (else a document's bytes)
    std::function<void(RequestFrame&, const std::string& file, const std::string& address)> start;
};

inline void SecondStart(const std::vector<std::wstring>& args)
{
    CCmdLine cmd;
    cmd.ParseArguments(args);
    RelayCopyData(BuildSecondStartPayload(cmd));
}

inline const std::vector<Road>& Roads()
{
    static const std::vector<Road> roads = {
        {"the ribbon's file command", false,
         [](RequestFrame& f, const std::string& file, const std::string&) {
             f.fileAnswer = wxString::FromUTF8(file.c_str());
             wxCommandEvent command(wxEVT_MENU, QCmd::ID_SUMMARIZE_FILE);
             f.GetEventHandler()->ProcessEvent(command);
         }},
        {"the ribbon's address command", true,
         [](RequestFrame& f, const std::string&, const std::string& address) {
             f.urlAnswer = address;
             wxCommandEvent command(wxEVT_MENU, QCmd::ID_SUMMARIZE_URL);
             f.GetEventHandler()->ProcessEvent(command);
         }},
        {"the ribbon's clipboard command", false,
         [](RequestFrame& f, const std::string& file, const std::string&) {
             {
                 // The document's text, copied as a user copies it.
                 std::ifstream in(file);
                 const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                 wxClipboardLocker locker;
                 wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text.c_str())));
             }
             wxCommandEvent command(wxEVT_MENU, QCmd::ID_SUMMARIZE_CLIPBOARD);
             f.GetEventHandler()->ProcessEvent(command);
         }},
        {"a file on the command line", false,
         [](RequestFrame& f, const std::string& file, const std::string&) {
             NsMessage::PostTextMessage(&f, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8(file.c_str()));
         }},
        {"a second start with a file", false,
         [](RequestFrame&, const std::string& file, const std::string&) {
             SecondStart({NsGlobal::ToCString(file)});
         }},
        {"a second start with an address", true,
         [](RequestFrame&, const std::string&, const std::string& address) {
             SecondStart({L"/u", NsGlobal::ToCString(address)});
         }},
        {"a file dropped on the frame", false,
         [](RequestFrame& f, const std::string& file, const std::string&) {
             const std::string list = "file://" + file + "\r\n";
             static_cast<CDropTarget*>(f.GetDropTarget())->HandleDrop("text/uri-list", list.data(), list.size());
         }},
        {"a link dropped on the frame", true,
         [](RequestFrame& f, const std::string&, const std::string& address) {
             const std::string link = address + "\nA page";
             static_cast<CDropTarget*>(f.GetDropTarget())->HandleDrop("_NETSCAPE_URL", link.data(), link.size());
         }},
        {"the recent-file list", false,
         [](RequestFrame& f, const std::string& file, const std::string&) {
             f.GetController().GetRoads().OpenRecentFile(wxString::FromUTF8(file.c_str()).ToStdWstring());
         }},
    };
    return roads;
}

}  // namespace RequestUi
