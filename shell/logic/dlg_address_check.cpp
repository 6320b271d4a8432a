#include "shell/logic/dlg_address_check.h"

#include "foundation/strings.h"
#include "foundation/web_address.h"
#include "platform/http_session.h"

namespace NsDlg {

const wchar_t* const kUrlIncorrect = L"URL is incorrect.";
const wchar_t* const kUrlTooLarge = L"The URL is too large to fit in the buffer.";
const wchar_t* const kUrlNotCanonical = L"The URL could not be canonicalized.";
const wchar_t* const kUrlInvalidFormat = L"The format of the URL is invalid.";

namespace {

// The longest address the program takes, as the system's address buffer (2084 with its zero).
constexpr std::size_t kMaxUrlLength = 2083;

// The scheme at the start of the text ("name:" with a letter first), lower-cased; empty without one.
std::wstring LeadingScheme(const std::wstring& text)
{
    const std::size_t colon = text.find(L':');
    if (colon == std::wstring::npos || colon == 0)
        return std::wstring();
    for (std::size_t i = 0; i < colon; ++i) {
        const wchar_t c = text[i];
        const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        const bool ok = i == 0 ? letter : (letter || (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.');
        if (!ok)
            return std::wstring();
    }
    return NsGlobal::ToLower(text.substr(0, colon));
}

// Schemes the system knows that are not web pages: such addresses are never summarized.
bool IsKnownOtherScheme(const std::wstring& scheme)
{
    static const wchar_t* const kSchemes[] = {L"ftp", L"file", L"gopher", L"mailto", L"news", L"socks",
                                              L"javascript", L"vbscript", L"res", L"data", L"about"};
    for (const wchar_t* s : kSchemes)
        if (scheme == s)
            return true;
    return false;
}

}  // namespace

bool CheckURL(std::wstring& url, std::wstring& error)
{
    std::wstring text = NsGlobal::Trim(url);
    if (text.empty()) {
        error = kUrlInvalidFormat;
        return false;
    }
    if (text.size() > kMaxUrlLength) {
        error = kUrlTooLarge;
        return false;
    }
    for (wchar_t c : text) {
        if (c < 0x20 || c == 0x7F) {
            error = kUrlNotCanonical;
            return false;
        }
    }
    const std::wstring scheme = LeadingScheme(text);
    if (scheme != L"http" && scheme != L"https") {
        if (IsKnownOtherScheme(scheme)) {
            error = kUrlInvalidFormat;
            return false;
        }
        text = L"http://" + text;
        if (text.size() > kMaxUrlLength) {
            error = kUrlTooLarge;
            return false;
        }
    }
    std::wstring parsedScheme, authority, rest;
    if (!NsLink::SplitWebAddress(text, parsedScheme, authority, rest)
        || !NsLink::IsValidHostPort(NsLink::HostOfAuthority(authority))) {
        error = kUrlInvalidFormat;
        return false;
    }
    url = text;
    return true;
}

bool IsValidServerAddress(const std::string& address)
{
    // The dialog takes exactly what the HTTP layer will connect to, and the host must also be well formed.
    std::string host, problem;
    unsigned port = 0;
    return NsHttp::ParseServerAddress(address, host, port, problem)
           && NsLink::IsValidHostPort(NsGlobal::ToCString(address));
}

}  // namespace NsDlg
