/*
 * Checks the translation between the NsNotice message box constants and those of wx, for the
 * styles of a box and for the user's answer. Each style pair is checked in both directions.
 */
#include <gtest/gtest.h>

#include <wx/defs.h>

#include "foundation/notices.h"
#include "shell/shell_notices.h"

namespace {

using namespace NsNotice;

TEST(ShellNoticesStyle, MessageBoxStylesMeanTheSameOnBothSides)
{
    struct Case {
        unsigned notice;
        long wx;
    };
    // The second button depends on the set of buttons: it is Cancel beside OK, giving
    // wxCANCEL_DEFAULT, but No in both yes/no sets, giving wxNO_DEFAULT.
    const Case cases[] = {
        {MB_OK, wxOK},
        {MB_OK | MB_ICONERROR, wxOK | wxICON_ERROR},
        {MB_OK | MB_ICONWARNING, wxOK | wxICON_EXCLAMATION},
        {MB_OK | MB_ICONINFORMATION, wxOK | wxICON_INFORMATION},
        {MB_OKCANCEL | MB_ICONQUESTION, wxOK | wxCANCEL | wxICON_QUESTION},
        {MB_OKCANCEL | MB_DEFBUTTON2, wxOK | wxCANCEL | wxCANCEL_DEFAULT},
        {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, wxYES_NO | wxICON_EXCLAMATION | wxNO_DEFAULT},
        {MB_YESNO | MB_ICONQUESTION, wxYES_NO | wxICON_QUESTION},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, wxYES_NO | wxCANCEL | wxNO_DEFAULT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NsShellNotices::WxStyleOf(c.notice), c.wx) << std::hex << c.notice;
        EXPECT_EQ(NsShellNotices::NoticeStyleOf(c.wx), c.notice) << std::hex << c.wx;
    }
    // A second default button means nothing beside a lone OK.
    EXPECT_EQ(NsShellNotices::WxStyleOf(MB_OK | MB_DEFBUTTON2), wxOK);
    // Centring has no counterpart among the notice styles and is dropped.
    EXPECT_EQ(NsShellNotices::NoticeStyleOf(wxOK | wxCENTRE), MB_OK);
}

TEST(ShellNoticesStyle, AnswersMeanTheSameOnBothSides)
{
    struct Case {
        int wxResult;
        int answer;
    };
    // wx has two forms of each answer, the wxID_ values and the plain flags, and both must lead to
    // the same notice answer.
    const Case cases[] = {
        {wxID_YES, IDYES}, {wxYES, IDYES}, {wxID_NO, IDNO}, {wxNO, IDNO}, {wxID_CANCEL, IDCANCEL},
        {wxCANCEL, IDCANCEL}, {wxID_OK, IDOK}, {wxOK, IDOK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NsShellNotices::NoticeAnswerOf(c.wxResult), c.answer) << c.wxResult;
    // Two wx values share one answer, so only the way there and back is checked, whichever form
    // WxAnswerOf picks.
    for (int answer : {IDYES, IDNO, IDCANCEL, IDOK})
        EXPECT_EQ(NsShellNotices::NoticeAnswerOf(NsShellNotices::WxAnswerOf(answer)), answer) << answer;
}

}  // namespace
