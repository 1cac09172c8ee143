/*
 * Packs calendar fields into one decimal number, splits them out again and moves a timestamp to
 * the start of its period. Month, quarter and year starts come from the fields alone; the week
 * start goes through a day count, since it may lie in an earlier month or year. Both day
 * conversions count years from March, which puts the leap day at the year's end.
 */
#include "core/rv_utils.h"

#include <wx/datetime.h>

#include <ctime>

namespace RvUtils {

RvTimestamp makeTimestamp(int year, int month, int day, int hour, int minute, int second)
{
    const RvTimestamp y = static_cast<uint16_t>(year);
    // Each step shifts by two digits: 2024, 3, 5, 14, 30, 0 becomes 20240305143000000.
    return (((((y * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second) * RvTimestamp(1000);
}

RvTimestamp toTimestamp(const wxDateTime& dateTime)
{
    if (!dateTime.IsValid())
        return 0;
    const wxDateTime::Tm tm = dateTime.GetTm(wxDateTime::Local);
    return makeTimestamp(tm.year, tm.mon + 1, tm.mday, tm.hour, tm.min, tm.sec);
}

RvTimestampParts splitTimestamp(const RvTimestamp& timestamp)
{
    RvTimestampParts parts;
    if (timestamp <= 0) {
        // In zones behind UTC this is still 31 December 1969.
        const std::time_t zero = 0;
        std::tm local{};
        localtime_r(&zero, &local);
        parts.second = static_cast<uint8_t>(local.tm_sec);
        parts.minute = static_cast<uint8_t>(local.tm_min);
        parts.hour = static_cast<uint8_t>(local.tm_hour);
        parts.day = static_cast<uint8_t>(local.tm_mday);
        parts.month = local.tm_mon + 1;
        parts.year = static_cast<int16_t>(local.tm_year + 1900);
        return parts;
    }
    RvTimestamp v = timestamp / 1000;
    parts.second = static_cast<uint8_t>(v % 100);
    v /= 100;
    parts.minute = static_cast<uint8_t>(v % 100);
    v /= 100;
    parts.hour = static_cast<uint8_t>(v % 100);
    v /= 100;
    parts.day = static_cast<uint8_t>(v % 100);
    v /= 100;
    parts.month = static_cast<int32_t>(v % 100);
    parts.year = static_cast<int16_t>(v / 100);
    return parts;
}

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date. Plain calendar
// arithmetic: a daylight-saving change cannot move the result.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The division gives the days before the month, counted from March: for April (153 * 1 + 2) /
    // 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 days lie between 0000-03-01 and 1970-01-01, so 1970-01-01 gives 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

void civilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing; the last term keeps day 146096, the end of a
    // 400-year era, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

int64_t dayNumber(const RvTimestamp& timestamp)
{
    const RvTimestampParts p = splitTimestamp(timestamp);
    return daysFromCivil(p.year, static_cast<unsigned>(p.month), p.day);
}

RvTimestamp alignDate(const RvTimestamp& timestamp, Rv::RvPeriod period)
{
    switch (period) {
    case Rv::eWeekly: {
        const RvTimestampParts p = splitTimestamp(timestamp);
        const int64_t days = dayNumber(timestamp);
        // 1970-01-01 was a Thursday (weekday 4 counting from Sunday).
        const int64_t weekday = ((days % 7) + 7 + 4) % 7;
        int y = 0, m = 0, d = 0;
        // Day 0 has weekday 4, so its week starts at day -4, which is 1969-12-28.
        civilFromDays(days - weekday, y, m, d);
        return makeTimestamp(y, m, d, p.hour, p.minute, p.second);
    }
    case Rv::eMonthly: {
        const RvTimestampParts p = splitTimestamp(timestamp);
        return makeTimestamp(p.year, p.month, 1, 0, 0, 0);
    }
    case Rv::eQuarterly: {
        const RvTimestampParts p = splitTimestamp(timestamp);
        // Integer division finds the quarter: August gives (8 - 1) / 3 * 3 + 1 = 7, July.
        return makeTimestamp(p.year, (p.month - 1) / 3 * 3 + 1, 1, 0, 0, 0);
    }
    case Rv::eYearly: {
        const RvTimestampParts p = splitTimestamp(timestamp);
        return makeTimestamp(p.year, 1, 1, 0, 0, 0);
    }
    // Daily and shorter bars keep their milliseconds, which the cases above set to 0.
    default:
        return timestamp;
    }
}

}  // namespace RvUtils
