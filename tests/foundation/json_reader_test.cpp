/*
 * Feeds the JSON reader whole and damaged texts and mostly compares what JsonSerialize writes back
 * with an expected text. A table of input and output pairs drives one parameterised test. The
 * separate tests look at what a round trip hides: the kind of a number, decoded bytes, the text
 * left after a value, the index of a quote. Since the comparison passes through the writer, a
 * change to the written format breaks expectations here too. The last test covers the
 * JsonParseObject overload that also reports whether the text was read whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/json_reader.h"
#include "foundation/json_writer.h"
#include "tests/foundation/config_test_support.h"

namespace {

struct ReadCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be non-empty, unique in
    // the table and made of letters and digits.
    const char* name;
    std::string input;
    std::string written;  // the value read, written back
};

// GoogleTest finds this through the namespace of ReadCase when it prints a parameter; without it a
// failure would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const ReadCase& c)
{
    return os << c.name;
}

class JsonReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReadTable, ReadsAndWritesBack)
{
    // Text is a stricter measure than JsonValue equality: 2 and 2.0 compare equal as values, but
    // are written as 2 and 2.000000.
    EXPECT_EQ(JsonSerialize(JsonParse(GetParam().input)), GetParam().written);
}

// A nested value that can't be read becomes null. A member then keeps its key, so {"a":[1,2} gives
// {"a":null}, while an array drops nulls, so [1,{"a":2] gives [1]. A missing outer closing brace
// costs more: {"a":1 gives {} and loses the member already seen.
const ReadCase kReadCases[] = {
    // Plain values.
    {"IntAndString", R"({"a":1,"b":"x"})", R"({"a":1,"b":"x"})"},
    {"DecimalIsDouble", R"({"a":1.5})", R"({"a":1.500000})"},
    {"AboveIntRangeIsDouble", R"({"a":2147483648})", R"({"a":2147483648.000000})"},
    {"LowestIntStaysInt", R"({"a":-2147483648})", R"({"a":-2147483648})"},
    {"ExponentIsDouble", R"({"a":-0.5e1,"b":1E3})", R"({"a":-5.000000,"b":1000.000000})"},
    {"Words", R"({"a":true,"b":false,"c":null})", R"({"a":true,"b":false,"c":null})"},
    {"UnknownWordIsZero", R"({"a":abc})", R"({"a":0})"},
    {"NullElementsDropped", "[1,null,2]", "[1,2]"},
    {"EmptyElementsDropped", "[1,,2,]", "[1,2]"},
    {"Nested", R"({"a":[1,{"b":[]}],"c":{}})", R"({"a":[1,{"b":[]}],"c":{}})"},
    {"MembersInKeyOrder", R"({"b":1,"B":2,"a":3})", R"({"B":2,"a":3,"b":1})"},
    {"RepeatedKeyKeepsLast", R"({"a":1,"a":2})", R"({"a":2})"},
    {"EmptyKeyEmptiesObject", R"({"":1,"b":2})", "{}"},
    {"EmptyKeyOnlyEmptiesItsObject", R"({"a":{"":1},"b":2})", R"({"a":{},"b":2})"},
    {"PrettyPrinted", "{\n  \"a\": 1,\n  \"b\": \"x\"\n}\n", R"({"a":1,"b":"x"})"},
    {"WhiteSpaceAfterLastMember", "{\"a\":1   \n}", R"({"a":1})"},
    // Strings: quotes, brackets and commas inside them are text.
    {"CommaAndBracketInArrayString", R"(["a,b","c]"])", R"(["a,b","c]"])"},
    {"BracesInMemberString", R"({"a":"}{","b":2})", R"({"a":"}{","b":2})"},
    {"EscapedQuoteAndBackslash", R"({"a":"x\"y\\"})", R"({"a":"x\"y\\"})"},
    {"EscapedKey", R"({"k\"ey":1})", R"({"k\"ey":1})"},
    // Text that is not a whole object or array.
    {"Empty", "", "null"},
    {"Blanks", " \t\r\n", "null"},
    {"BareNumber", "12", "null"},
    {"BareString", "\"x\"", "null"},
    {"TextAfterObject", R"({"a":1} x)", "{}"},
    // Malformed input ends, keeping what was read.
    {"MissingClosingBrace", R"({"a":1)", "{}"},
    {"KeyWithoutValue", R"({"a"})", "{}"},
    {"KeyWithoutColonAfterMember", R"({"a":1,"b"})", R"({"a":1})"},
    {"KeyWithoutColonInArray", R"([{"a"},{"b":1}])", R"([{},{"b":1}])"},
    {"KeyWithoutColonUnclosed", R"([0,{"a":1,"b"])", "[0]"},
    {"CommaBeforeClosingBrace", R"({"a":1,})", R"({"a":1})"},
    {"NoValueAfterColon", R"({"a":})", R"({"a":null})"},
    {"UnclosedStringValue", R"({"a":1,"b":"x})", R"({"a":1,"b":null})"},
    {"UnclosedKey", R"({"a":1,"b})", R"({"a":1})"},
    {"UnclosedNestedArray", R"({"a":[1,2})", R"({"a":null})"},
    {"UnclosedNestedObject", R"([1,{"a":2])", "[1]"},
    {"UnclosedStringElement", R"([1,"x])", "[1]"},
    {"UnclosedBrackets", "[[[[", "[]"},
    {"StrayBraceInArray", "[1}2]", "[1,2]"},
    {"GarbageBeforeKey", R"({x "a":1})", R"({"a":1})"},
    {"TrailingBackslash", "{\"a\":\"\\", "{}"},
};

// The last argument replaces GoogleTest's running index with the row's name, giving for example
// Inputs/JsonReadTable.ReadsAndWritesBack/Words.
INSTANTIATE_TEST_SUITE_P(Inputs, JsonReadTable, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(JsonReader, KindsOfNumbers)
{
    // The numbers for big and neg lie one step outside the int range on either side, so each must
    // become a double.
    const JsonValue v = JsonParse(R"({"i":7,"d":1.5,"big":2147483648,"neg":-2147483649,"w":abc})");
    EXPECT_EQ(v.At("i").GetKind(), JSON_INT);
    EXPECT_EQ(v.At("d").GetKind(), JSON_DOUBLE);
    EXPECT_EQ(v.At("big").GetKind(), JSON_DOUBLE);
    EXPECT_EQ(v.At("big").AsInt(), 2147483647);  // saturated, not undefined
    EXPECT_EQ(v.At("neg").GetKind(), JSON_DOUBLE);
    // Spelled as a subtraction because 2147483648 does not fit an int, so -2147483648 would not be
    // an int expression.
    EXPECT_EQ(v.At("neg").AsInt(), -2147483647 - 1);
    EXPECT_EQ(v.At("w").GetKind(), JSON_INT);
    EXPECT_EQ(v.At("w").AsInt(), 0);
}

TEST(JsonReader, DecodesEscapes)
{
    struct Case {
        const char* text;  // the inside of a JSON string
        // A std::string and not a char pointer, since one expected value begins with a zero byte
        // and needs its length given.
        std::string value;
    };
    const Case cases[] = {
        {R"(a\"b)", "a\"b"},
        {R"(a\\b)", "a\\b"},
        {R"(\/\b\f\n\r\t)", "/\b\f\n\r\t"},
        {R"(\u0041\u00e9\u20AC)", "A\xC3\xA9\xE2\x82\xAC"},
        {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
        {R"(\u0000x)", std::string("\0x", 2)},
        {R"(\ud800x)", "\xEF\xBF\xBDx"},   // a lone surrogate
        {R"(\x\u12)", "\\x\\u12"},          // not JSON escapes: kept as written
        {"\xC3\xA9", "\xC3\xA9"},           // UTF-8 passes unchanged
    };
    for (const Case& c : cases) {
        const JsonValue v = JsonParse(std::string("[\"") + c.text + "\"]");
        // Stops the test before v[0] is read from an array whose element was dropped.
        ASSERT_EQ(v.Size(), 1u) << c.text;
        EXPECT_EQ(v[0].AsString(), c.value) << c.text;
    }
}

TEST(JsonReader, NestingDeeperThanTheLimitEnds)
{
    // 100 levels must be read in full and 100000 must not, so the limit may move between the two
    // without changing this test.
    const std::string shallow = std::string(100, '[') + "1" + std::string(100, ']');
    EXPECT_EQ(JsonSerialize(JsonParse(shallow)), shallow);

    const int deep = 100000;
    // The loss is not confined to the levels past the limit: everything inside the outermost
    // bracket goes, and one empty array remains.
    EXPECT_EQ(JsonSerialize(JsonParse(std::string(deep, '[') + std::string(deep, ']'))), "[]");
    std::string objects;
    for (int i = 0; i < deep; ++i)
        objects += "{\"a\":";
    objects += std::string(deep, '}');
    // Same loss as for the arrays, but a member keeps its key with null where an array drops the
    // element.
    EXPECT_EQ(JsonSerialize(JsonParse(objects)), "{\"a\":null}");
}

TEST(JsonReader, ParseValueLeavesTheRest)
{
    struct Case {
        std::string text;
        std::string value;  // written
        std::string rest;
    };
    // The value is cut from the front of the text together with the blanks around it, and the
    // delimiter stays for the caller: "  12 , rest" leaves ", rest". A null result alone doesn't
    // tell blank from unreadable text; what is left does, being empty for "   " and "[1,2" for "
    // [1,2 ".
    const Case cases[] = {
        {"  12 , rest", "12", ", rest"},
        {"\"a,b\"]", "\"a,b\"", "]"},
        {"[1,[2]],x", "[1,[2]]", ",x"},
        {"{\"a\":1}}", "{\"a\":1}", "}"},
        {"true}", "true", "}"},
        {"   ", "null", ""},
        // Unreadable: null, and the (trimmed) text stays.
        {" [1,2 ", "null", "[1,2"},
        {"\"abc", "null", "\"abc"},
        {"{\"a\":1", "null", "{\"a\":1"},
    };
    for (const Case& c : cases) {
        // A copy, because JsonParseValue shortens the string it is given and the messages below
        // need the original.
        std::string text = c.text;
        EXPECT_EQ(JsonSerialize(JsonParseValue(text)), c.value) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

// On a wrong or unclosed frame these two return an empty value of their own kind, where JsonParse
// returns null for text that is neither an object nor an array.
TEST(JsonReader, ObjectAndArrayNeedTheirFrame)
{
    EXPECT_EQ(JsonSerialize(JsonParseObject(" {\"a\":1} ")), "{\"a\":1}");
    EXPECT_EQ(JsonParseObject("[1]").GetKind(), JSON_OBJECT);
    // A null value has size 1, so 0 also rules out null here.
    EXPECT_EQ(JsonParseObject("[1]").Size(), 0u);
    EXPECT_EQ(JsonSerialize(JsonParseArray(" [1] ")), "[1]");
    EXPECT_EQ(JsonParseArray("{}").GetKind(), JSON_ARRAY);
    EXPECT_EQ(JsonParseArray("[1").Size(), 0u);
}

TEST(JsonReader, FindQuoteSkipsEscapedQuotes)
{
    EXPECT_EQ(JsonFindQuote(R"(ab"c)", 0), 2);
    // The quote at index 2 follows a backslash and is passed over; the one at 4 ends the string.
    EXPECT_EQ(JsonFindQuote(R"(a\"b")", 0), 4);
    EXPECT_EQ(JsonFindQuote(R"(a\\"b)", 0), 3);   // the backslashes escape each other
    // The backslash at 1 takes the one at 2, the backslash at 3 takes the quote at 4, and so the
    // quote at 6 is found.
    EXPECT_EQ(JsonFindQuote(R"(a\\\"b")", 0), 6);
    // Starting at 1 steps over the opening quote, which would otherwise be the match.
    EXPECT_EQ(JsonFindQuote(R"("a")", 1), 2);
    EXPECT_EQ(JsonFindQuote("abc", 0), -1);
    // A start outside the text, past the end or negative, gives -1 just like a missing quote.
    EXPECT_EQ(JsonFindQuote("a\"", 5), -1);
    EXPECT_EQ(JsonFindQuote("a\"", -1), -1);
}

TEST(JsonReader, TrimRemovesWhiteSpaceAtBothEnds)
{
    // Vertical tab and form feed are trimmed as well, though JSON itself does not count them as
    // white space. The blank inside the text stays.
    EXPECT_EQ(JsonTrim(" \t\v\f\r\na b\n"), "a b");
    EXPECT_EQ(JsonTrim("\n\n"), "");
    EXPECT_EQ(JsonTrim("x"), "x");
}

TEST(JsonReader, NumbersIgnoreTheLocale)
{
    // Must stay in scope for both the parse and the write below. A conversion that followed the
    // locale, such as strtod, would stop at the point and read 1.5 as 1.
    ConfigTest::CommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma on this system";
    const JsonValue v = JsonParse(R"({"a":1.5,"b":[2.25,3]})");
    // Checks the number before it is written, so a mistake in reading shows apart from one in
    // writing.
    EXPECT_DOUBLE_EQ(v.At("a").AsDouble(), 1.5);
    EXPECT_EQ(JsonSerialize(v), R"({"a":1.500000,"b":[2.250000,3]})");
}

}  // namespace

namespace {

// Whether the reader read a whole text, or kept only what it could of it.
TEST(JsonReader, TellsWhetherAnObjectWasReadWhole)
{
    // This overload leaves out a member it can't read instead of filling it in: {"a":abc,"b":2}
    // keeps just b, while JsonParse gives an unknown word the value 0. A comma before the closing
    // brace still counts as whole. Damage that hides where a member ends can cost the later ones
    // too, as in {"a":[1,2},"b":2}, which keeps nothing.
    const struct {
        const char* text;
        bool whole;
        const char* kept;  // the members read whole, written back; null: as JsonParseObject reads the text
    } cases[] = {
        {"{}", true, nullptr},
        {R"({"a":1,"b":"x"})", true, nullptr},
        {"{\n  \"a\": 1,\n  \"b\": \"x\" \n}\n", true, nullptr},
        {R"({"a":{"b":[1,"}",2]},"c":true,"d":null,"e":-1.5e3})", true, nullptr},
        {R"({"a":"x\"y\\"})", true, nullptr},
        {R"({"a":1,})", true, nullptr},
        {R"({"ServerAddress":"h","sessionkey":"K})", false, R"({"ServerAddress":"h"})"},
        {R"({"sessionkey":"K","ServerAddress":"h})", false, R"({"sessionkey":"K"})"},
        {R"({"ServerAddress":"h,"sessionkey":"K"})", false, "{}"},
        {R"({"a":1}})", false, nullptr},
        {R"({"a":1} x)", false, nullptr},
        {R"({"a":1)", false, nullptr},
        {R"({x "a":1})", false, R"({"a":1})"},
        {R"({"a":abc,"b":2})", false, R"({"b":2})"},
        {R"({"a":1 2})", false, "{}"},
        {R"({"a","b":2})", false, "{}"},
        {R"({"a" x :1})", false, "{}"},
        {R"({"a":,"b":2})", false, R"({"b":2})"},
        {R"({"":1,"b":2})", false, "{}"},
        {R"({"a":[1,2},"b":2})", false, "{}"},
        {R"({"a":[1}2],"b":2})", false, R"({"b":2})"},
        {"[1,2]", false, "{}"},
        {"", false, "{}"},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag unset
        // fails its row.
        bool whole = !c.whole;
        const JsonValue read = JsonParseObject(c.text, whole);
        EXPECT_EQ(whole, c.whole) << c.text;
        // Where kept is null the two overloads must agree, whatever the result is; the row itself
        // doesn't spell it out.
        EXPECT_EQ(JsonSerialize(read), c.kept != nullptr ? std::string(c.kept) : JsonSerialize(JsonParseObject(c.text)))
            << c.text;
    }
}

}  // namespace
