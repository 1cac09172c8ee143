// Values on the edges the cores compare or count against: a money flow
// total of exactly 1 (below it the MFI reads as no flow), and a regression
// over the longest period, whose sums of bar numbers pass what an int (and
// their squares what a long long) holds.
#include "ta_libc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Boundaries, MoneyFlowOfOneAndAround)
{
    // Typical prices 1, 2, 1: the middle bar's flow rises, the last one's
    // falls, each half the total.
    const std::vector<double> price = {1.0, 2.0, 1.0};
    const struct {
        double total;
        double want;
    } cases[] = {{1.0, 50.0}, {0.999, 0.0}, {1.001, 50.0}, {0.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // Flows of price x volume: c.total / 2 each way.
        const std::vector<double> volume = {1.0, c.total / 4, c.total / 2};
        int beg = -1, nb = -1;
        double out = -1;
        ASSERT_EQ(TA_MFI(0, 2, price.data(), price.data(), price.data(), volume.data(), 2, &beg, &nb, &out),
                  TA_SUCCESS);
        ASSERT_EQ(beg, 2);
        ASSERT_EQ(nb, 1);
        EXPECT_DOUBLE_EQ(out, c.want);
    }
}

TEST(Boundaries, RegressionOverTheLongestPeriod)
{
    // A straight line: each function's value is known exactly.
    const int period = 100000;
    const int bars = period + 2;
    std::vector<double> line(bars);
    for (int i = 0; i < bars; ++i)
        line[i] = 100.0 + 0.25 * i;
    const double last = line[bars - 1];
    using Fn = TA_RetCode (*)(int, int, const double[], int, int*, int*, double[]);
    const struct {
        const char* name;
        Fn fn;
        double want;
    } cases[] = {
        {"LINEARREG", TA_LINEARREG, last},
        {"LINEARREG_SLOPE", TA_LINEARREG_SLOPE, 0.25},
        {"LINEARREG_INTERCEPT", TA_LINEARREG_INTERCEPT, last - 0.25 * (period - 1)},
        {"TSF", TA_TSF, last + 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> out(3, -1);
        int beg = -1, nb = -1;
        ASSERT_EQ(c.fn(0, bars - 1, line.data(), period, &beg, &nb, out.data()), TA_SUCCESS);
        ASSERT_EQ(beg, period - 1);
        ASSERT_EQ(nb, 3);
        EXPECT_NEAR(out[2], c.want, 1e-9 * last);
    }
}

}  // namespace
