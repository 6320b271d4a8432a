// Text at the boundary between wx and the headless code: wxString on one side, std::wstring and UTF-8
// std::string on the other. UTF-8 goes through the program's own conversions (NsGlobal::ToStdString and
// NsGlobal::ToCString), so ill-formed bytes become U+FFFD instead of emptying the whole text, and a
// character that is no Unicode scalar value becomes one blank. Every text ends at its first zero.
#pragma once

#include <string>

#include <wx/string.h>

namespace NsWxText {

std::wstring ToWide(const wxString& text);
wxString FromWide(const std::wstring& text);

std::string ToUtf8(const wxString& text);
wxString FromUtf8(const std::string& text);
wxString FromUtf8(const char* text);

}  // namespace NsWxText
