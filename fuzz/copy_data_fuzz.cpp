// Feeds arbitrary bytes to the decoder of a second start's payload. Decoding must end without a crash;
// a payload that is taken must encode back to a payload that decodes to the same source.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shell/logic/copy_data.h"

namespace {

std::string Bytes(const std::vector<unsigned char>& payload)
{
    return std::string(payload.begin(), payload.end());
}

FuzzSupport::Seeds MakeSeeds()
{
    return {
        {"file.bin", Bytes(EncodeCopyData(1, L"/home/ann/docs/Quarterly report.pdf"))},
        {"address.bin", Bytes(EncodeCopyData(2, L"http://example.com/a?b=c&d=%20e#f"))},
        {"clipboard.bin", Bytes(EncodeCopyData(3, L"Z\u00fcrich \U0001F600 text\nwith lines"))},
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::WriteSeedsIfAsked(MakeSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto source = DecodeCopyData(data, size);
    if (source) {
        if (source->text.empty() || source->kind < 1 || source->kind > 3)
            FuzzSupport::Fail("a payload without a source was taken");
        const std::vector<unsigned char> again = EncodeCopyData(source->kind, source->text);
        const auto decoded = DecodeCopyData(again.data(), again.size());
        if (!decoded || decoded->kind != source->kind || decoded->text != source->text)
            FuzzSupport::Fail("a taken payload does not encode back to itself");
    }

    // The UTF-16 conversions on the same bytes read as units: converting back and forth settles at once.
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const std::wstring wide = Utf16ToWide(units);
    if (Utf16ToWide(WideToUtf16(wide)) != wide)
        FuzzSupport::Fail("UTF-16 conversions do not settle");
    return 0;
}
