// The JSON writer: compact text without white space or line breaks. Strings are escaped (\" and \\,
// control characters as \u00XX) so that the reader gives back the same value; numbers are written
// independently of the process locale, integers as "%d", floats and doubles as "%f".
#pragma once

#include <string>

#include "foundation/json_value.h"

std::string JsonSerialize(const JsonValue& value);
std::string JsonSerializeArray(const JsonArray& array);
std::string JsonSerializeObject(const JsonObject& object);

// How a JSON string literal writes line breaks: as every other control character (\u000a), or as the lines
// of a text, with carriage returns dropped and each line feed written as \n.
enum class JsonLineBreaks { Escaped, TextLines };

// The text of a JSON string literal holding text, quotes included: '"' and '\\' escaped, control characters
// as \u00XX (line breaks as asked), every other byte as it is. The one quoter of the program: whatever
// outside text goes into JSON or into a script passes through it.
std::string JsonQuote(const std::string& text, JsonLineBreaks lineBreaks = JsonLineBreaks::Escaped);
