// Checks on web addresses that need no window: which addresses the program may hand to the user's
// browser, and the host part shared by the address dialogs.
#pragma once

#include <string>

namespace NsLink {

// A host name (letters, digits, '-', '_' in dot-separated labels), an IPv4 address or a bracketed IPv6
// address, followed by an optional ":port" (1 to 65535).
bool IsValidHostPort(const std::wstring& text);

// Splits "scheme://authority/rest"; false when the text has no "scheme://" at its start.
// The authority runs up to the first '/', '?' or '#'.
bool SplitWebAddress(const std::wstring& url, std::wstring& scheme, std::wstring& authority, std::wstring& rest);

// The host and port of an authority, without any "user@" part.
std::wstring HostOfAuthority(const std::wstring& authority);

// True for an http or https address with a valid host and no control characters or blanks: the only
// addresses the program opens in the user's browser.
bool IsBrowsableAddress(const std::wstring& url);

}  // namespace NsLink
