// TRIMA against its sliding sums taken one bar after the other: the catalogue
// may move several bars at a time, but every value is the one those steps
// give, bit for bit, over hard series, every period up to 40, later starts,
// earlier ends and an output that is the input's buffer.
#include "ta_libc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The triangular average of bars start..end (start at least period - 1), one
// bar at a time: weights 1..m..1 (m = ceil(period / 2)); the weighted sum of
// the departures from the newest bar's price at each fresh start, and two
// running sums of m departures that move it. The sums are taken afresh every
// 8 * max(period, 16) bars and where the weighted sum is less than 1/1024 of
// the window's weight times that price (a NaN among them).
std::vector<double> barByBar(const std::vector<double>& in, int start, int end, int period)
{
    std::vector<double> out;
    if (period == 1) {
        out.assign(in.begin() + start, in.begin() + end + 1);
        return out;
    }
    const int p = period, m = (p + 1) / 2, lookback = p - 1;
    const double factor = (p % 2) ? static_cast<double>(m) * m : static_cast<double>(m) * (m + 1);
    const int spacing = 8 * std::max(p, 16);
    double shift = 0, level = 0, floor = 0, num = 0, rising = 0, fallingNext = 0;
    const auto fill = [&](int s) {
        shift = std::isfinite(in[s]) ? in[s] : 0.0;
        level = shift * factor;
        floor = std::fabs(level) / 1024;
        num = rising = fallingNext = 0;
        for (int j = 0; j < p; ++j) {
            num += (in[s - j] - shift) * static_cast<double>(std::min(j + 1, p - j));
            if (j < m) {
                rising += in[s - m + 1 + j] - shift;
                fallingNext += in[s + 1 - p + j] - shift;
            }
        }
    };
    int t = start;
    while (t <= end) {
        fill(t);
        const int stop = std::min(t - t % spacing + spacing, end + 1);
        for (;;) {
            out.push_back(shift + num / factor);
            const double oldest = in[t - lookback];
            if (++t == stop)
                break;
            rising += in[t] - in[t - m];
            num += rising - fallingNext;
            fallingNext += in[t - p + m] - oldest;
            if (!(std::fabs(level + num) >= floor))
                fill(t);
        }
    }
    return out;
}

struct Series {
    std::string name;
    std::vector<double> values;
};

// 700 bars: past two fresh starts for every period, with an odd number of
// bars between them for the even periods.
std::vector<Series> series()
{
    constexpr int kBars = 700;
    std::mt19937 rng(20261218);
    std::normal_distribution<double> move(0.0, 0.01);
    std::vector<double> walk(kBars);
    double x = 0;
    for (double& v : walk) {
        x += move(rng) - 0.002 * x;
        v = 100 * std::exp(x);
    }
    std::vector<Series> all{{"walk", walk}};
    const auto changed = [&](const std::string& name, auto change) {
        Series s{name, walk};
        for (int i = 0; i < kBars; ++i)
            change(s.values[i], i);
        all.push_back(s);
    };
    changed("NaN", [](double& v, int i) {
        if (i == 5 || i == 300 || i == 301 || i == 640)
            v = NAN;
    });
    changed("infinities", [](double& v, int i) {
        if (i == 100)
            v = INFINITY;
        if (i == 400)
            v = -INFINITY;
    });
    changed("zero run", [](double& v, int i) {
        if (i >= 200 && i < 260)
            v = 0.0;
    });
    changed("flat", [](double& v, int) { v = 42.5; });
    changed("huge", [](double& v, int) { v *= 1e300; });
    changed("tiny", [](double& v, int) { v *= 1e-300; });
    // Prices swinging across zero: weighted sums near zero against the
    // newest price, taken afresh at many bars.
    changed("across zero", [](double& v, int i) { v = v - 100 + ((i / 7) % 2 ? 1.5 : -1.5); });
    return all;
}

// The same value bit for bit, any NaN for a NaN.
bool same(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    std::uint64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

TEST(TriangularAverage, EveryValueIsThatOfTheBarByBarSums)
{
    int compared = 0;
    for (const Series& s : series()) {
        const int last = static_cast<int>(s.values.size()) - 1;
        for (int period = 1; period <= 40; ++period) {
            const int lookback = period - 1;
            // Whole series; later starts (odd and even offsets, one on a fresh
            // start) and earlier ends; ranges of one to four bars.
            const std::pair<int, int> ranges[] = {{0, last},
                                                  {lookback + 1, last - 1},
                                                  {lookback + 2, last - 2},
                                                  {256, 300},
                                                  {333, 333},
                                                  {333, 334},
                                                  {333, 335},
                                                  {333, 336}};
            for (const auto& [start, end] : ranges)
                for (bool inPlace : {false, true}) {
                    SCOPED_TRACE(s.name + " period " + std::to_string(period) + " bars " + std::to_string(start) +
                                 ".." + std::to_string(end) + (inPlace ? " in place" : ""));
                    const int first = std::max(start, lookback);
                    const std::vector<double> want = barByBar(s.values, first, end, period);
                    std::vector<double> buffer = s.values;
                    std::vector<double> own(end - first + 1);
                    double* out = inPlace ? buffer.data() : own.data();
                    int beg = -1, nb = -1;
                    ASSERT_EQ(TA_TRIMA(start, end, buffer.data(), period, &beg, &nb, out), TA_SUCCESS);
                    ASSERT_EQ(beg, first);
                    ASSERT_EQ(nb, static_cast<int>(want.size()));
                    for (int i = 0; i < nb; ++i) {
                        ASSERT_TRUE(same(out[i], want[i]))
                            << "bar " << first + i << ": " << out[i] << " where " << want[i];
                        ++compared;
                    }
                }
        }
    }
    EXPECT_GT(compared, 400000);
}

}  // namespace
