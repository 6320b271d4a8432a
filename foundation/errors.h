// Assertion reporting and the texts of error numbers.
#pragma once

#include <cstdint>
#include <string>

namespace NsGlobal {

// Writes "Error in '<file>' file, fn '<func>', line '<line>'" at error level when the condition fails
// (false, zero or null); the caller goes on with its neutral result.
void Assert(bool condition, std::uint32_t line, const char* func, const char* file);
void Assert(std::int32_t condition, std::uint32_t line, const char* func, const char* file);
void Assert(std::uint32_t condition, std::uint32_t line, const char* func, const char* file);
void Assert(long condition, std::uint32_t line, const char* func, const char* file);
void Assert(const char* condition, std::uint32_t line, const char* func, const char* file);
void Assert(const void* condition, std::uint32_t line, const char* func, const char* file);

void ReportAssert(std::uint32_t line, const char* func, const char* file);

// The place a failure line ends with: ";line '<line>', file '<file>', func '<func>'".
std::string ErrorPlace(std::uint32_t line, const char* file, const char* func);

// The text of the last system error (errno), read before anything else can change it.
std::wstring GetLastErrorString();

}  // namespace NsGlobal

// The C library's text of an errno value.
std::wstring GetErrnoString(int err);

// The text of a message code from a module's message table. The one table this program has is the
// HTTP layer's ("winhttp.dll"), whose codes are libcurl's result codes.
std::wstring GetSysErrorStringByModule(std::uint32_t code, const std::wstring& module);

// GetSysErrorStringByModule(code, L"winhttp.dll").
std::wstring GetWinHttpErrorString(std::uint32_t code);
