/*
 * Tests single quotes and the price history that stores them as parallel columns: validity,
 * growth, taking over columns, editing, cloning, grouping into longer periods and adjusting for
 * splits. Bar values are mostly computed from a day or an index, so a bar in the wrong place or a
 * mixed-up column shows as a wrong number. Several tests run a table of cases, with the expected
 * result or return code beside the input.
 */
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Midnight of the given day, the stamp used for daily bars.
RvTimestamp day(int y, int m, int d)
{
    return RvUtils::makeTimestamp(y, m, d, 0, 0, 0);
}

// Fund quotes leave the price, volume and interest arguments at 0 and pass only the last one, nav.
RvQuote quote(Rv::RvSecurityType type, RvTimestamp t, double o, double h, double l, double c, double v = 0,
              double oi = 0, double nav = 0)
{
    RvQuote q;
    q.type = type;
    q.timestamp = t;
    q.open = o;
    q.high = h;
    q.low = l;
    q.close = c;
    q.volume = v;
    q.openInterest = oi;
    q.nav = nav;
    return q;
}

TEST(RvQuote, Validity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RvTimestamp t = day(2013, 7, 22);
    struct Case {
        RvQuote q;
        bool valid;
    };
    // The refused quotes have, in order: a high of 10 below a low of 10.5, a zero open, a NaN
    // high, a zero timestamp, a type that does not exist, a fund without nav and a future without
    // open interest. A spot quote passes with volume 0.
    const Case cases[] = {
        {quote(Rv::eSpot, t, 0.5, 10, 10, 99), true},  // open and close need not lie in the range
        {quote(Rv::eSpot, t, 10, 10, 10.5, 10), false},
        {quote(Rv::eSpot, t, 0, 10, 9, 10), false},
        {quote(Rv::eSpot, t, 10, nan, 9, 10), false},
        {quote(Rv::eSpot, 0, 10, 11, 9, 10), false},
        {quote(static_cast<Rv::RvSecurityType>(5), t, 10, 11, 9, 10), false},
        {quote(Rv::eFund, t, 0, 0, 0, 0, 0, 0, 1), true},
        {quote(Rv::eFund, t, 10, 11, 9, 10), false},
        {quote(Rv::eFuture, t, 10, 11, 9, 10, 5, 0), false},
        {quote(Rv::eOption, t, 10, 11, 9, 10, 5, 3), true},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(cases[i].q.isValid(), cases[i].valid) << "case " << i;
}

TEST(RvPriceHistory, ResizeGrowsByDoubling)
{
    RvPriceHistory h(Rv::eSpot, Rv::eDaily);
    // From empty, the capacity is exactly what was asked for. Asking for 6 then doubles 5 to 10,
    // while the bar count is 6.
    h.resize(5);
    EXPECT_EQ(h.capacity(), 5u);
    h.resize(6);
    EXPECT_EQ(h.capacity(), 10u);
    EXPECT_EQ(h.numBars(), 6u);
    EXPECT_NE(h.volume(), nullptr);
    // Columns that the type does not have read as null, so callers must check before indexing.
    EXPECT_EQ(h.openInterest(), nullptr);
    // A default-constructed history has no valid type, so it cannot tell which columns to
    // allocate.
    EXPECT_EQ(RvPriceHistory().reserve(10), Rv::eInvalidSecurityType);
}

TEST(RvPriceHistory, TakeColumnsOfEveryType)
{
    struct Case {
        Rv::RvSecurityType type;
        unsigned int given;  // columns handed over
        size_t shortColumn;  // a column one bar short; given means none
        int rc;
    };
    // Spot takes exactly 5 columns, futures and options 6, funds 1; one too many or too few is
    // refused. The option case shortens column 3, so it has 2 values against 3 timestamps.
    const Case cases[] = {
        {Rv::eSpot, 5, 5, Rv::eNoError},      {Rv::eFuture, 6, 6, Rv::eNoError},
        {Rv::eFund, 1, 1, Rv::eNoError},      {Rv::eSpot, 6, 6, Rv::eInvalidInput},
        {Rv::eSpot, 4, 4, Rv::eInvalidInput}, {Rv::eOption, 6, 3, Rv::eInvalidInput},
        {Rv::eFund, 1, 0, Rv::eInvalidInput}, {static_cast<Rv::RvSecurityType>(0), 5, 5, Rv::eInvalidSecurityType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.given << " columns");
        std::vector<RvTimestamp> t = {day(2020, 1, 1), day(2020, 1, 2), day(2020, 1, 3)};
        std::vector<double> columns[6];
        // Column k holds 10k+1 to 10k+3, for example 31, 32, 33 for k = 3, so swapped columns
        // would be noticed.
        for (unsigned int k = 0; k < c.given; ++k)
            columns[k] = {10.0 * k + 1, 10.0 * k + 2, 10.0 * k + 3};
        if (c.shortColumn < c.given)
            columns[c.shortColumn].pop_back();
        RvPriceHistory h(c.type, Rv::eDaily);
        ASSERT_EQ(h.takeColumns(t, columns, c.given), c.rc);
        // A refused call must leave the caller's timestamps in place as well as the history empty.
        if (c.rc != Rv::eNoError) {
            EXPECT_EQ(h.numBars(), 0u) << "nothing taken";
            EXPECT_EQ(t.size(), 3u);
            continue;
        }
        ASSERT_EQ(h.numBars(), 3u);
        EXPECT_TRUE(t.empty());
        // This is the order in which the columns are handed over. A fund's single column is nav,
        // so it is read separately below.
        const double* read[] = {h.open(), h.high(), h.low(), h.close(), h.volume(), h.openInterest()};
        for (unsigned int k = 0; k < c.given; ++k) {
            const double* column = c.type == Rv::eFund ? h.nav() : read[k];
            ASSERT_NE(column, nullptr) << k;
            EXPECT_EQ(column[2], 10.0 * k + 3) << k;
            // Success empties the caller's vectors: the data is taken over, not left with both
            // sides.
            EXPECT_TRUE(columns[k].empty()) << k;
        }
        EXPECT_EQ(h.timestamp()[2], day(2020, 1, 3));
    }
}

TEST(RvPriceHistory, EditingKeepsBarsInOrderAndColumnsInStep)
{
    RvPriceHistory h(Rv::eFuture, Rv::eDaily);
    // Inserted out of order, the bars end up as 10, 15, 20, 30. The quotes say spot, yet the
    // history keeps its own type, and getQuote later reports a future.
    for (int d : {20, 10, 30, 15})
        h.insertOrReplaceQuote(quote(Rv::eSpot, day(2013, 7, d), d, d + 1, d - 1, d, d * 10, d * 100));
    // The result is the bar's index: the 25th goes between the 20th and the 30th, at 3.
    EXPECT_EQ(h.insertOrReplaceQuote(quote(Rv::eSpot, day(2013, 7, 25), 25, 26, 24, 25, 250, 2500)), 3u);
    // Same timestamp: replaced in place, the count stays.
    EXPECT_EQ(h.insertOrReplaceQuote(quote(Rv::eSpot, day(2013, 7, 15), 1, 2, 0.5, 1.5, 7, 8)), 1u);
    ASSERT_EQ(h.numBars(), 5u);
    EXPECT_EQ(h.close()[1], 1.5);
    EXPECT_EQ(h.openInterest()[1], 8);

    EXPECT_EQ(h.deleteQuote(2), Rv::eNoError);  // the 20th
    // Four bars remain, so index 4 is just past the end.
    EXPECT_EQ(h.deleteQuote(4), Rv::eInvalidInput);
    const int expectedDays[] = {10, 15, 25, 30};
    ASSERT_EQ(h.numBars(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        const int d = expectedDays[i];
        EXPECT_EQ(h.timestamp()[i], day(2013, 7, d));
        // The 15th was replaced with values that do not follow the formula.
        if (d != 15) {
            EXPECT_EQ(h.high()[i], d + 1);
            EXPECT_EQ(h.volume()[i], d * 10);
            EXPECT_EQ(h.openInterest()[i], d * 100);
        }
    }

    RvQuote q;
    q.nav = 42;
    EXPECT_EQ(h.getQuote(3, q), Rv::eNoError);
    EXPECT_EQ(q.type, Rv::eFuture);
    EXPECT_EQ(q.timestamp, day(2013, 7, 30));
    EXPECT_EQ(q.openInterest, 3000);
    EXPECT_EQ(q.nav, 42);  // not a column of futures: left alone
    EXPECT_EQ(h.getQuote(4, q), Rv::eInvalidInput);
}

TEST(RvPriceHistory, CloneCopiesTheBars)
{
    // An empty history gives no clone, so callers must be ready for null.
    EXPECT_EQ(RvPriceHistory(Rv::eSpot, Rv::eDaily).clone(), nullptr);
    RvPriceHistory h(Rv::eFund, Rv::eDaily);
    h.insertOrReplaceQuote(quote(Rv::eFund, day(2013, 7, 1), 0, 0, 0, 0, 0, 0, 3));
    RvObjectSmartPtr<RvPriceHistory> copy(h.clone());
    ASSERT_TRUE(copy);
    // The clone arrives unowned, and the smart pointer holds the only reference.
    EXPECT_EQ(copy->numRefs(), 1);
    EXPECT_EQ(copy->getSecurityType(), Rv::eFund);
    EXPECT_EQ(copy->nav()[0], 3);
}

// Daily bars on consecutive days from a start date; bar i has open i+1,
// high i+10, low i+0.5, close i+2, volume 100, open interest 10, nav i+3.
RvPriceHistory dailyBars(Rv::RvSecurityType type, RvTimestamp start, int count)
{
    RvPriceHistory h(type, Rv::eDaily);
    const RvTimestampParts p = RvUtils::splitTimestamp(start);
    // Counting days from noon keeps the calendar date right where a clock change moves midnight.
    // The month enumeration starts at 0, hence the minus one here and the plus one below.
    const wxDateTime noon(p.day, static_cast<wxDateTime::Month>(p.month - 1), p.year, 12);
    for (int i = 0; i < count; ++i) {
        const wxDateTime d = noon + wxDateSpan::Days(i);
        const RvTimestamp t = RvUtils::makeTimestamp(d.GetYear(), d.GetMonth() + 1, d.GetDay(), 0, 0, 0);
        h.insertOrReplaceQuote(quote(type, t, i + 1, i + 10, i + 0.5, i + 2, 100, 10, i + 3));
    }
    return h;
}

TEST(RvPriceHistory, TransformToLongerPeriods)
{
    struct Group {
        unsigned int index;  // in the result
        RvTimestamp timestamp;
        // Both ends are zero-based and included, so a group covers last - first + 1 bars.
        int first, last;  // daily bars it takes in
    };
    struct Case {
        Rv::RvSecurityType type;
        Rv::RvPeriod period;
        RvTimestamp start;
        int days;
        unsigned int bars;
        std::vector<Group> groups;
    };
    // Expected groups follow from the start date. For the monthly case, bar 0 is 15 January, so
    // bar 16 is the 31st and bar 17 opens February; bar 382 is 1 February 2014, the 14th month.
    const Case cases[] = {
        // Wednesday to the next Tuesday: two weeks, stamped with their Sundays.
        {Rv::eFuture, Rv::eWeekly, day(2013, 7, 24), 7, 2, {{0, day(2013, 7, 21), 0, 3}, {1, day(2013, 7, 28), 4, 6}}},
        // 400 days: exactly the months present.
        {Rv::eSpot,
         Rv::eMonthly,
         day(2013, 1, 15),
         400,
         14,
         {{0, day(2013, 1, 1), 0, 16}, {1, day(2013, 2, 1), 17, 44}, {13, day(2014, 2, 1), 382, 399}}},
        {Rv::eOption, Rv::eQuarterly, day(2013, 3, 30), 5, 2, {{0, day(2013, 1, 1), 0, 1}, {1, day(2013, 4, 1), 2, 4}}},
        {Rv::eFund, Rv::eYearly, day(2013, 12, 30), 4, 2, {{0, day(2013, 1, 1), 0, 1}, {1, day(2014, 1, 1), 2, 3}}},
        // A period without alignment: one group per bar, more than the first
        // allocation guessed.
        {Rv::eSpot,
         static_cast<Rv::RvPeriod>(100000),
         day(2013, 7, 1),
         5,
         5,
         {{0, day(2013, 7, 1), 0, 0}, {4, day(2013, 7, 5), 4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        const RvPriceHistory daily = dailyBars(c.type, c.start, c.days);
        ASSERT_EQ(daily.numBars(), static_cast<unsigned int>(c.days));
        RvObjectSmartPtr<RvPriceHistory> result(daily.transform(c.period));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->numRefs(), 1);
        EXPECT_EQ(result->getPeriod(), c.period);
        EXPECT_EQ(result->getSecurityType(), c.type);
        ASSERT_EQ(result->numBars(), c.bars);
        for (const Group& g : c.groups) {
            const unsigned int i = g.index;
            const int n = g.last - g.first + 1;
            EXPECT_EQ(result->timestamp()[i], g.timestamp);
            if (c.type == Rv::eFund) {
                // A fund's group takes the nav of its last day, and the price columns stay absent.
                EXPECT_EQ(result->nav()[i], g.last + 3);
                EXPECT_EQ(result->close(), nullptr);
                continue;
            }
            // Highs and lows rise daily in this data, so the group's high comes from its last bar
            // and its low from the first. Week one, bars 0 to 3, gives open 1, high 13, low 0.5,
            // close 5, volume 400 and open interest 40.
            EXPECT_EQ(result->open()[i], g.first + 1);
            EXPECT_EQ(result->high()[i], g.last + 10);
            EXPECT_EQ(result->low()[i], g.first + 0.5);
            EXPECT_EQ(result->close()[i], g.last + 2);
            EXPECT_EQ(result->volume()[i], 100.0 * n);
            if (c.type == Rv::eSpot)
                EXPECT_EQ(result->openInterest(), nullptr);
            else
                EXPECT_EQ(result->openInterest()[i], 10.0 * n);
        }
    }
}

TEST(RvPriceHistory, TransformToItsOwnPeriodSharesTheHistory)
{
    RvObjectSmartPtr<RvPriceHistory> daily(new RvPriceHistory(dailyBars(Rv::eSpot, day(2013, 7, 1), 3)));
    {
        // Held like any other result: the count goes up and back down once.
        RvObjectSmartPtr<RvPriceHistory> same(daily->transform(Rv::eDaily));
        // The same object comes back, not a copy, so editing the result would change the original
        // too.
        EXPECT_EQ(same.get(), daily.get());
        EXPECT_EQ(daily->numRefs(), 2);
    }
    EXPECT_EQ(daily->numRefs(), 1);
    // Null comes back for a period the daily history cannot be turned into, and for a history
    // without bars.
    EXPECT_EQ(daily->transform(static_cast<Rv::RvPeriod>(60)), nullptr);
    EXPECT_EQ(RvPriceHistory(Rv::eSpot, Rv::eDaily).transform(Rv::eWeekly), nullptr);
}

TEST(RvPriceHistory, UpdateForSplit)
{
    const RvTimestamp d1 = day(2013, 7, 1), d2 = day(2013, 7, 2), d3 = day(2013, 7, 3);
    struct Case {
        RvTimestamp at;
        int a, b;
        int result;
        // Counted from the oldest bar; 0 means the history stays as it was.
        unsigned int barsChanged;  // the first n bars take the split
    };
    // Only bars stamped strictly before the split change, so a split at d2 touches d1 alone. Equal
    // factors change nothing, and a zero or negative factor is refused.
    const Case cases[] = {
        {d2, 1, 2, Rv::eNoError, 1},        {d3, 1, 2, Rv::eNoError, 2},       // the bar at the split counts as after
        {d3 + 1, 1, 2, Rv::eNoError, 0},                                       // after the last bar
        {d1, 1, 2, Rv::eNoError, 0},                                           // on the first bar
        {d1 - 1000, 1, 2, Rv::eNoError, 0},                                    // before the first bar
        {d2, 3, 3, Rv::eNoError, 0},        {d2, 0, 2, Rv::eInvalidInput, 0},  // would store zero and infinite values
        {d2, 1, 0, Rv::eInvalidInput, 0},   {d2, -1, 2, Rv::eInvalidInput, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at << " " << c.a << ":" << c.b);
        RvPriceHistory h(Rv::eFuture, Rv::eDaily);
        for (RvTimestamp t : {d1, d2, d3})
            h.insertOrReplaceQuote(quote(Rv::eFuture, t, 10, 12, 8, 10, 100, 50));
        EXPECT_EQ(h.updateForSplit(c.at, c.a, c.b), c.result);
        // The bars are checked after refused calls too, which shows that those leave the data
        // untouched.
        for (unsigned int i = 0; i < 3; ++i) {
            const bool split = i < c.barsChanged;
            // For 1:2, prices are multiplied by 1/2 and volume and open interest by 2: open 10
            // becomes 5, low 8 becomes 4, volume 100 becomes 200.
            EXPECT_EQ(h.open()[i], split ? 5 : 10) << i;
            EXPECT_EQ(h.low()[i], split ? 4 : 8) << i;
            EXPECT_EQ(h.volume()[i], split ? 200 : 100) << i;
            EXPECT_EQ(h.openInterest()[i], split ? 100 : 50) << i;
        }
    }
}

}  // namespace
