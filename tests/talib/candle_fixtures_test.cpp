// Hand-built bars for the candlestick formations that neither reference series
// contains: each formation once as defined, and once missing one condition.
#include "ta_libc.h"
#include "ta_test_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One bar in open, high, low, close order, which is the order of the braces in the table below.
// The test splits the bars into four parallel columns, because the detectors take one array for
// each price.
struct Candle {
    double o, h, l, c;
};

using Detector = TA_RetCode (*)(int, int, const double*, const double*, const double*, const double*, int*, int*,
                                double*);

// Pairs a detector with the bars to feed it and the value it has to give on the last of them: 100
// or -100 for a signal, 0 where a condition is broken.
struct FixtureCase {
    const char* name;
    Detector detect;
    std::vector<Candle> formation;  // appended to quiet bars; the formation ends on the last bar
    double expected;                // value on the last bar
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FixtureCase. Without it a failing case would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const FixtureCase& c)
{
    return os << c.name;
}

// TA_CDLMATHOLD takes a penetration option between the prices and the outputs, so it does not fit
// Detector by itself. TA_REAL_DEFAULT makes the library use its default for that option.
TA_RetCode matHold(int s, int e, const double* o, const double* h, const double* l, const double* c, int* beg, int* nb,
                   double* out)
{
    return TA_CDLMATHOLD(s, e, o, h, l, c, TA_REAL_DEFAULT, beg, nb, out);
}

// Quiet bars before the formation: white bodies of 1 in a range of 2, so a long
// body is anything well above 1 and a very short shadow stays under about 0.2.
constexpr int kQuietBars = 20;
constexpr Candle kQuiet{100, 101.5, 99.5, 101};

// A row that expects 0 repeats the bars of the row before it with one bar changed. In TwoCrows the
// third bar opens at 107, inside the second body (108 to 106), and closes at 102, inside the first
// (100 to 105), which gives -100. With the close at 99.5, under the first open of 100, the result
// must be 0.
const FixtureCase kCases[] = {
    {"TwoCrows", TA_CDL2CROWS, {{100, 105.5, 99.5, 105}, {108, 108.5, 105.5, 106}, {107, 107.5, 101.5, 102}}, -100},
    {"TwoCrowsThirdClosesBelowFirstOpen",
     TA_CDL2CROWS,
     {{100, 105.5, 99.5, 105}, {108, 108.5, 105.5, 106}, {107, 107.5, 99, 99.5}},
     0},
    {"ThreeStarsInSouth",
     TA_CDL3STARSINSOUTH,
     {{110, 110.5, 97, 104}, {107, 107.5, 101, 104.5}, {103, 103.05, 101.95, 102}},
     100},
    {"ThreeStarsInSouthSecondLowUnderFirst",
     TA_CDL3STARSINSOUTH,
     {{110, 110.5, 97, 104}, {107, 107.5, 96, 104.5}, {103, 103.05, 101.95, 102}},
     0},
    {"Breakaway",
     TA_CDLBREAKAWAY,
     {{110, 110.5, 103.5, 104},
      {103, 103.2, 101.8, 102},
      {102, 102.5, 100.5, 101},
      {101.5, 102, 99.5, 100},
      {100.2, 103.8, 100, 103.5}},
     100},
    {"BreakawayLastClosesPastTheGap",
     TA_CDLBREAKAWAY,
     {{110, 110.5, 103.5, 104},
      {103, 103.2, 101.8, 102},
      {102, 102.5, 100.5, 101},
      {101.5, 102, 99.5, 100},
      {100.2, 104.8, 100, 104.5}},
     0},
    {"ConcealingBabySwallow",
     TA_CDLCONCEALBABYSWALL,
     {{110, 110.05, 104.95, 105}, {104.5, 104.55, 100.95, 101}, {100, 101.5, 98.8, 99}, {102, 102.2, 98.5, 98}},
     100},
    {"ConcealingBabySwallowShadowNotEngulfed",
     TA_CDLCONCEALBABYSWALL,
     {{110, 110.05, 104.95, 105}, {104.5, 104.55, 100.95, 101}, {100, 101.5, 98.8, 99}, {101.3, 101.4, 98.5, 98}},
     0},
    {"MatHold",
     matHold,
     {{100, 106.2, 99.8, 106},
      {108, 108.2, 107.3, 107.5},
      {106.5, 106.7, 105.6, 105.8},
      {106, 106.1, 105, 105.2},
      {105.5, 109.2, 105.4, 109}},
     100},
    {"MatHoldLastCloseUnderReactionHighs",
     matHold,
     {{100, 106.2, 99.8, 106},
      {108, 108.2, 107.3, 107.5},
      {106.5, 106.7, 105.6, 105.8},
      {106, 106.1, 105, 105.2},
      {105.5, 108.1, 105.4, 108}},
     0},
    {"RisingThreeMethods",
     TA_CDLRISEFALL3METHODS,
     {{100, 106.2, 99.8, 106},
      {105.5, 105.7, 104.9, 105},
      {105, 105.1, 104.3, 104.4},
      {104.3, 104.4, 103.7, 103.8},
      {104, 107.2, 103.9, 107}},
     100},
    {"RisingThreeMethodsLastCloseUnderFirst",
     TA_CDLRISEFALL3METHODS,
     {{100, 106.2, 99.8, 106},
      {105.5, 105.7, 104.9, 105},
      {105, 105.1, 104.3, 104.4},
      {104.3, 104.4, 103.7, 103.8},
      {104, 106.1, 103.9, 105.9}},
     0},
    {"FallingThreeMethods",
     TA_CDLRISEFALL3METHODS,
     {{106, 106.2, 99.8, 100},
      {100.5, 101.1, 100.3, 101},
      {101, 101.7, 100.9, 101.6},
      {101.7, 102.3, 101.6, 102.2},
      {102, 102.1, 98.8, 99}},
     -100},
    {"UpsideGapTwoCrows",
     TA_CDLUPSIDEGAP2CROWS,
     {{100, 105.2, 99.8, 105}, {107, 107.2, 106, 106.2}, {107.5, 107.7, 105.3, 105.5}},
     -100},
    {"UpsideGapTwoCrowsGapFilled",
     TA_CDLUPSIDEGAP2CROWS,
     {{100, 105.2, 99.8, 105}, {107, 107.2, 106, 106.2}, {107.5, 107.7, 104.6, 104.8}},
     0},
};

class CandleFixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(CandleFixtures, SignalsOnlyOnTheFormation)
{
    const FixtureCase& fc = GetParam();
    std::vector<double> o, h, l, c;
    for (int k = 0; k < kQuietBars; ++k) {
        o.push_back(kQuiet.o);
        h.push_back(kQuiet.h);
        l.push_back(kQuiet.l);
        c.push_back(kQuiet.c);
    }
    for (const Candle& bar : fc.formation) {
        o.push_back(bar.o);
        h.push_back(bar.h);
        l.push_back(bar.l);
        c.push_back(bar.c);
    }
    // The end index is inclusive: a formation of three bars gives 20 + 3 - 1 = 22.
    const int last = static_cast<int>(o.size()) - 1;
    // No row expects -1, so an element that is counted in nb but never written fails the
    // comparisons below.
    std::vector<double> out(o.size(), -1.0);
    int beg = -1;
    int nb = -1;
    ASSERT_EQ(TA_SUCCESS, fc.detect(0, last, o.data(), h.data(), l.data(), c.data(), &beg, &nb, out.data()));
    ASSERT_GT(nb, 0);
    // The output is packed from index 0, with out[k] holding the value of bar beg + k. This check
    // ties out[nb - 1] to the last bar of the formation.
    ASSERT_EQ(last, beg + nb - 1);
    // The earlier bars of the formation count here too, so a detector that fires one bar early
    // fails just like one that fires on the quiet bars.
    for (int k = 0; k < nb - 1; ++k)
        EXPECT_EQ(0.0, out[k]) << "bar " << beg + k;
    EXPECT_EQ(fc.expected, out[nb - 1]);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(RareFormations, CandleFixtures, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FixtureCase>& info) { return std::string(info.param.name); });

// The output is a real array like the inputs, so a caller may pass one of the
// inputs as the output. Detectors with different trailing windows (lag 0 to 4,
// a warm-up before the first bar, none at all) must still give the same values.
TEST(CandleOutput, MayShareAnInputBuffer)
{
    const ta_test::Bars& bars = ta_test::bars("candles-input.csv");
    ASSERT_GT(bars.size(), 100);
    const struct {
        const char* name;
        Detector detect;
    } detectors[] = {{"CDLDOJI", TA_CDLDOJI},
                     {"CDLHAMMER", TA_CDLHAMMER},
                     {"CDL3BLACKCROWS", TA_CDL3BLACKCROWS},
                     {"CDLCONCEALBABYSWALL", TA_CDLCONCEALBABYSWALL},
                     {"CDLMATHOLD", matHold},
                     {"CDLHIKKAKEMOD", TA_CDLHIKKAKEMOD},
                     {"CDLENGULFING", TA_CDLENGULFING}};
    const int last = bars.size() - 1;
    for (const auto& d : detectors) {
        std::vector<double> expected(bars.size());
        int beg = 0;
        int nb = 0;
        ASSERT_EQ(TA_SUCCESS, d.detect(0, last, bars.col[0].data(), bars.col[1].data(), bars.col[2].data(),
                                       bars.col[3].data(), &beg, &nb, expected.data()));
        expected.resize(nb);
        for (int shared = 0; shared < 4; ++shared) {
            // Fresh copies for each round, since the call destroys the column it writes into.
            std::vector<double> in[4] = {bars.col[0], bars.col[1], bars.col[2], bars.col[3]};
            int sharedBeg = 0;
            int sharedNb = 0;
            // The value of bar beg + i lands at index i, where the input bar beg places earlier
            // was stored. A detector that still needs that bar has to read it before writing, or
            // its values change.
            ASSERT_EQ(TA_SUCCESS, d.detect(0, last, in[0].data(), in[1].data(), in[2].data(), in[3].data(), &sharedBeg,
                                           &sharedNb, in[shared].data()));
            ASSERT_EQ(beg, sharedBeg);
            ASSERT_EQ(nb, sharedNb);
            // Past nb the column still holds prices, which are cut off so that the two vectors can
            // be compared whole and exactly.
            in[shared].resize(nb);
            EXPECT_EQ(expected, in[shared]) << d.name << " writing over input " << shared;
        }
    }
}

}  // namespace
