// The main frame's start of the history: the list (the summary controller's) is read once the frame runs,
// the history pane's first fill sets the ribbon's date range, and the range follows the days.
#include <wx/ribbon/bar.h>

#include "documents/history_filter.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "panes/pane_history.h"
#include "platform/wx/window_message.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "shell/pane_group.h"

namespace {

// How often the frame looks whether a new day began.
constexpr int kDayCheckMs = 60 * 1000;

}  // namespace

int CMainFrame::OnHistoryInit(bool read)
{
    CSummaryHistory& history = m_controller->GetHistory();
    if (!read) {
        // The file is read away from the window, and the history pane's first fill is made there too: the
        // frame answers meanwhile, however long the history. The read's end comes back as this message,
        // handled like the frame's other messages.
        const CPaneHistory* pane = m_panes->GetPaneHistory();
        const bool checkBoxes = pane != nullptr && pane->HasCheckBoxes();
        history.StartLoadingHistory([this, checkBoxes](const std::vector<CHistoryFile*>& entries) {
            std::shared_ptr<CHistoryTreeContent::FirstFill> fill =
                CHistoryTreeContent::MakeFirstFill(entries, NsGlobal::OleDateNow(), checkBoxes);
            CallAfter([this, fill] {
                m_firstFill = fill;
                NsMessage::PostMessage(this, QMsg::WM_HISTORYINIT, 1);
            });
        });
        return 1;
    }
    if (m_controller->GetEnding().IsEnding() || history.IsHistoryLoaded())
        return 1;
    // The fill shows the entries as read: it serves unless the list has changed since (a summary stored
    // meanwhile had the list take the read first).
    const bool asRead = !history.GetHistoryList().IsLoaded();
    const std::shared_ptr<CHistoryTreeContent::FirstFill> fill = std::move(m_firstFill);
    history.LoadHistory();
    // The history pane's first fill (the recent days and weeks) gives the start of the oldest week it
    // shows, where the ribbon's date range begins.
    DATE start = NsGlobal::OleDateToday(0, 0, 0);
    if (CPaneHistory* pane = m_panes->GetPaneHistory()) {
        if (!asRead || fill == nullptr || !pane->TakeFirstFill(*fill, start))
            start = pane->SetModeInit();
    } else {
        NsGlobal::OleDateWeekStart(NsGlobal::OleDateNow() - 21, start);
    }
    m_ui.OfferDateRange(start, NsGlobal::OleDateToday(23, 59, 59));
    // The range's end follows the days while the program runs.
    m_dayTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CMainFrame::OnDayTimer, this, m_dayTimer.GetId());
    m_dayTimer.Start(kDayCheckMs);
    // A grouping asked for while the file was read comes now.
    if (m_pendingHistoryMode) {
        const HistoryMode pending = *m_pendingHistoryMode;
        m_pendingHistoryMode.reset();
        SetHistoryMode(pending.mode, pending.filter, pending.reportNone);
    }
    return 1;
}

void CMainFrame::OnDayTimer(wxTimerEvent&)
{
    m_ui.FollowToday(NsGlobal::OleDateToday(23, 59, 59));
}
