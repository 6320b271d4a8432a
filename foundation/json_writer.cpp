/*
 * Turns a JsonValue tree into text by recursion: JsonSerialize picks the form by kind, and the
 * array and object writers call it again for each child. The call depth therefore follows the
 * nesting of the value. Strings and object keys both go through JsonQuote.
 */
#include "foundation/json_writer.h"

#include "foundation/strings.h"

#include <charconv>

namespace {

std::string FormatInt(std::int32_t value)
{
    char buf[16];
    // to_chars writes no terminator, so the string is built up to result.ptr. The longest value,
    // -2147483648, takes 11 characters.
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

}  // namespace

std::string JsonQuote(const std::string& text, JsonLineBreaks lineBreaks)
{
    static const char hex[] = "0123456789abcdef";
    const bool textLines = lineBreaks == JsonLineBreaks::TextLines;
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        // As a signed char, a byte of 0x80 or more would be negative and pass the control
        // character test below, breaking UTF-8 text.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (textLines && c == '\r')
            continue;
        if (textLines && c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string JsonSerialize(const JsonValue& value)
{
    switch (value.GetKind()) {
    case JSON_STRING:
        return JsonQuote(value.AsString());
    case JSON_INT:
        return FormatInt(value.AsInt());
    case JSON_FLOAT:
        return NsGlobal::FormatFixed(static_cast<double>(value.AsFloat()), 6);
    case JSON_DOUBLE:
        return NsGlobal::FormatFixed(value.AsDouble(), 6);
    case JSON_OBJECT:
        return JsonSerializeObject(value.AsObject());
    case JSON_ARRAY:
        return JsonSerializeArray(value.AsArray());
    case JSON_BOOL:
        return value.AsBool() ? "true" : "false";
    case JSON_NULL:
        break;
    }
    // Reached for null, and for a kind outside the enumeration.
    return "null";
}

std::string JsonSerializeArray(const JsonArray& array)
{
    std::string out = "[";
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i != 0)
            out += ',';
        out += JsonSerialize(array[i]);
    }
    out += ']';
    return out;
}

std::string JsonSerializeObject(const JsonObject& object)
{
    std::string out = "{";
    bool first = true;
    // The map iterates in key order, so equal objects list their members alike: b added before a
    // still gives a first.
    for (const auto& member : object) {
        if (!first)
            out += ',';
        first = false;
        out += JsonQuote(member.first);
        out += ':';
        out += JsonSerialize(member.second);
    }
    out += '}';
    return out;
}
