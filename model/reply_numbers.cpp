#include "model/reply_numbers.h"

#include "foundation/strings.h"

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Skips leading blanks and one sign; answers where the digits start.
const char* SkipBlanksAndSign(const char* p, const char* end, bool& negative)
{
    while (p != end && IsBlank(*p))
        ++p;
    negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return p;
}

// The C locale, for the rare number that only the C library reads as atof does.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

namespace ReplyNumbers {

double ParseDouble(std::string_view text)
{
    const char* end = text.data() + text.size();
    bool negative = false;
    const char* p = SkipBlanksAndSign(text.data(), end, negative);
    if (p == end || *p == '-' || *p == '+')
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range && CLocale() != static_cast<locale_t>(0)) {
        // Beyond the range of a double: atof answers HUGE_VAL for a number too large, 0 for one too small.
        value = strtod_l(std::string(p, result.ptr).c_str(), nullptr, CLocale());
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

int ParseInt(std::string_view text)
{
    int value = 0;
    NsGlobal::ReadDecimalInt(text, value);
    return value;
}

std::string FormatOneDecimal(double value)
{
    return NsGlobal::FormatFixed(value, 1);
}

}  // namespace ReplyNumbers
