// The named-entity, document-type and topic tables and their look-ups.
#include <iterator>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/test_names.h"

#include "model/document_types.h"
#include "model/named_entity_types.h"
#include "model/topics.h"

namespace {

using Segments = std::vector<std::string>;

// Colours here are COLORREF values, which hold blue in the high byte and red in the low one.
// NE-person's 0xFF0000 is therefore the same blue that GetTypeColor writes as "#0000FF".
struct TypeByIndexCase {
    int index;
    const wchar_t* id;
    int image;
    unsigned command;
    COLORREF colour;
};

class TypeByIndexTest : public ::testing::TestWithParam<TypeByIndexCase> {};

// The four look-ups must agree on which indexes exist. Outside 0 to 11 they answer with an empty
// id, image -1, command 422 and colour 0, and do not fail.
TEST_P(TypeByIndexTest, AnswersTheRowOrTheNeutralValue)
{
    const TypeByIndexCase& c = GetParam();
    EXPECT_EQ(c.id, NamedEntityHelper::GetTypeId(c.index));
    EXPECT_EQ(c.image, NamedEntityHelper::GetTypeImage(c.index));
    EXPECT_EQ(c.command, NamedEntityHelper::GetTypeCommand(c.index));
    EXPECT_EQ(c.colour, NamedEntityHelper::GetTypeColorRef(c.index));
}

// A command is 410 plus the index, up to 421 for index 11. Indexes beyond that do not continue the
// sum: 13 and 1000000 both give 422, as does -1. Image -1 is no sign of a bad index, since valid
// types such as NE-title have it too.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeByIndexTest,
    ::testing::Values(TypeByIndexCase{0, L"NE-person", 4, 410, 0xFF0000}, TypeByIndexCase{1, L"NE-org", 2, 411, 0x0000FF},
                      TypeByIndexCase{2, L"NE-loc", 3, 412, 0xFF00FF},
                      TypeByIndexCase{3, L"NE-title", -1, 413, 0x999933}, TypeByIndexCase{4, L"NE-pos", 5, 414, 0xFFCC33},
                      TypeByIndexCase{5, L"NE-age", 6, 415, 0x00CCCC}, TypeByIndexCase{6, L"NE-date", 7, 416, 0x006600},
                      TypeByIndexCase{7, L"NE-dur", 8, 417, 0x33DD33},
                      TypeByIndexCase{8, L"NE-nat", 9, 418, 0x9933CC}, TypeByIndexCase{9, L"NE-event", -1, 419, 0x0099FF},
                      TypeByIndexCase{10, L"NE-url", -1, 420, 0x9999FF},
                      TypeByIndexCase{11, L"NE-loc-misc", -1, 421, 0x990066}, TypeByIndexCase{12, L"", -1, 422, 0},
                      TypeByIndexCase{13, L"", -1, 422, 0}, TypeByIndexCase{-1, L"", -1, 422, 0},
                      TypeByIndexCase{1000000, L"", -1, 422, 0}),
    [](const ::testing::TestParamInfo<TypeByIndexCase>& info) { return "Index" + TestNames::FromNumber(info.param.index); });

// The same text is tried as an id and as a display name. In byId and byName the value 12, one past
// the last type, means not found.
struct TypeByTextCase {
    const wchar_t* text;
    int byId;
    int byName;
    const wchar_t* name;
    const wchar_t* colour;
};

class TypeByTextTest : public ::testing::TestWithParam<TypeByTextCase> {};

TEST_P(TypeByTextTest, MatchesExactly)
{
    const TypeByTextCase& c = GetParam();
    EXPECT_EQ(c.byId, NamedEntityHelper::GetTypeIndex(c.text));
    EXPECT_EQ(c.byName, NamedEntityHelper::GetTypeIndexByName(c.text));
    // Name and colour are looked up by id, not by display name. "Organization" is found by name as
    // index 1, yet here it gives an empty name and "transparent".
    EXPECT_EQ(c.name, NamedEntityHelper::GetTypeName(c.text));
    EXPECT_EQ(c.colour, NamedEntityHelper::GetTypeColor(c.text));
}

// Case counts, so "ne-person" is not found. "NE-loc-misc" must reach its own row 11 and not stop
// at "NE-loc", which is a prefix of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeByTextTest,
    ::testing::Values(TypeByTextCase{L"NE-person", 0, 12, L"Person", L"#0000FF"},
                      TypeByTextCase{L"ne-person", 12, 12, L"", L"transparent"},
                      TypeByTextCase{L"NE-loc-misc", 11, 12, L"Miscellaneous Location", L"#660099"},
                      TypeByTextCase{L"NE-dur", 7, 12, L"Duration", L"#33DD33"},
                      TypeByTextCase{L"Organization", 12, 1, L"", L"transparent"},
                      TypeByTextCase{L"Miscellaneous Location", 12, 11, L"", L"transparent"},
                      TypeByTextCase{L"", 12, 12, L"", L"transparent"}),
    [](const ::testing::TestParamInfo<TypeByTextCase>& info) { return TestNames::FromText(std::wstring(info.param.text)); });

// Walks the whole table in both directions, index to text and text to index, so a row moved or
// changed in one place only is noticed.
TEST(NamedEntityHelper, EveryTypeRowAnswersItsIdNameAndColour)
{
    struct Row {
        const wchar_t* id;
        const wchar_t* name;
        const wchar_t* colour;
    };
    const Row rows[] = {
        {L"NE-person", L"Person", L"#0000FF"},      {L"NE-org", L"Organization", L"#FF0000"},
        {L"NE-loc", L"Location", L"#FF00FF"},       {L"NE-title", L"Title", L"#339999"},
        {L"NE-pos", L"Position", L"#33CCFF"},       {L"NE-age", L"Age", L"#CCCC00"},
        {L"NE-date", L"Date", L"#006600"},          {L"NE-dur", L"Duration", L"#33DD33"},
        {L"NE-nat", L"Nationality", L"#CC3399"},    {L"NE-event", L"Event", L"#FF9900"},
        {L"NE-url", L"Url", L"#FF9999"},            {L"NE-loc-misc", L"Miscellaneous Location", L"#660099"},
    };
    // Fatal on purpose: the loop runs to NamedEntityTypeCount and would read past the end of rows
    // if the table had grown without this list.
    ASSERT_EQ(static_cast<int>(std::size(rows)), NamedEntityTypeCount);
    for (int index = 0; index < NamedEntityTypeCount; ++index) {
        const Row& row = rows[index];
        EXPECT_EQ(index, NamedEntityHelper::GetTypeIndex(row.id));
        EXPECT_EQ(index, NamedEntityHelper::GetTypeIndexByName(row.name));
        EXPECT_EQ(row.id, NamedEntityHelper::GetTypeId(index));
        EXPECT_EQ(row.name, NamedEntityHelper::GetTypeName(row.id));
        EXPECT_EQ(row.colour, NamedEntityHelper::GetTypeColor(row.id));
    }
}

TEST(NamedEntityHelper, MapsCommandsToIndexes)
{
    // This reverses GetTypeCommand: 410 to 421 give 0 to 11, and any other listed command gives
    // 12. The values 409 and 0 lie below the base, where an unsigned subtraction would wrap round,
    // and 4000000000 does not fit a 32-bit signed int.
    const std::pair<unsigned, int> cases[] = {{410, 0}, {415, 5}, {421, 11}, {422, 12}, {409, 12}, {0, 12}, {4000000000u, 12}};
    for (const auto& [command, index] : cases)
        EXPECT_EQ(index, NamedEntityHelper::GetTypeIndexByCommand(command)) << command;
}

TEST(NamedEntityHelper, CopiesTypeFlagsOnlyBetweenRangesOfOneLength)
{
    NETypeCheckState source{}, destination{};
    source[2] = source[11] = true;
    // The lengths differ by one, so nothing may be copied. Flag 2 lies inside the shorter range,
    // so a copy of just the common part would be noticed.
    copy_array(destination.data(), destination.size(), source.data(), source.size() - 1);
    EXPECT_EQ(NETypeCheckState{}, destination);
    copy_array(destination.data(), destination.size(), source.data(), source.size());
    EXPECT_EQ(source, destination);
}

// The two names are not interchangeable: the row shown as "Scientific" has the service name
// "ResearchPaper", and "News Article" loses its space.
TEST(DocumentTypes, HoldDisplayAndServiceNames)
{
    const std::pair<const char*, const char*> rows[] = {{"General", "General"},         {"Patent", "Patent"},
                                                        {"Scientific", "ResearchPaper"}, {"News Article", "NewsArticle"},
                                                        {"Fiction Book", "FictionBook"}, {"Review", "Review"}};
    ASSERT_EQ(static_cast<int>(std::size(rows)), DocumentTypeCount);
    for (int row = 0; row < DocumentTypeCount; ++row) {
        // The table holds C strings, so the comparison has to be by content; EXPECT_EQ would
        // compare pointers.
        EXPECT_STREQ(rows[row].first, DocumentTypeTable[row].name) << row;
        EXPECT_STREQ(rows[row].second, DocumentTypeTable[row].serviceName) << row;
    }
}

struct FindTopicCase {
    const char* key;
    // When set, the table's keys are lowered for the comparison but the searched key is not, so
    // the caller has to pass it in lower case already.
    bool lowerTable;
    int row;  // -1 when not found
};

class FindTopicTest : public ::testing::TestWithParam<FindTopicCase> {};

TEST_P(FindTopicTest, LowerCasesOnlyTheTableWhenAsked)
{
    // No topic has row -7, so finding it unchanged afterwards proves that a failed search does not
    // write to the output.
    int row = -7;
    const int result = NsGlobal::FindTopicIndex(GetParam().key, row, GetParam().lowerTable);
    EXPECT_EQ(GetParam().row < 0 ? -1 : 0, result);
    EXPECT_EQ(GetParam().row < 0 ? -7 : GetParam().row, row);
}

// "Science.physics" is found at row 25 as written, but not once the table is lowered, because its
// capital S then matches nothing. "science.physics" behaves the other way round.
INSTANTIATE_TEST_SUITE_P(Cases, FindTopicTest,
                         ::testing::Values(FindTopicCase{"science.physics", true, 25},
                                           FindTopicCase{"Science.physics", true, -1},
                                           FindTopicCase{"Science.physics", false, 25},
                                           FindTopicCase{"science.physics", false, -1},
                                           FindTopicCase{"Economics.economics", false, 0},
                                           FindTopicCase{"transport.watercrafts", true, 56},
                                           FindTopicCase{"", true, -1}),
                         [](const ::testing::TestParamInfo<FindTopicCase>& info) {
                             return TestNames::FromText(std::string(info.param.key)) +
                                    (info.param.lowerTable ? "_LowerTable" : "_AsIs");
                         });

TEST(TopicHelper, SplitsDisplayPaths)
{
    // The list starts with an entry to show that GetTopicPath appends and does not clear. A caller
    // who reuses a list must empty it first.
    Segments parts{"kept"};
    EXPECT_EQ(0, TopicHelper::GetTopicPath(56, parts));
    EXPECT_EQ((Segments{"kept", "Transport", "Watercrafts"}), parts);
    // Row 57 is the first one past the last topic, 56. A refused number must add no segments, so
    // the size stays at 3.
    for (int number : {57, -1, 1000}) {
        EXPECT_EQ(-1, TopicHelper::GetTopicPath(number, parts));
        EXPECT_EQ(3u, parts.size());
    }
    // An empty piece in front of a separator is dropped, while whatever follows the last separator
    // is added even if empty. So "a..b" gives two parts and ".a" one, but "a." ends with an empty
    // part and "" gives a single empty one.
    const std::pair<const char*, Segments> splits[] = {
        {"a.b", {"a", "b"}}, {"a..b", {"a", "b"}}, {"a.", {"a", ""}}, {".a", {"a"}}, {"", {""}}, {"abc", {"abc"}}};
    for (const auto& [text, expected] : splits) {
        Segments out;
        EXPECT_EQ(0, TopicHelper::SplitByChar(text, '.', out));
        EXPECT_EQ(expected, out) << text;
    }
    // The category is the text before the dot; a key without a dot is its own category.
    EXPECT_EQ("Health", TopicHelper::GetTopicCategory("Health.dentistry"));
    EXPECT_EQ("Health", TopicHelper::GetTopicCategory("Health"));
}

// A group is described by a first number and a count: group 9 starts at 95 and has 14 entries, so
// it ends at 108. The starting values -9 and 9 match no expected result, so both outputs must
// really be written.
TEST(TopicHelper, GivesGroupRuns)
{
    std::int32_t first = -9;
    std::uint32_t count = 9;
    EXPECT_EQ(0, TopicHelper::GetTopicGroup(0, first, count));
    EXPECT_EQ(0, first);
    EXPECT_EQ(1u, count);
    EXPECT_EQ(0, TopicHelper::GetTopicGroup(9, first, count));
    EXPECT_EQ(95, first);
    EXPECT_EQ(14u, count);
    for (int group : {10, -1}) {
        EXPECT_EQ(-1, TopicHelper::GetTopicGroup(group, first, count));
        // After a refused group, first still holds 95 from group 9, so the return value is what
        // tells failure.
        EXPECT_EQ(95, first);
    }
}

// The underscore field replaces each "_" inside a segment, separator goes between segments, and
// capitals raises the first letter of a segment, not of each word in it.
struct FormatCase {
    const char* key;
    int part;
    const char* underscore;
    const char* separator;
    bool capitals;
    const char* expected;
};

class FormatTopicTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTopicTest, FormatsFromThePart)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(c.expected, TopicHelper::FormatTopicName(c.key, c.part, c.underscore, c.separator, c.capitals));
}

// Part 1 of the two-segment key gives the leaf alone, and part 0 gives both. Part 2, equal to the
// number of segments, gives the full name again, while 3 and -1 give empty text. The empty segment
// at the end of "a." adds no separator, so the result is just "A".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTopicTest,
    ::testing::Values(FormatCase{"Tech.information_technology", 1, " ", ".", true, "Information technology"},
                      FormatCase{"Tech.information_technology", 0, " ", " / ", true, "Tech / Information technology"},
                      FormatCase{"Tech.information_technology", 0, "_", ".", false, "Tech.information_technology"},
                      FormatCase{"Tech.information_technology", 2, " ", ".", true, "Tech.Information technology"},
                      FormatCase{"Tech.information_technology", 3, " ", ".", true, ""},
                      FormatCase{"Tech.information_technology", -1, " ", ".", true, ""},
                      FormatCase{"", 0, " ", ".", true, ""}, FormatCase{"a.", 0, " ", "/", true, "A"},
                      FormatCase{"a.b.c", 2, "", "-", true, "C"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        // One key appears in several rows, so the part number is added to the name. Part 0 of that
        // key occurs twice, and the "_AsWritten" suffix separates those two.
        return TestNames::FromText(std::string(info.param.key)) + "_Part" + TestNames::FromNumber(info.param.part) +
               (info.param.capitals ? "" : "_AsWritten");
    });

TEST(TopicLookups, FindByLabelLeafAndGroup)
{
    int number = -1;
    // Labels are the display form, with hyphens and spaces where the key has underscores. The last
    // argument decides whether a lower-case label such as "sports.golf" can match.
    EXPECT_EQ(0, NsGlobal::FindTopicIndexByLabel("Sports.Bat-and-Ball Games", number, false));
    EXPECT_EQ(32, number);
    EXPECT_EQ(0, NsGlobal::FindTopicIndexByLabel("sports.golf", number, true));
    EXPECT_EQ(38, number);
    EXPECT_EQ(-1, NsGlobal::FindTopicIndexByLabel("sports.golf", number, false));
    // A leaf is the label's last segment without its category, and its case must match: "ecology"
    // is not found.
    EXPECT_EQ(0, NsGlobal::FindTopicIndexByLeaf("Ecology", number));
    EXPECT_EQ(5, number);
    EXPECT_EQ(-1, NsGlobal::FindTopicIndexByLeaf("ecology", number));
    // Group names are matched without regard to case, unlike leaves.
    EXPECT_EQ(0, NsGlobal::FindTopicGroupIndex("SPORTS", number));
    EXPECT_EQ(8, number);
    EXPECT_EQ(-1, NsGlobal::FindTopicGroupIndex("Lifestyle", number));
    EXPECT_STREQ("General", TopicRootLabel);
    EXPECT_STREQ("Vehicle", TopicGroupTable[TopicGroupCount - 1]);
}

}  // namespace
