// The JSON writer: compact text without white space or line breaks. Strings are escaped (\" and \\,
// control characters as \u00XX) so that the reader gives back the same value; numbers are written
// independently of the process locale, integers as "%d", floats and doubles as "%f".
#pragma once

#include <string>

#include "foundation/json_value.h"

std::string JsonSerialize(const JsonValue& value);
std::string JsonSerializeArray(const JsonArray& array);
std::string JsonSerializeObject(const JsonObject& object);

// The text of a JSON string literal holding text, quotes included.
std::string JsonQuote(const std::string& text);
