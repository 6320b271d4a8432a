#include "platform/wx/wx_text.h"

#include "foundation/strings.h"

namespace NsWxText {

std::wstring ToWide(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    const std::size_t zero = wide.find(L'\0');
    return zero == std::wstring::npos ? wide : wide.substr(0, zero);
}

wxString FromWide(const std::wstring& text)
{
    const std::size_t zero = text.find(L'\0');
    // A byte kept from a file name that is no UTF-8 reaches the toolkit as the character shown for it.
    return wxString(NsGlobal::ShownText(zero == std::wstring::npos ? text : text.substr(0, zero)));
}

std::string ToUtf8(const wxString& text)
{
    return NsGlobal::ToStdString(text.ToStdWstring());
}

wxString FromUtf8(const std::string& text)
{
    return wxString(NsGlobal::ToCString(text));
}

wxString FromUtf8(const char* text)
{
    return wxString(NsGlobal::ToCString(text));
}

}  // namespace NsWxText
