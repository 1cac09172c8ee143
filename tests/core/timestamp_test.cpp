/*
 * Checks the timestamp helpers, which hold a local date and time as one decimal number with the
 * digits YYYYMMDDhhmmss and three more for milliseconds. The tests cover packing and splitting,
 * conversion from the toolkit's date class and alignment to the start of a period. Where the
 * result depends on the time zone, a scoped zone is set first and stays in force to the end of its
 * scope.
 */
#include "core/rv_utils.h"

#include <gtest/gtest.h>

#include "scoped_timezone.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <wx/datetime.h>

namespace {

// A POSIX zone rule: five hours behind UTC, summer time from the second Sunday of March to the
// first Sunday of November. The rule is spelled out, so no zone database is needed.
const char* const kNewYork = "EST5EDT,M3.2.0,M11.1.0";

TEST(Timestamp, PackAndSplit)
{
    EXPECT_EQ(RvUtils::makeTimestamp(2013, 7, 22, 0, 0, 0), 20130722000000000LL);
    EXPECT_EQ(RvUtils::makeTimestamp(2013, 7, 22, 14, 5, 9), 20130722140509000LL);

    const RvTimestampParts p = RvUtils::splitTimestamp(20130722140509123LL);
    EXPECT_EQ(p.year, 2013);
    EXPECT_EQ(p.month, 7);
    EXPECT_EQ(p.day, 22);
    EXPECT_EQ(p.hour, 14);
    EXPECT_EQ(p.minute, 5);
    EXPECT_EQ(p.second, 9);
}

TEST(Timestamp, ZeroSplitsToTheLocalEpoch)
{
    struct Case {
        const char* tz;
        int year, month, day, hour;
    };
    for (const Case& c : {Case{"UTC0", 1970, 1, 1, 0}, Case{kNewYork, 1969, 12, 31, 19}}) {
        qtest::ScopedTimeZone zone(c.tz);
        // Zero and negative values both split to the local time of the Unix epoch. Five hours
        // behind UTC, that is 19:00 on 31 December 1969.
        for (RvTimestamp t : {RvTimestamp(0), RvTimestamp(-5)}) {
            const RvTimestampParts p = RvUtils::splitTimestamp(t);
            EXPECT_EQ(p.year, c.year) << c.tz;
            EXPECT_EQ(p.month, c.month) << c.tz;
            EXPECT_EQ(p.day, c.day) << c.tz;
            EXPECT_EQ(p.hour, c.hour) << c.tz;
        }
    }
}

TEST(Timestamp, FromDateTimeUsesLocalFields)
{
    qtest::ScopedTimeZone zone(kNewYork);
    // 2013-07-22 18:05:09 UTC is 14:05:09 summer time in New York.
    const wxDateTime dt(static_cast<time_t>(1374516309));
    EXPECT_EQ(RvUtils::toTimestamp(dt), 20130722140509000LL);
    // The milliseconds of the date are dropped: 999 still ends in 000.
    EXPECT_EQ(RvUtils::toTimestamp(wxDateTime(static_cast<time_t>(1374516309)).SetMillisecond(999)),
              20130722140509000LL);
    // A default-constructed wxDateTime is invalid and converts to 0.
    EXPECT_EQ(RvUtils::toTimestamp(wxDateTime()), 0);
}

TEST(Timestamp, AlignDate)
{
    qtest::ScopedTimeZone zone(kNewYork);
    auto ts = [](int y, int mo, int d, int h = 0, int mi = 0) { return RvUtils::makeTimestamp(y, mo, d, h, mi, 0); };
    struct Case {
        RvTimestamp in;
        Rv::RvPeriod period;
        RvTimestamp expected;
    };
    // Weekly goes back to Sunday, so Wednesday 24 July 2013 becomes 21 July at the same hour and
    // minute, while the extra 456 ms are dropped. Monthly, quarterly and yearly go to midnight of
    // the first day: 15 August gives 1 July for the quarter. Daily and the period value 60 return
    // their input unchanged, milliseconds included.
    const Case cases[] = {
        // Weeks run Sunday to Saturday and keep the time of day.
        {ts(2013, 7, 24, 10, 30), Rv::eWeekly, ts(2013, 7, 21, 10, 30)},
        {ts(2013, 7, 21), Rv::eWeekly, ts(2013, 7, 21)},
        {ts(2013, 7, 27), Rv::eWeekly, ts(2013, 7, 21)},
        {ts(2013, 7, 24, 10, 30) + 456, Rv::eWeekly, ts(2013, 7, 21, 10, 30)},
        // Across month, quarter and year ends.
        {ts(2013, 8, 2), Rv::eWeekly, ts(2013, 7, 28)},
        {ts(2014, 1, 3), Rv::eWeekly, ts(2013, 12, 29)},
        {ts(2013, 3, 1), Rv::eWeekly, ts(2013, 2, 24)},
        {ts(2012, 3, 1), Rv::eWeekly, ts(2012, 2, 26)},
        // Across daylight-saving changes (10 March and 3 November 2013),
        // including a time of day that the spring change skips.
        {ts(2013, 3, 13, 2, 30), Rv::eWeekly, ts(2013, 3, 10, 2, 30)},
        {ts(2013, 3, 11, 12, 0), Rv::eWeekly, ts(2013, 3, 10, 12, 0)},
        {ts(2013, 11, 5, 1, 30), Rv::eWeekly, ts(2013, 11, 3, 1, 30)},
        {ts(2013, 2, 28, 15, 0), Rv::eMonthly, ts(2013, 2, 1)},
        {ts(2013, 12, 31), Rv::eMonthly, ts(2013, 12, 1)},
        {ts(2013, 8, 15), Rv::eQuarterly, ts(2013, 7, 1)},
        {ts(2013, 3, 31), Rv::eQuarterly, ts(2013, 1, 1)},
        {ts(2013, 4, 1), Rv::eQuarterly, ts(2013, 4, 1)},
        {ts(2013, 12, 31, 23, 59), Rv::eQuarterly, ts(2013, 10, 1)},
        {ts(2013, 12, 31), Rv::eYearly, ts(2013, 1, 1)},
        {ts(2014, 1, 1), Rv::eYearly, ts(2014, 1, 1)},
        {ts(2013, 7, 24, 10, 30) + 456, Rv::eDaily, ts(2013, 7, 24, 10, 30) + 456},
        {ts(2013, 7, 24, 10, 30), static_cast<Rv::RvPeriod>(60), ts(2013, 7, 24, 10, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RvUtils::alignDate(c.in, c.period), c.expected) << c.in << " period " << c.period;
}

}  // namespace
