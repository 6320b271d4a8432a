/*
 * Checks how a history filter picks entries by date range, concept text and named entity text, and
 * when two filters count as equal. The acceptance test builds one fixed set of entries, then runs
 * a new filter over them for each table row and joins the titles that pass, so one string shows
 * both which entries got through and their order. The equality test compares pairs of filters
 * built with the same setters, in both directions, and then checks copying and assignment.
 */
#include "documents/history_filter.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "documents/history_file.h"

namespace {

// Builds an OLE date, which counts days with the time as the fraction, so noon adds 0.5. A failed
// conversion is reported but does not stop the test, because EXPECT_EQ is not fatal; ASSERT_EQ
// would not compile in a function that returns a value.
DATE Date(int y, int m, int d, int h, int mi, int s)
{
    DATE date = 0;
    EXPECT_EQ(NsGlobal::OleDateFromParts(y, m, d, h, mi, s, date), 0);
    return date;
}

TEST(HistoryFilter, NewFilterCoversTodayWithNoTextConditions)
{
    const CHistoryFilter filter;
    EXPECT_EQ(filter.GetFrom(), NsGlobal::OleDateToday(0, 0, 0));
    EXPECT_EQ(filter.GetTo(), NsGlobal::OleDateToday(23, 59, 59));
    EXPECT_FALSE(filter.IsConceptFilterActive());
    EXPECT_FALSE(filter.IsNamedEntityFilterActive());
    // An entry stored now passes, also one stamped 23:59:59 today.
    CHistoryFile now(0, L"", L"", L"", nullptr, NsGlobal::OleDateNow());
    CHistoryFile lastSecond(0, L"", L"", L"", nullptr, NsGlobal::OleDateToday(23, 59, 59));
    EXPECT_TRUE(filter.IsAccepted(now));
    EXPECT_TRUE(filter.IsAccepted(lastSecond));
}

TEST(HistoryFilter, AcceptsEntriesByDateRangeAndTexts)
{
    struct Row {
        const wchar_t* title;
        DATE date;
        const wchar_t* concepts;
        const wchar_t* entities;
    };
    // Rows a and b sit on the first and last second of 9 March, c and d one second outside either
    // end, and e inside the day with both lists empty. The concepts separate whole items from
    // parts of them: a has an item oil, while b has the word only inside oil prices.
    const Row rows[] = {
        {L"a", Date(2012, 3, 9, 0, 0, 0), L"crude oil, oil, prices.", L"OPEC, Vienna."},
        {L"b", Date(2012, 3, 9, 23, 59, 59), L"oil prices.", L"Vienna."},
        {L"c", Date(2012, 3, 8, 23, 59, 59), L"oil.", L"OPEC."},
        {L"d", Date(2012, 3, 10, 0, 0, 0), L"oil.", L"OPEC."},
        {L"e", Date(2012, 3, 9, 12, 0, 0), L"", L""},
    };
    std::vector<std::unique_ptr<CHistoryFile>> entries;
    for (const auto& r : rows) {
        entries.push_back(std::make_unique<CHistoryFile>(0, r.title, r.title, L"", nullptr, r.date));
        entries.back()->SetContent(L"", r.concepts, r.entities);
    }
    struct Case {
        const char* name;
        DATE from, to;
        bool useConcept;
        const wchar_t* concept;
        bool useEntity;
        const wchar_t* entity;
        const wchar_t* accepted;  // titles, in order
    };
    const DATE dayStart = Date(2012, 3, 9, 0, 0, 0);
    const DATE dayEnd = Date(2012, 3, 9, 23, 59, 59);
    // In the row for OIL only a passes, so a concept must equal a whole list item, without regard
    // to case. A text whose flag is off, or a flag with an empty text, filters nothing, which is
    // why e with its empty lists is still accepted there.
    const Case cases[] = {
        {"both bounds included", dayStart, dayEnd, false, L"", false, L"", L"abe"},
        {"wider range", Date(2012, 3, 8, 0, 0, 0), Date(2012, 3, 10, 0, 0, 0), false, L"", false, L"", L"abcde"},
        {"empty range", dayEnd, dayStart, false, L"", false, L"", L""},
        {"concept", dayStart, dayEnd, true, L"OIL", false, L"", L"a"},
        {"concept item", dayStart, dayEnd, true, L"oil prices", false, L"", L"b"},
        {"concept text while its flag is off", dayStart, dayEnd, false, L"oil", false, L"", L"abe"},
        {"concept flag with no text", dayStart, dayEnd, true, L"", false, L"", L"abe"},
        {"named entity", dayStart, dayEnd, false, L"", true, L"vienna", L"ab"},
        {"concept and named entity", dayStart, dayEnd, true, L"oil", true, L"opec", L"a"},
        {"both over the wide range", Date(2012, 3, 8, 0, 0, 0), Date(2012, 3, 10, 0, 0, 0), true, L"oil", true,
         L"opec", L"acd"},
        {"no match", dayStart, dayEnd, true, L"gas", false, L"", L""},
    };
    for (const auto& c : cases) {
        CHistoryFilter filter;
        filter.SetRange(c.from, c.to);
        filter.SetConcept(c.useConcept, c.concept);
        filter.SetNamedEntity(c.useEntity, c.entity);
        std::wstring accepted;
        for (const auto& e : entries) {
            if (filter.IsAccepted(*e))
                accepted += e->GetTitle();
        }
        EXPECT_EQ(accepted, c.accepted) << c.name;
    }
}

TEST(HistoryFilter, Equality)
{
    auto make = [](DATE from, DATE to, bool useC, const wchar_t* c, bool useN, const wchar_t* n) {
        CHistoryFilter f;
        f.SetRange(from, to);
        f.SetConcept(useC, c);
        f.SetNamedEntity(useN, n);
        return f;
    };
    struct Case {
        const char* name;
        CHistoryFilter a, b;
        bool equal;
    };
    // The dates are compared exactly: 2 and 2.0000001 differ by less than a hundredth of a second
    // and still make the filters unequal. A flag with no text equals no flag, but a text counts
    // even while its flag is off, and case counts here although matching ignores it.
    const Case cases[] = {
        {"same", make(1, 2, true, L"oil", false, L"x"), make(1, 2, true, L"oil", false, L"x"), true},
        {"other from", make(1, 2, false, L"", false, L""), make(1.5, 2, false, L"", false, L""), false},
        {"other to", make(1, 2, false, L"", false, L""), make(1, 2.0000001, false, L"", false, L""), false},
        {"concept flag without text is no condition", make(1, 2, true, L"", false, L""),
         make(1, 2, false, L"", false, L""), true},
        {"entity flag without text is no condition", make(1, 2, false, L"", true, L""),
         make(1, 2, false, L"", false, L""), true},
        {"texts differ while flags are off", make(1, 2, false, L"oil", false, L""),
         make(1, 2, false, L"gas", false, L""), false},
        {"texts differ in case", make(1, 2, true, L"Oil", false, L""), make(1, 2, true, L"oil", false, L""), false},
        {"flag differs with a text", make(1, 2, true, L"oil", false, L""), make(1, 2, false, L"oil", false, L""),
         false},
        {"entity flag differs with a text", make(1, 2, false, L"", true, L"x"), make(1, 2, false, L"", false, L"x"),
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
    const CHistoryFilter original = make(3, 4, true, L"oil", true, L"opec");
    CHistoryFilter copy(original);
    CHistoryFilter assigned;
    assigned = original;
    EXPECT_TRUE(copy == original);
    EXPECT_TRUE(assigned == original);
    EXPECT_EQ(assigned.GetNamedEntity(), L"opec");
}

}  // namespace
