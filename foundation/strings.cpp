/*
 * Converts text between UTF-8 and wide characters, parses and formats numbers, escapes text for
 * HTML and addresses, and reads and rewrites files over descriptors. Decoding runs through
 * SkipAscii and DecodeSequence, which both the validity check and ToCString use, so the two agree
 * on what is well formed. Encoding measures with Utf8Size and then fills with WriteUtf8, so their
 * rules must match character for character. The file helpers return 0 or -1, and the descriptor
 * ones build their failure text from the last system error, which must be taken before another
 * call changes it. Apart from errno, the functions share only constants.
 */
#include "foundation/strings.h"

#include "foundation/errors.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <cwchar>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// GetUserAgentString shows the first two parts and GetVersionString all four, so a change here
// reaches every version text.
constexpr unsigned kVersion[4] = {5, 1, 7, 45};
const char* const kProductName = "Quillet";

// The UTF-8 length of a wide character; a code point that is not a scalar value takes one blank.
// A byte of a system name that is no UTF-8, kept as a code point (SystemNameToWide).
constexpr std::uint32_t kKeptByteFirst = 0xDC80;
constexpr std::uint32_t kKeptByteLast = 0xDCFF;

// The range is 0xDC00 plus 0x80 to 0xFF. ASCII bytes are never kept this way because they are well
// formed on their own.
bool IsKeptByte(std::uint32_t cp)
{
    return cp >= kKeptByteFirst && cp <= kKeptByteLast;
}

// Must agree with WriteUtf8, since ToStdString sizes its result from these lengths and the writer
// has no bounds check. Kept bytes lie inside the surrogate range and so count as 1, which is also
// what the writer produces for them.
std::size_t Utf8Length(std::uint32_t cp)
{
    if (cp < 0x80 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 1;
    return cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Call this straight after the failure. Where the code itself detects the problem and no system
// call failed, the callers set errno first (EISDIR, EIO) so that there is an error to describe.
std::string LastError(const char* prefix)
{
    return prefix + NsGlobal::ToStdString(NsGlobal::GetLastErrorString());
}
}  // namespace

std::string GetUserAgentString()
{
    return std::string(kProductName) + "/" + std::to_string(kVersion[0]) + "." + std::to_string(kVersion[1]);
}

std::string GetProductVersionString()
{
    return std::string(kProductName) + "/" + GetVersionString();
}

std::string GetVersionString()
{
    return std::to_string(kVersion[0]) + "." + std::to_string(kVersion[1]) + "." + std::to_string(kVersion[2]) +
           "." + std::to_string(kVersion[3]);
}

namespace NsGlobal {

std::string ToStdString(const wchar_t* text)
{
    return text != nullptr ? ToStdString(text, std::wcslen(text)) : std::string();
}

// Stops at the first zero or after size characters, whichever comes first, exactly as WriteUtf8
// does. A different stopping rule in one of them would leave the result too long or overrun it.
std::size_t Utf8Size(const wchar_t* text, std::size_t size)
{
    std::size_t bytes = 0;
    for (const wchar_t* p = text; p != text + size && *p != L'\0'; ++p)
        bytes += Utf8Length(static_cast<std::uint32_t>(*p));
    return bytes;
}

char* WriteUtf8(const wchar_t* text, std::size_t size, char* o)
{
    for (const wchar_t* p = text; p != text + size && *p != L'\0'; ++p) {
        const std::uint32_t cp = static_cast<std::uint32_t>(*p);
        // The kept-byte test has to come before the surrogate test, whose range contains it;
        // otherwise U+DCE9 would become a blank instead of the byte 0xE9. As an example of the
        // longer forms, U+20AC takes the three-byte branch and gives E2 82 AC.
        if (cp < 0x80) {
            *o++ = static_cast<char>(cp);
        } else if (IsKeptByte(cp)) {
            *o++ = static_cast<char>(cp - 0xDC00);
        } else if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *o++ = ' ';
        } else if (cp < 0x800) {
            *o++ = static_cast<char>(0xC0 | (cp >> 6));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (cp >> 12));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (cp >> 18));
            *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return o;
}

std::string ToStdString(const wchar_t* text, std::size_t size)
{
    std::string out;
    if (text == nullptr || size == 0)
        return out;
    // Measured first, then written straight into the result.
    out.resize(Utf8Size(text, size));
    // If the text starts with a zero, the result is empty and nothing is written; &out[0] is then
    // still a valid address, that of the string's terminator.
    WriteUtf8(text, size, &out[0]);
    return out;
}

std::string ToStdString(const std::wstring& text)
{
    return ToStdString(text.data(), text.size());
}

std::wstring SystemNameToWide(const std::string& bytes)
{
    // Well-formed UTF-8 reads as ToCString reads it; each byte of what is not becomes a kept byte.
    std::wstring out;
    // Works byte by byte rather than on the whole name, so that one bad byte costs only itself and
    // the text around it still decodes. The name ends at its first zero byte.
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] != '\0') {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        // The length the lead byte's top bits announce, with 0 for a byte that cannot lead, such
        // as a continuation byte 0x80 to 0xBF. This is only a first guess: 0xC0 announces 2 here
        // and is rejected by the round trip below.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length > 1 && at + length <= bytes.size()) {
            // Getting one character is not proof enough. The bytes C3 00 also decode to a single
            // character, U+FFFD, because decoding stops at the zero; only the comparison with the
            // original bytes shows that they were ill formed.
            const std::wstring one = ToCString(bytes.data() + at, length);
            // A well-formed sequence gives one character that encodes back to the same bytes.
            if (one.size() == 1 && ToStdString(one) == bytes.substr(at, length)) {
                out += one;
                at += length;
                continue;
            }
        } else if (length == 1) {
            out += static_cast<wchar_t>(lead);
            ++at;
            continue;
        }
        // Reached for a byte that cannot lead, a sequence cut off by the end, or a failed round
        // trip. Only one byte is taken, so the bytes after it are tried afresh. A lone 0xE9
        // becomes U+DCE9, which WriteUtf8 turns back into 0xE9.
        out += static_cast<wchar_t>(0xDC00 + lead);
        ++at;
    }
    return out;
}

std::wstring ShownText(const std::wstring& text)
{
    // Works on a copy because the replacement loses the byte: the shown text can no longer be
    // converted back to the system name.
    std::wstring shown = text;
    for (wchar_t& c : shown) {
        if (IsKeptByte(static_cast<std::uint32_t>(c)))
            c = 0xFFFD;
    }
    return shown;
}

namespace {

// The first byte of the data that is not ASCII or is zero (the end when there is none), sixteen bytes at a time
// where the processor offers it.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Each step tests two 16-byte loads together and needs 32 readable bytes. On a hit p stays at
    // the start of the block, and the byte loop below finds the exact place: with the first marked
    // byte at offset 20, it walks those 20 bytes. The same loop handles a tail shorter than 32.
    for (; end - p >= 32; p += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        // A byte's top bit marks it beyond ASCII; a zero byte is marked by its comparison with zero.
        const __m128i marks = _mm_or_si128(_mm_or_si128(a, _mm_cmpeq_epi8(a, zero)),
                                           _mm_or_si128(b, _mm_cmpeq_epi8(b, zero)));
        if (_mm_movemask_epi8(marks) != 0)
            break;
    }
#endif
    while (p != end && *p != 0 && *p < 0x80)
        ++p;
    return p;
}

// Decodes one UTF-8 sequence whose lead byte (not ASCII) is at p: the code point, or U+FFFD for a maximal
// ill-formed part, with p moved past what it took. well tells whether the sequence was well formed.
std::uint32_t DecodeSequence(const unsigned char*& p, const unsigned char* end, bool& well)
{
    const unsigned char b = *p++;
    int need = 0;
    std::uint32_t cp = 0;
    // These bounds hold for the first continuation byte only, where the special leads narrow them;
    // the loop widens them again to 0x80 to 0xBF for the rest.
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which take one
    // byte. They fall through to the ill-formed case.
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        cp = b & 0x0F;
        if (b == 0xE0)
            lower = 0xA0;  // no overlong forms
        else if (b == 0xED)
            upper = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        cp = b & 0x07;
        if (b == 0xF0)
            lower = 0x90;
        else if (b == 0xF4)
            upper = 0x8F;  // nothing past U+10FFFF
    } else {
        well = false;
        return 0xFFFD;
    }
    for (int i = 0; i < need; ++i) {
        // The offending byte is not consumed, so it begins the next part: E2 82 41 gives one
        // U+FFFD and then a plain 'A'. Skipping it would swallow good text.
        if (p == end || *p < lower || *p > upper) {
            well = false;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits. For E2 82 AC the value goes from 0x2 to 0x82 to
        // 0x20AC.
        cp = (cp << 6) | (*p & 0x3F);
        ++p;
        lower = 0x80;
        upper = 0xBF;
    }
    well = true;
    return cp;
}

}  // namespace

bool IsCleanUtf8(const char* data, std::size_t size)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* const end = p + size;
    // SkipAscii stops at the end, at a zero or at a non-ASCII byte, and the two tests after it
    // tell these apart. Empty data is clean.
    for (;;) {
        p = SkipAscii(p, end);
        if (p == end)
            return true;
        if (*p == 0)
            return false;
        // The flag decides, not the returned code point: a correctly encoded U+FFFD (EF BF BD) in
        // the data is clean, although DecodeSequence returns the same value for broken input.
        bool well = true;
        DecodeSequence(p, end, well);
        if (!well)
            return false;
    }
}

std::string CleanUtf8(const char* data, std::size_t size)
{
    if (IsCleanUtf8(data, size))
        return std::string(data, size);
    // Data with a zero byte also comes this way, since IsCleanUtf8 refuses it, and is cut at that
    // zero.
    return ToStdString(ToCString(data, size));
}

std::wstring ToCString(const char* data, std::size_t size)
{
    std::wstring out;
    if (data == nullptr || size == 0)
        return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* const end = p + size;
    // Plain ASCII, the most of what the program reads, is widened byte by byte.
    if (SkipAscii(p, end) == end) {
        // SkipAscii stops at a zero too, so reaching the end means that all size bytes are kept.
        out.resize(size);
        std::copy(p, end, &out[0]);
        return out;
    }
    // Well-formed text has a wide character for each byte that does not continue a sequence: the result takes
    // exactly its length. Other text never has more wide characters than bytes, and is cut to its length and
    // its room to its size at the end.
    const bool clean = IsCleanUtf8(data, size);
    std::size_t length = size;
    if (clean) {
        length = 0;
        // Counts the bytes that are not of the form 10xxxxxx. C3 A9 41 gives 2, one for the
        // two-byte character and one for 'A'.
        for (const unsigned char* q = p; q != end; ++q)
            length += (*q & 0xC0) != 0x80 ? 1 : 0;
    }
    out.resize(length);
    // The writes below are unchecked and rely on length being enough. Each character written
    // consumes at least one byte, and in clean text exactly one lead or ASCII byte.
    wchar_t* w = &out[0];
    // Each maximal ill-formed part (a bad lead byte, or a lead byte with the continuation bytes that can
    // still belong to it) becomes one U+FFFD, as the Unicode standard recommends.
    while (p != end && *p != 0) {
        const unsigned char* ascii = SkipAscii(p, end);
        for (; p != ascii; ++p)
            *w++ = static_cast<wchar_t>(*p);
        if (p == end || *p == 0)
            break;
        bool well = true;
        *w++ = static_cast<wchar_t>(DecodeSequence(p, end, well));
    }
    if (!clean) {
        out.resize(static_cast<std::size_t>(w - out.data()));
        out.shrink_to_fit();
    }
    return out;
}

std::wstring ToCString(const char* text)
{
    return text != nullptr ? ToCString(text, std::strlen(text)) : std::wstring();
}

std::wstring ToCString(const std::string& text)
{
    return ToCString(text.data(), text.size());
}

int IsDigits(const char* text, std::size_t length)
{
    // The length is tested before the pointer, so a null text of length 0 passes. Success is 0
    // here, so the result must not be read as a truth value.
    if (length == 0)
        return 0;
    if (text == nullptr)
        return -1;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
    }
    return 0;
}

int StringToInt(const std::string& text, int& value)
{
    if (IsDigits(text.data(), text.size()) != 0)
        return -1;
    long long v = 0;
    for (char c : text) {
        v = v * 10 + (c - '0');
        // Tested after every digit, so v stays far below the range of long long however long the
        // text is. "2147483648" is refused, and value is untouched on failure.
        if (v > INT_MAX)
            return -1;
    }
    value = static_cast<int>(v);
    return 0;
}

namespace {

template <class Char>
bool ReadDecimalIntOf(std::basic_string_view<Char> text, int& value)
{
    std::size_t i = 0;
    // The blanks of isspace in the C locale: ' ', '\t', '\n', '\v', '\f', '\r'.
    while (i < text.size() && (text[i] == Char(' ') || (text[i] >= Char('\t') && text[i] <= Char('\r'))))
        ++i;
    // At most one sign is taken: in "+-5" the '-' is then found where a digit must be, and the
    // read fails.
    bool negative = false;
    if (i < text.size() && (text[i] == Char('+') || text[i] == Char('-')))
        negative = text[i++] == Char('-');
    if (i >= text.size() || text[i] < Char('0') || text[i] > Char('9'))
        return false;
    // One more than INT_MAX is the magnitude of INT_MIN, so "-2147483648" is read exactly. An
    // unsigned "99999999999" is held at 2147483648 and then lowered to INT_MAX. Holding it there
    // also keeps the multiplication from overflowing on a long run of digits.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long number = 0;
    for (; i < text.size() && text[i] >= Char('0') && text[i] <= Char('9'); ++i) {
        number = number * 10 + (text[i] - Char('0'));
        if (number > limit)
            number = limit;  // saturated: the range end decides below
    }
    if (negative)
        number = -number;
    value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
    return true;
}

template <class Char>
std::basic_string<Char> EscapeHtmlOf(const std::basic_string<Char>& text)
{
    std::basic_string<Char> out;
    out.reserve(text.size());
    auto append = [&out](const char* reference) {
        for (; *reference != '\0'; ++reference)
            out += static_cast<Char>(*reference);
    };
    // One pass over the source, so the '&' of a reference just written is not escaped again. Text
    // that is already escaped is treated as plain text: "&lt;" becomes "&amp;lt;".
    for (const Char c : text) {
        switch (c) {
        case Char('&'): append("&amp;"); break;
        case Char('<'): append("&lt;"); break;
        case Char('>'): append("&gt;"); break;
        case Char('"'): append("&quot;"); break;
        case Char('\''): append("&#39;"); break;
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace

std::string FormatFixed(double value, int decimals)
{
    decimals = decimals < 0 ? 0 : decimals > 20 ? 20 : decimals;
    // A sign, 309 digits, the point and the 20 decimals allowed above make 331 characters at most,
    // so 340 is enough. Raising the limit on decimals means enlarging this buffer.
    char buffer[340];  // the largest double has 309 digits before the point
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
    return std::string(buffer, result.ptr);
}

bool ReadDecimalInt(std::string_view text, int& value)
{
    return ReadDecimalIntOf(text, value);
}

bool ReadDecimalInt(std::wstring_view text, int& value)
{
    return ReadDecimalIntOf(text, value);
}

namespace {
// Gives -1 for anything but a hex digit, which callers test with >= 0 because 0 is a valid digit
// value.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string PercentEncode(const std::string& text, const char* kept, bool keepEscapes)
{
    static const char kHex[] = "0123456789ABCDEF";
    const std::string keep(kept);
    std::string out;
    // Room for the worst case, in which every byte becomes three.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        // '%' and the zero byte are encoded even when kept lists them. A '%' let through here
        // would make the result ambiguous to decode; only the escape test below may keep one.
        const bool plain = unreserved || (c != '%' && c != 0 && keep.find(static_cast<char>(c)) != std::string::npos);
        // With keepEscapes, "%25" stays as it is, while the '%' of "50%" has no two digits after
        // it and becomes "%25". Only the '%' needs this test, as its hex digits pass as
        // unreserved.
        const bool escape = keepEscapes && c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                            HexValue(text[i + 2]) >= 0;
        if (plain || escape) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string EscapeHtml(const std::string& text)
{
    return EscapeHtmlOf(text);
}

std::wstring EscapeHtml(const std::wstring& text)
{
    return EscapeHtmlOf(text);
}


std::string PercentDecode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // The decoded byte is not looked at again, so "%2541" gives "%41" and not "A". A '+'
            // is left as a '+'.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

template <class Char>
Char LowerAscii(Char c)
{
    // Bytes of multi-byte UTF-8 characters lie outside 'A' to 'Z', so 8-bit text stays well
    // formed.
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

template <class Text>
Text TrimSet(const Text& text, const typename Text::value_type* characters)
{
    // Text made up wholly of characters from the set gives an empty result. Once a first character
    // to keep is found, the search from the end must succeed too, so its result needs no check.
    // For "  a b " the ends are 2 and 4, which gives the three characters "a b".
    const std::size_t first = text.find_first_not_of(characters);
    if (first == Text::npos)
        return Text();
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace

std::string ToLower(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

std::wstring ToLower(const std::wstring& text)
{
    std::wstring out(text);
    for (wchar_t& c : out)
        c = LowerAscii(c);
    return out;
}

wchar_t ToLower(wchar_t c)
{
    return LowerAscii(c);
}

std::string Trim(const std::string& text, const char* characters)
{
    return TrimSet(text, characters);
}

std::wstring Trim(const std::wstring& text, const wchar_t* characters)
{
    return TrimSet(text, characters);
}

int CompareUtf16(const std::wstring& a, const std::wstring& b)
{
    // The order of the first UTF-16 code unit, with characters beyond U+FFFF (surrogate pairs) below
    // U+E000..U+FFFF and in code point order among themselves.
    const auto key = [](wchar_t c) {
        const auto cp = static_cast<std::uint32_t>(c);
        // The shift puts U+E000 to U+FFFF above U+10FFFF, the highest code point. U+1F600 thus
        // sorts before U+FF01, as its first UTF-16 unit 0xD83D is below 0xFF01, though its code
        // point is higher.
        return cp >= 0xE000 && cp <= 0xFFFF ? cp + 0x200000 : cp;
    };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t ka = key(a[i]);
        const std::uint32_t kb = key(b[i]);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    // When one text is the beginning of the other, the shorter one comes first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int GetModuleFolder(std::wstring& folder)
{
    std::string path;
    if (!NsPlatform::ExecutableFolder(path))
        return -1;
    folder = ToCString(path);
    return 0;
}

namespace {
template <class Container>
int ReadPath(const std::string& path, Container& content)
{
    const int fd = NsPlatform::OpenLocked(path, O_RDONLY, NsPlatform::Share::DenyNone);
    if (fd < 0)
        return -1;
    // Collected apart and swapped in at the end, so a read that fails halfway leaves the caller's
    // content as it was. On success the old content is replaced, not appended to.
    Container data;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            // A read interrupted by a signal has delivered nothing and is simply repeated. The
            // loop ends at a read of 0 bytes, so the file's size need not be known beforehand.
            if (errno == EINTR)
                continue;
            close(fd);
            return -1;
        }
        if (n == 0)
            break;
        data.insert(data.end(), buf, buf + n);
    }
    close(fd);
    content.swap(data);
    return 0;
}

bool IsRegularFile(int fd)
{
    struct stat st {};
    // Asks about the open descriptor, so the answer concerns the very file that was opened. A
    // failed fstat counts as not regular.
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Reads exactly size bytes from the current position; false when fewer arrive.
bool ReadExactly(int fd, char* buf, std::size_t size)
{
    // One read may deliver less than was asked for, so the loop goes on with the rest. On false,
    // errno names the cause for LastError, and buf may be partly filled.
    while (size > 0) {
        const ssize_t n = read(fd, buf, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;  // the file ended early: it shrank while being read
        if (n <= 0)
            return false;
        buf += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

int ReadFileToString(const std::string& path, std::string& content)
{
    return ReadPath(path, content);
}

int ReadFileToBytes(const std::string& path, std::vector<unsigned char>& content)
{
    return ReadPath(path, content);
}

int OpenOrCreateFile(const std::string& path, int& fd, std::string& err)
{
    // A first, read-only open finds out whether the path exists and is a regular file before it is
    // opened for writing. fd is set only on success, and the caller then owns the descriptor.
    const int test = NsPlatform::OpenLocked(path, O_RDONLY, NsPlatform::Share::DenyNone);
    if (test >= 0) {
        const bool regular = IsRegularFile(test);
        close(test);
        if (!regular) {
            // Set after the close, which could change errno itself. The same error stands for
            // everything that is not a regular file, not just a folder.
            errno = EISDIR;
            err = LastError("");
            return -1;
        }
        const int opened = NsPlatform::OpenLocked(path, O_RDWR, NsPlatform::Share::DenyWrite);
        if (opened < 0) {
            err = LastError("");
            return -1;
        }
        fd = opened;
        return 0;
    }
    // Only a path that does not exist leads on to creation; any other error, such as missing
    // permission, is reported.
    if (errno != ENOENT) {
        err = LastError("");
        return -1;
    }
    const int created = NsPlatform::OpenLocked(path, O_RDWR | O_CREAT, NsPlatform::Share::DenyWrite);
    if (created < 0) {
        err = LastError("");
        return -1;
    }
    fd = created;
    return 0;
}

int OpenFileRead(const std::string& path, int& fd, std::string& err)
{
    const int opened = NsPlatform::OpenLocked(path, O_RDONLY, NsPlatform::Share::DenyWrite);
    if (opened < 0) {
        err = LastError("");
        return -1;
    }
    if (!IsRegularFile(opened)) {
        // Closed on this path because the caller receives no descriptor, and before errno is set
        // so that the close cannot overwrite it.
        close(opened);
        errno = EISDIR;
        err = LastError("");
        return -1;
    }
    fd = opened;
    return 0;
}

int ReadConfigText(int fd, std::string& text, std::size_t limit, std::string& err)
{
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size < 0) {
        err = LastError("lseek error: ");
        return -1;
    }
    // An empty file is a success that leaves text as the caller had it, so defaults placed there
    // beforehand survive.
    if (size == 0)
        return 0;
    // The cast relies on the negative case having returned already. A file of exactly limit bytes
    // is accepted.
    if (static_cast<unsigned long long>(size) > limit) {
        err = "cfg file is too big";
        return -1;
    }
    if (static_cast<unsigned long long>(size) + 1 > 0xFFFFFFFFull) {
        err = "cast err for cfg file";
        return -1;
    }
    if (lseek(fd, 0, SEEK_SET) < 0) {
        err = LastError("lseek error: ");
        return -1;
    }
    // The extra zero byte ends the text for the string constructor below, even when the file
    // contains none.
    std::vector<char> buf(static_cast<std::size_t>(size) + 1, '\0');
    if (!ReadExactly(fd, buf.data(), static_cast<std::size_t>(size))) {
        err = LastError("Cannot read the whole cfg file: ");
        return -1;
    }
    lseek(fd, 0, SEEK_END);
    text = std::string(buf.data());  // up to the first zero byte
    return 0;
}

int ReadWholeFile(int fd, std::vector<unsigned char>& content, std::string& err)
{
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size < 0) {
        err = LastError("fread lseek error: ");
        return -1;
    }
    // As in ReadConfigText, an empty file leaves the output untouched, so a caller that reuses a
    // buffer must empty it first.
    if (size == 0)
        return 0;
    if (lseek(fd, 0, SEEK_SET) < 0) {
        err = LastError("lseek error: ");
        return -1;
    }
    std::vector<unsigned char> data(static_cast<std::size_t>(size), 0);
    if (!ReadExactly(fd, reinterpret_cast<char*>(data.data()), data.size())) {
        err = LastError("Cannot read whole file: ");
        return -1;
    }
    content.swap(data);
    return 0;
}

int RewriteFile(int fd, const unsigned char* data, std::size_t count, std::string& err)
{
    std::string step;
    // step receives the text that then stands in front of the system error in err.
    if (NsPlatform::ReplaceFileContent(fd, reinterpret_cast<const char*>(data), count, step) != 0) {
        err = LastError(step.c_str());
        return -1;
    }
    return 0;
}

int RewriteFile(int fd, const std::function<bool(const FilePiece& put)>& produce, std::string& err)
{
    std::string step;
    // The two lambdas only convert between unsigned char and char pointers and pass the true or
    // false answers through in both directions. They hold references to produce and put, so they
    // may be used only while this call runs.
    const NsPlatform::ContentWriter writeContent = [&produce](const NsPlatform::ContentPiece& put) {
        return produce([&put](const unsigned char* data, std::size_t count) {
            return put(reinterpret_cast<const char*>(data), count);
        });
    };
    if (NsPlatform::ReplaceFileContent(fd, writeContent, step) != 0) {
        err = LastError(step.c_str());
        return -1;
    }
    return 0;
}

int RewriteFile(int fd, const std::string& data, std::string& err)
{
    return RewriteFile(fd, reinterpret_cast<const unsigned char*>(data.data()), data.size(), err);
}

int TruncateFile(int fd, std::string& err)
{
    // ftruncate does not move the file position, so a caller that goes on writing through the
    // descriptor must seek to the start first.
    if (ftruncate(fd, 0) != 0) {
        err = LastError("_chsize error: ");
        return -1;
    }
    return 0;
}

int CloseFile(int fd)
{
    // Unlike the other helpers it gives no failure text; the cause is left in errno. The
    // descriptor must not be used afterwards.
    return close(fd);
}

}  // namespace NsGlobal
