// Text operations of the page layer that need no page: numeric character references, percent
// sequences, one enclosing tag, one affix, and CSS lengths in pixels.
#pragma once

#include <string>

namespace NsHtmlText {

// Copies at most count characters of the text (up to a zero) into the byte buffer of the given size:
// a character above 126 as the reference "&#x%04X;" (a code point above U+FFFF as one reference of its
// own), every other character as one byte; then a terminating zero. A character is written only when it
// and the zero still fit and at least 9 bytes stay free before a one-byte character (the buffer is meant
// for references); a zero-size buffer receives nothing. A size of 8 or less is reported. On return count
// holds the characters read and size the bytes written (the zero not counted).
void EncodeHtml(const std::wstring& text, int& count, char* buffer, int& size);

// "%" and two hexadecimal digits become the one character of that value (0 to 255, not joined as
// UTF-8); any other "%" stays.
std::wstring DecodeUrl(const std::wstring& text);

// Blanks, tabs, CR and LF cut from both ends; when the text then starts with "<tag" and ends with
// "</tag>" (case ignored), the content between the first ">" after the opening and the closing.
std::wstring StripOuterTag(const std::wstring& html, const std::wstring& tag);

// One leading (atEnd false) or trailing (atEnd true) copy of the affix removed, case ignored; the text
// unchanged when either is empty, the affix is longer, or it is not there.
std::wstring StripAffix(const std::wstring& text, const std::wstring& affix, bool atEnd);

// A CSS length in whole pixels: the leading integer n (0 when there is none) in its unit: pt n*4/3,
// mm n*38/10, cm n*38, pc n*16, in n*96, anything else n.
int ToPixels(const std::wstring& size);

// ASCII letters raised; every other character unchanged (NsGlobal::ToLower lowers them).
std::wstring UpperAscii(const std::wstring& text);

}  // namespace NsHtmlText
