// The lenient JSON reader. It never reports an error text: malformed input gives a null value, an
// empty object or array, or a value made of the parts it could read; callers judge the result by its
// kind. Every read ends on any input. Numbers are read independently of the process locale; string
// escapes (\" \\ \/ \b \f \n \r \t \uXXXX) are decoded, \u escapes to UTF-8.
#pragma once

#include <string>

#include "foundation/json_value.h"

// The deepest nesting of arrays and objects that is read; a deeper value reads as unreadable.
constexpr int kJsonMaxDepth = 256;

// A copy without leading and trailing white space (blank, tab, line feed, vertical tab, form feed,
// carriage return).
std::string JsonTrim(const std::string& text);

// From start on, the position of the first double quote that no backslash escapes, or -1.
int JsonFindQuote(const std::string& text, int start);

// A whole text: an object for "{...}", an array for "[...]", null for anything else.
JsonValue JsonParse(const std::string& text);

// An object from a text that begins with '{' and ends with '}' once trimmed; otherwise an empty object.
// A member with an empty key makes the whole object empty.
JsonValue JsonParseObject(const std::string& text);

// The same, and whether that read the whole text: the object closed at the text's end, every value in it
// read to its end (no string, array or object left open, no word that is no JSON value), nothing passed over
// between its members and no member dropped. When it did not, the result keeps only the members read whole:
// one whose value was cut short or is no value, or was followed by text passed over, is left out.
JsonValue JsonParseObject(const std::string& text, bool& whole);

// An array from a text that begins with '[' and ends with ']' once trimmed; otherwise an empty array.
// Null elements are dropped.
JsonValue JsonParseArray(const std::string& text);

// Reads one value from the front of text, which is trimmed and keeps what follows the value. A value
// that cannot be read (an unclosed string, array or object) gives null and leaves the text as it is.
JsonValue JsonParseValue(std::string& text);
