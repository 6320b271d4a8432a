/*
 * Checks the conversion between DATE values and calendar fields, and the formatting, clock and
 * week functions built around it. A DATE counts days from 30 December 1899, with the time of day
 * as its fraction. Most tests split a date into OleDateParts and compare the fields, or rebuild
 * the date from them. The functions that can fail return 0 or -1, and the failure tests preset the
 * output to see what a failed call does to it.
 */
#include "documents/ole_date.h"

#include <cmath>
#include <ctime>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(OleDate, KnownDatesConvertBothWays)
{
    struct Case {
        DATE date;
        int year, month, day, hour, minute, second, weekday;
    };
    // The weekday counts from Sunday as 0, so day 1, 31 December 1899, is a 0. In a negative date
    // the whole part picks the day and the fraction still runs forward: -1.25 is day -1, 29
    // December, plus a quarter of a day, 06:00. The last two rows are the first and last moments
    // that convert, in the years 100 and 9999.
    const Case cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0, 6},
        {1.0, 1899, 12, 31, 0, 0, 0, 0},
        {2.0, 1900, 1, 1, 0, 0, 0, 1},
        {60.0, 1900, 2, 28, 0, 0, 0, 3},  // no 29 February 1900
        {61.0, 1900, 3, 1, 0, 0, 0, 4},
        {-1.25, 1899, 12, 29, 6, 0, 0, 5},
        {25569.0, 1970, 1, 1, 0, 0, 0, 4},
        {40977.0 + 0.5, 2012, 3, 9, 12, 0, 0, 5},
        {36951.0, 2001, 3, 1, 0, 0, 0, 4},
        {36585.0, 2000, 2, 29, 0, 0, 0, 2},
        {-657434.0, 100, 1, 1, 0, 0, 0, 5},
        {2958465.0 + 86399.0 / 86400.0, 9999, 12, 31, 23, 59, 59, 5},
    };
    for (const auto& c : cases) {
        OleDateParts parts;
        ASSERT_EQ(NsGlobal::OleDateToParts(c.date, parts), 0) << c.date;
        EXPECT_EQ(parts.year, c.year) << c.date;
        EXPECT_EQ(parts.month, c.month) << c.date;
        EXPECT_EQ(parts.day, c.day) << c.date;
        EXPECT_EQ(parts.hour, c.hour) << c.date;
        EXPECT_EQ(parts.minute, c.minute) << c.date;
        EXPECT_EQ(parts.second, c.second) << c.date;
        EXPECT_EQ(parts.weekday, c.weekday) << c.date;
        DATE back = 0;
        ASSERT_EQ(NsGlobal::OleDateFromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, back), 0);
        EXPECT_DOUBLE_EQ(back, c.date);
    }
}

TEST(OleDate, TimesRoundToTheNearestSecondAndCarryIntoTheNextDay)
{
    OleDateParts parts;
    // Before day 1 the fraction counts forward: -0.5 is noon of day 0, the moment 0.5 also names.
    ASSERT_EQ(NsGlobal::OleDateToParts(-0.5, parts), 0);
    EXPECT_EQ(parts.day, 30);
    EXPECT_EQ(parts.hour, 12);
    // 3600.6 seconds into the day round up to 01:00:01.
    ASSERT_EQ(NsGlobal::OleDateToParts(41000.0 + (3600.0 + 0.6) / 86400.0, parts), 0);
    EXPECT_EQ(parts.second, 1);
    // 86399.7 seconds round to 86400, a full day, so the carry has to reach the date instead of
    // leaving 24:00:00 on the old one.
    ASSERT_EQ(NsGlobal::OleDateToParts(41000.0 + 86399.7 / 86400.0, parts), 0);
    EXPECT_EQ(parts.day, 1 + 1);  // 41000 is 1 April 2012: the next day is the 2nd
    EXPECT_EQ(parts.hour, 0);
}

TEST(OleDate, DatesThatCannotBeConvertedFail)
{
    // NaN compares false with both ends of a range, so a check for "too small or too large" alone
    // would let it pass. -657435 and 2958466 are one day outside the two ends, and 1e300 fits no
    // integer type, so the range has to be tested before any cast.
    const DATE bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), -657435.0, 2958466.0, 1e300, -1e300};
    for (DATE date : bad) {
        OleDateParts parts;
        // A preset value shows that a failed call leaves parts alone. FormatOleDate differs: on
        // failure it empties its text.
        parts.year = 77;
        EXPECT_EQ(NsGlobal::OleDateToParts(date, parts), -1) << date;
        EXPECT_EQ(parts.year, 77);
        std::wstring text = L"x";
        EXPECT_EQ(NsGlobal::FormatOleDate(date, L"%Y", text), -1);
        EXPECT_TRUE(text.empty());
    }
    struct Fields {
        int y, mo, d, h, mi, s;
    };
    // Each row breaks one field. 29 February 2011 and 31 April have a day number that is valid
    // elsewhere, so the day must be checked against the length of its own month and year.
    const Fields badFields[] = {{99, 1, 1, 0, 0, 0},   {10000, 1, 1, 0, 0, 0}, {2012, 0, 1, 0, 0, 0},
                                {2012, 13, 1, 0, 0, 0}, {2011, 2, 29, 0, 0, 0}, {2012, 4, 31, 0, 0, 0},
                                {2012, 1, 0, 0, 0, 0},  {2012, 1, 1, 24, 0, 0}, {2012, 1, 1, 0, 60, 0},
                                {2012, 1, 1, 0, 0, 60}, {2012, 1, 1, -1, 0, 0}};
    for (const auto& f : badFields) {
        DATE date = 5;
        EXPECT_EQ(NsGlobal::OleDateFromParts(f.y, f.mo, f.d, f.h, f.mi, f.s, date), -1) << f.y << "-" << f.mo << "-" << f.d;
        EXPECT_EQ(date, 5);
    }
}

TEST(OleDate, FormatUsesFixedEnglishNames)
{
    DATE date = 0;
    // The month, day, hour, minute and second all have one digit, so the expected texts also show
    // the padding with zeros.
    ASSERT_EQ(NsGlobal::OleDateFromParts(2012, 3, 9, 7, 5, 3, date), 0);
    struct Case {
        const wchar_t* format;
        const wchar_t* text;
    };
    // An unknown code such as %q and a lone % at the end are copied as they stand; %% gives one %.
    const Case cases[] = {
        {L"%Y", L"2012"},        {L"%B", L"March"},          {L"%a, %d", L"Fri, 09"},
        {L"%A %b", L"Friday Mar"}, {L"%H:%M:%S", L"07:05:03"}, {L"%m/%d 100%% %q", L"03/09 100% %q"},
        {L"trailing %", L"trailing %"},
    };
    for (const auto& c : cases) {
        std::wstring text;
        ASSERT_EQ(NsGlobal::FormatOleDate(date, c.format, text), 0);
        EXPECT_EQ(text, c.text) << c.format;
    }
}

TEST(OleDate, NowAndTodayFollowTheLocalClockInWholeSeconds)
{
    // The clock is read on both sides of OleDateNow, because midnight may pass in between; the day
    // may match either reading.
    const std::time_t before = std::time(nullptr);
    const DATE now = NsGlobal::OleDateNow();
    const std::time_t after = std::time(nullptr);
    OleDateParts parts;
    ASSERT_EQ(NsGlobal::OleDateToParts(now, parts), 0);
    std::tm local{};
    localtime_r(&before, &local);
    std::tm localAfter{};
    localtime_r(&after, &localAfter);
    EXPECT_TRUE(parts.day == local.tm_mday || parts.day == localAfter.tm_mday);
    // Whole seconds: the date converts back to itself exactly.
    DATE back = 0;
    ASSERT_EQ(NsGlobal::OleDateFromParts(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second, back), 0);
    EXPECT_EQ(back, now);

    const DATE start = NsGlobal::OleDateToday(0, 0, 0);
    const DATE end = NsGlobal::OleDateToday(23, 59, 59);
    EXPECT_EQ(start, std::floor(start));
    // The tolerance of 1e-9 day is about 0.09 milliseconds, enough for rounding in the subtraction
    // but far less than a second.
    EXPECT_NEAR(end - start, 86399.0 / 86400.0, 1e-9);
}

}  // namespace

namespace {

TEST(OleDate, DayTimesAndWeekStartsFollowTheCalendar)
{
    struct Case {
        const char* name;
        DATE date;
        DATE dayStart;   // 00:00:00 of the date's day
        DATE weekStart;  // Monday 00:00:00 of its week
    };
    const DATE wednesday = 45000.0;  // 15 March 2023
    // Weeks start on Monday, so a Sunday goes back six days: 44927 - 6 = 44921. The last row does
    // the same below zero, from day -1, a Friday, to day -5.
    const Case cases[] = {
        {"Wednesday noon", wednesday + 0.5, wednesday, wednesday - 2},
        {"Monday 00:00:00", wednesday - 2, wednesday - 2, wednesday - 2},
        {"Sunday 23:59:59", wednesday + 4 + 86399.0 / 86400.0, wednesday + 4, wednesday - 2},
        {"week across a year", 44927.25, 44927.0, 44921.0},  // Sunday 1 January 2023 -> 26 December 2022
        {"before day 1", -1.25, -1.0, -5.0},  // Friday 29 -> Monday 25 December 1899
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DATE result = 0;
        ASSERT_EQ(NsGlobal::OleDateAtTime(c.date, 0, 0, 0, result), 0);
        EXPECT_DOUBLE_EQ(result, c.dayStart);
        ASSERT_EQ(NsGlobal::OleDateAtTime(c.date, 23, 59, 59, result), 0);
        OleDateParts parts;
        ASSERT_EQ(NsGlobal::OleDateToParts(result, parts), 0);
        // The time is checked through its parts because the raw fraction depends on the sign:
        // 23:59:59 on day -1 is about -1.99999, not -0.00001.
        EXPECT_EQ(parts.hour * 3600 + parts.minute * 60 + parts.second, 86399);
        ASSERT_EQ(NsGlobal::OleDateWeekStart(c.date, result), 0);
        EXPECT_DOUBLE_EQ(result, c.weekStart);
    }
    DATE untouched = 7;
    EXPECT_EQ(NsGlobal::OleDateAtTime(std::nan(""), 0, 0, 0, untouched), -1);
    EXPECT_EQ(NsGlobal::OleDateAtTime(wednesday, 24, 0, 0, untouched), -1);
    EXPECT_EQ(NsGlobal::OleDateWeekStart(std::numeric_limits<double>::infinity(), untouched), -1);
    EXPECT_EQ(untouched, 7);
}

}  // namespace
