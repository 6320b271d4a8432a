/*
 * Hands out the installed INotices object, or, while that pointer is null, a built-in one that
 * logs the text and returns at once with an answer worked out from the style bits.
 */
#include "foundation/notices.h"

#include "foundation/log.h"
#include "foundation/strings.h"

namespace {

// Until the shell installs its notices: alerts and messages go to the log, questions answer their default.
class CQuietNotices : public INotices {
public:
    void Alert(const std::wstring& text, int /*icon*/, int /*timeFactor*/) override
    {
        GetLog()->Info("Alert: " + NsGlobal::ToStdString(text));
    }
    int MessageBox(const std::wstring& text, unsigned style, const std::wstring& /*caption*/) override
    {
        GetLog()->Info("Message: " + NsGlobal::ToStdString(text));
        // The low four bits hold the button set, with the icon and default-button bits above them:
        // MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124, which leaves 4 here and answers
        // IDNO.
        const unsigned buttons = style & 0xF;
        const bool second = (style & NsNotice::MB_DEFBUTTON2) != 0;
        switch (buttons) {
        case NsNotice::MB_YESNO:
        case NsNotice::MB_YESNOCANCEL:
            return second ? NsNotice::IDNO : NsNotice::IDYES;
        case NsNotice::MB_OKCANCEL:
            return second ? NsNotice::IDCANCEL : NsNotice::IDOK;
        default:
            return NsNotice::IDOK;
        }
    }
};

CQuietNotices g_quietNotices;
INotices* g_notices = nullptr;

}  // namespace

namespace NsGlobal {

INotices& GetNotices()
{
    return g_notices != nullptr ? *g_notices : g_quietNotices;
}

void SetNotices(INotices* notices)
{
    g_notices = notices;
}

}  // namespace NsGlobal
