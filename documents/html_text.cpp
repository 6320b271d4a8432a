/*
 * Converts and trims pieces of page text; the functions share no state and can be called in any
 * order. The tag and affix functions compare in a case-changed copy but cut from the original, so
 * the result keeps its own case. This relies on positions being the same in both strings.
 */
#include "documents/html_text.h"

#include "foundation/errors.h"
#include "foundation/strings.h"

#include <cstdio>

namespace NsHtmlText {

namespace {

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

}  // namespace

std::wstring UpperAscii(const std::wstring& text)
{
    std::wstring out(text);
    for (wchar_t& c : out) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return out;
}

void EncodeHtml(const std::wstring& text, int& count, char* buffer, int& size)
{
    NsGlobal::Assert(size > 8, __LINE__, "CHTMLLayout::cMisc::EncodeHtml", "Layout");
    // A null buffer counts as size 0, so the loop stops at its first character and both count and
    // size return 0.
    const int capacity = buffer == nullptr ? 0 : size;
    int written = 0;
    int read = 0;
    const int limit = count < 0 ? 0 : count;
    while (read < limit && static_cast<std::size_t>(read) < text.size()) {
        const wchar_t c = text[static_cast<std::size_t>(read)];
        if (c == L'\0')
            break;
        // With 12 bytes, four plain characters are written and the fifth is refused, because 4 + 8
        // reaches 12.
        if (written + 8 >= capacity)
            break;  // a reference might not fit any more
        const unsigned long value = static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(c));
        if (value > 126) {
            char ref[24];
            const int length = std::snprintf(ref, sizeof ref, "&#x%04lX;", value);
            // A four-digit reference takes 8 bytes and passed the test above; a longer one such as
            // "&#x1F600;" takes 9 and needs this second test.
            if (length <= 0 || written + length + 1 > capacity)
                break;
            for (int i = 0; i < length; ++i)
                buffer[written++] = ref[i];
        } else {
            buffer[written++] = static_cast<char>(value);
        }
        ++read;
    }
    if (capacity > 0)
        buffer[written] = '\0';
    // Tells the caller where to go on when the buffer filled up before the text ended.
    count = read;
    size = written;
}

std::wstring DecodeUrl(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, the letter A. The result is not scanned again, so
                // "%2541" becomes "%41".
                out += static_cast<wchar_t>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::wstring StripOuterTag(const std::wstring& html, const std::wstring& tag)
{
    const std::wstring cut = NsGlobal::Trim(html);
    const std::wstring upper = UpperAscii(cut);
    const std::wstring opening = L"<" + UpperAscii(tag);
    const std::wstring closing = L"</" + UpperAscii(tag) + L">";
    // The length test must come before the last comparison, whose start position would otherwise
    // wrap below zero.
    if (upper.compare(0, opening.size(), opening) != 0 || upper.size() < opening.size() + closing.size() ||
        upper.compare(upper.size() - closing.size(), closing.size(), closing) != 0)
        return cut;
    // Searching for ">" skips attributes: <p class="a">Hi</p> has it at 12 and the closing tag at
    // 15, which leaves "Hi".
    const std::size_t contentStart = cut.find(L'>', opening.size());
    const std::size_t contentEnd = cut.size() - closing.size();
    // In "<p</p>" the first ">" belongs to the closing tag, so there is no content to cut out.
    if (contentStart == std::wstring::npos || contentStart + 1 > contentEnd)
        return cut;
    return cut.substr(contentStart + 1, contentEnd - contentStart - 1);
}

std::wstring StripAffix(const std::wstring& text, const std::wstring& affix, bool atEnd)
{
    if (text.empty() || affix.empty() || text.size() < affix.size())
        return text;
    const std::wstring lowerText = NsGlobal::ToLower(text);
    const std::wstring lowerAffix = NsGlobal::ToLower(affix);
    if (atEnd) {
        if (lowerText.compare(text.size() - affix.size(), affix.size(), lowerAffix) == 0)
            return text.substr(0, text.size() - affix.size());
    } else if (lowerText.compare(0, affix.size(), lowerAffix) == 0) {
        return text.substr(affix.size());
    }
    return text;
}

int ToPixels(const std::wstring& size)
{
    long long n = 0;
    std::size_t i = 0;
    // Stopping at 100000000 keeps n below ten digits, so the products below fit in long long.
    while (i < size.size() && size[i] >= L'0' && size[i] <= L'9' && n < 100000000) {
        n = n * 10 + (size[i] - L'0');
        ++i;
    }
    if (n == 0)
        return 0;
    // The unit is looked for anywhere after the first character, so "12 PT" works and gives 16.
    // Decimals are dropped: "1.5in" counts as 1 inch, 96 pixels.
    const std::wstring rest = size.size() > 1 ? NsGlobal::ToLower(size.substr(1)) : std::wstring();
    // The factors multiply before they divide: 10pt gives 40 / 3 = 13, while 4 / 3 taken first
    // would leave 10.
    long long px = n;
    if (rest.find(L"pt") != std::wstring::npos)
        px = n * 4 / 3;
    else if (rest.find(L"mm") != std::wstring::npos)
        px = n * 38 / 10;
    else if (rest.find(L"cm") != std::wstring::npos)
        px = n * 38;
    else if (rest.find(L"pc") != std::wstring::npos)
        px = n * 16;
    else if (rest.find(L"in") != std::wstring::npos)
        px = n * 96;
    return static_cast<int>(px);
}

}  // namespace NsHtmlText
