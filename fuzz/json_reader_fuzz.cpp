// Feeds arbitrary bytes to the JSON reader. Every read must end without a crash, and what the writer
// makes of a value read must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/json_reader.h"
#include "foundation/json_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    const JsonValue value = JsonParse(input);
    const std::string written = JsonSerialize(value);
    if (JsonSerialize(JsonParse(written)) != written)
        std::abort();

    // The step readers on the same text: each call consumes input or leaves the text as it was.
    std::string rest = input;
    while (!rest.empty()) {
        const std::size_t before = rest.size();
        JsonParseValue(rest);
        if (rest.size() >= before)
            rest.erase(0, 1);
    }
    JsonParseObject(input);
    JsonParseArray(input);
    for (int start = -1; start < 4; ++start)
        JsonFindQuote(input, start);
    return 0;
}
