// Deviations and correlations of prices of a few thousandths (penny stocks,
// rescaled quotes): a variance is negligible only against the data's own size.
#include "ta_libc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

TEST(SmallPrices, DeviationsAndCorrelationKeepTheirSize)
{
    const std::vector<double> close = {0.00500, 0.00505, 0.00495, 0.00510, 0.00500};
    std::vector<double> twice(close.size()), flat(close.size(), 0.005), zeros(close.size(), 0.0);
    for (std::size_t i = 0; i < close.size(); ++i)
        twice[i] = 2 * close[i] + 0.001;
    double mean = 0, meanSq = 0;
    for (double c : close) {
        mean += c / 5;
        meanSq += c * c / 5;
    }
    const double sd = std::sqrt(meanSq - mean * mean);  // 5.099e-05
    ASSERT_NEAR(sd, 5.099e-05, 1e-8);

    const int last = static_cast<int>(close.size()) - 1;
    const double* c = close.data();
    // Each case: the value the call gives at the last bar, and that value.
    const struct {
        const char* what;
        std::function<TA_RetCode(int*, int*, double*)> call;
        double want;
    } cases[] = {
        {"STDDEV", [&](int* b, int* n, double* o) { return TA_STDDEV(0, last, c, 5, 1.0, b, n, o); }, sd},
        {"BBANDS over SMA, upper minus middle",
         [&](int* b, int* n, double* o) {
             std::vector<double> mid(close.size());
             const TA_RetCode rc = TA_BBANDS(0, last, c, 5, 2.0, 2.0, TA_MAType_SMA, b, n, o, mid.data(), o + 1);
             o[0] -= mid[0];
             return rc;
         },
         2 * sd},
        {"BBANDS over WMA, upper minus lower",
         [&](int* b, int* n, double* o) {
             std::vector<double> mid(close.size());
             const TA_RetCode rc = TA_BBANDS(0, last, c, 5, 1.5, 1.0, TA_MAType_WMA, b, n, o, mid.data(), o + 1);
             o[0] -= o[1];
             return rc;
         },
         2.5 * sd},
        {"CORREL", [&](int* b, int* n, double* o) { return TA_CORREL(0, last, c, twice.data(), 5, b, n, o); }, 1.0},
        // A truly flat window still has no deviation and no correlation.
        {"STDDEV flat", [&](int* b, int* n, double* o) { return TA_STDDEV(0, last, flat.data(), 5, 1.0, b, n, o); },
         0.0},
        {"CORREL flat", [&](int* b, int* n, double* o) { return TA_CORREL(0, last, c, flat.data(), 5, b, n, o); }, 0.0},
        // Spreads of exactly 0, the zero test's boundary: no correlation,
        // not 0 / 0.
        {"CORREL zeros",
         [&](int* b, int* n, double* o) { return TA_CORREL(0, last, zeros.data(), zeros.data(), 5, b, n, o); }, 0.0},
    };
    for (const auto& k : cases) {
        std::vector<double> out(close.size() + 1, -1.0);
        int beg = -1, nb = -1;
        ASSERT_EQ(k.call(&beg, &nb, out.data()), TA_SUCCESS) << k.what;
        ASSERT_EQ(beg, last) << k.what;
        ASSERT_EQ(nb, 1) << k.what;
        EXPECT_NEAR(out[0], k.want, 1e-9 * std::max(1.0, k.want) + 1e-12) << k.what;
    }
}

}  // namespace
