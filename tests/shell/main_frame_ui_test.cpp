/*
 * Drives the ribbon's state record, MainFrameUI, through its commands and compares what it holds,
 * what it writes to the ribbon and what it asks of the frame. A test puts values into FakeRibbon
 * as a user would, calls a handler, and then reads the record, the ribbon's maps and the ordered
 * log of FakeHost. Command updates go through NsFrameCommands::Update, so the enabled and checked
 * states are tested together with the record. Attaching a summary rewrites boxes and logs calls,
 * so tests edit the boxes and clear the log after it.
 */
#include "shell/logic/main_frame_ui.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "documents/history_file.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "model/summary.h"
#include "model/topics.h"
#include "res/command_ids.h"
#include "shell/logic/frame_commands.h"
#include "shell/logic/summarize_request.h"
#include "tests/foundation/captured_log.h"
#include "tests/model/summary_fixture.h"
#include "tests/shell/main_frame_ui_fakes.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using FakeHost = MainFrameUIFakes::FakeHost;
using MainFrameUIFakes::FakeRibbon;

// A DATE counts days, with the time of day as the fraction, so whole numbers such as this one are
// midnights and adding or subtracting 1 moves by a day.
const DATE kDay = 45000.0;  // Wednesday 15 March 2023
// 23:59:59 as a fraction of a day: second 86399 of 86400. Added to a midnight it gives the last
// second of that day, which is how the filters store an inclusive To date.
const DATE kEndOfDay = 86399.0 / 86400.0;

// Takes the place of the program's notices while it lives, so that a message box becomes a
// recorded string instead of a window that waits for an answer. Alerts are dropped here; the ones
// the record sends through its host are found in FakeHost::calls.
class RecordingNotices : public INotices {
public:
    RecordingNotices() { NsGlobal::SetNotices(this); }
    // The global pointer must not outlive this object, so it is cleared here. Because it is set to
    // null and not to an earlier value, two of these cannot be nested.
    ~RecordingNotices() override { NsGlobal::SetNotices(nullptr); }
    void Alert(const std::wstring&, int, int) override {}
    int MessageBox(const std::wstring& text, unsigned, const std::wstring&) override
    {
        messages.push_back(NsGlobal::ToStdString(text));
        return NsNotice::IDOK;
    }
    std::vector<std::string> messages;
};

// A summary of the fixture reply whose first structure text is replaced.
std::unique_ptr<CSummary> MakeSummary(const std::string& structure, int size = 5, bool percent = false)
{
    // The pattern must match the fixture's text exactly; if it did not, the reply would come back
    // unchanged and the summary would keep the fixture's own structure. Passing "NewsArticle"
    // replaces the text with itself.
    const std::string reply = std::regex_replace(SummaryFixture::LoadReply(), std::regex("<structure>NewsArticle</structure>"),
                                                 "<structure>" + structure + "</structure>");
    auto summary = std::make_unique<CSummary>();
    EXPECT_EQ(0, summary->Create(L"/docs/report.txt", SOURCE_FILE, size, percent));
    std::string error;
    // EXPECT, not ASSERT, because ASSERT can only be used in a function returning void. A reply
    // that fails to attach marks the test as failed, yet the summary is still returned.
    EXPECT_EQ(0, summary->AttachXMLString(reply, error)) << error;
    return summary;
}

int TopicIndex(const std::string& key)
{
    // Stays -1 when the lookup does not write an index, so an unknown key gives a call text that
    // no real topic has.
    int index = -1;
    NsGlobal::FindTopicIndex(key, index, false);
    return index;
}

// The line FakeHost logs when the topic is switched on. It is built from the looked-up index, so
// the tests need not know a topic's position in the list.
std::string TopicCall(const std::string& key)
{
    return FakeHost::Call("topic", TopicIndex(key), true);
}

// Gives each test a fresh record on fresh fakes, and helpers that ask for a command's state the
// way the frame does.
class MainFrameUITest : public ::testing::Test {
protected:
    UICommandState State(int id)
    {
        UICommandState state;
        // The command must be answered at all. A test of a command that is not answered calls
        // Update itself instead of using this helper.
        EXPECT_TRUE(NsFrameCommands::Update(m_ui, m_host, id, state)) << id;
        return state;
    }
    bool Enabled(int id)
    {
        const UICommandState state = State(id);
        // Without this check an update that never mentions enabling could pass as "disabled",
        // because the flag alone does not show whether it was set. Checked does the same for its
        // flag.
        EXPECT_TRUE(state.setEnabled) << id;
        return state.enabled;
    }
    bool Checked(int id)
    {
        const UICommandState state = State(id);
        EXPECT_TRUE(state.setChecked) << id;
        return state.checked;
    }

    // The order of these members matters. The notices are installed before the record is built and
    // removed after it is gone, and the ribbon and the host exist before m_ui takes their
    // addresses and are destroyed after it.
    RecordingNotices m_notices;
    FakeRibbon m_ribbon;
    FakeHost m_host;
    MainFrameUI m_ui{&m_host, &m_ribbon};
};

TEST(MainFrameUIRecord, ConstructionClearsTheTopicFlagsShowsThreeEntityTypesAndListsEveryTypesPlainEntities)
{
    // The flags are static and so shared between records. Two are set before the record is built,
    // to show that its constructor clears what an earlier one may have left.
    TopicFlags::flags[3] = true;
    TopicFlags::flags[56] = true;
    FakeRibbon ribbon;
    FakeHost host;
    MainFrameUI ui(&host, &ribbon);
    EXPECT_THAT(TopicFlags::CheckedKeys(), IsEmpty());
    const NETypeCheckState firstThree{true, true, true, false, false, false, false, false, false, false, false, false};
    EXPECT_EQ(ui.GetShownTypes(), firstThree);
    // The pane lists the entities without details of every type, as the summary's entity row does.
    NETypeCheckState every;
    every.fill(true);
    EXPECT_EQ(ui.GetPlainTypes(), every);
    EXPECT_EQ(ui.GetPresentTypes(), NETypeCheckState{});
    // The constructor must ask nothing of the frame, neither to clear topics nor to set a sort
    // mode.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(ui.GetAppliedFilter(), CHistoryFilter());
}

TEST_F(MainFrameUITest, NumbersAreReadCorrectedInPlaceAndWarnedAbout)
{
    struct Case {
        const char* name;
        int sizeKind;  // 0: a length box
        int box;
        std::wstring text;
        int expected;
        std::wstring shown;
        std::string alert;  // "" for none
    };
    // An empty box and "0" both become 1, but only "0" brings an alert. "-3" becomes the upper
    // limit 99, not 1. Reading stops at the first character that is no digit, so " 42abc" gives 42
    // and the box is rewritten without an alert. The upper limit belongs to the size kind: 150 is
    // cut to 99 as a percentage but kept as a number of sentences.
    const Case cases[] = {
        {"percent 0", QCmd::ID_SIZE_PERCENT, QCmd::ID_SIZE_PERCENT_VALUE, L"0", 1, L"1",
         "Summary size should be 1..99 percent."},
        {"percent empty", QCmd::ID_SIZE_PERCENT, QCmd::ID_SIZE_PERCENT_VALUE, L"", 1, L"1", ""},
        {"percent 150", QCmd::ID_SIZE_PERCENT, QCmd::ID_SIZE_PERCENT_VALUE, L"150", 99, L"99",
         "Summary size should be 1..99 percent."},
        {"percent negative", QCmd::ID_SIZE_PERCENT, QCmd::ID_SIZE_PERCENT_VALUE, L"-3", 99, L"99",
         "Summary size should be 1..99 percent."},
        {"percent with trailing text", QCmd::ID_SIZE_PERCENT, QCmd::ID_SIZE_PERCENT_VALUE, L" 42abc", 42, L"42", ""},
        {"sentences 150", QCmd::ID_SIZE_SENTENCES, QCmd::ID_SIZE_SENTENCES_VALUE, L"150", 150, L"150", ""},
        {"sentences 1000", QCmd::ID_SIZE_SENTENCES, QCmd::ID_SIZE_SENTENCES_VALUE, L"1000", 999, L"999",
         "Summary size should be 1..999 sentences."},
        {"sentences 0", QCmd::ID_SIZE_SENTENCES, QCmd::ID_SIZE_SENTENCES_VALUE, L"0", 1, L"1",
         "Summary size should be 1..999 sentences."},
        {"concepts 0", 0, QCmd::ID_CONCEPTS_COUNT, L"0", 1, L"1", "Concepts count should be in range 1..99"},
        {"concepts 99", 0, QCmd::ID_CONCEPTS_COUNT, L"99", 99, L"99", ""},
        {"entities 100", 0, QCmd::ID_NE_COUNT, L"100", 99, L"99", "Named Entities count should be in range 1..99"},
    };
    auto summary = MakeSummary("NewsArticle");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Attaching comes first in each round because it sets the size kind and fills the boxes.
        // The size command and the case's text then replace those values, and clearing the log
        // removes the calls that attaching made.
        m_ui.AttachSummary(summary.get());
        if (c.sizeKind != 0)
            m_ui.OnSizeCommand(c.sizeKind);
        m_ribbon.texts[c.box] = c.text;
        m_host.calls.clear();
        int value = 0;
        // Each getter does the whole job: it reads the box, corrects the value, writes the
        // corrected text back and posts the alert. No other call is needed before the checks
        // below.
        if (c.box == QCmd::ID_CONCEPTS_COUNT)
            value = m_ui.GetCountNodes();
        else if (c.box == QCmd::ID_NE_COUNT)
            value = m_ui.GetCountNENodes();
        else
            value = m_ui.GetSummarySize();
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(m_ribbon.texts[c.box], c.shown);
        if (c.alert.empty()) {
            EXPECT_THAT(m_host.calls, IsEmpty());
        } else {
            EXPECT_THAT(m_host.calls, ElementsAre("alert " + c.alert + " icon 1"));
        }
    }

    // Without a summary the lengths are not read at all.
    m_ui.Detach();
    // "0" is a value that reading would correct to "1" with an alert. That the text stays and the
    // log is empty shows that the box was not even read.
    m_ribbon.texts[QCmd::ID_CONCEPTS_COUNT] = L"0";
    m_host.calls.clear();
    EXPECT_EQ(m_ui.GetCountNodes(), 0);
    EXPECT_EQ(m_ui.GetCountNENodes(), 0);
    EXPECT_EQ(m_ribbon.texts[QCmd::ID_CONCEPTS_COUNT], L"0");
    EXPECT_THAT(m_host.calls, IsEmpty());

    // A box the ribbon does not have reads as -1.
    m_ribbon.texts.erase(QCmd::ID_SIZE_PERCENT_VALUE);
    EXPECT_EQ(m_ui.GetValueEditCtrl(QCmd::ID_SIZE_PERCENT_VALUE), -1);
}

// Modes 0 and 1 belong to the alphabetical button, 2 and 3 to the weight button. Pressing the
// button already in use flips its two modes; pressing the other one switches to that button's
// first mode, which is 0 for alphabetical but 3 for weight.
TEST_F(MainFrameUITest, SortButtonsFlipBetweenTheirTwoModes)
{
    struct Tree {
        const char* name;
        bool namedEntities;
        int alphaId;
        int weightId;
        const char* sortCall;
    };
    const Tree trees[] = {
        {"concepts", false, QCmd::ID_CONCEPTS_SORT_ALPHA, QCmd::ID_CONCEPTS_SORT_WEIGHT, "concept sort "},
        {"named entities", true, QCmd::ID_NE_SORT_ALPHA, QCmd::ID_NE_SORT_WEIGHT, "entity sort "},
    };
    struct Step {
        bool alpha;
        int mode;
        int alphaImage;
        int weightImage;
    };
    // Traced from the starting mode 2: alpha gives 0, alpha again 1, alpha again 0, weight 3,
    // weight again 2. The button in use shows 24 or 25 for modes 0 and 1, and 27 or 28 for modes 2
    // and 3; the one not in use shows 23 or 26.
    const Step steps[] = {{true, 0, 24, 26}, {true, 1, 25, 26}, {true, 0, 24, 26}, {false, 3, 23, 28}, {false, 2, 23, 27}};
    for (const Tree& tree : trees) {
        SCOPED_TRACE(tree.name);
        // The two trees keep separate modes: the named entities still start at 2 after the steps
        // on the concepts.
        EXPECT_EQ(m_ui.GetSortMode(tree.namedEntities), 2);
        EXPECT_TRUE(Checked(tree.weightId));
        m_host.calls.clear();
        std::vector<std::string> expectedCalls;
        for (const Step& step : steps) {
            m_ui.OnSortCommand(step.alpha ? tree.alphaId : tree.weightId);
            EXPECT_EQ(m_ui.GetSortMode(tree.namedEntities), step.mode);
            EXPECT_EQ(m_ribbon.images[tree.alphaId], step.alphaImage);
            EXPECT_EQ(m_ribbon.images[tree.weightId], step.weightImage);
            EXPECT_EQ(Checked(tree.alphaId), step.alpha);
            EXPECT_EQ(Checked(tree.weightId), !step.alpha);
            expectedCalls.push_back(tree.sortCall + std::to_string(step.mode));
        }
        // One request for each press, in order, and none to the other tree.
        EXPECT_EQ(m_host.calls, expectedCalls);
    }

    // A new summary window sorts its concepts by weight, mode 3.
    m_ui.OnSortCommand(QCmd::ID_CONCEPTS_SORT_ALPHA);
    m_ui.SortConceptsByWeight();
    EXPECT_EQ(m_ui.GetSortMode(false), 3);
    EXPECT_EQ(m_ribbon.images[QCmd::ID_CONCEPTS_SORT_WEIGHT], 28);
    EXPECT_EQ(m_host.calls.back(), "concept sort 3");
}

// A picked date that would turn the range around drags the other end along, so From never passes
// To. The filter holds whole days, from midnight to the last second, while the field the user
// picked in keeps exactly what was picked.
TEST_F(MainFrameUITest, DateFieldsMoveEachOtherAndEnableTheSearch)
{
    struct Case {
        const char* name;
        bool begin;     // From picked (else To)
        DATE picked;
        DATE from;      // edited filter afterwards
        DATE to;
        DATE fromField; // fields afterwards
        DATE toField;
    };
    const DATE start = kDay - 10;
    const DATE end = kDay + kEndOfDay;
    // With the range 44990 to 45000 plus the end of day, picking From 45003 moves To to the end of
    // 45003, and picking To 44988 moves From to 44988. From 45000 leaves To alone, because
    // midnight still lies before the end of that day. From 44995.75 counts as 44995 in the filter,
    // but the field keeps its time of day.
    const Case cases[] = {
        {"from inside the range", true, kDay - 5, kDay - 5, end, kDay - 5, end},
        {"from with a time of day", true, kDay - 5 + 0.75, kDay - 5, end, kDay - 5 + 0.75, end},
        {"from on the to day", true, kDay, kDay, end, kDay, end},
        {"from after to", true, kDay + 3, kDay + 3, kDay + 3 + kEndOfDay, kDay + 3, kDay + 3 + kEndOfDay},
        {"to inside the range", false, kDay - 2, start, kDay - 2 + kEndOfDay, start, kDay - 2},
        {"to before from", false, kDay - 12, kDay - 12, kDay - 12 + kEndOfDay, kDay - 12, kDay - 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.SetDateRange(start, end);
        EXPECT_EQ(m_ribbon.dateMax[QCmd::ID_HISTORY_DATE_FROM], end);
        EXPECT_EQ(m_ribbon.dateMax[QCmd::ID_HISTORY_DATE_TO], end);
        m_ui.OnHistorySearch();  // applied := the range
        EXPECT_FALSE(Enabled(QCmd::ID_HISTORY_SEARCH));

        // The field gets the date before the handler runs, because OnDatePicked receives only the
        // id and reads the date from the ribbon.
        m_ribbon.dates[c.begin ? QCmd::ID_HISTORY_DATE_FROM : QCmd::ID_HISTORY_DATE_TO] = c.picked;
        c.begin ? m_ui.OnDatePicked(QCmd::ID_HISTORY_DATE_FROM) : m_ui.OnDatePicked(QCmd::ID_HISTORY_DATE_TO);
        EXPECT_DOUBLE_EQ(m_ui.GetEditedFilter().GetFrom(), c.from);
        // The expected sums add the end-of-day fraction in another order than the code may, so the
        // last bits can differ. 1e-9 days is less than a millisecond.
        EXPECT_NEAR(m_ui.GetEditedFilter().GetTo(), c.to, 1e-9);
        EXPECT_NEAR(m_ribbon.dates[QCmd::ID_HISTORY_DATE_FROM], c.fromField, 1e-9);
        EXPECT_NEAR(m_ribbon.dates[QCmd::ID_HISTORY_DATE_TO], c.toField, 1e-9);
        // Picking edits only one of the two filters. The applied one keeps the range of the last
        // search until the next search.
        EXPECT_EQ(m_ui.GetAppliedFilter().GetFrom(), start);
        EXPECT_EQ(Enabled(QCmd::ID_HISTORY_SEARCH), m_ui.GetEditedFilter() != m_ui.GetAppliedFilter());
    }

    // Both fields are needed: without the To field a picked From date changes nothing.
    m_ui.SetDateRange(start, end);
    // With the key gone, the fake's GetDate fails for To, as it would on a ribbon without that
    // field.
    m_ribbon.dates.erase(QCmd::ID_HISTORY_DATE_TO);
    m_ribbon.dates[QCmd::ID_HISTORY_DATE_FROM] = kDay - 1;
    m_ui.OnDatePicked(QCmd::ID_HISTORY_DATE_FROM);
    EXPECT_EQ(m_ui.GetEditedFilter().GetFrom(), start);
}

// Both filters are moved separately: an end that still lies on the last day follows to the new
// day, and an end the user moved earlier stays. The latest date the calendars offer moves in
// either case.
TEST_F(MainFrameUITest, TheRangeEndFollowsTheDaysUnlessTheUserEndedItEarlier)
{
    const DATE start = kDay - 21;
    const DATE end = kDay + kEndOfDay;
    struct Case {
        const char* name;
        DATE pickedTo;   // a To date the user picked before the day changed; 0 for none
        DATE newDay;     // the end of the day that began
        DATE appliedTo;  // the filters' ends afterwards
        DATE editedTo;
        DATE toField;
        DATE dateMax;
    };
    // In the last case the user picked To 44997. The new day moves the applied end and the
    // calendars' maximum to the end of 45001, while the edited end stays at the end of 44997 and
    // its field at 44997. A day earlier than the current end changes nothing, so a clock set back
    // does not shorten the range.
    const Case cases[] = {
        {"the next day", 0, end + 1, end + 1, end + 1, end + 1, end + 1},
        {"two days later", 0, end + 2, end + 2, end + 2, end + 2, end + 2},
        {"the same day", 0, end, end, end, end, end},
        {"an earlier day (the clock went back)", 0, end - 1, end, end, end, end},
        {"the user ended the range earlier", kDay - 3, end + 1, end + 1, kDay - 3 + kEndOfDay, kDay - 3, end + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.SetDateRange(start, end);
        // Makes the edited and applied filters equal, so that any difference seen at the end comes
        // from the To date picked below.
        m_ui.OnHistorySearch();
        if (c.pickedTo != 0) {
            m_ribbon.dates[QCmd::ID_HISTORY_DATE_TO] = c.pickedTo;
            m_ui.OnDatePicked(QCmd::ID_HISTORY_DATE_TO);
        }
        m_ui.FollowToday(c.newDay);
        EXPECT_NEAR(m_ui.GetAppliedFilter().GetTo(), c.appliedTo, 1e-9);
        EXPECT_NEAR(m_ui.GetEditedFilter().GetTo(), c.editedTo, 1e-9);
        EXPECT_EQ(m_ui.GetAppliedFilter().GetFrom(), start);
        EXPECT_NEAR(m_ribbon.dates[QCmd::ID_HISTORY_DATE_TO], c.toField, 1e-9);
        EXPECT_EQ(m_ribbon.dateMax[QCmd::ID_HISTORY_DATE_TO], c.dateMax);
        EXPECT_EQ(m_ribbon.dateMax[QCmd::ID_HISTORY_DATE_FROM], c.dateMax);
        // Following the day is no edit of the user's: the search stays as it was.
        EXPECT_EQ(Enabled(QCmd::ID_HISTORY_SEARCH), c.pickedTo != 0);
    }

    // Before the history has set the range, a new day changes nothing.
    MainFrameUI fresh(&m_host, &m_ribbon);
    const DATE before = fresh.GetAppliedFilter().GetTo();
    // Five days later than the present end, so it is not the rule about earlier days that keeps
    // the filter unchanged, but the missing range.
    fresh.FollowToday(before + 5);
    EXPECT_EQ(fresh.GetAppliedFilter().GetTo(), before);
}

// Follows one filter through its life: condition checked, text typed, searched by button and by
// Enter, condition dropped, search blocked. The steps build on each other, and the host's log is
// never cleared, so each comparison covers the calls since the start.
TEST_F(MainFrameUITest, SearchIsEnabledWhileTheEditedFilterDiffersFromTheApplied)
{
    m_ui.SetDateRange(kDay - 10, kDay + kEndOfDay);
    EXPECT_FALSE(Enabled(QCmd::ID_HISTORY_SEARCH));
    EXPECT_FALSE(Enabled(QCmd::ID_HISTORY_CONCEPT_TEXT));

    // Checking "Concept:" opens its box and gives it the focus; its text counts trimmed.
    m_ui.OnHistoryFilterCondition(QCmd::ID_HISTORY_FILTER_CONCEPT);
    EXPECT_TRUE(m_ribbon.enabled[QCmd::ID_HISTORY_CONCEPT_TEXT]);
    EXPECT_EQ(m_ribbon.focused, QCmd::ID_HISTORY_CONCEPT_TEXT);
    EXPECT_TRUE(Checked(QCmd::ID_HISTORY_FILTER_CONCEPT));
    EXPECT_TRUE(Enabled(QCmd::ID_HISTORY_CONCEPT_TEXT));
    EXPECT_FALSE(Enabled(QCmd::ID_HISTORY_SEARCH));  // an empty text asks for nothing
    // No handler is called after this. The update below must read the box itself, which is how the
    // search button comes on while the user is still typing. Spaces, the asterisk and the
    // semicolon are trimmed from the ends.
    m_ribbon.texts[QCmd::ID_HISTORY_CONCEPT_TEXT] = L" *oil; ";
    EXPECT_TRUE(Enabled(QCmd::ID_HISTORY_SEARCH));
    EXPECT_EQ(m_ui.GetEditedFilter().GetConcept(), L"oil");

    // Search: the first grouping gives way to the date grouping, and the search is off until a change.
    m_ui.OnHistorySearch();
    // "report" marks a search the user asked for, where finding nothing is to be told. The plain
    // regrouping further down has no such mark.
    EXPECT_THAT(m_host.calls, ElementsAre("history mode 2 report"));
    EXPECT_EQ(m_host.filters.back().GetConcept(), L"oil");
    EXPECT_EQ(m_ui.GetAppliedFilter(), m_ui.GetEditedFilter());
    EXPECT_FALSE(Enabled(QCmd::ID_HISTORY_SEARCH));
    EXPECT_TRUE(Checked(QCmd::ID_HISTORY_GROUP_DATE));

    // Enter in the box searches with what it holds now; the type grouping stays.
    m_ui.OnHistoryGroup(QCmd::ID_HISTORY_GROUP_TYPE);
    // The second press of the grouping already in use asks nothing of the frame, so the list below
    // holds a single "history mode 3" without "report".
    m_ui.OnHistoryGroup(QCmd::ID_HISTORY_GROUP_TYPE);
    m_ribbon.texts[QCmd::ID_HISTORY_CONCEPT_TEXT] = L"gas";
    EXPECT_EQ(NsFrameCommands::OnRibbonEditEnter(m_ui, QCmd::ID_HISTORY_CONCEPT_TEXT), 0);  // searched at once
    EXPECT_THAT(m_host.calls, ElementsAre("history mode 2 report", "history mode 3", "history mode 3 report"));
    EXPECT_EQ(m_host.filters.back().GetConcept(), L"gas");
    // Enter with nothing changed searches nothing.
    NsFrameCommands::OnRibbonEditEnter(m_ui, QCmd::ID_HISTORY_CONCEPT_TEXT);
    EXPECT_EQ(m_host.calls.size(), 3u);

    // Unchecking "Concept:" drops the text, which differs from the search made.
    m_ui.OnHistoryFilterCondition(QCmd::ID_HISTORY_FILTER_CONCEPT);
    // The applied filter still holds "gas" and the edited one now holds no text, so the two
    // differ.
    EXPECT_TRUE(Enabled(QCmd::ID_HISTORY_SEARCH));
    EXPECT_EQ(m_ui.GetEditedFilter().GetConcept(), L"");

    // A blocked search stays off, and Enter does nothing.
    m_ui.BlockHistorySearch();
    EXPECT_FALSE(m_ribbon.calendars[QCmd::ID_HISTORY_DATE_FROM]);
    EXPECT_FALSE(m_ribbon.calendars[QCmd::ID_HISTORY_DATE_TO]);
    // The filters still differ here, as the step before showed; the block wins over that
    // difference. Enter must respect it too, so the count of calls stays at 3.
    EXPECT_FALSE(Enabled(QCmd::ID_HISTORY_SEARCH));
    NsFrameCommands::OnRibbonEditEnter(m_ui, QCmd::ID_HISTORY_CONCEPT_TEXT);
    EXPECT_EQ(m_host.calls.size(), 3u);
}

TEST_F(MainFrameUITest, AttachingASummarySetsTheRibbonFromIt)
{
    struct Case {
        std::string structure;
        int expectedStructure;
        bool automatic;
        int image;  // of the ID_AUTO_STRUCTURE button, which showed 99 before
        std::vector<std::string> messages;
    };
    // A known name gives its command id and switches automatic recognition off, with image 14.
    // "autodetect" gives 510, the id of the automatic button itself, with image 15. An unknown
    // name also falls back to 510, but with a message, and the button's image is not touched.
    const Case cases[] = {
        {"NewsArticle", 2003, false, 14, {}},
        {"FictionBook", 2004, false, 14, {}},
        {"Review", 2005, false, 14, {}},
        {"autodetect", 510, true, 15, {}},
        {"Novel", 510, true, 99, {"Cannot resolve doc structure id"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        auto summary = MakeSummary(c.structure);
        m_ui.OnAutoRecognition(QCmd::ID_AUTO_STRUCTURE);  // any earlier choice is replaced
        // 99 is an image the record does not set, so finding it afterwards means that the button
        // was left alone.
        m_ribbon.images[QCmd::ID_AUTO_STRUCTURE] = 99;
        m_notices.messages.clear();
        // Capturing starts just before the call under test, after the summary was made, so the log
        // holds what attaching wrote.
        TestFiles::CapturedLog log;
        m_ui.AttachSummary(summary.get());
        EXPECT_EQ(m_ui.GetAttachedSummary(), summary.get());
        EXPECT_EQ(m_ui.GetStructure(), c.expectedStructure);
        EXPECT_EQ(m_ui.IsAutoStructure(), c.automatic);
        EXPECT_EQ(m_ribbon.images[QCmd::ID_AUTO_STRUCTURE], c.image);
        EXPECT_EQ(m_notices.messages, c.messages);
        if (!c.messages.empty()) {
            EXPECT_THAT(log.Text(), HasSubstr("|ERROR| MainFrameUI::AttachSummary err: resolving doc structure id\n"));
        }
    }
}

TEST_F(MainFrameUITest, AttachingASummaryTakesItsTopicsSizesCountsAndTypes)
{
    // A type already present in the pane must stay shown even if the new summary does not have it
    // checked. The shown types are therefore the summary's own flags with this one added.
    m_ui.GetPresentTypes()[5] = true;  // what the named-entity pane showed before
    auto percent = MakeSummary("NewsArticle", 30, true);
    percent->SetAutoTopic(false);
    m_ui.AttachSummary(percent.get());
    // The old checks are cleared first, then the summary's topics are set, and the notice that
    // they are attached comes last. Clearing later would wipe out the new checks.
    EXPECT_THAT(m_host.calls, ElementsAre("clear topics", TopicCall("Science.physics"), "topics attached"));
    EXPECT_FALSE(m_ui.IsAutoTopicRecognition());
    EXPECT_EQ(m_ribbon.images[QCmd::ID_AUTO_TOPIC], 14);
    EXPECT_EQ(m_ui.GetSizeKind(), QCmd::ID_SIZE_PERCENT);
    EXPECT_EQ(m_ribbon.texts[QCmd::ID_SIZE_PERCENT_VALUE], L"30");
    EXPECT_EQ(m_ribbon.texts[QCmd::ID_SIZE_SENTENCES_VALUE], L"10");
    EXPECT_EQ(m_ribbon.texts[QCmd::ID_CONCEPTS_COUNT], std::to_wstring(percent->GetCountConcepts()));
    EXPECT_EQ(m_ribbon.texts[QCmd::ID_NE_COUNT], std::to_wstring(percent->GetCountNamedEntities()));
    NETypeCheckState shown = percent->GetNETypeCheckState();
    shown[5] = true;
    EXPECT_EQ(m_ui.GetShownTypes(), shown);
    EXPECT_EQ(m_ui.IsRearrangeEnabled(false), percent->IsStatusConceptsChanged());

    // The second summary uses the other size kind. The percent box must fall back from 30 to 10,
    // so that the number of the earlier summary does not stay in the box that is not in use.
    auto sentences = MakeSummary("NewsArticle", 7, false);
    m_ui.AttachSummary(sentences.get());
    EXPECT_TRUE(m_ui.IsAutoTopicRecognition());
    EXPECT_EQ(m_ribbon.images[QCmd::ID_AUTO_TOPIC], 15);
    EXPECT_EQ(m_ui.GetSizeKind(), QCmd::ID_SIZE_SENTENCES);
    EXPECT_EQ(m_ribbon.texts[QCmd::ID_SIZE_PERCENT_VALUE], L"10");
    EXPECT_EQ(m_ribbon.texts[QCmd::ID_SIZE_SENTENCES_VALUE], L"7");

    // Clears the present types, including the one set at the start, and puts the default choice
    // back in place of what the summary brought.
    m_ui.ResetNETypes();
    EXPECT_EQ(m_ui.GetPresentTypes(), NETypeCheckState{});
    EXPECT_EQ(m_ui.GetShownTypes(), NamedEntityHelper::DefaultShownTypes());
}

TEST_F(MainFrameUITest, AttachingAHistoryEntrySetsTheStructureAndTopicsOnly)
{
    struct Case {
        std::wstring structure;
        int expectedStructure;
        bool automatic;
        int image;  // of the ID_AUTO_STRUCTURE button, which showed 99 before
    };
    // Unlike a summary, an entry with an unknown structure becomes 2000, the general type, with
    // automatic recognition off and without a message. The button's image is again left alone.
    const Case cases[] = {
        {L"autodetect", 510, true, 15},
        {L"Patent", 2001, false, 14},
        {L"Review", 2005, false, 14},
        {L"Novel", 2000, false, 99},
    };
    auto summary = MakeSummary("NewsArticle");
    for (const Case& c : cases) {
        SCOPED_TRACE(NsGlobal::ToStdString(c.structure));
        m_ui.AttachSummary(summary.get());
        // Sets up two things that attaching must treat differently: the rearrange flag, which has
        // to go off, and the size box, which has to keep its 42.
        m_ui.SetRearrangeEnabled(false, true);
        m_ribbon.texts[QCmd::ID_SIZE_SENTENCES_VALUE] = L"42";
        m_ribbon.images[QCmd::ID_AUTO_STRUCTURE] = 99;
        m_host.calls.clear();
        CHistoryFile entry(4, L"name", L"title", L"", nullptr, kDay);
        entry.SetStructure(c.structure);
        // The middle key matches no topic. It is skipped without stopping the rest, so the topic
        // after it is still selected.
        entry.SetTopics({"Science.physics", "no.such.topic", "Tech.energy"});
        m_ui.AttachHistory(&entry);
        EXPECT_EQ(m_ui.GetAttachedHistory(), &entry);
        EXPECT_EQ(m_ui.GetAttachedSummary(), nullptr);
        EXPECT_FALSE(m_ui.IsRearrangeEnabled(false));
        EXPECT_EQ(m_ui.GetStructure(), c.expectedStructure);
        EXPECT_EQ(m_ui.IsAutoStructure(), c.automatic);
        EXPECT_EQ(m_ribbon.images[QCmd::ID_AUTO_STRUCTURE], c.image);
        // Clearing is asked for twice in one attach, and both calls come before the first
        // selection. "topics attached" is missing, since that notice belongs to summaries.
        EXPECT_THAT(m_host.calls, ElementsAre("clear topics", "clear topics", TopicCall("Science.physics"),
                                              TopicCall("Tech.energy")));
        EXPECT_EQ(m_ribbon.texts[QCmd::ID_SIZE_SENTENCES_VALUE], L"42");
        // The entry lives only for this round of the loop and the record keeps its address, so it
        // has to be detached before the entry is destroyed.
        m_ui.Detach();
    }
    EXPECT_THAT(m_notices.messages, IsEmpty());
}

TEST_F(MainFrameUITest, WithNothingAttachedTheRearrangeCommandsAreOffWithoutAFailedCheck)
{
    // Checks changed in a summary whose window then closed, the last one: both commands go off, and their
    // update says so quietly.
    TestFiles::CapturedLog log;
    auto summary = MakeSummary("NewsArticle");
    m_ui.AttachSummary(summary.get());
    m_ui.SetRearrangeEnabled(false, true);
    m_ui.SetRearrangeEnabled(true, true);
    m_ui.Detach();
    for (int id : {QCmd::ID_CONCEPTS_REARRANGE, QCmd::ID_NE_REARRANGE}) {
        UICommandState state;
        // Asserted because the enabled flag means nothing unless the update was answered.
        ASSERT_TRUE(NsFrameCommands::Update(m_ui, m_host, id, state));
        EXPECT_FALSE(state.enabled) << id;
    }
    EXPECT_EQ(log.Messages().find("Error in"), std::string::npos) << log.Messages();
}

TEST_F(MainFrameUITest, TheSnapshotTakesTheReorderListOfTheActiveCategory)
{
    auto summary = MakeSummary("NewsArticle");
    ReorderTermList concepts;
    ReorderTermList entities;
    summary->GetReorderConcepts(concepts);
    summary->GetReorderNamedEntities(entities);
    // Both lists must have terms. If they were empty, the cases that expect a list and those that
    // expect none would look the same.
    ASSERT_FALSE(concepts.empty());
    ASSERT_FALSE(entities.empty());

    struct Case {
        const char* name;
        int category;
        bool attached;
        bool conceptList;
        bool entityList;
    };
    // A list is taken only when its own category is open and a summary is attached. At most one of
    // the two is filled, so a summary is never asked for with both orders at once.
    const Case cases[] = {
        {"concepts", UICategoryConcepts, true, true, false},
        {"named entities", UICategoryNamedEntities, true, false, true},
        {"summary", UICategorySummary, true, false, false},
        {"history", UICategoryHistory, true, false, false},
        {"no category", UICategoryNone, true, false, false},
        {"concepts without a summary", UICategoryConcepts, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.attached ? m_ui.AttachSummary(summary.get()) : m_ui.Detach();
        m_ribbon.category = c.category;
        // Made anew in each round, so a list left from the case before cannot hide that this one
        // filled nothing.
        UISummarizeOptions options;
        m_ui.GetOptionsFromUI(options);
        EXPECT_EQ(options.activeCategory, c.category);
        EXPECT_EQ(options.conceptReorder, c.conceptList ? concepts : ReorderTermList());
        EXPECT_EQ(options.namedEntityReorder, c.entityList ? entities : ReorderTermList());
    }

    // The choices and the size as the ribbon holds them.
    m_ui.Detach();
    // The next command toggles, so its result is known only if recognition is on at this point.
    ASSERT_TRUE(m_ui.IsAutoTopicRecognition());
    m_ui.OnAutoRecognition(QCmd::ID_AUTO_TOPIC);
    m_ui.OnDocStructure(2001);
    m_ui.OnSizeCommand(QCmd::ID_SIZE_SENTENCES);
    // Written after the size command, with nothing attached. The size is read from its box all the
    // same, while the concept and entity counts need a summary.
    m_ribbon.texts[QCmd::ID_SIZE_SENTENCES_VALUE] = L"25";
    UISummarizeOptions options;
    m_ui.GetOptionsFromUI(options);
    EXPECT_FALSE(options.autoTopic);
    EXPECT_FALSE(options.autoStructure);
    EXPECT_FALSE(options.sizeInPercent);
    EXPECT_EQ(options.summarySize, 25);
}

TEST_F(MainFrameUITest, TheRequestNamesTheChosenStructure)
{
    struct Case {
        const char* name;
        std::vector<int> commands;  // ID_AUTO_STRUCTURE toggles automatic recognition, else a document type
        int result;
        std::string text;
    };
    // Command 510 toggles and a document type switches recognition off. So {2003, 510, 510, 510}
    // goes off, on, off, on and ends with "autodetect", while a single 510 on a new record leaves
    // recognition off with no type chosen, which is sent as "General". Ids outside 2000 to 2005
    // are ignored: after 2006 and 1999 the choice is still 2003.
    const Case cases[] = {
        {"automatic", {}, 0, "autodetect"},
        {"automatic off, no type chosen", {510}, 0, "General"},
        {"patent", {2001}, 0, "Patent"},
        {"scientific", {2002}, 0, "ResearchPaper"},
        {"news article", {2003}, 0, "NewsArticle"},
        {"fiction book", {2004}, 0, "FictionBook"},
        {"review", {2005}, 0, "Review"},
        {"automatic again", {2003, 510, 510, 510}, 0, "autodetect"},
        {"no such type", {2003, 2006, 1999}, 0, "NewsArticle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A record of its own for each case, because the toggles depend on where the earlier ones
        // left it.
        MainFrameUI ui(&m_host, &m_ribbon);
        for (int command : c.commands)
            command == QCmd::ID_AUTO_STRUCTURE ? ui.OnAutoRecognition(command) : ui.OnDocStructure(command);
        // A value that no structure has, so the comparison also shows that the text was written.
        std::string text = "unchanged";
        EXPECT_EQ(NsSummarize::GetStructStrForServReq(ui.IsAutoStructure(), ui.GetStructure(), text), c.result);
        EXPECT_EQ(text, c.text);
    }
}

// Sets the record and the fake frame step by step and asks for the command states after each step.
// The order counts, because later checks rely on the summary and the choices made earlier.
TEST_F(MainFrameUITest, UpdateHandlersFollowTheRecord)
{
    // Without a summary: the summary's commands are off, and so is rearranging even when a pane asked.
    m_ui.SetRearrangeEnabled(false, true);
    m_ui.SetRearrangeEnabled(true, true);
    for (int id : {QCmd::ID_SUMMARY_REARRANGE, QCmd::ID_CONCEPTS_COUNT, QCmd::ID_CONCEPTS_UPDATE_TREE, QCmd::ID_NE_COUNT,
                   QCmd::ID_NE_UPDATE_TREE, QCmd::ID_NE_TYPE_SET, QCmd::ID_NEW_WINDOW_TOGGLE, QCmd::ID_SAVE_TO_HISTORY,
                   QCmd::ID_CONCEPTS_REARRANGE, QCmd::ID_NE_REARRANGE, QCmd::ID_SUMMARY_WINDOWS,
                   QCmd::ID_NE_TYPE_FIRST, QCmd::ID_HISTORY_DELETE_SELECTED, QCmd::ID_SUMMARIZE_CLIPBOARD})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(Checked(QCmd::ID_NEW_WINDOW_TOGGLE));

    auto summary = MakeSummary("NewsArticle");
    m_ui.AttachSummary(summary.get());
    m_ui.SetRearrangeEnabled(false, true);
    // GetPresentTypes gives a reference, so this writes into the record itself, as the
    // named-entity pane does. Flag 1 belongs to the command ID_NE_TYPE_FIRST + 1, which is
    // expected to be on below, while flag 0 stays off.
    m_ui.GetPresentTypes()[1] = true;
    m_host.modified = true;
    m_host.children = 1;
    m_host.clipboard = true;
    m_ui.SetHistoryItemsChecked(true);
    for (int id : {QCmd::ID_SUMMARY_REARRANGE, QCmd::ID_CONCEPTS_COUNT, QCmd::ID_NE_TYPE_SET, QCmd::ID_NEW_WINDOW_TOGGLE,
                   QCmd::ID_SAVE_TO_HISTORY, QCmd::ID_CONCEPTS_REARRANGE, QCmd::ID_SUMMARY_WINDOWS,
                   QCmd::ID_NE_TYPE_FIRST + 1, QCmd::ID_HISTORY_DELETE_SELECTED, QCmd::ID_SUMMARIZE_CLIPBOARD})
        EXPECT_TRUE(Enabled(id)) << id;
    // Only the concepts were marked for rearranging after the summary was attached, which shows
    // that the two flags are separate and that attaching dropped the one set before.
    EXPECT_FALSE(Enabled(QCmd::ID_NE_REARRANGE));
    EXPECT_FALSE(Enabled(QCmd::ID_NE_TYPE_FIRST));  // no Person in this summary's pane
    EXPECT_TRUE(Checked(QCmd::ID_NEW_WINDOW_TOGGLE));
    m_ui.OnSummarizeWhere(QCmd::ID_NEW_WINDOW_TOGGLE);
    EXPECT_FALSE(Checked(QCmd::ID_NEW_WINDOW_TOGGLE));

    // Document types, all six, and topic groups.
    m_ui.OnDocStructure(2004);
    // Every type can be chosen even while another is active, and exactly one is checked.
    for (int id = 2000; id <= 2005; ++id) {
        EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_EQ(Checked(id), id == 2004) << id;
    }
    EXPECT_EQ(m_ribbon.images[QCmd::ID_AUTO_STRUCTURE], 14);
    // Topic groups can be chosen only while automatic topic recognition is off. The toggle below
    // switches it off, and the same command becomes available.
    EXPECT_FALSE(Enabled(2053));
    m_ui.OnAutoRecognition(QCmd::ID_AUTO_TOPIC);
    EXPECT_TRUE(Enabled(2053));
    m_ui.OnTopicGroup(2053);
    EXPECT_TRUE(Checked(2053));
    EXPECT_FALSE(Checked(2050));

    // Entity type commands past the twelve types have no flag: their updates are not answered.
    UICommandState state;
    // The types start at 410, so 421 is the twelfth and 422 would be index 12, one past the end of
    // the flags. Update is called directly because the helper would fail on a command that is not
    // answered.
    EXPECT_FALSE(NsFrameCommands::Update(m_ui, m_host, 422, state));
    EXPECT_FALSE(NsFrameCommands::Update(m_ui, m_host, QCmd::ID_SUMMARIZE_FILE, state));

    m_host.visiblePanes = {QPane::ID_PANE_HISTORY};
    EXPECT_FALSE(Checked(QCmd::ID_VIEW_CONCEPT_PANE));
    EXPECT_TRUE(Checked(QCmd::ID_VIEW_HISTORY_PANE));
    m_host.keepOnTop = true;
    EXPECT_TRUE(Checked(QCmd::ID_KEEP_ON_TOP));
    EXPECT_TRUE(Checked(QCmd::ID_SIZE_SENTENCES));
    EXPECT_FALSE(Checked(QCmd::ID_SIZE_PERCENT));
}

// Each row runs one command on a new record with a summary attached, then compares the complete
// list of calls to the frame and one fact about the record.
TEST_F(MainFrameUITest, CommandsChangeTheRecordAndAskTheFrame)
{
    auto summary = MakeSummary("NewsArticle");
    struct Case {
        const char* name;
        std::function<void(MainFrameUI&)> run;
        std::vector<std::string> calls;
        std::function<bool(MainFrameUI&)> check;
    };
    const auto noCheck = [](MainFrameUI&) { return true; };
    // Type command 412 is index 2 of the flags, and group 2053 is index 3 counted from 2050. Group
    // 2100 is past the ten groups: the old topics are still cleared and the choice is recorded,
    // but no group is selected. The summary arrives with its structure known, so toggling
    // automatic recognition turns it on and the structure becomes 510.
    const Case cases[] = {
        {"entity type", [](MainFrameUI& ui) { ui.OnNEType(412); }, {"release focus", "command 176"},
         [&summary](MainFrameUI& ui) { return ui.GetShownTypes()[2] != summary->GetNETypeCheckState()[2]; }},
        {"entity type without a flag", [](MainFrameUI& ui) { ui.OnNEType(422); }, {}, noCheck},
        {"topic group", [](MainFrameUI& ui) { ui.OnTopicGroup(2053); },
         {"clear topics", "topic group 3 on", "release focus"}, [](MainFrameUI& ui) { return ui.GetTopic() == 2053; }},
        {"topic group past the ten", [](MainFrameUI& ui) { ui.OnTopicGroup(2100); }, {"clear topics", "release focus"},
         [](MainFrameUI& ui) { return ui.GetTopic() == 2100; }},
        {"document type", [](MainFrameUI& ui) { ui.OnDocStructure(2002); }, {"release focus"},
         [](MainFrameUI& ui) { return ui.GetStructure() == 2002 && !ui.IsAutoStructure(); }},
        {"automatic topic", [](MainFrameUI& ui) { ui.OnAutoRecognition(QCmd::ID_AUTO_TOPIC); }, {"clear topics"},
         [](MainFrameUI& ui) { return !ui.IsAutoTopicRecognition(); }},
        {"automatic structure", [](MainFrameUI& ui) { ui.OnAutoRecognition(QCmd::ID_AUTO_STRUCTURE); }, {},
         [](MainFrameUI& ui) { return ui.IsAutoStructure() && ui.GetStructure() == 510; }},
        {"group by date",
         [](MainFrameUI& ui) {
             ui.OnHistoryGroup(QCmd::ID_HISTORY_GROUP_DATE);
             // The repeated command must not ask for the history to be grouped again; one call is
             // expected for the two.
             ui.OnHistoryGroup(QCmd::ID_HISTORY_GROUP_DATE);
         },
         {"history mode 2"},
         [](MainFrameUI& ui) { return ui.GetHistoryGrouping() == 2; }},
        {"update here", [](MainFrameUI& ui) { ui.OnSummarizeWhere(QCmd::ID_SUMMARIZE_HERE); }, {"command 32784"},
         [](MainFrameUI& ui) { return !ui.IsSummarizeInNewWindow(); }},
        {"update in a new window", [](MainFrameUI& ui) { ui.OnSummarizeWhere(QCmd::ID_SUMMARIZE_NEW_WINDOW); },
         {"command 32784"},
         [](MainFrameUI& ui) { return ui.IsSummarizeInNewWindow(); }},
        {"size kind", [](MainFrameUI& ui) { ui.OnSizeCommand(QCmd::ID_SIZE_SENTENCES); }, {},
         [](MainFrameUI& ui) { return ui.GetSizeKind() == QCmd::ID_SIZE_SENTENCES; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainFrameUI ui(&m_host, &m_ribbon);
        ui.AttachSummary(summary.get());
        // Attaching has already logged its topic calls, and the host is shared by all cases, so
        // the log is cleared just before the command.
        m_host.calls.clear();
        c.run(ui);
        EXPECT_EQ(m_host.calls, c.calls);
        EXPECT_TRUE(c.check(ui));
    }
    // The ribbon is shared as well, so it still shows what the last cases left: the button's text
    // comes from updating in a new window and the focus from choosing the size kind. Reordering
    // the cases can change both results.
    EXPECT_EQ(m_ribbon.buttonTexts[QCmd::ID_SUMMARY_REARRANGE], L"  In New    Window");
    EXPECT_EQ(m_ribbon.focused, QCmd::ID_SIZE_SENTENCES_VALUE);
}

// Entering a size box chooses its kind, so the user need not press the radio button first. A count
// box has no size kind and leaves the choice as it was.
TEST_F(MainFrameUITest, TheSizeKindFollowsTheBoxThatHasTheFocus)
{
    EXPECT_EQ(m_ui.OnRibbonEditFocus(QCmd::ID_SIZE_SENTENCES_VALUE), 1);
    EXPECT_EQ(m_ui.GetSizeKind(), QCmd::ID_SIZE_SENTENCES);
    EXPECT_EQ(m_ui.OnRibbonEditFocus(QCmd::ID_CONCEPTS_COUNT), 1);
    EXPECT_EQ(m_ui.GetSizeKind(), QCmd::ID_SIZE_SENTENCES);

    // A size box's own command counts only while that box has the focus.
    m_ribbon.focused = QCmd::ID_SIZE_SENTENCES_VALUE;
    // The percent box sends its command while the focus is in the sentences box, so the command is
    // not taken as a choice. Otherwise a box being left could take the kind back from the one
    // being entered.
    m_ui.OnSizeCommand(QCmd::ID_SIZE_PERCENT_VALUE);
    EXPECT_EQ(m_ui.GetSizeKind(), QCmd::ID_SIZE_SENTENCES);
    m_ribbon.focused = QCmd::ID_SIZE_PERCENT_VALUE;
    m_ui.OnSizeCommand(QCmd::ID_SIZE_PERCENT_VALUE);
    EXPECT_EQ(m_ui.GetSizeKind(), QCmd::ID_SIZE_PERCENT);
    EXPECT_TRUE(m_ui.IsPercent());
}

}  // namespace
