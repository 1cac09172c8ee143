// The own functions called through the abstract interface and composed from
// the standard cores, over the 1000-bar walk with options other than the defaults.
#include "ta_libc.h"
#include "ta_test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ta_test::Call;

namespace {

const ta_test::Bars& walk()
{
    return ta_test::bars("walk-input.csv");
}

// The direct core and lookback, called with the same options as the holder gets them.
Call direct(const std::string& name, int start, const std::vector<double>& o)
{
    const ta_test::Bars& b = walk();
    const int end = b.size() - 1;
    const double *open = b.col[0].data(), *high = b.col[1].data(), *low = b.col[2].data(), *close = b.col[3].data(),
                 *volume = b.col[4].data();
    auto i = [&](std::size_t k) { return static_cast<int>(o.at(k)); };
    Call c;
    c.out.assign(3, std::vector<double>(b.size(), -12345.0));
    double *o0 = c.out[0].data(), *o1 = c.out[1].data(), *o2 = c.out[2].data();
    std::size_t outputs = 3;
    if (name == "NVI" || name == "PVI") {
        c.rc = (name == "NVI" ? TA_NVI : TA_PVI)(start, end, close, volume, &c.beg, &c.nb, o0);
        c.lookback = name == "NVI" ? TA_NVI_Lookback() : TA_PVI_Lookback();
        outputs = 1;
    } else if (name == "NVIMA" || name == "PVIMA") {
        c.rc = (name == "NVIMA" ? TA_NVIMA : TA_PVIMA)(start, end, close, volume, i(0), i(1), &c.beg, &c.nb, o0, o1);
        c.lookback = (name == "NVIMA" ? TA_NVIMA_Lookback : TA_PVIMA_Lookback)(i(0), i(1));
        outputs = 2;
    } else if (name == "PVI_MACD") {
        c.rc = TA_PVI_MACD(start, end, close, volume, i(0), i(1), i(2), i(3), i(4), i(5), &c.beg, &c.nb, o0, o1, o2);
        c.lookback = TA_PVI_MACD_Lookback(i(0), i(1), i(2), i(3), i(4), i(5));
    } else if (name == "RMO") {
        c.rc = TA_RMO(start, end, high, low, close, i(0), i(1), i(2), &c.beg, &c.nb, o0, o1, o2);
        c.lookback = TA_RMO_Lookback(i(0), i(1), i(2));
    } else if (name == "VLQ") {
        c.rc = TA_VLQ(start, end, open, high, low, close, o.at(0), i(1), &c.beg, &c.nb, o0);
        c.lookback = TA_VLQ_Lookback(o.at(0), i(1));
        outputs = 1;
    }
    c.out.resize(outputs);
    return c;
}

struct OwnCase {
    const char* name;
    std::vector<double> options;
    int start;
};

// Fast and slow MACD averages of different types, so that the two cannot be
// exchanged unseen (MACDEXT itself orders them by period).
const std::vector<double> kMacdOptions{7, TA_MAType_EMA, 19, TA_MAType_WMA, 4, TA_MAType_DEMA};

TEST(OwnFunctions, AbstractCallsMatchTheDirectCores)
{
    const OwnCase cases[] = {
        {"NVI", {}, 0},
        {"PVI", {}, 3},
        {"NVIMA", {12, TA_MAType_EMA}, 0},
        {"PVIMA", {9, TA_MAType_WMA}, 5},
        {"PVI_MACD", kMacdOptions, 0},
        {"RMO", {3, 20, 40}, 5},
        {"VLQ", {2.5, 4}, 0},
    };
    ASSERT_EQ(walk().size(), 1000);
    for (const OwnCase& c : cases) {
        const Call got = ta_test::callViaHolder(c.name, walk(), c.start, c.options);
        const Call want = direct(c.name, c.start, c.options);
        ASSERT_EQ(got.rc, TA_SUCCESS) << c.name;
        EXPECT_TRUE(ta_test::sameCall(got, want)) << c.name;
        EXPECT_EQ(got.lookback, want.lookback) << c.name;
        // Varying values over most of the walk, so that a miswired input shows.
        ASSERT_GT(got.nb, 900) << c.name;
        const auto range = std::minmax_element(got.out[0].begin(), got.out[0].begin() + got.nb);
        EXPECT_LT(*range.first, *range.second) << c.name;
    }
    // A holder left to the record's defaults hands the lookback concrete periods.
    EXPECT_EQ(ta_test::callViaHolder("RMO", walk(), 0, {}).lookback, 80);
}

// NVIMA and PVIMA are their index followed by TA_MA, PVI_MACD is TA_MACDEXT over
// PVI; the index restarts at the start bar and the begin counts from there.
TEST(OwnFunctions, ComposedFunctionsFollowTheirSteps)
{
    const OwnCase cases[] = {
        {"NVIMA", {12, TA_MAType_EMA}, 5}, {"PVIMA", {9, TA_MAType_WMA}, 0}, {"PVIMA", {9, TA_MAType_WMA}, 5},
        {"PVI_MACD", kMacdOptions, 0},     {"PVI_MACD", kMacdOptions, 5},
    };
    const ta_test::Bars& b = walk();
    const int end = b.size() - 1;
    for (const OwnCase& c : cases) {
        const std::string name = c.name;
        const auto& o = c.options;
        const Call got = direct(name, c.start, o);
        ASSERT_EQ(got.rc, TA_SUCCESS) << name << c.start;

        std::vector<double> index(b.size());
        int indexBeg = -1, indexNb = -1;
        ASSERT_EQ((name == "NVIMA" ? TA_NVI : TA_PVI)(c.start, end, b.col[3].data(), b.col[4].data(), &indexBeg,
                                                      &indexNb, index.data()),
                  TA_SUCCESS);
        std::vector<std::vector<double>> want(3, std::vector<double>(b.size()));
        int beg = -1, nb = -1;
        if (name == "PVI_MACD") {
            ASSERT_EQ(TA_MACDEXT(0, indexNb - 1, index.data(), 7, TA_MAType_EMA, 19, TA_MAType_WMA, 4, TA_MAType_DEMA,
                                 &beg, &nb, want[0].data(), want[1].data(), want[2].data()),
                      TA_SUCCESS);
        } else {
            const auto type = static_cast<TA_MAType>(o[1]);
            ASSERT_EQ(TA_MA(0, indexNb - 1, index.data(), static_cast<int>(o[0]), type, &beg, &nb, want[1].data()),
                      TA_SUCCESS);
            std::copy(index.begin() + beg, index.begin() + beg + nb, want[0].begin());
        }
        EXPECT_EQ(beg, got.lookback) << name;
        EXPECT_EQ(got.beg, c.start + beg) << name << c.start;
        ASSERT_EQ(got.nb, nb) << name << c.start;
        for (std::size_t k = 0; k < got.out.size(); ++k)
            for (int j = 0; j < nb; ++j)
                ASSERT_EQ(got.out[k][j], want[k][j]) << name << c.start << " output " << k << " element " << j;
    }
}

}  // namespace
