// Tick periods, ticks, labels and label placement of the date axis.
#include <gtest/gtest.h>

#include "axis_fixture.h"

#include "chart/rv_date_axis.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <wx/datetime.h>
#include <wx/font.h>

#include <vector>

namespace {

// Full date label 70 wide, month label 52, "9999" 24, "9999-99" 42.
RvDateAxisMetrics metrics()
{
    RvDateAxisMetrics m;
    m.tickLength = 7;
    m.charWidth = 5;
    m.charHeight = 12;
    m.fullLabelWidth = 70;
    m.monthLabelWidth = 52;
    m.yearSampleWidth = 24;
    m.monthSampleWidth = 42;
    return m;
}

// Daily bars on every weekday from `from` to `to`.
RvObjectSmartPtr<RvPriceHistory> weekdays(const wxDateTime& from, const wxDateTime& to)
{
    RvObjectSmartPtr<RvPriceHistory> history(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
    std::vector<RvTimestamp> dates;
    for (wxDateTime d = from; d <= to; d += wxDateSpan::Day()) {
        if (d.GetWeekDay() != wxDateTime::Sat && d.GetWeekDay() != wxDateTime::Sun)
            dates.push_back(RvUtils::makeTimestamp(d.GetYear(), d.GetMonth() + 1, d.GetDay(), 0, 0, 0));
    }
    history->resize(static_cast<unsigned int>(dates.size()));
    std::copy(dates.begin(), dates.end(), history->timestamp());
    return history;
}

// 2013-06-10 (a Monday) to the end of 2013: 147 bars.
const RvPriceHistory& halfYear()
{
    static const auto h = weekdays(wxDateTime(10, wxDateTime::Jun, 2013), wxDateTime(31, wxDateTime::Dec, 2013));
    return *h;
}

// 2010-01-01 to the end of 2014.
const RvPriceHistory& fiveYears()
{
    static const auto h = weekdays(wxDateTime(1, wxDateTime::Jan, 2010), wxDateTime(31, wxDateTime::Dec, 2014));
    return *h;
}

std::vector<wxString> texts(std::initializer_list<const char*> list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

// The pixel distance between bars decides the tick period.
struct PeriodCase {
    const char* name;
    const RvPriceHistory& history;
    unsigned int lastBar;  // first bar is 0, at x 0
    double barSpacing;
    bool perPeriod;
    std::vector<wxString> labels;
};

TEST(RvDateAxis, ChoosesTicksAndLabelsBySpacing)
{
    const unsigned int half = halfYear().numBars() - 1;
    const unsigned int five = fiveYears().numBars() - 1;
    const PeriodCase cases[] = {
        {"a full date fits between bars: every bar but the first", halfYear(), 9, 80, false,
         texts({"2013-06-11", "2013-06-12", "2013-06-13", "2013-06-14", "2013-06-17", "2013-06-18", "2013-06-19",
                "2013-06-20", "2013-06-21"})},
        {"a week spans more than a full date: Mondays", halfYear(), 30, 15, false,
         texts({"2013-06-17", "2013-06-24", "2013-07-01", "2013-07-08", "2013-07-15", "2013-07-22"})},
        {"months wide enough for their names", halfYear(), half, 4, true,
         texts({"2013-07", "2013-08", "2013-09", "2013-10", "2013-11", "2013-12"})},
        {"monthly ticks too close for centred names: first bars' dates", halfYear(), half, 2, false,
         texts({"2013-07-01", "2013-08-01", "2013-09-02", "2013-10-01", "2013-11-01", "2013-12-02"})},
        {"quarters", halfYear(), half, 1, true, texts({"2013-07", "2013-10"})},
        {"years", fiveYears(), five, 0.5, true, texts({"2011", "2012", "2013", "2014"})},
        {"yearly ticks too close for their years", fiveYears(), five, 0.1, false,
         texts({"2011-01-03", "2012-01-02", "2013-01-01", "2014-01-01"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RvDateAxis axis(axisConfig());
        axis.setup(metrics(), RvRange<unsigned int>(0, c.lastBar), &c.history, 0,
                   static_cast<int>(c.lastBar * c.barSpacing));
        EXPECT_EQ(c.perPeriod, axis.labelsPerPeriod());
        EXPECT_EQ(c.labels, axis.labels());
        ASSERT_EQ(axis.labels().size(), axis.ticks().size());
        EXPECT_EQ(12 + 3 * 5 + 7, axis.minHeight());
        for (unsigned int bar : axis.ticks()) {
            EXPECT_GT(bar, 0u);
            EXPECT_LE(bar, c.lastBar);
        }
    }
}

TEST(RvDateAxis, NoTicksWithoutTwoPeriodBoundaries)
{
    const struct {
        const char* name;
        bool validFont;
        const RvPriceHistory* history;
        RvRange<unsigned int> bars;
        double barSpacing;
    } cases[] = {
        {"a single bar", true, &halfYear(), {5, 5}, 80},
        {"last before first", true, &halfYear(), {6, 5}, 80},
        {"no boundary inside June", true, &halfYear(), {0, 10}, 4},
        {"one boundary only (July)", true, &halfYear(), {0, 30}, 4},
        {"invalid label font", false, &halfYear(), {0, 9}, 80},
        {"no history", true, nullptr, {0, 9}, 80},
        {"bars past the history's end", true, &halfYear(), {200, 210}, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RvDateAxis axis(axisConfig(c.validFont));
        const int width = static_cast<int>((c.bars.second - c.bars.first) * c.barSpacing);
        axis.setup(metrics(), c.bars, c.history, 0, width);
        EXPECT_TRUE(axis.ticks().empty());
        EXPECT_TRUE(axis.labels().empty());
    }
}

// A new axis, and a chart scrolled past the data, ask for bars the history
// does not hold: the ticks stay within it and the scale spans the request.
TEST(RvDateAxis, VisibleRangePastTheHistoryKeepsTicksWithinIt)
{
    const auto history = weekdays(wxDateTime(10, wxDateTime::Jun, 2013), wxDateTime(21, wxDateTime::Jun, 2013));
    RvDateAxis axis(axisConfig());
    axis.setup(metrics(), RvRange<unsigned int>(0, 20), history.get(), 0, 1600);
    EXPECT_EQ(std::vector<unsigned int>({1, 2, 3, 4, 5, 6, 7, 8, 9}), axis.ticks());
    EXPECT_EQ(1600, axis.scale().valueToPixel(20));

    axis.setup(metrics(), RvRange<unsigned int>(0, 0xFFFFFFFFu), history.get(), 0, 1000);
    for (unsigned int bar : axis.ticks())
        EXPECT_LT(bar, history->numBars());
}

struct Placement {
    std::vector<size_t> ticks;
    std::vector<int> boxX;
};

Placement place(const RvDateAxis& axis, const wxPoint& origin, int labelWidth)
{
    Placement p;
    for (const auto& m :
         axis.placeMarks(origin, Rv::eAxisRightOrBottom, 5, [&](const wxString&) { return wxSize(labelWidth, 10); })) {
        p.ticks.push_back(m.tick);
        p.boxX.push_back(m.labelBox.x);
    }
    return p;
}

// Date labels centred on ticks 80 apart: a label that would start left of the
// end of the previous one is left out with its mark.
TEST(RvDateAxis, PlacesDateLabelsWithoutOverlap)
{
    RvDateAxis axis(axisConfig());
    axis.setup(metrics(), RvRange<unsigned int>(0, 9), &halfYear(), 0, 720);
    ASSERT_EQ(9u, axis.ticks().size());

    const struct {
        const char* name;
        int x;
        int labelWidth;
        std::vector<size_t> ticks;
        std::vector<int> boxX;
    } cases[] = {
        {"narrow labels all fit", 0, 60, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {48, 128, 208, 288, 368, 448, 528, 608, 688}},
        {"wide labels: every other", 0, 100, {0, 2, 4, 6, 8}, {28, 188, 348, 508, 668}},
        {"ticks left of the origin are left out", 300, 60, {3, 4, 5, 6, 7, 8}, {288, 368, 448, 528, 608, 688}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement p = place(axis, wxPoint(c.x, 500), c.labelWidth);
        EXPECT_EQ(c.ticks, p.ticks);
        EXPECT_EQ(c.boxX, p.boxX);
    }

    // Marks point down from the line and labels lie below them (2), or the
    // whole axis lies above the given point (1).
    const auto below = axis.placeMarks(wxPoint(0, 500), Rv::eAxisRightOrBottom, 5,
                                       [](const wxString&) { return wxSize(60, 10); });
    EXPECT_EQ(wxPoint(80, 500), below[0].markFrom);
    EXPECT_EQ(wxPoint(80, 507), below[0].markTo);
    EXPECT_EQ(wxRect(48, 512, 65, 15), below[0].labelBox);
    const auto above = axis.placeMarks(wxPoint(0, 500), Rv::eAxisLeftOrTop, 5,
                                       [](const wxString&) { return wxSize(60, 10); });
    EXPECT_EQ(wxPoint(80, 466), above[0].markFrom);
    EXPECT_EQ(wxPoint(80, 459), above[0].markTo);
    EXPECT_EQ(478, above[0].labelBox.y);
}

// Month names fill their period from the tick to the next one (the last to
// the last visible bar); a name wider than its period is left out.
TEST(RvDateAxis, PlacesPeriodLabelsAcrossTheirPeriod)
{
    RvDateAxis axis(axisConfig());
    const unsigned int last = halfYear().numBars() - 1;
    axis.setup(metrics(), RvRange<unsigned int>(0, last), &halfYear(), 0, static_cast<int>(last * 4));
    ASSERT_TRUE(axis.labelsPerPeriod());
    const auto& ticks = axis.ticks();
    ASSERT_EQ(6u, ticks.size());

    const auto marks = axis.placeMarks(wxPoint(0, 0), Rv::eAxisRightOrBottom, 5,
                                       [](const wxString&) { return wxSize(40, 10); });
    ASSERT_EQ(6u, marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        const int u = static_cast<int>(ticks[i] * 4);
        const int end = static_cast<int>((i + 1 < ticks.size() ? ticks[i + 1] : last) * 4);
        EXPECT_EQ(wxRect(u, 12, end - u, 15), marks[i].labelBox) << i;
    }

    // July has 23 weekdays (92 pixels), September 21 (84): a label 85 wide
    // with its character width fits July but not September.
    const Placement p = place(axis, wxPoint(0, 0), 80);
    EXPECT_EQ(std::vector<size_t>({0, 1, 3}), p.ticks);
}

}  // namespace
