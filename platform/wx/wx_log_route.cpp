/*
 * Makes itself wx's active log target and restores the former one when destroyed, so nested
 * instances must end in reverse order.
 */
#include "platform/wx/wx_log_route.h"

#include "foundation/log.h"
#include "platform/wx/wx_text.h"

CWxLogToProgramLog::CWxLogToProgramLog(const wxString& prefix)
    : m_prefix(prefix), m_previous(wxLog::SetActiveTarget(this))
{
}

CWxLogToProgramLog::~CWxLogToProgramLog()
{
    wxLog::SetActiveTarget(m_previous);
}

void CWxLogToProgramLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    const std::string line = NsWxText::ToUtf8(m_prefix + msg);
    // Higher wx levels are less severe; those beyond wxLOG_Info are dropped.
    if (level <= wxLOG_Warning)
        GetLog()->Error(line);
    else if (level <= wxLOG_Info)
        GetLog()->Info(line);
}
