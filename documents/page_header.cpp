/*
 * Builds the HTML header rows from source names, addresses and statistics. ComposeSummaryHeader
 * calls the other helpers, and their order matters: percent decoding or encoding comes first and
 * HTML escaping last, so outside text enters the page in its escaped form. Nothing is stored
 * between calls.
 */
#include "documents/page_header.h"

#include "foundation/strings.h"

#include <cstddef>

namespace NsPageHeader {

std::wstring UrlUnescape(const std::wstring& text)
{
    return NsGlobal::ToCString(NsGlobal::PercentDecode(NsGlobal::ToStdString(text)));
}

std::wstring PercentEncodeUrl(const std::wstring& url)
{
    // Reserved characters keep their meaning in the address; everything that could end the quoted
    // attribute, start markup or is no printable ASCII is encoded.
    return NsGlobal::ToCString(NsGlobal::PercentEncode(NsGlobal::ToStdString(url), ":/?#[]@!$&()*+,;=", true));
}

// For example, C:\a b.txt becomes C:/a%20b.txt behind the prefix.
std::wstring FileUrlFromPath(const std::wstring& path)
{
    // A path of this system ("/...") keeps its backslashes, which are part of its names (encoded below); a
    // Windows path separates its folders by them.
    const bool local = !path.empty() && path[0] == L'/' && (path.size() < 2 || (path[1] != L'/' && path[1] != L'\\'));
    std::wstring slashed = path;
    for (wchar_t& c : slashed) {
        if (c == L'\\' && !local)
            c = L'/';
    }
    // The prefix already ends in the slash that begins the path, so leading ones are dropped.
    while (!slashed.empty() && slashed.front() == L'/')
        slashed.erase(0, 1);
    const std::string bytes = NsGlobal::ToStdString(slashed);
    return NsGlobal::ToCString("file:///" + NsGlobal::PercentEncode(bytes, "/:"));
}

bool IsWebAddress(const std::wstring& url)
{
    const std::wstring lower = NsGlobal::ToLower(url.substr(0, 8));
    std::size_t rest = 0;
    if (lower.compare(0, 7, L"http://") == 0)
        rest = 7;
    else if (lower.compare(0, 8, L"https://") == 0)
        rest = 8;
    else
        return false;
    // A bare scheme has no host, and the check keeps the index below in range.
    if (url.size() <= rest)
        return false;
    // A delimiter here means the host is empty, as with a third slash or a port without a name.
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
        // Unescaping must come before escaping: %3C turns into a less-than sign, which the HTML
        // escape then makes plain text.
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
    // An unknown kind leaves the link empty, and then no line break precedes the statistic.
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
