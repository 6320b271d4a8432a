// The summary's source, statistic line, topic names, sentence order and its Proceed? question.
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "tests/foundation/comma_locale.h"
#include "tests/support/test_names.h"

#include "model/reply_numbers.h"
#include "model/summary.h"
#include "summary_fixture.h"

namespace {

// One row feeds the whole path: size and percent go to Create, total goes to SetTotalItemsCount,
// and line is the complete text that GetStatistic must build from them.
struct StatisticCase {
    int size;
    bool percent;
    int total;
    const wchar_t* line;
};

class StatisticTest : public ::testing::TestWithParam<StatisticCase> {};

TEST_P(StatisticTest, FollowsTheSummarysOwnSize)
{
    const StatisticCase& c = GetParam();
    CSummary summary;
    ASSERT_EQ(0, summary.Create(L"http://example.org/", SOURCE_URL, c.size, c.percent));
    summary.SetTotalItemsCount(c.total);
    // The argument 77 must leave the text alone. With size 3 of 10 the line still says 3
    // sentences, so the count comes from the summary's stored size and not from this call.
    EXPECT_EQ(c.line, summary.GetStatistic(77));
}

// The shown percentage is worked out from the resulting sentence count, not copied from the
// request: 20 percent of 7 is 1.4, cut to 1 sentence, and 1 of 7 prints as 14.3%. Sizes 0 and -5
// are raised to one sentence, and 3 of 1 is lowered to 1. A total of 0 gives 0.0% with no division
// by zero, while -4 counts as 1. The two large totals would overflow a 32-bit int if size and
// total were multiplied in one, as 50 times 100000000 is 5000000000.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticTest,
    ::testing::Values(StatisticCase{3, false, 10, L"Source: 10 sentences | Summary: 3 sentences (30.0%)"},
                      StatisticCase{20, true, 7, L"Source: 7 sentences | Summary: 1 sentence (14.3%)"},
                      StatisticCase{3, false, 1, L"Source: 1 sentence | Summary: 1 sentence (100.0%)"},
                      StatisticCase{0, false, 10, L"Source: 10 sentences | Summary: 1 sentence (10.0%)"},
                      StatisticCase{-5, true, 10, L"Source: 10 sentences | Summary: 1 sentence (10.0%)"},
                      StatisticCase{33, true, 10, L"Source: 10 sentences | Summary: 3 sentences (30.0%)"},
                      StatisticCase{2, false, 3, L"Source: 3 sentences | Summary: 2 sentences (66.7%)"},
                      StatisticCase{5, false, 0, L"Source: 0 sentences | Summary: 0 sentences (0.0%)"},
                      StatisticCase{50, true, 0, L"Source: 0 sentences | Summary: 0 sentences (0.0%)"},
                      StatisticCase{5, false, -4, L"Source: 1 sentence | Summary: 1 sentence (100.0%)"},
                      StatisticCase{100, true, INT_MAX,
                                    L"Source: 2147483647 sentences | Summary: 2147483647 sentences (100.0%)"},
                      StatisticCase{50, true, 100000000,
                                    L"Source: 100000000 sentences | Summary: 50000000 sentences (50.0%)"}),
    [](const ::testing::TestParamInfo<StatisticCase>& info) {
        // Googletest wants test names that are unique and made of letters, digits and underscores.
        // Size, unit and total together tell the rows apart, and FromNumber has to turn values
        // such as -5 into permitted characters.
        return "Size" + TestNames::FromNumber(info.param.size) + (info.param.percent ? "Percent" : "Sentences") + "Of" +
               TestNames::FromNumber(info.param.total);
    });

// Runs a test body while the C library writes numbers with a decimal comma. SetUp proves that the
// locale really took effect, so the body cannot pass merely because nothing had changed.
class CommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_comma = std::make_unique<TestFiles::CommaLocale>();
        // A machine without such a locale is no failure of the model, so the test is skipped. A
        // skip in SetUp keeps the body from running, though googletest still calls TearDown.
        if (!m_comma->Active())
            GTEST_SKIP() << "no locale with a decimal comma can be had";
        char text[16];
        // Formatting 2.5 through snprintf shows the locale at work. The fatal assertion stops the
        // body if the text comes out as "2.5", because the checks there would then say nothing
        // about commas.
        std::snprintf(text, sizeof text, "%.1f", 2.5);
        ASSERT_STREQ("2,5", text);
    }
    // Drops the locale object as soon as the body has ended, before the fixture itself is
    // destroyed.
    void TearDown() override { m_comma.reset(); }

    // Held by the fixture and not as a local of SetUp, since it has to stay alive through the test
    // body.
    std::unique_ptr<TestFiles::CommaLocale> m_comma;
};

// Covers both directions under the comma locale: writing a number in the statistic line and
// reading weights from a reply. Two of three sentences must still print as 66.7%, not 66,7%.
TEST_F(CommaLocaleTest, NumbersKeepTheirDecimalPoint)
{
    CSummary summary;
    ASSERT_EQ(0, summary.Create(L"x", SOURCE_CLIPBOARD_TEXT, 2, false));
    summary.SetTotalItemsCount(3);
    EXPECT_EQ(L"Source: 3 sentences | Summary: 2 sentences (66.7%)", summary.GetStatistic());
    // The fixture's reply is read while the comma locale is active. A locale-bound strtod would
    // stop at the point in "0.91" and return 0, which the next check would catch.
    auto read = SummaryFixture::MakeSummary();
    EXPECT_DOUBLE_EQ(0.91, read->GetItems()[0].weight);
    EXPECT_DOUBLE_EQ(0.95, read->GetConceptTree()->GetRootItem()->AllocChild(0)->GetWeightWithChildren());
}

// The same text goes to both parsers, so a row also shows where they part: "1e400" is infinite as
// a real number, but 1 as an integer because integer reading stops at the letter e.
struct NumberCase {
    const char* text;
    double real;
    int integer;
};

class ReplyNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReplyNumberTest, ReadsTheLeadingNumberAsTheCLibraryDoes)
{
    // EXPECT_DOUBLE_EQ accepts two infinities of the same sign as equal, so the overflow rows can
    // use HUGE_VAL. It fails for not-a-number, which is why that input has a separate test.
    EXPECT_DOUBLE_EQ(GetParam().real, ReplyNumbers::ParseDouble(GetParam().text));
    EXPECT_EQ(GetParam().integer, ReplyNumbers::ParseInt(GetParam().text));
}

// Leading blanks are skipped and reading stops at the first character that does not fit: " 2.5e1x"
// gives 25.0 with the exponent, but 2 as an integer, and "1,5" gives 1 from both. Text with no
// leading number, such as "", "abc" or "--3", gives 0 and no error. Integers out of range stop at
// INT_MAX or INT_MIN, and "1e-400" underflows to 0.0.
INSTANTIATE_TEST_SUITE_P(Cases, ReplyNumberTest,
                         ::testing::Values(NumberCase{"0.5", 0.5, 0}, NumberCase{" 2.5e1x", 25.0, 2},
                                           NumberCase{"", 0.0, 0}, NumberCase{"abc", 0.0, 0},
                                           NumberCase{"-1.5", -1.5, -1}, NumberCase{"+.5", 0.5, 0},
                                           NumberCase{"1,5", 1.0, 1}, NumberCase{"\n 20\n", 20.0, 20},
                                           NumberCase{"12abc", 12.0, 12}, NumberCase{"--3", 0.0, 0},
                                           NumberCase{"99999999999", 99999999999.0, INT_MAX},
                                           NumberCase{"-99999999999", -99999999999.0, INT_MIN},
                                           NumberCase{"1e400", HUGE_VAL, 1}, NumberCase{"-1e400x", -HUGE_VAL, -1},
                                           NumberCase{"1e-400", 0.0, 1}),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                             // Signs, points and blanks are what separates rows such as "0.5" and
                             // "+.5", yet googletest does not permit them in names, so they need a
                             // spelling of their own.
                             return TestNames::FromSymbols(info.param.text);
                         });

TEST(ReplyNumbers, ReadsNotANumberAndFormatsOneDecimal)
{
    // Not-a-number compares unequal even to itself, so isnan is the check that works here.
    EXPECT_TRUE(std::isnan(ReplyNumbers::ParseDouble("nan")));
    // The value is rounded to one decimal, 14.2857 to 14.3. Whole numbers keep their ".0", as the
    // next two checks show.
    EXPECT_EQ("14.3", ReplyNumbers::FormatOneDecimal(14.2857f));
    EXPECT_EQ("0.0", ReplyNumbers::FormatOneDecimal(0.0));
    EXPECT_EQ("100.0", ReplyNumbers::FormatOneDecimal(100.0));
}

// The keys are raw topic keys as a summary stores them; names is the single joined display text
// expected for the whole list.
struct TopicsCase {
    std::vector<std::string> keys;
    const wchar_t* names;
};

class TopicsStringTest : public ::testing::TestWithParam<TopicsCase> {};

TEST_P(TopicsStringTest, NamesTheKnownKeys)
{
    CSummary summary;
    // GetTopicsRef hands out the summary's own list, so assigning through it sets the topics
    // without attaching a reply.
    summary.GetTopicsRef() = GetParam().keys;
    EXPECT_EQ(GetParam().names, summary.GetTopicsString());
}

// Keys are matched without regard to case, and the shown text comes from the topic table instead
// of the key: "SCIENCE.PHYSICS" becomes "Science.Physics" and "bat_and_ball_games" becomes
// "Bat-and-Ball Games". Unknown keys add no name, so a list made up of them gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopicsStringTest,
    ::testing::Values(TopicsCase{{}, L""}, TopicsCase{{"Nope.none", "Other.x"}, L""},
                      TopicsCase{{"Nope.none", "Science.physics"}, L"Science.Physics"},
                      TopicsCase{{"Science.physics", "Nope.none"}, L"Science.Physics, "},
                      TopicsCase{{"SCIENCE.PHYSICS", "sports.Golf"}, L"Science.Physics, Sports.Golf"},
                      TopicsCase{{"Sports.bat_and_ball_games"}, L"Sports.Bat-and-Ball Games"}),
    [](const ::testing::TestParamInfo<TopicsCase>& info) {
        std::string keys;
        // Keys are joined in list order. Two rows hold the same pair of keys in opposite order,
        // and this keeps their test names different.
        for (const std::string& key : info.param.keys)
            keys += key + " ";
        return TestNames::FromText(keys);
    });

// The path must come back from GetSourcePath unchanged, while name is what GetNameSource derives
// from the path and the kind together.
struct SourceCase {
    const wchar_t* path;
    int kind;
    const wchar_t* name;
};

class SourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceTest, NamesTheSource)
{
    const SourceCase& c = GetParam();
    CSummary summary;
    ASSERT_EQ(0, summary.Create(c.path, c.kind, 10, true));
    EXPECT_EQ(c.kind, summary.GetTypeSource());
    EXPECT_EQ(c.name, summary.GetNameSource());
    EXPECT_EQ(c.path, summary.GetSourcePath());
    EXPECT_EQ(10, summary.GetSummarySize());
    EXPECT_TRUE(summary.IsSizeInPercent());
}

// For a file the name is what follows the last separator, and the form of the path decides what a
// separator is. A drive path may use either slash, but in a path that starts with one slash a
// backslash is an ordinary character, so "c\d.txt" stays whole. Network paths and web addresses
// are kept complete. SOURCE_CLIPBOARD shows its title, or a fixed text when that is empty;
// SOURCE_CLIPBOARD_TEXT shows the fixed text even when given a path.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceTest,
    ::testing::Values(SourceCase{L"C:\\docs\\report.final.txt", SOURCE_FILE, L"report.final.txt"},
                      SourceCase{L"d:/docs/a.txt", SOURCE_FILE, L"a.txt"},
                      SourceCase{L"\\\\server\\share\\a.txt", SOURCE_FILE, L"\\\\server\\share\\a.txt"},
                      SourceCase{L"//server/share/a.txt", SOURCE_FILE, L"//server/share/a.txt"},
                      SourceCase{L"/home/ann/Résumé.pdf", SOURCE_FILE, L"Résumé.pdf"},
                      SourceCase{L"/home/ann/notes\\2024\\draft.txt", SOURCE_FILE, L"notes\\2024\\draft.txt"},
                      SourceCase{L"/home/ann/a\\b/c\\d.txt", SOURCE_FILE, L"c\\d.txt"},
                      SourceCase{L"notes.txt", SOURCE_FILE, L"notes.txt"},
                      SourceCase{L"http://example.org/a?b=c", SOURCE_URL, L"http://example.org/a?b=c"},
                      SourceCase{L"", SOURCE_CLIPBOARD, L"CLIPBOARD CONTENT"},
                      SourceCase{L"Meeting notes", SOURCE_CLIPBOARD, L"Meeting notes"},
                      SourceCase{L"some text", SOURCE_CLIPBOARD_TEXT, L"CLIPBOARD CONTENT"}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return TestNames::Indexed(std::wstring(info.param.path), info.index); });

TEST(SummarySource, RefusesAnUnknownKindAndKeepsTheSource)
{
    CSummary summary;
    ASSERT_EQ(0, summary.Create(L"/tmp/a.txt", SOURCE_FILE, 3, false));
    for (int kind : {0, 5, -1}) {
        // A refused Create must reject the whole call. Path, size 7 and the percent flag all
        // differ from the first Create, so a partly applied call would show in the checks below.
        EXPECT_EQ(-1, summary.Create(L"/tmp/b.txt", kind, 7, true));
        summary.SetPathFile(L"/tmp/c.txt", kind);
    }
    EXPECT_EQ(SOURCE_FILE, summary.GetTypeSource());
    // The name "a.txt" shows that neither Create with b.txt nor SetPathFile with c.txt replaced
    // the stored path.
    EXPECT_EQ(L"a.txt", summary.GetNameSource());
    EXPECT_EQ(3, summary.GetSummarySize());
    EXPECT_FALSE(summary.IsSizeInPercent());
}

TEST(SummaryDefaults, StartAsAnEmptySummary)
{
    CSummary summary;
    // Zero is one of the kinds that Create refuses, so it can stand for a summary whose source has
    // not been set.
    EXPECT_EQ(0, summary.GetTypeSource());
    EXPECT_EQ(10, summary.GetCountConcepts());
    EXPECT_EQ(10, summary.GetCountNamedEntities());
    EXPECT_TRUE(summary.IsAutoTopic());
    EXPECT_TRUE(summary.IsAutoStructure());
    EXPECT_FALSE(summary.IsInHistory());
    EXPECT_EQ(nullptr, summary.GetConceptTree());
    EXPECT_EQ(nullptr, summary.GetSummaryType());
    EXPECT_EQ(NETypeCheckState{}, summary.GetNETypeCheckState());
    // On this fresh summary the setter answers false and leaves the count at 10, so callers need
    // to look at the result.
    EXPECT_FALSE(summary.SetCountConcepts(3));
    EXPECT_EQ(10, summary.GetCountConcepts());
}

TEST(SummaryTypes, TellWhetherTheShownEntityTypesChanged)
{
    CSummary summary;
    NETypeCheckState state{};
    // The setter's result tells whether anything changed. An all-false state equals the default,
    // so the first call answers false.
    EXPECT_FALSE(summary.SetNETypeCheckState(state));
    state[11] = true;
    EXPECT_TRUE(summary.SetNETypeCheckState(state));
    EXPECT_TRUE(summary.GetNETypeCheckState()[11]);
    // Setting the same flags a second time is no change, even though the same call answered true
    // just before.
    EXPECT_FALSE(summary.SetNETypeCheckState(state));
}

// The size guides the statistic but does not cut the text. Whether 1 means one sentence or one
// percent, GetSummaryText must return all five sentences in the reply.
TEST(SummaryText, HoldsEverySentenceWhateverTheSize)
{
    for (const bool percent : {false, true}) {
        auto summary = SummaryFixture::MakeSummary();
        summary->SetSizeInPercent(percent);
        summary->SetSummarySize(1);
        EXPECT_EQ(L"The sun heats Zürich.\nEnergy & climate are linked.\n\nWind turbines spin.\n"
                  L"Иван met Marie Curie at CERN.\n\nOceans absorb heat.",
                  summary->GetSummaryText());
    }
}

// Names are joined with ", " and closed with a full stop. An empty name still takes its place, so
// an empty one followed by "b" gives ", b.", while no entities at all give empty text without a
// stop.
TEST(SummaryText, TheEntityLineEndsWithAFullStopWhateverTheNames)
{
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"<node><text/><w>1</w><mp>false</mp></node>", L"."},
        {"<node><text/><w>1</w><mp>false</mp></node><node><text>b</text><w>1</w><mp>false</mp></node>", L", b."},
        {"<node><text>a</text><w>1</w><mp>false</mp></node>", L"a."},
        {"", L""},
    };
    for (const auto& [entities, line] : cases) {
        CSummary summary;
        std::string error;
        // The entity nodes are wrapped in a minimal reply, as children of the "NE-person" type
        // node, whose own text must not appear in the line. The std::string conversion is needed
        // because two character pointers cannot be joined with +.
        ASSERT_EQ(0, summary.AttachXMLString(std::string("<summaryResult><structure/><topics/><items/>"
                                                         "<totalItemsCount>1</totalItemsCount>"
                                                         "<conceptTree><children/></conceptTree><namedEntityTree>"
                                                         "<children><node><text>NE-person</text><w>1</w><mp>false</mp>"
                                                         "<children>") +
                                                 entities + "</children></node></children></namedEntityTree></summaryResult>",
                                             error))
            << error;
        EXPECT_EQ(line, summary.GetNamedEntitiesString()) << entities;
    }
}

// Weights run from high to low with infinity first. Items a and d share 0.2 and keep their reply
// order, and the two not-a-number items b and e close the list in theirs. A plain "greater than"
// would not do, since comparisons with not-a-number break the consistent ordering that standard
// sorts require.
TEST(SummaryItems, SortByWeightWithNotANumberLastAndTiesInReplyOrder)
{
    CSummary summary;
    std::string error;
    ASSERT_EQ(0, summary.AttachXMLString(
                     "<summaryResult><structure/><topics/><items>"
                     "<item><text>a</text><weight>0.2</weight></item><item><text>b</text><weight>nan</weight></item>"
                     "<item><text>c</text><weight>0.9</weight></item><item><text>d</text><weight>0.2</weight></item>"
                     "<item><text>e</text><weight>-nan</weight></item><item><text>f</text><weight>inf</weight></item>"
                     "</items><totalItemsCount>6</totalItemsCount><conceptTree><children/></conceptTree>"
                     "<namedEntityTree><children/></namedEntityTree></summaryResult>",
                     error));
    summary.SortItemsByWeight();
    // Each item's text is one letter, so joining them turns the whole order into one string to
    // compare.
    std::string order;
    for (const SummaryItem& item : summary.GetItems())
        order += item.text;
    EXPECT_EQ("fcadbe", order);
}

TEST(SummaryProceed, AsksThroughTheInstalledPrompt)
{
    CSummary summary;
    // The prompt is static and shared by all summaries, so the test first clears whatever may be
    // installed. With no prompt the answer is false.
    CSummary::SetProceedPrompt(nullptr);
    EXPECT_FALSE(summary.IsSummarizationProceed());

    std::wstring asked, caption;
    // The lambda writes to local variables by reference, so it must not stay installed after this
    // test returns. The prompt set further down replaces it.
    CSummary::SetProceedPrompt([&](const std::wstring& text, const std::wstring& title) {
        asked = text;
        caption = title;
        return true;
    });
    EXPECT_TRUE(summary.IsSummarizationProceed());
    EXPECT_EQ(L"Too much unsuitable information for summarization. The results may be inaccurate.\nProceed?", asked);
    EXPECT_EQ(L"Quillet", caption);
    CSummary::SetProceedPrompt([](const std::wstring&, const std::wstring&) { return false; });
    EXPECT_FALSE(summary.IsSummarizationProceed());
    // Clears the shared prompt again so that later tests do not inherit its answer.
    CSummary::SetProceedPrompt(nullptr);
}

}  // namespace
