// Numbers of the service's reply and of the summary's texts, read and written whatever the process
// locale is ("." is always the decimal mark).
#pragma once

#include <string>
#include <string_view>

namespace ReplyNumbers {

// The leading decimal number of the text, as atof reads it in the C locale; 0 when there is none.
double ParseDouble(std::string_view text);
// The leading decimal integer of the text, as atoi reads it in the C locale, held to the int range;
// 0 when there is none.
int ParseInt(std::string_view text);
// The value with one decimal, rounded as printf's "%.1f" does, always with ".".
std::string FormatOneDecimal(double value);

}  // namespace ReplyNumbers
