/*
 * Judges web addresses by their characters alone, with no name lookup. IsBrowsableAddress runs the
 * whole chain: it scans for blanks, lets SplitWebAddress cut the text, drops the user part with
 * HostOfAuthority and passes the remainder to IsValidHostPort. The functions keep no state between
 * calls, so each can also be used alone.
 */
#include "foundation/web_address.h"

#include "foundation/strings.h"

#include <cwctype>

namespace NsLink {

namespace {

bool IsAsciiAlnum(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

bool IsHostLabelChar(wchar_t c)
{
    // Where wchar_t is signed, the cast turns a negative value into a large one, so it counts as
    // non-ASCII; non-ASCII letters are accepted unconverted.
    return IsAsciiAlnum(c) || c == L'-' || c == L'_' || static_cast<unsigned long>(c) >= 0x80;
}

bool IsValidHostName(const std::wstring& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    std::size_t start = 0;
    // The bound includes host.size() so that a trailing dot gets one more round: for "a." start
    // becomes 2, the label is empty and the name passes, while "." and "a..b" meet an empty label
    // with a dot still ahead and fail.
    while (start <= host.size()) {
        std::size_t dot = host.find(L'.', start);
        const std::size_t end = dot == std::wstring::npos ? host.size() : dot;
        const std::size_t len = end - start;
        if (len == 0) {
            // only a single trailing dot may end a fully qualified name
            return dot == std::wstring::npos && start == host.size() && start > 0;
        }
        if (len > 63 || host[start] == L'-' || host[end - 1] == L'-')
            return false;
        for (std::size_t i = start; i < end; ++i)
            if (!IsHostLabelChar(host[i]))
                return false;
        if (dot == std::wstring::npos)
            return true;
        start = dot + 1;
    }
    return true;
}

bool IsValidIPv6(const std::wstring& text)
{
    if (text.empty() || text.size() > 45 || text.find(L':') == std::wstring::npos)
        return false;
    for (wchar_t c : text)
        if (!(std::iswxdigit(c) || c == L':' || c == L'.'))
            return false;
    return true;
}

bool IsValidPort(const std::wstring& text)
{
    // Five digits at most keep value within 99999, so the sum below cannot overflow; 65536 gets
    // through here and fails the range test.
    if (text.empty() || text.size() > 5)
        return false;
    long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + (c - L'0');
    }
    return value >= 1 && value <= 65535;
}

}  // namespace

bool IsValidHostPort(const std::wstring& text)
{
    std::wstring host = text;
    std::wstring port;
    bool hasPort = false;
    if (!text.empty() && text[0] == L'[') {
        const std::size_t close = text.find(L']');
        if (close == std::wstring::npos)
            return false;
        // An empty pair "[]" gives close 1 and so an empty text, which is refused. For "[::1]:80"
        // close is 4, the address is "::1" and after is ":80".
        if (!IsValidIPv6(text.substr(1, close - 1)))
            return false;
        const std::wstring after = text.substr(close + 1);
        if (after.empty())
            return true;
        return after[0] == L':' && IsValidPort(after.substr(1));
    }
    const std::size_t colon = text.find(L':');
    if (colon != std::wstring::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        // Kept apart from port so that "host:" is refused for its empty port while "host" passes
        // without one.
        hasPort = true;
    }
    if (hasPort && !IsValidPort(port))
        return false;
    return IsValidHostName(host);
}

bool SplitWebAddress(const std::wstring& url, std::wstring& scheme, std::wstring& authority, std::wstring& rest)
{
    const std::size_t sep = url.find(L"://");
    if (sep == std::wstring::npos || sep == 0)
        return false;
    for (std::size_t i = 0; i < sep; ++i) {
        const wchar_t c = url[i];
        const bool ok = i == 0 ? ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))
                               : (IsAsciiAlnum(c) || c == L'+' || c == L'-' || c == L'.');
        if (!ok)
            return false;
    }
    scheme = NsGlobal::ToLower(url.substr(0, sep));
    const std::size_t start = sep + 3;
    const std::size_t end = url.find_first_of(L"/?#", start);
    authority = url.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    rest = end == std::wstring::npos ? std::wstring() : url.substr(end);
    return true;
}

std::wstring HostOfAuthority(const std::wstring& authority)
{
    // The last '@' counts, so "u@x@host" yields "host".
    const std::size_t at = authority.rfind(L'@');
    return at == std::wstring::npos ? authority : authority.substr(at + 1);
}

bool IsBrowsableAddress(const std::wstring& url)
{
    // Scanning the whole address first matters because rest gets no other check.
    for (wchar_t c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    std::wstring scheme, authority, rest;
    if (!SplitWebAddress(url, scheme, authority, rest))
        return false;
    if (scheme != L"http" && scheme != L"https")
        return false;
    return IsValidHostPort(HostOfAuthority(authority));
}

}  // namespace NsLink
