/*
 * Converts between OLE day numbers and calendar fields, and builds the other date helpers on those
 * two conversions. A double is split into a whole day and a count of seconds, and CivilFromDays,
 * which counts from 1 January 1970, needs the epoch shift on the way; DaysFromCivil undoes it on
 * the way back. OleDateAtTime and OleDateWeekStart take a date apart and put it together again, so
 * both range checks apply to them.
 */
#include "documents/ole_date.h"

#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

constexpr const wchar_t* kMonthNames[12] = {L"January", L"February", L"March",     L"April",
                                            L"May",     L"June",     L"July",      L"August",
                                            L"September", L"October", L"November", L"December"};
constexpr const wchar_t* kWeekdayNames[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                             L"Thursday", L"Friday", L"Saturday"};

// 1 January 100 and 31 December 9999 as day numbers.
constexpr std::int64_t kMinDay = -657434;
constexpr std::int64_t kMaxDay = 2958465;
// Days from 1 January 1970 (the civil algorithm's origin) to 30 December 1899.
constexpr std::int64_t kOleEpochFromUnix = -25569;

// Days since 1 January 1970 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, so that the leap day falls at its end and January and
    // February belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here. For 30 December 1899, month 9 gives 275 + 29 = 304, doe is 109511,
    // era is 4, and the result is 584388 + 109511 - 719468 = -25569.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    // Subtracting 146096 first makes the division round down for negative values, so doe stays
    // within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

void AppendTwoDigits(std::wstring& text, int value)
{
    text += static_cast<wchar_t>(L'0' + value / 10 % 10);
    text += static_cast<wchar_t>(L'0' + value % 10);
}

DATE LocalDate(bool keepTime, int hour, int minute, int second)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (keepTime) {
        hour = local.tm_hour;
        minute = local.tm_min;
        // A leap second (60) becomes 59, since OleDateFromParts refuses anything higher.
        second = local.tm_sec > 59 ? 59 : local.tm_sec;
    }
    // Stays 0, midnight of 30 December 1899, when OleDateFromParts refuses the time of day.
    DATE date = 0;
    NsGlobal::OleDateFromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour, minute, second,
                               date);
    return date;
}

}  // namespace

namespace NsGlobal {

int OleDateToParts(DATE date, OleDateParts& parts)
{
    // The limits lie a day wide on both sides: -657434.75 is still 1 January 100, 18:00. NaN and
    // huge values must be gone before the cast to an integer.
    if (!std::isfinite(date) || date < static_cast<double>(kMinDay) - 1 || date >= static_cast<double>(kMaxDay) + 1)
        return -1;
    const double whole = std::trunc(date);
    std::int64_t day = static_cast<std::int64_t>(whole);
    std::int64_t seconds = std::llround(std::fabs(date - whole) * 86400.0);
    // Rounding can reach a full day: 2.999999 gives 86400 seconds, which becomes day 3, 00:00:00.
    // Negative dates also count forward, so their day goes up too.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    // Catches exactly -657435 and the last half second of 9999 rounded up into the next year.
    if (day < kMinDay || day > kMaxDay)
        return -1;
    OleDateParts out;
    CivilFromDays(day + kOleEpochFromUnix, out.year, out.month, out.day);
    out.hour = static_cast<int>(seconds / 3600);
    out.minute = static_cast<int>(seconds / 60 % 60);
    out.second = static_cast<int>(seconds % 60);
    // 30 December 1899 (day 0) was a Saturday.
    out.weekday = static_cast<int>(((day % 7) + 7 + 6) % 7);
    parts = out;
    return 0;
}

int OleDateFromParts(int year, int month, int day, int hour, int minute, int second, DATE& date)
{
    // The month is checked before DaysInMonth uses it as an index.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return -1;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOleEpochFromUnix;
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch the time is subtracted, to match the trunc in OleDateToParts: day -1 at
    // 06:00 is -1.25, not -0.75.
    date = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
    return 0;
}

int OleDateAtTime(DATE date, int hour, int minute, int second, DATE& result)
{
    OleDateParts parts;
    if (OleDateToParts(date, parts) != 0)
        return -1;
    return OleDateFromParts(parts.year, parts.month, parts.day, hour, minute, second, result);
}

int OleDateWeekStart(DATE date, DATE& start)
{
    OleDateParts parts;
    if (OleDateToParts(date, parts) != 0)
        return -1;
    // Days since Monday: Sunday (0) gives 6, Monday (1) gives 0. Day 0, a Saturday, gives 5 and so
    // leads to 25 December 1899.
    const std::int64_t monday = DaysFromCivil(parts.year, static_cast<unsigned>(parts.month),
                                              static_cast<unsigned>(parts.day)) - (parts.weekday + 6) % 7;
    int year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(monday, year, month, day);
    // 1 to 3 January 100 have their Monday in year 99, which is refused with -1.
    return OleDateFromParts(year, month, day, 0, 0, 0, start);
}

DATE OleDateNow()
{
    return LocalDate(true, 0, 0, 0);
}

DATE OleDateToday(int hour, int minute, int second)
{
    return LocalDate(false, hour, minute, second);
}

int FormatOleDate(DATE date, const std::wstring& format, std::wstring& text)
{
    // Emptied before the format is read, so the two must not be the same string.
    text.clear();
    OleDateParts parts;
    if (OleDateToParts(date, parts) != 0)
        return -1;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%' || i + 1 == format.size()) {
            text += format[i];
            continue;
        }
        const wchar_t conversion = format[++i];
        switch (conversion) {
        case L'Y': text += std::to_wstring(parts.year); break;
        case L'm': AppendTwoDigits(text, parts.month); break;
        case L'd': AppendTwoDigits(text, parts.day); break;
        case L'H': AppendTwoDigits(text, parts.hour); break;
        case L'M': AppendTwoDigits(text, parts.minute); break;
        case L'S': AppendTwoDigits(text, parts.second); break;
        case L'B': text += kMonthNames[parts.month - 1]; break;
        case L'b': text.append(kMonthNames[parts.month - 1], 3); break;
        case L'A': text += kWeekdayNames[parts.weekday]; break;
        case L'a': text.append(kWeekdayNames[parts.weekday], 3); break;
        case L'%': text += L'%'; break;
        default:
            text += L'%';
            text += conversion;
            break;
        }
    }
    return 0;
}

}  // namespace NsGlobal
