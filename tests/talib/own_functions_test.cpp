// The system's own catalogue functions: NVI, PVI and their averages and MACD,
// RMO and VLQ.
#include "ta_libc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

struct Out {
    TA_RetCode rc;
    int beg = -1, nb = -1;
    std::vector<double> a, b, c;
};

Out nvi(bool positive, const std::vector<double>& close, const std::vector<double>& volume, int start = 0)
{
    Out o;
    o.a.assign(close.size(), 0);
    o.rc = (positive ? TA_PVI : TA_NVI)(start, static_cast<int>(close.size()) - 1, close.data(), volume.data(), &o.beg,
                                        &o.nb, o.a.data());
    return o;
}

Out vlq(const std::vector<double>& close, double filter, int waves, int start = 0)
{
    Out o;
    o.a.assign(close.size(), 0);
    o.rc = TA_VLQ(start, static_cast<int>(close.size()) - 1, close.data(), close.data(), close.data(), close.data(),
                  filter, waves, &o.beg, &o.nb, o.a.data());
    return o;
}

TEST(VolumeIndex, FollowsTheCloseOnTheBarsWhereTheVolumeMoved)
{
    const std::vector<double> close{10, 11, 12}, volume{100, 90, 95};
    const Out n = nvi(false, close, volume);
    ASSERT_EQ(n.rc, TA_SUCCESS);
    EXPECT_EQ(n.beg, 0);
    EXPECT_EQ(n.nb, 3);
    EXPECT_EQ(n.a, (std::vector<double>{100, 110, 110}));

    const Out p = nvi(true, close, volume);
    ASSERT_EQ(p.rc, TA_SUCCESS);
    EXPECT_DOUBLE_EQ(p.a[0], 100);
    EXPECT_DOUBLE_EQ(p.a[1], 100);
    EXPECT_DOUBLE_EQ(p.a[2], 100 * 12.0 / 11.0);

    // The index starts at 100 on the start bar, whatever came before.
    const Out late = nvi(false, close, volume, 2);
    ASSERT_EQ(late.rc, TA_SUCCESS);
    EXPECT_EQ(late.beg, 2);
    EXPECT_EQ(late.nb, 1);
    EXPECT_EQ(late.a[0], 100);
}

std::vector<double> series(int n, double base, double step)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = base + step * i + ((i * 7) % 5) - 2;
    return v;
}

TEST(VolumeIndex, AverageBeginsWithItsFirstValueAndMovesTheIndexAlong)
{
    const int bars = 40;
    const std::vector<double> close = series(bars, 50, 0.3);
    std::vector<double> volume(bars);
    for (int i = 0; i < bars; ++i)
        volume[i] = 1000 + ((i * 13) % 7) * 100;
    const Out index = nvi(false, close, volume);

    std::vector<double> outIndex(bars), outMa(bars);
    int beg = -1, nb = -1;
    ASSERT_EQ(TA_NVIMA(0, bars - 1, close.data(), volume.data(), TA_INTEGER_DEFAULT, TA_INTEGER_DEFAULT, &beg, &nb,
                       outIndex.data(), outMa.data()),
              TA_SUCCESS);
    EXPECT_EQ(beg, 29);
    EXPECT_EQ(nb, 11);
    EXPECT_EQ(TA_NVIMA_Lookback(TA_INTEGER_DEFAULT, TA_INTEGER_DEFAULT), 29);
    for (int k = 0; k < nb; ++k) {
        EXPECT_DOUBLE_EQ(outIndex[k], index.a[29 + k]) << k;
        const double mean = std::accumulate(index.a.begin() + k, index.a.begin() + k + 30, 0.0) / 30;
        EXPECT_NEAR(outMa[k], mean, 1e-9) << k;
    }
}

TEST(VolumeIndex, ShortSeriesGiveNoElementAndSuccess)
{
    // Too few bars for the average: success with nothing, all counters defined.
    const std::vector<double> close(10, 5.0), volume(10, 100.0);
    std::vector<double> o1(10), o2(10), o3(10);
    int beg = -1, nb = -1;
    EXPECT_EQ(TA_PVIMA(0, 9, close.data(), volume.data(), 30, 0, &beg, &nb, o1.data(), o2.data()), TA_SUCCESS);
    EXPECT_EQ(nb, 0);
    EXPECT_EQ(beg, 0);
    beg = nb = -1;
    EXPECT_EQ(TA_PVI_MACD(0, 9, close.data(), volume.data(), TA_INTEGER_DEFAULT, TA_INTEGER_DEFAULT, TA_INTEGER_DEFAULT,
                          TA_INTEGER_DEFAULT, TA_INTEGER_DEFAULT, TA_INTEGER_DEFAULT, &beg, &nb, o1.data(), o2.data(),
                          o3.data()),
              TA_SUCCESS);
    EXPECT_EQ(nb, 0);
    EXPECT_EQ(beg, 0);
}

TEST(Vlq, MeasuresTheTrendOverTheZigzagPivots)
{
    const std::vector<double> zigzag{100, 106, 100, 107, 100, 108, 100, 109};

    // One wave each way: begins at the first confirmed pivot with S = 0.
    const Out one = vlq(zigzag, 5, 1);
    ASSERT_EQ(one.rc, TA_SUCCESS);
    EXPECT_EQ(one.beg, 2);
    ASSERT_EQ(one.nb, 6);
    EXPECT_DOUBLE_EQ(one.a[0], 0);
    // Bar 3: the newest pivot is bar 2 (100), the one before it bar 1 (106).
    EXPECT_DOUBLE_EQ(one.a[1], 100 * (107.0 - 106) / (107 + 106));

    const Out two = vlq(zigzag, 5, 2);
    ASSERT_EQ(two.rc, TA_SUCCESS);
    EXPECT_EQ(two.beg, 4);
    EXPECT_EQ(two.nb, 4);
    // Bar 4: pivots 0, 1, 2, 3; S compares 100 with 100 and 106 with 107.
    const double s = (100.0 - 100) / 200 + (107.0 - 106) / (106 + 107);
    EXPECT_DOUBLE_EQ(two.a[0], 100 * (s + (100.0 - 100) / 200));

    const Out flat = vlq({100, 101, 102, 101, 100, 103, 102}, 5, 1);
    ASSERT_EQ(flat.rc, TA_SUCCESS);
    EXPECT_EQ(flat.nb, 0);
    EXPECT_EQ(flat.beg, 0);
}

// Worked by hand through the zigzag steps with filter 5 and two waves each way
// (N = 4 pivots, a ring of 5). v(S, c, q) is 100 (S + (c - q) / (c + q)).
double v(double s, double c, double q)
{
    return 100 * (s + (c - q) / (c + q));
}

TEST(Vlq, FollowsTheRingOfPivotsAcrossWraps)
{
    const std::vector<double> example{100, 106, 100, 107, 100, 108, 100, 109};
    // Pivots at bars 1 to 6, each confirmed one bar later; from bar 4 on S
    // compares the newest four pivots, the oldest replaced as the ring wraps.
    const std::vector<double> exampleValues{
        v(1.0 / 213, 100, 100),  // bar 4: pivots 0 1 2 3, Q = bar 2
        v(1.0 / 213, 108, 107),  // bar 5: pivot 4 confirmed, pivots 1 2 3 4, Q = bar 3
        v(1.0 / 215, 100, 100),  // bar 6: pivots 2 3 4 5 (ring position 0 reused), Q = bar 4
        v(1.0 / 215, 109, 108),  // bar 7: pivots 3 4 5 6, Q = bar 5
    };
    std::vector<double> afterNoise{50, 80, 20, 90, 10};
    afterNoise.insert(afterNoise.end(), example.begin(), example.end());

    // Pivots (bar: close) 0:100 4:112 7:103 10:115 13:104 18:118 22:109 25:121
    // 28:110 31:123 35:112, most confirmed two or three bars after the extreme:
    // the bars between are measured again with the new S and Q.
    const std::vector<double> zigzag{100, 104, 110, 108, 112, 109, 105, 103, 106, 110, 115, 112, 108,
                                     104, 107, 106, 110, 113, 118, 114, 116, 111, 109, 112, 115, 121,
                                     117, 114, 110, 113, 117, 123, 119, 121, 116, 112, 115, 118};
    const double s1 = 3.0 / 203 + 3.0 / 227;  // pivots 0 4 7 10
    const double s2 = 3.0 / 227 + 1.0 / 207;  // 4 7 10 13
    const double s3 = 1.0 / 207 + 3.0 / 233;  // 7 10 13 18
    const double s4 = 3.0 / 233 + 5.0 / 213;  // 10 13 18 22
    const double s5 = 5.0 / 213 + 3.0 / 239;  // 13 18 22 25
    const double s6 = 3.0 / 239 + 1.0 / 219;  // 18 22 25 28
    const double s7 = 1.0 / 219 + 2.0 / 244;  // 22 25 28 31
    const double s8 = 2.0 / 244 + 2.0 / 222;  // 25 28 31 35
    const std::vector<double> zigzagValues{
        v(s1, 108, 103), v(s1, 104, 103),                   // bars 12-13, Q = 7
        v(s2, 107, 115), v(s2, 106, 115),                   // 14-15 rewritten at 16
        v(s2, 110, 115), v(s2, 113, 115), v(s2, 118, 115),  // 16-18, Q = 10
        v(s3, 114, 104), v(s3, 116, 104),                   // 19-20 rewritten at 21
        v(s3, 111, 104), v(s3, 109, 104),                   // 21-22, Q = 13
        v(s4, 112, 118),                                    // 23 rewritten at 24
        v(s4, 115, 118), v(s4, 121, 118),                   // 24-25, Q = 18
        v(s5, 117, 109),                                    // 26 rewritten at 27
        v(s5, 114, 109), v(s5, 110, 109),                   // 27-28, Q = 22
        v(s6, 113, 121),                                    // 29 rewritten at 30
        v(s6, 117, 121), v(s6, 123, 121),                   // 30-31, Q = 25
        v(s7, 119, 110), v(s7, 121, 110),                   // 32-33 rewritten at 34
        v(s7, 116, 110), v(s7, 112, 110),                   // 34-35, Q = 28
        v(s8, 115, 123),                                    // 36 rewritten at 37
        v(s8, 118, 123),                                    // 37, Q = 31
    };

    const struct {
        const char* what;
        const std::vector<double>& close;
        int start, beg;
        const std::vector<double>& values;
    } cases[] = {
        {"example", example, 0, 4, exampleValues},
        {"example after five other bars", afterNoise, 5, 9, exampleValues},
        {"long zigzag", zigzag, 0, 12, zigzagValues},
    };
    for (const auto& c : cases) {
        const Out o = vlq(c.close, 5, 2, c.start);
        ASSERT_EQ(o.rc, TA_SUCCESS) << c.what;
        EXPECT_EQ(o.beg, c.beg) << c.what;
        ASSERT_EQ(o.nb, static_cast<int>(c.values.size())) << c.what;
        for (int k = 0; k < o.nb; ++k)
            EXPECT_DOUBLE_EQ(o.a[k], c.values[k]) << c.what << ", bar " << o.beg + k;
    }
}

TEST(Vlq, RewritesTheBarsSinceAConfirmedPivot)
{
    // The peak at bar 3 is only confirmed on bar 5; bar 4 is measured again
    // from the new pivots then.
    const std::vector<double> close{100, 110, 100, 112, 108, 100};
    const Out o = vlq(close, 5, 1);
    ASSERT_EQ(o.rc, TA_SUCCESS);
    EXPECT_EQ(o.beg, 2);
    ASSERT_EQ(o.nb, 4);
    EXPECT_DOUBLE_EQ(o.a[2], 100 * (108.0 - 100) / (108 + 100));  // bar 4 against the trough at bar 2
    EXPECT_DOUBLE_EQ(o.a[3], 100 * (100.0 - 100) / (100 + 100));  // bar 5 against bar 2
}

TEST(Rmo, SumsTenSmoothingPassesAndLeavesTheOtherOutputsEmpty)
{
    const int bars = 30;
    const std::vector<double> close = series(bars, 20, 0.5);
    // Pass k at bar i, computed the long way.
    std::vector<std::vector<double>> pass(11, std::vector<double>(bars, NAN));
    pass[0] = close;
    for (int k = 1; k <= 10; ++k)
        for (int i = k; i < bars; ++i)
            pass[k][i] = (pass[k - 1][i] + pass[k - 1][i - 1]) / 2;
    // Pass 1 begins at the start bar once the bars before it fill its period,
    // each later pass one bar (period - 1) after the one before.
    const struct {
        int start, beg;
    } starts[] = {{0, 10}, {5, 14}};
    for (const auto& s : starts) {
        std::vector<double> rmo(bars), signal(bars, 1), osc(bars, 1);
        int beg = -1, nb = -1;
        ASSERT_EQ(TA_RMO(s.start, bars - 1, close.data(), close.data(), close.data(), 2, TA_INTEGER_DEFAULT,
                         TA_INTEGER_DEFAULT, &beg, &nb, rmo.data(), signal.data(), osc.data()),
                  TA_SUCCESS);
        EXPECT_EQ(beg, s.beg) << s.start;
        ASSERT_EQ(nb, bars - s.beg) << s.start;
        for (int j = 0; j < nb; ++j) {
            double sum = 0;
            for (int k = 1; k <= 10; ++k)
                sum += pass[k][beg + j];
            EXPECT_NEAR(rmo[j], sum, 1e-9) << s.start << ", " << j;
            EXPECT_TRUE(std::isnan(signal[j]));
            EXPECT_TRUE(std::isnan(osc[j]));
        }
    }
    EXPECT_EQ(TA_RMO_Lookback(2, 30, TA_INTEGER_DEFAULT), 80);
    EXPECT_EQ(TA_RMO_Lookback(2, 30, 81), 80);
}

TEST(Rmo, RefusesWhatItCannotCompute)
{
    const std::vector<double> close = series(30, 20, 0.5);
    std::vector<double> o1(30), o2(30), o3(30);
    int beg = -1, nb = -1;
    // The smoothing (TA_SMA) takes periods from 2, as its record's range says.
    EXPECT_EQ(TA_RMO(0, 29, close.data(), close.data(), close.data(), 1, 30, 81, &beg, &nb, o1.data(), o2.data(),
                     o3.data()),
              TA_BAD_PARAM);
    // Ten passes of 3 need 21 bars.
    EXPECT_EQ(TA_RMO(0, 19, close.data(), close.data(), close.data(), 3, 30, 81, &beg, &nb, o1.data(), o2.data(),
                     o3.data()),
              TA_UNKNOWN_ERR);
    EXPECT_EQ(TA_RMO(0, 29, nullptr, close.data(), close.data(), 2, 30, 81, &beg, &nb, o1.data(), o2.data(), o3.data()),
              TA_BAD_PARAM);
}

// Argument checks shared by all cores, through one table.
struct BadCall {
    const char* what;
    TA_RetCode (*call)(int start, int end, const double* in, double* out, int* beg, int* nb);
    int start, end;
    bool nullInput;
    TA_RetCode rc;
};

TA_RetCode callNvi(int s, int e, const double* in, double* out, int* beg, int* nb)
{
    return TA_NVI(s, e, in, in, beg, nb, out);
}
TA_RetCode callNvimaBadType(int s, int e, const double* in, double* out, int* beg, int* nb)
{
    return TA_NVIMA(s, e, in, in, 10, 9, beg, nb, out, out);
}
TA_RetCode callMacdBadFast(int s, int e, const double* in, double* out, int* beg, int* nb)
{
    return TA_PVI_MACD(s, e, in, in, 1, 0, 50, 0, 5, 0, beg, nb, out, out, out);
}
TA_RetCode callVlqBadFilter(int s, int e, const double* in, double* out, int* beg, int* nb)
{
    return TA_VLQ(s, e, in, in, in, in, -1, 3, beg, nb, out);
}
TA_RetCode callVlqNoWaves(int s, int e, const double* in, double* out, int* beg, int* nb)
{
    return TA_VLQ(s, e, in, in, in, in, 5, 0, beg, nb, out);
}
TA_RetCode callVlq(int s, int e, const double* in, double* out, int* beg, int* nb)
{
    return TA_VLQ(s, e, in, in, in, in, 5, 3, beg, nb, out);
}

TEST(OwnFunctions, RefuseBadArgumentsWithoutWriting)
{
    const BadCall calls[] = {
        {"negative start", callNvi, -1, 5, false, TA_OUT_OF_RANGE_START_INDEX},
        {"end before start", callNvi, 4, 3, false, TA_OUT_OF_RANGE_END_INDEX},
        {"null input", callNvi, 0, 5, true, TA_BAD_PARAM},
        {"MA type 9", callNvimaBadType, 0, 5, false, TA_BAD_PARAM},
        {"fast period 1", callMacdBadFast, 0, 5, false, TA_BAD_PARAM},
        {"filter -1", callVlqBadFilter, 0, 5, false, TA_BAD_PARAM},
        {"no waves", callVlqNoWaves, 0, 5, false, TA_BAD_PARAM},
        {"VLQ negative start", callVlq, -1, 5, false, TA_OUT_OF_RANGE_START_INDEX},
    };
    const std::vector<double> in(10, 1.0);
    for (const BadCall& c : calls) {
        std::vector<double> out(10, -7);
        int beg = -7, nb = -7;
        EXPECT_EQ(c.call(c.start, c.end, c.nullInput ? nullptr : in.data(), out.data(), &beg, &nb), c.rc) << c.what;
        EXPECT_EQ(beg, -7) << c.what;
        EXPECT_EQ(nb, -7) << c.what;
        EXPECT_EQ(out[0], -7) << c.what;
    }
}

TEST(OwnFunctions, LookbacksRefuseBadParameters)
{
    EXPECT_EQ(TA_VLQ_Lookback(-1, 3), -1);
    EXPECT_EQ(TA_VLQ_Lookback(5, 0), -1);
    EXPECT_EQ(TA_VLQ_Lookback(TA_REAL_DEFAULT, TA_INTEGER_DEFAULT), 0);
    EXPECT_EQ(TA_NVIMA_Lookback(0, 0), -1);
    EXPECT_EQ(TA_NVIMA_Lookback(10, 9), -1);
    EXPECT_EQ(TA_PVI_MACD_Lookback(1, 0, 50, 0, 5, 0), -1);
    EXPECT_EQ(TA_RMO_Lookback(0, 30, 81), -1);
    EXPECT_EQ(TA_RMO_Lookback(2, 100001, 81), -1);
    EXPECT_EQ(TA_RMO_Lookback(2, 30, 0), -1);
    // Only the long period may be left to its default.
    EXPECT_EQ(TA_RMO_Lookback(TA_INTEGER_DEFAULT, TA_INTEGER_DEFAULT, TA_INTEGER_DEFAULT), -1);
    EXPECT_EQ(TA_RMO_Lookback(TA_INTEGER_DEFAULT, 30, 81), -1);
    EXPECT_EQ(TA_RMO_Lookback(2, TA_INTEGER_DEFAULT, 81), -1);
}

}  // namespace
