/*
 * Fixes the exact text the JSON writer produces for each kind of value, for doubles and for
 * characters that need escaping. The escaping tests also pass the text back through JsonParse,
 * which ties writer and reader to the same escapes. JsonQuote has a second mode for lines of text,
 * which gives up carriage returns, so its table lists the value read back separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/json_reader.h"
#include "foundation/json_writer.h"
#include "tests/foundation/config_test_support.h"

namespace {

TEST(JsonWriter, WritesEachKind)
{
    JsonObject object;
    object["s"] = JsonValue("x");
    object["i"] = JsonValue(-12);
    object["d"] = JsonValue(0.5);
    object["n"] = JsonValue();
    object["t"] = JsonValue(true);
    object["f"] = JsonValue(false);
    object["a"] = JsonValue(JsonArray{JsonValue(1), JsonValue("y"), JsonValue(JsonArray{})});
    object["o"] = JsonValue(JsonObject{});
    // The members come out in key order, not in the order they were added above.
    EXPECT_EQ(JsonSerialize(JsonValue(object)),
              R"({"a":[1,"y",[]],"d":0.500000,"f":false,"i":-12,"n":null,"o":{},"s":"x","t":true})");
    EXPECT_EQ(JsonSerializeObject(object), JsonSerialize(JsonValue(object)));
    EXPECT_EQ(JsonSerializeArray(JsonArray{}), "[]");
}

TEST(JsonWriter, DoublesHaveSixDecimalsAndNoExponent)
{
    // Six decimals are rounded, not cut: 0.0000006 becomes 0.000001, while 1e-7 falls to zero and
    // can't be read back.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.500000"},
        {-1.25, "-1.250000"},
        {2147483648.0, "2147483648.000000"},
        {1e20, "100000000000000000000.000000"},
        {1e-7, "0.000000"},
        {0.0000006, "0.000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonSerialize(JsonValue(c.value)), c.text) << c.value;
    EXPECT_EQ(JsonSerialize(JsonValue(-2147483647 - 1)), "-2147483648");
    // The largest double has 309 digits before the point; with the point and six decimals that
    // makes 316 characters, so a short fixed buffer would not do.
    EXPECT_EQ(JsonSerialize(JsonValue(1.7976931348623157e308)).size(), 316u);
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharacters)
{
    const struct {
        std::string value;
        const char* text;
    } cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir\\", R"("C:\\dir\\")"},
        {"a\nb\tc\x01\x1f", R"("a\u000ab\u0009c\u0001\u001f")"},
        {std::string("\0z", 2), R"("\u0000z")"},
        {"\xC3\xA9/\x7f", "\"\xC3\xA9/\x7f\""},  // other bytes as they are
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonSerialize(JsonValue(c.value)), c.text);
        EXPECT_EQ(JsonQuote(c.value), c.text);
        // ... and read back as the same value.
        const JsonValue back = JsonParse("[" + std::string(c.text) + "]");
        ASSERT_EQ(back.Size(), 1u);
        EXPECT_EQ(back[0].AsString(), c.value);
    }
}

TEST(JsonWriter, TextLinesDropCarriageReturnsAndWriteLineFeedsShort)
{
    const struct {
        std::string value;
        const char* text;
        const char* readBack;  // what a reader gives back: the text without its carriage returns
    } cases[] = {
        {"", R"("")", ""},
        {"one\r\ntwo\n", R"("one\ntwo\n")", "one\ntwo\n"},
        {"a\rb", R"("ab")", "ab"},
        {"say \"hi\" C:\\", R"("say \"hi\" C:\\")", "say \"hi\" C:\\"},
        {"tab\there\x01", R"("tab\u0009here\u0001")", "tab\there\x01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonQuote(c.value, JsonLineBreaks::TextLines), c.text);
        const JsonValue back = JsonParse("[" + std::string(c.text) + "]");
        ASSERT_EQ(back.Size(), 1u);
        EXPECT_EQ(back[0].AsString(), c.readBack);
    }
}

TEST(JsonWriter, KeysAreEscapedAndReadBack)
{
    JsonObject object;
    // Unescaped, the quotes in this value would end the string early and the rest would read as
    // another sessionkey member.
    object["ServerAddress"] = JsonValue("host\",\"sessionkey\":\"stolen");
    // A final backslash left single would escape the closing quote and leave the string open.
    object["sessionkey"] = JsonValue("K\\");
    const std::string text = JsonSerializeObject(object);
    EXPECT_EQ(text, R"({"ServerAddress":"host\",\"sessionkey\":\"stolen","sessionkey":"K\\"})");
    EXPECT_TRUE(JsonParse(text) == JsonValue(object));
}

TEST(JsonWriter, NumbersIgnoreTheLocale)
{
    ConfigTest::CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma on this system";
    // With a decimal comma 1.5 would come out as 1,500000, which reads back as two elements. The
    // longer integer would show any grouping of thousands.
    EXPECT_EQ(JsonSerialize(JsonValue(JsonArray{JsonValue(1.5), JsonValue(-1234567)})), "[1.500000,-1234567]");
}

}  // namespace
