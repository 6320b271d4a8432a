// What the program tells and asks the user, for code that has no window of its own: desktop alerts, message
// boxes and questions. The shell installs the real ones at start-up; until then (and in headless tests that
// install nothing) alerts and messages only go to the log and questions take their default answer.
#pragma once

#include <string>

// Button sets, icons and answers of a message box, with the values of their Windows counterparts.
namespace NsNotice {
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Desktop-alert icons.
constexpr int AlertMessage = 0;  // envelope: messages and results
constexpr int AlertWarning = 1;  // corrected values
constexpr int AlertError = 2;    // failures
}  // namespace NsNotice

class INotices {
public:
    virtual ~INotices() = default;
    // A desktop alert owned by the main window: the text, its icon (NsNotice::Alert*) and how many times the
    // usual time it stays.
    virtual void Alert(const std::wstring& text, int icon, int timeFactor = 1) = 0;
    // A modal message box with the program's title as caption (an empty caption) or the given one; style
    // is a button set with an icon (NsNotice::MB_*). Answers the button chosen (NsNotice::ID*).
    virtual int MessageBox(const std::wstring& text, unsigned style, const std::wstring& caption = std::wstring()) = 0;
};

namespace NsGlobal {
// The notices in use; never null (a quiet stand-in until one is installed).
INotices& GetNotices();
// Installs the notices (null puts the quiet stand-in back); the caller keeps them alive while installed.
void SetNotices(INotices* notices);
}  // namespace NsGlobal
