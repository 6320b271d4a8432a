/*
 * Pins down how a JSON value reports its kind, converts between number types, copies, compares and
 * gives access to its elements. A value holds a kind beside separate members, so a number set as
 * one type can be read as another, and an old number can outlive an assignment of a different
 * kind. Access out of range or on the wrong kind gives null and a log line, which the last test
 * counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/json_value.h"
#include "tests/foundation/captured_log.h"
#include "tests/foundation/config_test_support.h"

namespace {

TEST(JsonValue, ConstructionSetsKindAndNumbers)
{
    // Reading a null value as another type gives that type's zero or empty value.
    const JsonValue none;
    EXPECT_EQ(none.GetKind(), JSON_NULL);
    EXPECT_EQ(none.AsInt(), 0);
    EXPECT_FALSE(none.AsBool());
    EXPECT_EQ(none.AsString(), "");

    const JsonValue i(7);
    EXPECT_EQ(i.GetKind(), JSON_INT);
    EXPECT_EQ(i.AsFloat(), 7.0f);
    EXPECT_EQ(i.AsDouble(), 7.0);

    const JsonValue d(-2.75);
    EXPECT_EQ(d.GetKind(), JSON_DOUBLE);
    EXPECT_EQ(d.AsInt(), -2);  // toward zero
    EXPECT_EQ(d.AsFloat(), -2.75f);

    // A literal's pointer turns into bool by a standard conversion, which ranks ahead of the one
    // to std::string; this guards against "x" becoming a JSON_BOOL.
    EXPECT_EQ(JsonValue("x").GetKind(), JSON_STRING);
    EXPECT_EQ(JsonValue(std::string("x")).AsString(), "x");
    EXPECT_EQ(JsonValue(true).GetKind(), JSON_BOOL);
    EXPECT_EQ(JsonValue(JsonArray()).GetKind(), JSON_ARRAY);
    EXPECT_EQ(JsonValue(JsonObject()).GetKind(), JSON_OBJECT);
}

// C++ leaves the conversion undefined when the truncated double does not fit an int, so the range
// is clamped and NaN becomes 0. 2147483647.9 truncates to the largest int and still fits; 3e9 has
// to be clamped.
TEST(JsonValue, DoubleToIntSaturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2147483647.0, 2147483647},  {2147483647.9, 2147483647}, {3e9, 2147483647},   {inf, 2147483647},
        {-2147483648.0, -2147483647 - 1}, {-2147483649.5, -2147483647 - 1}, {-inf, -2147483647 - 1},
        {std::nan(""), 0},           {-0.9, 0},                  {1e-300, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NsGlobal::DoubleToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(JsonValue(c.value).AsInt(), c.expected) << c.value;
    }
    // 1e300 is far above the largest float, about 3.4e38, so it becomes an infinity that keeps the
    // sign.
    EXPECT_TRUE(std::isinf(JsonValue(1e300).AsFloat()));
    EXPECT_GT(JsonValue(1e300).AsFloat(), 0.0f);
    EXPECT_TRUE(std::isinf(NsGlobal::DoubleToFloat(-1e300)));
    EXPECT_TRUE(std::isnan(NsGlobal::DoubleToFloat(std::nan(""))));
}

TEST(JsonValue, CopyTakesOnlyTheMembersOfItsKind)
{
    // Begins as a number so that the assignment below has an old member to leave behind.
    JsonValue target(5);
    target = JsonValue("text");
    EXPECT_EQ(target.GetKind(), JSON_STRING);
    EXPECT_EQ(target.AsInt(), 5);  // an assignment keeps the other members

    const JsonValue copy(target);
    EXPECT_EQ(copy.AsString(), "text");
    EXPECT_EQ(copy.AsInt(), 0);  // a copy starts empty

    JsonValue fromDouble(JsonValue(3.9));
    EXPECT_EQ(fromDouble.AsInt(), 3);
    EXPECT_EQ(fromDouble.AsFloat(), 3.9f);

    JsonValue self(JsonArray{JsonValue(1)});
    const JsonValue& alias = self;
    // Going through a reference avoids compiler warnings about self-assignment. An operator that
    // cleared its target before copying would leave no elements.
    self = alias;
    EXPECT_EQ(self.Size(), 1u);

    JsonValue moved(JsonValue(JsonArray{JsonValue(1), JsonValue(2)}));
    EXPECT_EQ(moved.Size(), 2u);
}

TEST(JsonValue, SizeCountsMembersAndElements)
{
    JsonObject object;
    object["a"] = JsonValue(1);
    object["b"] = JsonValue(2);
    EXPECT_EQ(JsonValue(object).Size(), 2u);
    // Null elements count here, although the reader drops them when it parses an array.
    EXPECT_EQ(JsonValue(JsonArray(3)).Size(), 3u);
    EXPECT_EQ(JsonValue().Size(), 1u);
    // A string counts as one value; its length plays no part.
    EXPECT_EQ(JsonValue("abc").Size(), 1u);
}

TEST(JsonValue, Equality)
{
    // Int and double compare by value, but a number does not equal a string, nor null a zero or
    // false.
    EXPECT_TRUE(JsonValue(2) == JsonValue(2.0));
    EXPECT_FALSE(JsonValue(2) == JsonValue(2.5));
    EXPECT_FALSE(JsonValue("2") == JsonValue(2));
    EXPECT_FALSE(JsonValue() == JsonValue(0));
    EXPECT_FALSE(JsonValue() == JsonValue(false));
    EXPECT_TRUE(JsonValue() == JsonValue());
    EXPECT_FALSE(JsonValue(std::nan("")) == JsonValue(std::nan("")));
    EXPECT_TRUE(JsonValue("ab") == JsonValue("ab"));
    EXPECT_TRUE(JsonValue(true) != JsonValue(false));
    // Elements are compared by the same rule, so 1 matches 1.0 inside an array too.
    EXPECT_TRUE(JsonValue(JsonArray{JsonValue(1), JsonValue("x")}) == JsonValue(JsonArray{JsonValue(1.0), JsonValue("x")}));
    EXPECT_FALSE(JsonValue(JsonArray{JsonValue(1)}) == JsonValue(JsonArray{JsonValue(1), JsonValue(1)}));
    JsonObject a;
    a["k"] = JsonValue(1);
    JsonObject b;
    b["j"] = JsonValue(1);
    // Same size and same value, so the key alone makes the difference.
    EXPECT_FALSE(JsonValue(a) == JsonValue(b));
    EXPECT_TRUE(JsonValue(a) == JsonValue(a));
}

TEST(JsonValue, ArrayAndObjectAccess)
{
    JsonValue array(JsonArray{JsonValue(1), JsonValue(3)});
    // Inserting at the size appends: [1,3] becomes [1,2,3] with index 1, then [1,2,3,4] with index
    // 3. Index 9 is beyond the size of 4 and is refused.
    EXPECT_TRUE(array.Insert(1, JsonValue(2)));
    EXPECT_TRUE(array.Insert(3, JsonValue(4)));
    EXPECT_FALSE(array.Insert(9, JsonValue(5)));
    ASSERT_EQ(array.Size(), 4u);
    EXPECT_EQ(array[1].AsInt(), 2);
    EXPECT_EQ(array[3].AsInt(), 4);
    EXPECT_TRUE(array.Contains(JsonValue(2.0)));
    EXPECT_FALSE(array.Contains(JsonValue("2")));

    JsonValue object;
    // Indexing a null value with a key turns it into an object.
    object["b"] = JsonValue("x");
    EXPECT_EQ(object.GetKind(), JSON_OBJECT);
    EXPECT_EQ(object["a"].GetKind(), JSON_NULL);  // added as null
    EXPECT_EQ(object.Size(), 2u);
    EXPECT_EQ(object.At("b").AsString(), "x");
    // Key a counts as present because the lookup above added it, even though its value is null.
    EXPECT_EQ(object.FindMissingKey({"a", "b"}), -1);
    // The result is a position in the given list: a is found, c at index 1 is the first one
    // missing.
    EXPECT_EQ(object.FindMissingKey({"a", "c", "d"}), 1);
    EXPECT_EQ(JsonValue(1).FindMissingKey({"a"}), 0);
    EXPECT_EQ(object.GetObject().size(), 2u);
}

TEST(JsonValue, OutOfRangeAccessReportsAndGivesNull)
{
    TestFiles::CapturedLog log;
    JsonValue array(JsonArray{JsonValue(1)});
    JsonValue& past = array[1];
    EXPECT_EQ(past.GetKind(), JSON_NULL);
    past = JsonValue(9);  // writing through the returned value touches nothing real
    EXPECT_EQ(array.Size(), 1u);
    // Must not show the 9 written above, so the null handed out can't carry over what an earlier
    // caller stored in it.
    EXPECT_EQ(array[5].AsInt(), 0);
    EXPECT_EQ(JsonValue(7)[0].GetKind(), JSON_NULL);

    const JsonValue object(JsonObject{});
    EXPECT_EQ(object.At("missing").GetKind(), JSON_NULL);
    JsonValue number(3);
    EXPECT_EQ(number["k"].GetKind(), JSON_NULL);
    // Unlike null, a number is not turned into an object by a key.
    EXPECT_EQ(number.GetKind(), JSON_INT);

    const std::string text = log.Text();
    // The match ends before the line number, so code can move within that source without breaking
    // this test.
    EXPECT_NE(text.find("|ERROR| Error in 'json_value' file, fn 'JsonValue::operator[]', line '"), std::string::npos)
        << text;
    EXPECT_NE(text.find("fn 'JsonValue::At'"), std::string::npos) << text;
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    // One line for each bad access: array[1], array[5], the index on 7, At("missing") and
    // number["k"].
    EXPECT_EQ(lines, 5u);
}

}  // namespace
