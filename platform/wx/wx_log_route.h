// For as long as it lives, what wx reports (a file it cannot read or write, a lock file it deletes) goes to
// the program's log under a prefix instead of wx's message windows: no box waits on the user for it.
#pragma once

#include <wx/log.h>
#include <wx/string.h>

class CWxLogToProgramLog : public wxLog {
public:
    explicit CWxLogToProgramLog(const wxString& prefix);
    ~CWxLogToProgramLog() override;
    CWxLogToProgramLog(const CWxLogToProgramLog&) = delete;
    CWxLogToProgramLog& operator=(const CWxLogToProgramLog&) = delete;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxString m_prefix;
    wxLog* m_previous;
};
