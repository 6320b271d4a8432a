// The payload a second start hands to the running instance: the source kind as a 32-bit little-endian
// word, then the source text in UTF-16 (little-endian) with its terminating zero.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/source_kind.h"

// Largest payload either side accepts (bytes).
constexpr std::size_t kCopyDataMaxBytes = 64 * 1024;

struct CopyDataSource {
    int kind = SOURCE_NONE;  // SOURCE_FILE, SOURCE_URL or SOURCE_CLIPBOARD
    std::wstring text;
};

// The bytes for a source; empty when the kind is unknown, the text is empty or the payload would
// pass the size limit.
std::vector<unsigned char> EncodeCopyData(int kind, const std::wstring& text);

// The source of a received payload, or nothing when it is refused: empty, odd-sized, over the limit,
// an unknown kind, no terminating zero, or no text before the first zero. The text ends at the first
// zero; units after it are ignored. Unpaired surrogates become U+FFFD, but for U+DC80 to U+DCFF, the kept
// bytes of a file name that is no UTF-8 (NsGlobal::SystemNameToWide), which stay.
std::optional<CopyDataSource> DecodeCopyData(const unsigned char* data, std::size_t size);

// UTF-16 units (host order) to wide text and back; ill-formed units become U+FFFD (kept bytes of a name stay).
std::wstring Utf16ToWide(const std::u16string& units);
std::u16string WideToUtf16(const std::wstring& text);

class CCmdLine;

// What a second start sends for its command line: the source with its kind, a file as its full path (also
// one that cannot be found, which the running instance then names to the user). Empty (the running instance
// only comes to the front) when there is no source.
std::vector<unsigned char> BuildSecondStartPayload(const CCmdLine& cmd);
