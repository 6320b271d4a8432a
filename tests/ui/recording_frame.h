// A main frame of the program's own whose summarize requests are recorded and go no further (nothing reaches
// the service), whose questions are counted and cancelled, and, unless the test has notices of its own,
// whose notices (message boxes and alerts) are recorded while it lives.
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "foundation/notices.h"
#include "model/source_kind.h"
#include "platform/wx/wx_text.h"
#include "shell/main_frame.h"
#include "shell/request_runner.h"

namespace UiTest {

class RecordingFrame : public CMainFrame {
public:
    RecordingFrame(OnlSumConfig* config, CRegistryProfile* profile,
                   const std::string& historyPath = NsGlobal::GetHistoryFilePath(), bool recordNotices = true)
        : CMainFrame(config, profile, historyPath)
    {
        GetController().GetRoads().SetRoadObserver(
            [this](CSummaryRoads::RoadMoment moment, int kind, const std::wstring& source) {
                if (moment != CSummaryRoads::RoadMoment::Requested)
                    return true;
                requests.emplace_back(kind, NsWxText::FromWide(source));
                // Dropped plain text goes on to the message that refuses it; nothing else runs.
                return kind == SOURCE_CLIPBOARD_TEXT;
            });
        // Nothing reaches the service.
        GetRequestRunner().SetJobExchange([](const SummarizeJob&, const std::atomic<bool>*, std::string&,
                                             std::wstring& err) {
            err = L"Recorded, not sent.";
            return -1;
        });
        if (recordNotices)
            NsGlobal::SetNotices(&m_notices);
    }
    ~RecordingFrame() override
    {
        if (&NsGlobal::GetNotices() == &m_notices)
            NsGlobal::SetNotices(nullptr);
    }
    bool AskSessionKey() override
    {
        ++keyQuestions;
        return false;
    }
    bool AskServerAddress(std::wstring&) override
    {
        ++serverAddressQuestions;
        return false;
    }

    std::vector<std::pair<int, wxString>> requests;  // kind and source of each summarize request
    std::vector<wxString> messages;                  // the message boxes' texts (each answered OK)
    std::vector<std::pair<int, wxString>> alerts;    // icon and text of each desktop alert
    int keyQuestions = 0;
    int serverAddressQuestions = 0;

private:
    class Notices : public INotices {
    public:
        explicit Notices(RecordingFrame& frame) : m_frame(frame) {}
        void Alert(const std::wstring& text, int icon, int) override
        {
            m_frame.alerts.emplace_back(icon, NsWxText::FromWide(text));
        }
        int MessageBox(const std::wstring& text, unsigned, const std::wstring&) override
        {
            m_frame.messages.push_back(NsWxText::FromWide(text));
            return NsNotice::IDOK;
        }

    private:
        RecordingFrame& m_frame;
    };
    Notices m_notices{*this};
};

}  // namespace UiTest
