// Feeds arbitrary bytes to the JSON reader. Every read must end without a crash, and what the writer
// makes of a value read must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/json_reader.h"
#include "foundation/json_writer.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Texts the writer makes of values of every kind; the hand-written ones are in fuzz/corpus.
    JsonObject object;
    object["ServerAddress"] = JsonValue(std::string("api.example.com"));
    object["count"] = JsonValue(-7);
    object["ratio"] = JsonValue(0.5);
    object["flag"] = JsonValue(true);
    object["quote \"\\"] = JsonValue(std::string("line\nfeed \x01 \xc3\xa9"));
    JsonArray array;
    array.push_back(JsonValue(object));
    array.push_back(JsonValue(std::string("x")));
    array.push_back(JsonValue(JsonArray()));
    FuzzSupport::WriteSeedsIfAsked({{"object.json", JsonSerialize(JsonValue(object))},
                                    {"array.json", JsonSerialize(JsonValue(array))}});
    return 0;
}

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
