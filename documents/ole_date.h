// Calendar helpers over OLE automation dates (DATE): days since 30 December 1899 as a double, the
// fraction being the time of day (for dates before that day, the fraction counts forward from the day's
// start, so -1.25 is 29 December 1899, 06:00). The program keeps them in local time, whole seconds.
// Month and weekday names come from fixed English tables, never from the process locale.
#pragma once

#include <string>

using DATE = double;

struct OleDateParts {
    int year = 0;     // 100 to 9999
    int month = 0;    // 1 to 12
    int day = 0;      // 1 to 31
    int hour = 0;     // 0 to 23
    int minute = 0;   // 0 to 59
    int second = 0;   // 0 to 59
    int weekday = 0;  // 0 Sunday to 6 Saturday
};

namespace NsGlobal {

// The calendar fields of a date, rounded to the nearest second; -1 for NaN, infinities and dates
// outside 1 January 100 to 31 December 9999 (parts untouched).
int OleDateToParts(DATE date, OleDateParts& parts);
// The date of calendar fields (weekday ignored); -1 when a field is out of range or the day does not
// exist in its month.
int OleDateFromParts(int year, int month, int day, int hour, int minute, int second, DATE& date);
// The same calendar day at the given time of day; -1 when the date cannot be converted or the time is out
// of range.
int OleDateAtTime(DATE date, int hour, int minute, int second, DATE& result);
// Monday 00:00:00 of the week (Monday to Sunday) that holds the date; -1 when it cannot be converted.
int OleDateWeekStart(DATE date, DATE& start);
// The local clock now, whole seconds.
DATE OleDateNow();
// Today (local date) at the given time of day.
DATE OleDateToday(int hour, int minute, int second);

// The date formatted with strftime-like conversions of the C locale: %Y year, %m month, %d day,
// %H %M %S time (two digits each), %B %b month name, %A %a weekday name, %% a percent sign; any other
// character is copied. -1 (text emptied) when the date cannot be converted.
int FormatOleDate(DATE date, const std::wstring& format, std::wstring& text);

}  // namespace NsGlobal
