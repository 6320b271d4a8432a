/*
 * Packs a document source into bytes for the running instance and unpacks it again.
 * BuildSecondStartPayload picks the source from the parsed command line and EncodeCopyData writes
 * it; DecodeCopyData checks size, kind and terminator before it hands on any text. Both directions
 * use the UTF-16 conversions here and the same size limit. A refusal is an empty vector when
 * encoding and nullopt when decoding.
 */
#include "shell/logic/copy_data.h"

#include <cstdint>

#include "foundation/errors.h"
#include "shell/logic/command_line.h"

namespace {

bool IsSourceKind(int kind)
{
    return kind == SOURCE_FILE || kind == SOURCE_URL || kind == SOURCE_CLIPBOARD;
}

}  // namespace

std::wstring Utf16ToWide(const std::u16string& units)
{
    std::wstring out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                // Joins ten bits from each half: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                out.push_back(static_cast<wchar_t>(cp));
                // The low half is used up as well; otherwise the next round would treat it as
                // unpaired.
                ++i;
            } else {
                out.push_back(static_cast<wchar_t>(0xFFFD));
            }
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            // A byte of a file name that is no UTF-8, kept (NsGlobal::SystemNameToWide).
            out.push_back(static_cast<wchar_t>(u));
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(0xFFFD));
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

std::u16string WideToUtf16(const std::wstring& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const char32_t c = static_cast<char32_t>(wc);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            // Splits the other way: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
            // D83D and whose lower ten, 0x200, give DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            // A byte of a file name that is no UTF-8, kept (NsGlobal::SystemNameToWide).
            out.push_back(static_cast<char16_t>(c));
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // High halves are replaced too, so a kept byte that follows one cannot pair with it
            // when the text is read back.
            out.push_back(u'\uFFFD');
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::vector<unsigned char> EncodeCopyData(int kind, const std::wstring& text)
{
    std::vector<unsigned char> out;
    if (!IsSourceKind(kind))
        return out;
    // Cut at the first zero, where the receiver stops reading anyway; without one, find gives npos
    // and the whole text stays.
    std::u16string units = WideToUtf16(text.substr(0, text.find(L'\0')));
    if (units.empty())
        return out;
    // 4 bytes for the kind, then 2 for each unit and for the terminator: "ab" takes 4 + 3 * 2 =
    // 10. The limit of 65536 bytes leaves room for 32765 units.
    const std::size_t size = 4 + (units.size() + 1) * 2;
    if (size > kCopyDataMaxBytes)
        return out;
    out.reserve(size);
    // Written byte by byte, so the order does not depend on the machine.
    const auto word = static_cast<std::uint32_t>(kind);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>((word >> (8 * i)) & 0xFF));
    units.push_back(0);
    for (char16_t u : units) {
        out.push_back(static_cast<unsigned char>(u & 0xFF));
        out.push_back(static_cast<unsigned char>(u >> 8));
    }
    return out;
}

std::optional<CopyDataSource> DecodeCopyData(const unsigned char* data, std::size_t size)
{
    // Six bytes hold the kind and one unit, the least that can carry a terminator. An odd
    // remainder would split a unit.
    if (data == nullptr || size < 4 + 2 || size > kCopyDataMaxBytes || (size - 4) % 2 != 0)
        return std::nullopt;
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    // The first test keeps the cast to int within its range.
    if (word > 0x7FFFFFFF || !IsSourceKind(static_cast<int>(word)))
        return std::nullopt;
    std::u16string units;
    bool terminated = false;
    for (std::size_t off = 4; off + 1 < size; off += 2) {
        const char16_t u = static_cast<char16_t>(data[off] | (data[off + 1] << 8));
        if (u == 0) {
            terminated = true;
            break;
        }
        units.push_back(u);
    }
    if (!terminated || units.empty())
        return std::nullopt;
    CopyDataSource source;
    source.kind = static_cast<int>(word);
    source.text = Utf16ToWide(units);
    return source;
}

std::vector<unsigned char> BuildSecondStartPayload(const CCmdLine& cmd)
{
    // A source switch with no source after it does not set FileOpen, so it sends nothing.
    if (cmd.m_nShellCommand != CCmdLine::FileOpen)
        return {};
    switch (cmd.m_nSourceKind) {
    case SOURCE_FILE: {
        // A file that cannot be found goes too, by its full path: the running window tells the user.
        const std::optional<std::wstring> full = GetPathFileFull(cmd.m_strSource);
        return EncodeCopyData(SOURCE_FILE, full ? *full : GetPathAbsolute(cmd.m_strSource));
    }
    case SOURCE_URL:
    case SOURCE_CLIPBOARD:
        return EncodeCopyData(cmd.m_nSourceKind, cmd.m_strSource);
    default:
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::IsUniqueInstance", "Quillet");
        return {};
    }
}
