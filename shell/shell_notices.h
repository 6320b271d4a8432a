// The shell's notices: what any part of the program tells or asks the user reaches the desktop alerts and
// the message boxes, owned by the main frame. The application installs them at start-up, with the summary's
// "Proceed?" question, and removes them at exit; the main frame's own message boxes and alerts go the same
// way, so there is one way to tell the user something.
#pragma once

#include <functional>
#include <string>

#include "foundation/notices.h"

class wxWindow;

class CShellNotices : public INotices {
public:
    // The owner of alerts and message boxes, asked each time (default: the main frame, null before it exists).
    using OwnerSource = std::function<wxWindow*()>;

    CShellNotices();
    explicit CShellNotices(OwnerSource owner);

    // NsGlobal::DesktopAlert with the owner; nothing while the program stores its summaries at exit.
    void Alert(const std::wstring& text, int icon, int timeFactor = 1) override;
    // NsDlg::ShowMessage with the owner as parent and the program's title as the caption when none is given.
    int MessageBox(const std::wstring& text, unsigned style, const std::wstring& caption = std::wstring()) override;

private:
    OwnerSource m_owner;
};

namespace NsShellNotices {

// A message box's buttons, icon and default button between NsNotice::MB_* and wx style flags, and its
// answer between NsNotice::ID* and wx's ids (wxID_YES) or flags (wxYES).
long WxStyleOf(unsigned style);
unsigned NoticeStyleOf(long wxStyle);
int NoticeAnswerOf(int wxResult);
int WxAnswerOf(int answer);

// Makes the notices the program's (NsGlobal::SetNotices) and asks the summary's "Proceed?" question through
// whatever notices are installed when it is asked; the caller keeps them alive until Remove.
void Install(INotices& notices);
// Puts the quiet notices back and removes the question.
void Remove();

}  // namespace NsShellNotices
