// The checks of the two address dialogs, free of any window: the typed web address of the Summarize URL
// dialog and the service host of the server-address dialog.
#pragma once

#include <string>

namespace NsDlg {

extern const wchar_t* const kUrlIncorrect;       // "URL is incorrect."
extern const wchar_t* const kUrlTooLarge;        // "The URL is too large to fit in the buffer."
extern const wchar_t* const kUrlNotCanonical;    // "The URL could not be canonicalized."
extern const wchar_t* const kUrlInvalidFormat;   // "The format of the URL is invalid."

// The check of a typed address. Surrounding blanks are dropped; an address without a scheme, or with
// one the program does not know, gets "http://" in front; an http or https address with a valid host is
// accepted. On refusal the error text is set (it keeps its value for a refusal without its own text)
// and the address is left as it was typed.
bool CheckURL(std::wstring& url, std::wstring& error);

// A service host: a host name or address with an optional ":port", without blanks around it, that the
// HTTP layer accepts (NsHttp::ParseServerAddress) and whose host name is well formed.
bool IsValidServerAddress(const std::string& address);

}  // namespace NsDlg
