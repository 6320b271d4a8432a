// Text conversions, version texts, small text checks, the program folder, whole-file access over
// descriptors and the little-endian primitives of the tagged serializer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// "Quillet/5.1": the user agent of the service client.
std::string GetUserAgentString();
// "Quillet/5.1.7.45": the start, loaded and exit log lines.
std::string GetProductVersionString();
// "5.1.7.45": the About box.
std::string GetVersionString();

namespace NsGlobal {

// Wide text to 8-bit text (UTF-8 on this platform). A code point that is not a Unicode scalar value
// becomes one blank, but for U+DC80 to U+DCFF, which become the byte they keep (see SystemNameToWide). The
// result ends at the first zero.
std::string ToStdString(const std::wstring& text);
std::string ToStdString(const wchar_t* text);
// The same over size characters that need no terminating zero (still ending at a zero among them).
std::string ToStdString(const wchar_t* text, std::size_t size);
// The number of bytes ToStdString gives for the size characters (up to a zero among them), and those bytes
// written at out, which has room for them; the end of what was written.
std::size_t Utf8Size(const wchar_t* text, std::size_t size);
char* WriteUtf8(const wchar_t* text, std::size_t size, char* out);
// 8-bit text (UTF-8) to wide text, up to the first zero byte. An ill-formed sequence becomes U+FFFD.
std::wstring ToCString(const std::string& text);
std::wstring ToCString(const char* text);
// The same over size bytes that need no terminating zero (still ending at a zero among them).
std::wstring ToCString(const char* data, std::size_t size);
// Whether the bytes are well-formed UTF-8 without a zero byte: 8-bit text that ToCString and ToStdString give
// back unchanged.
bool IsCleanUtf8(const char* data, std::size_t size);
// The bytes as ToStdString(ToCString(...)) gives them back (up to the first zero, each ill-formed part as
// U+FFFD), without the wide text between when they are clean.
std::string CleanUtf8(const char* data, std::size_t size);
// A name from the system (a file's path, a program argument) as wide text that keeps every byte: UTF-8 where
// it is well formed, each byte of an ill-formed part as the code point U+DC00 + byte, which ToStdString turns
// back into that byte. A file whose name is no UTF-8 is still found by the name.
std::wstring SystemNameToWide(const std::string& bytes);
// The text for a person to read: each byte kept by SystemNameToWide shows as U+FFFD.
std::wstring ShownText(const std::wstring& text);

// 0 when each of the first length bytes is a decimal digit (length 0 gives 0), else -1.
int IsDigits(const char* text, std::size_t length);
// 0 with the value for a string of decimal digits only (empty gives 0 and value 0); -1 otherwise,
// and -1 when the number does not fit in 32 signed bits.
int StringToInt(const std::string& text, int& value);
// "%XX" sequences turned back into their bytes; a '%' without two hex digits stays as it is.
std::string PercentDecode(const std::string& text);
// Every byte other than an ASCII letter, digit, '-', '.', '_' or '~' as "%XX" (capital hex digits): a value
// that can stand anywhere in an address's query or in a mailto: field. The bytes of kept stay as they are
// too, and with keepEscapes so does a '%' that starts an escape ("%" and two hex digits) already made.
std::string PercentEncode(const std::string& text, const char* kept = "", bool keepEscapes = false);
// A copy with 'A' to 'Z' lowered, whatever the process locale; every other character stays.
std::string ToLower(const std::string& text);
std::wstring ToLower(const std::wstring& text);
wchar_t ToLower(wchar_t c);
// The text without the characters of the set at either end; by default blanks (space, tab, CR, LF).
std::string Trim(const std::string& text, const char* characters = " \t\r\n");
std::wstring Trim(const std::wstring& text, const wchar_t* characters = L" \t\r\n");
// Compares two texts as their UTF-16 forms compare code unit by code unit (case-sensitive): negative,
// 0 or positive. Characters beyond U+FFFF therefore sort between U+D7FF and U+E000.
int CompareUtf16(const std::wstring& a, const std::wstring& b);

// Reads a decimal integer at the start of the text as "%d" does, whatever the process locale: blanks, an
// optional sign, then digits; whatever follows is ignored. A number beyond the 32-bit range reads as the
// nearest end of that range. False, with the value untouched, when no digit follows the blanks and sign.
bool ReadDecimalInt(std::string_view text, int& value);
bool ReadDecimalInt(std::wstring_view text, int& value);

// The value with that many decimals (0 to 20), rounded as printf's "%.*f" does and always with "." whatever
// the process locale: what the program writes into JSON, logs and texts.
std::string FormatFixed(double value, int decimals);

// The text with '&', '<', '>', '"' and '\'' written as character references, so that it stays text inside
// HTML markup and quoted attribute values.
std::string EscapeHtml(const std::string& text);
std::wstring EscapeHtml(const std::wstring& text);

// The executable's folder without a trailing "/"; -1 when it cannot be had. Where the program's own files
// lie is decided in foundation/program_files.h.
int GetModuleFolder(std::wstring& folder);

// Whole files by path; -1 when the file cannot be opened.
int ReadFileToString(const std::string& path, std::string& content);
int ReadFileToBytes(const std::string& path, std::vector<unsigned char>& content);

// Descriptor helpers: 0 or -1 with a failure text in err.
int OpenOrCreateFile(const std::string& path, int& fd, std::string& err);
int OpenFileRead(const std::string& path, int& fd, std::string& err);
int ReadConfigText(int fd, std::string& text, std::size_t limit, std::string& err);
int ReadWholeFile(int fd, std::vector<unsigned char>& content, std::string& err);
// Replaces the whole file atomically; a failed write leaves the old content and returns -1.
// The descriptor keeps working and keeps its lock.
int RewriteFile(int fd, const std::string& data, std::string& err);
int RewriteFile(int fd, const unsigned char* data, std::size_t count, std::string& err);
// The same with the content made piece by piece: produce hands each piece, in order, to put, which answers
// false when it could not be written; produce then answers false.
using FilePiece = std::function<bool(const unsigned char* data, std::size_t count)>;
int RewriteFile(int fd, const std::function<bool(const FilePiece& put)>& produce, std::string& err);
int TruncateFile(int fd, std::string& err);
int CloseFile(int fd);

// Little-endian primitives over a buffer the caller has checked (inline: a record's reader takes dozens).
inline void WriteUInt32LE(unsigned char* p, std::uint32_t value)
{
    p[0] = static_cast<unsigned char>(value & 0xFF);
    p[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
    p[2] = static_cast<unsigned char>((value >> 16) & 0xFF);
    p[3] = static_cast<unsigned char>((value >> 24) & 0xFF);
}

inline void WriteInt32LE(unsigned char* p, std::int32_t value)
{
    WriteUInt32LE(p, static_cast<std::uint32_t>(value));
}

inline void WriteDouble(unsigned char* p, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
}

inline std::uint32_t ReadUInt32LE(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t ReadInt32LE(const unsigned char* p)
{
    return static_cast<std::int32_t>(ReadUInt32LE(p));
}

inline double ReadDouble(const unsigned char* p)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The first entry of a list of entry pointers whose GetIdent() equals id, or null.
template <class List>
auto GetItemByIdent(const List& list, int id) -> typename List::value_type
{
    for (const auto& item : list) {
        if (item != nullptr && item->GetIdent() == id)
            return item;
    }
    return nullptr;
}

}  // namespace NsGlobal
