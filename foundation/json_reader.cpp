#include "foundation/json_reader.h"

#include <locale.h>
#include <stdlib.h>

#include <cstdint>
#include <set>

#include "foundation/strings.h"

namespace {

bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The "C" locale, so that a decimal comma of the user's locale never changes a number.
locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

double ReadDouble(const std::string& token)
{
    const locale_t classic = ClassicLocale();
    return classic != nullptr ? strtod_l(token.c_str(), nullptr, classic) : strtod(token.c_str(), nullptr);
}

std::int32_t ReadInt(const std::string& token)
{
    const locale_t classic = ClassicLocale();
    const long long value =
        classic != nullptr ? strtoll_l(token.c_str(), nullptr, 10, classic) : strtoll(token.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// One code point as UTF-8 (a zero stays a zero byte).
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp == 0)
        out += '\0';
    else
        out += NsGlobal::ToStdString(std::wstring(1, static_cast<wchar_t>(cp)));
}

// The value of the four hex digits at pos, or -1.
long ReadHex4(const std::string& text, std::size_t pos, std::size_t end)
{
    if (pos + 4 > end)
        return -1;
    long value = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The characters between two quotes with their escapes decoded. An escape that is not JSON's stays
// as written; a lone surrogate becomes U+FFFD.
std::string DecodeString(const std::string& text, std::size_t begin, std::size_t end)
{
    std::string out;
    out.reserve(end - begin);
    std::size_t i = begin;
    while (i < end) {
        const char c = text[i];
        if (c != '\\' || i + 1 >= end) {
            out += c;
            ++i;
            continue;
        }
        const char next = text[i + 1];
        const char* simple = nullptr;
        switch (next) {
        case '"': simple = "\""; break;
        case '\\': simple = "\\"; break;
        case '/': simple = "/"; break;
        case 'b': simple = "\b"; break;
        case 'f': simple = "\f"; break;
        case 'n': simple = "\n"; break;
        case 'r': simple = "\r"; break;
        case 't': simple = "\t"; break;
        default: break;
        }
        if (simple != nullptr) {
            out += simple;
            i += 2;
            continue;
        }
        const long unit = next == 'u' ? ReadHex4(text, i + 2, end) : -1;
        if (unit < 0) {
            out += c;
            out += next;
            i += 2;
            continue;
        }
        i += 6;
        std::uint32_t cp = static_cast<std::uint32_t>(unit);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const long low = (i + 1 < end && text[i] == '\\' && text[i + 1] == 'u') ? ReadHex4(text, i + 2, end) : -1;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                i += 6;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// The first unescaped double quote in [start, end), or npos.
std::size_t FindQuote(const std::string& text, std::size_t start, std::size_t end)
{
    for (std::size_t i = start; i < end; ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i;
    }
    return std::string::npos;
}

// Whether the word is a JSON literal or number as written (TokenValue reads more, leniently).
bool IsJsonWord(const std::string& token)
{
    if (token == "true" || token == "false" || token == "null")
        return true;
    if (token.empty())
        return false;
    const locale_t classic = ClassicLocale();
    char* end = nullptr;
    if (classic != nullptr)
        strtod_l(token.c_str(), &end, classic);
    else
        strtod(token.c_str(), &end);
    const char first = token[token[0] == '-' ? 1 : 0];
    return end == token.c_str() + token.size() && first >= '0' && first <= '9';
}

JsonValue TokenValue(const std::string& token)
{
    if (token.empty())
        return JsonValue();
    if (token == "true")
        return JsonValue(true);
    if (token == "false")
        return JsonValue(false);
    if (token.find_first_of(".eE") != std::string::npos)
        return JsonValue(ReadDouble(token));
    if (token == "null")
        return JsonValue();
    const double number = ReadDouble(token);
    if (number >= -2147483648.0 && number <= 2147483647.0)
        return JsonValue(ReadInt(token));
    return JsonValue(number);
}

// Reads values from one text, each read bounded by the end of the text. Every step consumes input or
// ends the read, so any input is read in bounded time.
class Reader {
public:
    explicit Reader(const std::string& text) : m_text(text), m_end(text.size()) {}
    // From now on, the keys of the outermost object whose values are not read whole are collected there: a value
    // cut short or that is no value, or one followed by text that is passed over.
    void CollectLostKeys(std::set<std::string>* keys) { m_lostKeys = keys; }

    // One value at pos. False when it cannot be read (an unclosed string, array or object, or nesting
    // deeper than the limit): out is then null and pos unchanged.
    bool Value(std::size_t& pos, int depth, JsonValue& out)
    {
        std::size_t p = pos;
        while (p < m_end && IsJsonSpace(m_text[p]))
            ++p;
        if (p >= m_end) {
            out = JsonValue();
            pos = p;
            return true;
        }
        bool ok = true;
        switch (m_text[p]) {
        case '[':
            ok = Array(p, depth, out);
            break;
        case '{':
            ok = Object(p, depth, out);
            break;
        case '"': {
            const std::size_t close = FindQuote(m_text, p + 1, m_end);
            ok = close != std::string::npos;
            if (ok) {
                out = JsonValue(DecodeString(m_text, p + 1, close));
                p = close + 1;
            }
            break;
        }
        default: {
            std::string token;
            bool blank = false;  // a blank after the word's first characters
            bool split = false;  // more of the word after such a blank: two words
            while (p < m_end && m_text[p] != ',' && m_text[p] != ']' && m_text[p] != '}') {
                if (IsJsonSpace(m_text[p])) {
                    blank = !token.empty();
                } else {
                    split = split || blank;
                    token += m_text[p];
                }
                ++p;
            }
            if (split || !IsJsonWord(token))
                m_lost = true;
            out = TokenValue(token);
            break;
        }
        }
        if (!ok) {
            out = JsonValue();
            return false;
        }
        pos = p;
        return true;
    }

    // An array at pos ('['). The elements read so far are in out even when it is not closed (false).
    bool Array(std::size_t& pos, int depth, JsonValue& out)
    {
        JsonArray array;
        bool closed = false;
        std::size_t p = pos + 1;
        while (depth < kJsonMaxDepth) {
            while (p < m_end && IsJsonSpace(m_text[p]))
                ++p;
            if (p >= m_end)
                break;
            const char c = m_text[p];
            if (c == ']') {
                ++p;
                closed = true;
                break;
            }
            if (c == ',' || c == '}') {
                m_lost = m_lost || c == '}';
                ++p;  // an empty element, or a stray brace
                continue;
            }
            JsonValue element;
            if (!Value(p, depth + 1, element))
                break;
            if (element.GetKind() != JSON_NULL)
                array.push_back(std::move(element));
        }
        out = JsonValue(array);
        if (closed)
            pos = p;
        return closed;
    }

    // An object at pos ('{'). The members read so far are in out even when it is not closed (false).
    bool Object(std::size_t& pos, int depth, JsonValue& out)
    {
        JsonObject object;
        bool emptyKey = false;
        bool closed = false;
        std::size_t p = pos + 1;
        const bool outermost = depth == 0 && m_lostKeys != nullptr;
        std::string lastKey;
        auto lose = [&](const std::string& key) {
            m_lost = true;
            if (outermost && !key.empty())
                m_lostKeys->insert(key);
        };
        while (depth < kJsonMaxDepth) {
            // Anything up to the key's opening quote or the closing brace is passed over.
            while (p < m_end && m_text[p] != '"' && m_text[p] != '}') {
                if (!IsJsonSpace(m_text[p]) && m_text[p] != ',')
                    lose(lastKey);
                p += m_text[p] == '\\' ? 2 : 1;
            }
            if (p >= m_end)
                break;
            if (m_text[p] == '}') {
                ++p;
                closed = true;
                break;
            }
            const std::size_t keyEnd = FindQuote(m_text, p + 1, m_end);
            if (keyEnd == std::string::npos)
                break;
            const std::string key = DecodeString(m_text, p + 1, keyEnd);
            // The value follows the next colon; a key without one before the closing brace is dropped.
            p = keyEnd + 1;
            while (p < m_end && m_text[p] != ':' && m_text[p] != '}')
                ++p;
            if (p >= m_end || m_text[p] == '}') {
                lose(key);  // a key without a value
                continue;
            }
            lastKey = key;
            for (std::size_t gap = keyEnd + 1; gap < p; ++gap) {
                if (!IsJsonSpace(m_text[gap]))
                    lose(key);
            }
            ++p;
            if (key.empty()) {
                emptyKey = true;  // the whole object reads as empty, but its end is still found
                m_lost = true;
            }
            const bool lostBefore = m_lost;
            m_lost = false;
            JsonValue value;
            const bool readable = Value(p, depth + 1, value);
            object[key] = std::move(value);
            if (m_lost || !readable)
                lose(key);
            m_lost = m_lost || lostBefore;
            if (!readable)
                break;
        }
        out = emptyKey ? JsonValue(JsonObject()) : JsonValue(object);
        if (closed)
            pos = p;
        return closed;
    }

    // Whether a read passed something over or dropped it.
    bool Lost() const { return m_lost; }

private:
    const std::string& m_text;
    std::size_t m_end;
    bool m_lost = false;
    std::set<std::string>* m_lostKeys = nullptr;
};

// Trims text and, when it begins with open and ends with close, reads it as one container, keeping
// what could be read of it; otherwise an empty container. With whole given, it tells whether that was all
// of the text, and an object that was not read whole keeps only the members that were.
JsonValue ParseWhole(const std::string& text, char open, char close, bool* whole = nullptr)
{
    if (whole != nullptr)
        *whole = false;
    const std::string trimmed = JsonTrim(text);
    const bool framed = trimmed.size() >= 2 && trimmed.front() == open && trimmed.back() == close;
    if (!framed)
        return open == '{' ? JsonValue(JsonObject()) : JsonValue(JsonArray());
    Reader reader(trimmed);
    std::set<std::string> lostKeys;
    if (whole != nullptr)
        reader.CollectLostKeys(&lostKeys);
    std::size_t pos = 0;
    JsonValue result;
    const bool closed = open == '{' ? reader.Object(pos, 0, result) : reader.Array(pos, 0, result);
    if (whole == nullptr)
        return result;
    *whole = closed && pos == trimmed.size() && !reader.Lost();
    if (!*whole && result.GetKind() == JSON_OBJECT) {
        JsonObject kept = result.AsObject();
        for (const std::string& key : lostKeys)
            kept.erase(key);
        result = JsonValue(kept);
    }
    return result;
}

}  // namespace

std::string JsonTrim(const std::string& text)
{
    return NsGlobal::Trim(text, " \t\n\v\f\r");
}

int JsonFindQuote(const std::string& text, int start)
{
    if (start < 0)
        return -1;
    const std::size_t found = FindQuote(text, static_cast<std::size_t>(start), text.size());
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

JsonValue JsonParse(const std::string& text)
{
    const std::string trimmed = JsonTrim(text);
    if (trimmed.empty())
        return JsonValue();
    if (trimmed.front() == '{')
        return JsonParseObject(trimmed);
    if (trimmed.front() == '[')
        return JsonParseArray(trimmed);
    return JsonValue();
}

JsonValue JsonParseObject(const std::string& text)
{
    return ParseWhole(text, '{', '}');
}

JsonValue JsonParseObject(const std::string& text, bool& whole)
{
    return ParseWhole(text, '{', '}', &whole);
}

JsonValue JsonParseArray(const std::string& text)
{
    return ParseWhole(text, '[', ']');
}

JsonValue JsonParseValue(std::string& text)
{
    text = JsonTrim(text);
    Reader reader(text);
    std::size_t pos = 0;
    JsonValue value;
    if (reader.Value(pos, 0, value))
        text.erase(0, pos);
    return value;
}
