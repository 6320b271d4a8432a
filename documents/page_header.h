// The header row of a summary or history page (the link to the source and the statistic line), made as
// HTML from outside text that never becomes markup: names and statistics are HTML-escaped, a web
// address's name is percent-unescaped before that, and the link's address is percent-encoded inside
// double quotes (a file URL for files; only http and https addresses are links at all).
#pragma once

#include <string>

namespace NsPageHeader {

// The id of the link the views open the source through.
constexpr const wchar_t* LinkId = L"clickObj";

// A web address or file name's percent escapes turned back into text (UTF-8 sequences joined; bytes
// that are no UTF-8 become U+FFFD).
std::wstring UrlUnescape(const std::wstring& text);

// An address with every byte outside the characters an address may hold percent-encoded as UTF-8;
// "%" followed by two hex digits stays as it is, any other "%" becomes "%25".
std::wstring PercentEncodeUrl(const std::wstring& url);

// "file:///" and the path with "\" written as "/", each byte outside letters, digits, "-._~/:" encoded.
std::wstring FileUrlFromPath(const std::wstring& path);

// True for an http or https address with a host (the scheme in any case).
bool IsWebAddress(const std::wstring& url);

// The summary page's header (source kinds as the summary keeps them: 1 file, 2 web address,
// 3 and 4 clipboard):
//   file:     <a id="clickObj" href="file:///...">name</a><br><span>statistic</span>
//   address:  <a id="clickObj" href="http...">unescaped name</a><br><span>statistic</span>
//             (an address that is not http or https gets no href)
//   clipboard: name<br><span>statistic</span>
// Any other kind gives only the statistic part; false tells the caller the kind was not known.
bool ComposeSummaryHeader(int sourceKind, const std::wstring& sourceName, const std::wstring& sourcePath,
                          const std::wstring& statistic, std::wstring& html);

// The history page's header: the entry's name, "<br>" and its statistic line, both as text.
std::wstring ComposeHistoryHeader(const std::wstring& name, const std::wstring& statistic);

}  // namespace NsPageHeader
