// The main frame's start of the history: the list (the summary controller's) is read once the frame runs,
// the history pane's first fill sets the ribbon's date range, and the range follows the days.
#include <wx/ribbon/bar.h>

#include "documents/history_filter.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "panes/pane_history.h"
#include "shell/main_frame.h"
#include "shell/pane_group.h"

namespace {

// How often the frame looks whether a new day began.
constexpr int kDayCheckMs = 60 * 1000;

}  // namespace

int CMainFrame::OnHistoryInit()
{
    m_controller->GetHistory().LoadHistory();
    // The history pane's first fill (the recent days and weeks) gives the start of the oldest week it
    // shows, where the ribbon's date range begins.
    DATE start = NsGlobal::OleDateToday(0, 0, 0);
    if (CPaneHistory* history = m_panes->GetPaneHistory())
        start = history->SetModeInit();
    else
        NsGlobal::OleDateWeekStart(NsGlobal::OleDateNow() - 21, start);
    m_ui.SetDateRange(start, NsGlobal::OleDateToday(23, 59, 59));
    // The range's end follows the days while the program runs.
    m_dayTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CMainFrame::OnDayTimer, this, m_dayTimer.GetId());
    m_dayTimer.Start(kDayCheckMs);
    return 1;
}

void CMainFrame::OnDayTimer(wxTimerEvent&)
{
    m_ui.FollowToday(NsGlobal::OleDateToday(23, 59, 59));
}
