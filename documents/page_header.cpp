#include "documents/page_header.h"

#include "foundation/strings.h"

#include <cstddef>

namespace NsPageHeader {

namespace {

const char kHex[] = "0123456789ABCDEF";

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void AppendEncoded(std::string& out, unsigned char byte)
{
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

bool IsUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::wstring UrlUnescape(const std::wstring& text)
{
    return NsGlobal::ToCString(NsGlobal::PercentDecode(NsGlobal::ToStdString(text)));
}

std::wstring PercentEncodeUrl(const std::wstring& url)
{
    // Reserved characters keep their meaning in the address; everything that could end the quoted
    // attribute, start markup or is no printable ASCII is encoded.
    static const std::string kKept = ":/?#[]@!$&()*+,;=";
    const std::string bytes = NsGlobal::ToStdString(url);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '%') {
            if (i + 2 < bytes.size() && IsHex(bytes[i + 1]) && IsHex(bytes[i + 2]))
                out += '%';
            else
                out += "%25";
        } else if (IsUnreserved(c) || kKept.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            AppendEncoded(out, c);
        }
    }
    return NsGlobal::ToCString(out);
}

std::wstring FileUrlFromPath(const std::wstring& path)
{
    std::wstring slashed = path;
    for (wchar_t& c : slashed) {
        if (c == L'\\')
            c = L'/';
    }
    while (!slashed.empty() && slashed.front() == L'/')
        slashed.erase(0, 1);
    const std::string bytes = NsGlobal::ToStdString(slashed);
    std::string out = "file:///";
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || c == '/' || c == ':')
            out += ch;
        else
            AppendEncoded(out, c);
    }
    return NsGlobal::ToCString(out);
}

bool IsWebAddress(const std::wstring& url)
{
    std::wstring lower;
    for (const wchar_t c : url.substr(0, 8))
        lower += (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    std::size_t rest = 0;
    if (lower.compare(0, 7, L"http://") == 0)
        rest = 7;
    else if (lower.compare(0, 8, L"https://") == 0)
        rest = 8;
    else
        return false;
    if (url.size() <= rest)
        return false;
    const wchar_t first = url[rest];
    return first != L'/' && first != L':' && first != L'?' && first != L'#';
}

bool ComposeSummaryHeader(int sourceKind, const std::wstring& sourceName, const std::wstring& sourcePath,
                          const std::wstring& statistic, std::wstring& html)
{
    bool known = true;
    std::wstring link;
    switch (sourceKind) {
    case 1:
        link = L"<a id=\"" + std::wstring(LinkId) + L"\" href=\"" +
               NsGlobal::EscapeHtml(FileUrlFromPath(sourcePath)) + L"\">" + NsGlobal::EscapeHtml(sourceName) +
               L"</a>";
        break;
    case 2:
        link = L"<a id=\"" + std::wstring(LinkId) + L"\"";
        if (IsWebAddress(sourcePath))
            link += L" href=\"" + NsGlobal::EscapeHtml(PercentEncodeUrl(sourcePath)) + L"\"";
        link += L">" + NsGlobal::EscapeHtml(UrlUnescape(sourceName)) + L"</a>";
        break;
    case 3:
    case 4:
        link = NsGlobal::EscapeHtml(sourceName);
        break;
    default:
        known = false;
        break;
    }
    html.clear();
    if (!link.empty())
        html = link + L"<br>";
    html += L"<span>" + NsGlobal::EscapeHtml(statistic) + L"</span>";
    return known;
}

std::wstring ComposeHistoryHeader(const std::wstring& name, const std::wstring& statistic)
{
    return NsGlobal::EscapeHtml(name) + L"<br>" + NsGlobal::EscapeHtml(statistic);
}

}  // namespace NsPageHeader
