// Readable and stable names for the cases of a parameterized test, made from what a case is about.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>

namespace TestNames {

// The letters and digits of the text as one identifier: every run of other characters starts a new
// capitalised word; the first letter keeps its case ("NE-loc-misc" gives "NELocMisc", "ne-person"
// "nePerson"). Characters outside ASCII are dropped; a text with nothing left gives "Empty". At most 60
// characters are kept.
inline std::string FromText(const std::string& text)
{
    std::string name;
    bool wordStart = false;
    for (unsigned char c : text) {
        if (c < 0x80 && std::isalnum(c)) {
            name += static_cast<char>(wordStart && !name.empty() ? std::toupper(c) : c);
            wordStart = false;
        } else {
            wordStart = true;
        }
        if (name.size() == 60)
            break;
    }
    return name.empty() ? "Empty" : name;
}

inline std::string FromText(const std::wstring& text)
{
    std::string ascii;
    for (wchar_t c : text)
        ascii += c < 0x80 ? static_cast<char>(c) : ' ';
    return FromText(ascii);
}

// A number as an identifier: "12", "Minus1".
inline std::string FromNumber(long long number)
{
    return number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number);
}

// For tables whose texts differ only in punctuation: the text's identifier and the case's index.
template <class Text>
std::string Indexed(const Text& text, std::size_t index)
{
    return FromText(text) + "_" + std::to_string(index);
}

// Spells the punctuation of a short number-like text: "-1.5" gives "Minus1Dot5", " 2" "Blank2".
inline std::string FromSymbols(const std::string& text)
{
    std::string name;
    for (unsigned char c : text) {
        if (c < 0x80 && std::isalnum(c)) {
            name += static_cast<char>(c);
            continue;
        }
        switch (c) {
        case ' ': name += "Blank"; break;
        case '\n': name += "Newline"; break;
        case '.': name += "Dot"; break;
        case ',': name += "Comma"; break;
        case '-': name += "Minus"; break;
        case '+': name += "Plus"; break;
        default: name += "Sign"; break;
        }
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace TestNames
