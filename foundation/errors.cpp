/*
 * Turns failed checks and numeric error codes into text. The Assert overloads reduce their
 * condition to a bool and meet in one function, which logs a failure and returns, so callers must
 * handle the failed case themselves. The lookups for errno values and HTTP codes return a text in
 * every case, naming the code or module when none is known.
 */
#include "foundation/errors.h"

#include "foundation/log.h"
#include "foundation/strings.h"
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <curl/curl.h>

namespace NsGlobal {

void ReportAssert(std::uint32_t line, const char* func, const char* file)
{
    std::string text = "Error in '";
    // A null name is written as empty, since appending a null char pointer to a std::string is
    // undefined.
    text += file != nullptr ? file : "";
    text += "' file, fn '";
    text += func != nullptr ? func : "";
    text += "', line '";
    text += std::to_string(line);
    text += "'";
    GetLog()->Error(text);
}

// The file comes before the function here, while Assert and ReportAssert take the function first;
// both are plain char pointers, so the compiler does not notice a swap.
std::string ErrorPlace(std::uint32_t line, const char* file, const char* func)
{
    std::string text = ";line '";
    text += std::to_string(line);
    text += "', file '";
    text += file != nullptr ? file : "";
    text += "', func '";
    text += func != nullptr ? func : "";
    text += "'";
    return text;
}

void Assert(bool condition, std::uint32_t line, const char* func, const char* file)
{
    if (!condition)
        ReportAssert(line, func, file);
}

void Assert(std::int32_t condition, std::uint32_t line, const char* func, const char* file)
{
    Assert(condition != 0, line, func, file);
}

// With the int and bool overloads alone, an unsigned argument would convert equally well to either
// and the call would be ambiguous.
void Assert(std::uint32_t condition, std::uint32_t line, const char* func, const char* file)
{
    Assert(condition != 0u, line, func, file);
}

void Assert(long condition, std::uint32_t line, const char* func, const char* file)
{
    Assert(condition != 0L, line, func, file);
}

void Assert(const char* condition, std::uint32_t line, const char* func, const char* file)
{
    Assert(condition != nullptr, line, func, file);
}

void Assert(const void* condition, std::uint32_t line, const char* func, const char* file)
{
    Assert(condition != nullptr, line, func, file);
}

std::wstring GetLastErrorString()
{
    const int err = errno;
    return GetErrnoString(err);
}

}  // namespace NsGlobal

std::wstring GetErrnoString(int err)
{
    if (err == NsPlatform::kErrNotRegularFile)
        return L"Not a regular file";
    char buf[256];
    buf[0] = '\0';
    // GNU strerror_r returns the text, which may or may not be in buf.
    const char* text = strerror_r(err, buf, sizeof buf);
    if (text == nullptr || *text == '\0')
        return L"GetErrnoString: internal error with code '" + std::to_wstring(err) + L"'";
    return NsGlobal::ToCString(text);
}

std::wstring GetSysErrorStringByModule(std::uint32_t code, const std::wstring& module)
{
    const std::wstring prefix = L"GetSysErrorStringByModule internal error: ";
    // The name must match exactly, case included.
    if (module != L"winhttp.dll")
        return prefix + L"cannot load module '" + module + L"'";
    // Codes past the end, and the retired ones inside it, have no text of their own: the library answers
    // them all with the text it gives past the end.
    const std::string text =
        code < static_cast<std::uint32_t>(CURL_LAST) ? curl_easy_strerror(static_cast<CURLcode>(code)) : std::string();
    // Code 0 gives "No error" and a line end. Code 5000 lies past the end, leaves text empty and
    // gets the internal error text with its number, without a line end.
    if (text.empty() || text == curl_easy_strerror(CURL_LAST))
        return prefix + L" '" + std::to_wstring(code) + L"' error code";
    // The table's texts end in a line end, as the message table's do.
    return NsGlobal::ToCString(text) + L"\r\n";
}

std::wstring GetWinHttpErrorString(std::uint32_t code)
{
    return GetSysErrorStringByModule(code, L"winhttp.dll");
}
