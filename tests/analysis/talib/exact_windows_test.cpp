// The functions that slide running sums (or the highest and lowest) over a
// window, against their textbook definitions computed in long double from
// each window alone, over short series made to show each hard case and a
// long random walk. Every value is within 1e-12 (the regressions 1e-13, the
// midpoints 1e-15) of that exact value, measured against
// the largest magnitude in its window (its square for the variance; 100 for
// the oscillators, 1 for correlation and beta); a variance is never below 0;
// a value is NaN exactly where the definition's is, an infinity the same
// infinity. And the sums are taken afresh at every multiple of their spacing:
// calls that start later or end earlier give bit-identical values from there.
#include "ta_libc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Real = long double;

struct Series {
    std::string name;
    std::vector<double> high, low, close, volume, other;
    int size() const { return static_cast<int>(close.size()); }
    // A bar of the close (and of every other column) as given.
    void push(double c, double spread = 0.0, double vol = 1000.0, double second = NAN)
    {
        close.push_back(c);
        high.push_back(c + spread);
        low.push_back(c - spread);
        volume.push_back(vol);
        other.push_back(std::isnan(second) ? 0.5 * c + 0.25 * spread : second);
    }
};

// Closes from a seeded walk of relative steps `step` around `level`, shadows
// `spread` times the price, the second series its own walk.
Series walk(const std::string& name, int bars, double level, double step, double spread, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> move(0.0, step);
    Series s{name, {}, {}, {}, {}, {}};
    double x = 0, y = 0;
    for (int i = 0; i < bars; ++i) {
        x += move(rng) - 0.002 * x;
        y += move(rng) - 0.002 * y;
        const double c = level * std::exp(x);
        s.push(c, c * spread, 1000.0 + 10 * (i % 7), 0.5 * level * std::exp(y));
    }
    return s;
}

std::vector<Series> series()
{
    std::vector<Series> all;
    // Two closes apart by 1.8568 at every pair of bars: a regression over two
    // bars has that difference for its exact slope.
    Series pairs{"pairs", {}, {}, {}, {}, {}};
    for (int i = 0; i < 80; ++i)
        pairs.push(i % 2 ? 101.2345 - 1.8568 * (i % 3) : 99.3777 + 0.0001 * i, 0.5);
    all.push_back(pairs);
    // Prices, a run of zeros (every column), prices again.
    Series zeros{"zero run", {}, {}, {}, {}, {}};
    const Series before = walk("", 40, 50.0, 0.02, 0.01, 3);
    for (int i = 0; i < 40; ++i)
        zeros.push(before.close[i], before.close[i] * 0.01, 500, before.other[i]);
    for (int i = 0; i < 40; ++i)
        zeros.push(0.0, 0.0, 0.0, 0.0);
    for (int i = 0; i < 40; ++i)
        zeros.push(before.close[i] * 1.1, before.close[i] * 0.01, 500, before.other[i]);
    all.push_back(zeros);
    all.push_back(walk("tiny", 120, 1e-4, 0.01, 0.005, 5));
    all.push_back(walk("micro", 120, 1e-6, 0.01, 0.005, 6));
    // A level of a million moving by hundredths.
    Series million{"million", {}, {}, {}, {}, {}};
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> cents(-3, 3);
    double c = 1e6;
    for (int i = 0; i < 120; ++i) {
        c += 0.01 * cents(rng);
        million.push(c, 0.02, 1000, 2e6 - c + 0.01 * (i % 5));
    }
    all.push_back(million);
    // A NaN and then an infinity in every column enter and leave the window.
    for (double bad : {NAN, INFINITY}) {
        Series s = walk(std::isnan(bad) ? "NaN" : "infinity", 120, 100.0, 0.01, 0.01, 11);
        for (auto* col : {&s.high, &s.low, &s.close, &s.volume, &s.other})
            (*col)[50] = bad;
        all.push_back(s);
    }
    all.push_back(walk("random walk", 200000, 100.0, 0.01, 0.01, 17));
    return all;
}

// The exact value of each output of the window of n bars ending at bar t.
using Exact = std::function<std::vector<Real>(const Series&, int t, int n)>;
// One call over the whole series, each output from bar beg on.
struct Got {
    TA_RetCode rc = TA_UNKNOWN_ERR;
    int beg = 0, nb = 0;
    std::vector<std::vector<double>> out;
};
using Call = std::function<Got(const Series&, int start, int end)>;

// How an output's error is measured.
enum class Scale { Price, PriceSquared, Oscillator, Unit };

struct Case {
    std::string name;
    int window;  // bars each value depends on
    Call call;
    Exact exact;
    std::vector<Scale> scales;
    double tolerance;
};

Real sum(const std::vector<double>& x, int t, int n)
{
    Real s = 0;
    for (int k = 0; k < n; ++k)
        s += x[t - k];
    return s;
}

Real mean(const std::vector<double>& x, int t, int n)
{
    return sum(x, t, n) / n;
}

// Two passes: the mean, then the squared departures from it.
Real variance(const std::vector<double>& x, int t, int n)
{
    const Real m = mean(x, t, n);
    Real s = 0;
    for (int k = 0; k < n; ++k)
        s += (x[t - k] - m) * (x[t - k] - m);
    return s / n;
}

// Least squares of y on the bar number over the window: slope, and the
// line's value at the newest bar.
void line(const std::vector<double>& y, int t, int n, Real& slope, Real& atNewest)
{
    Real mx = (n - 1) / 2.0L, my = mean(y, t, n), sxy = 0, sxx = 0;
    for (int k = 0; k < n; ++k) {
        const Real x = n - 1 - k;  // the oldest bar is 0
        sxy += (x - mx) * (y[t - k] - my);
        sxx += (x - mx) * (x - mx);
    }
    slope = sxy / sxx;
    atNewest = my + slope * (n - 1 - mx);
}

// Half way between the highest of `high` and the lowest of `low` over the
// window: NaN when either holds one, as any comparison with it is false.
Real midpoint(const std::vector<double>& high, const std::vector<double>& low, int t, int n)
{
    Real hi = -INFINITY, lo = INFINITY;
    for (int k = 0; k < n; ++k) {
        if (std::isnan(high[t - k]) || std::isnan(low[t - k]))
            return NAN;
        hi = std::max<Real>(hi, high[t - k]);
        lo = std::min<Real>(lo, low[t - k]);
    }
    return (hi + lo) / 2;
}

// A call with one output: f(series, start, end, &beg, &nb, out).
template <typename F>
Call oneOutput(F f)
{
    return [f](const Series& s, int start, int end) {
        Got g;
        g.out.assign(1, std::vector<double>(s.size()));
        g.rc = f(s, start, end, &g.beg, &g.nb, g.out[0].data());
        return g;
    };
}

template <typename F>
Call single(F f, int period)
{
    return oneOutput([f, period](const Series& s, int start, int end, int* beg, int* nb, double* out) {
        return f(start, end, s.close.data(), period, beg, nb, out);
    });
}

std::vector<Case> cases()
{
    std::vector<Case> list;
    const Real degrees = 180 / 3.14159265358979323846L;
    for (int p : {2, 5, 14}) {
        const std::string at = "(" + std::to_string(p) + ")";
        list.push_back({"SUM" + at,
                        p,
                        single(TA_SUM, p),
                        [](const Series& s, int t, int n) { return std::vector<Real>{sum(s.close, t, n)}; },
                        {Scale::Price},
                        1e-12});
        list.push_back({"SMA" + at,
                        p,
                        single(TA_SMA, p),
                        [](const Series& s, int t, int n) { return std::vector<Real>{mean(s.close, t, n)}; },
                        {Scale::Price},
                        1e-12});
        list.push_back({"WMA" + at,
                        p,
                        single(TA_WMA, p),
                        [](const Series& s, int t, int n) {
                            Real w = 0;
                            for (int k = 0; k < n; ++k)
                                w += static_cast<Real>(n - k) * s.close[t - k];
                            return std::vector<Real>{w / (n * (n + 1) / 2.0L)};
                        },
                        {Scale::Price},
                        1e-12});
        list.push_back({"TRIMA" + at,
                        p,
                        single(TA_TRIMA, p),
                        [](const Series& s, int t, int n) {
                            Real w = 0, weights = 0;
                            for (int j = 0; j < n; ++j) {
                                const Real weight = std::min(j + 1, n - j);
                                w += weight * s.close[t - j];
                                weights += weight;
                            }
                            return std::vector<Real>{w / weights};
                        },
                        {Scale::Price},
                        1e-12});
        list.push_back({"VAR" + at,
                        p,
                        oneOutput([p](const Series& s, int start, int end, int* beg, int* nb, double* out) {
                            return TA_VAR(start, end, s.close.data(), p, 1.0, beg, nb, out);
                        }),
                        [](const Series& s, int t, int n) { return std::vector<Real>{variance(s.close, t, n)}; },
                        {Scale::PriceSquared},
                        1e-12});
        list.push_back(
            {"STDDEV" + at,
             p,
             oneOutput([p](const Series& s, int start, int end, int* beg, int* nb, double* out) {
                 return TA_STDDEV(start, end, s.close.data(), p, 1.5, beg, nb, out);
             }),
             [](const Series& s, int t, int n) { return std::vector<Real>{1.5L * std::sqrt(variance(s.close, t, n))}; },
             {Scale::Price},
             1e-12});
        list.push_back({"BBANDS" + at,
                        p,
                        [p](const Series& s, int start, int end) {
                            Got g;
                            g.out.assign(3, std::vector<double>(s.size()));
                            g.rc = TA_BBANDS(start, end, s.close.data(), p, 2.0, 1.5, TA_MAType_SMA, &g.beg, &g.nb,
                                             g.out[0].data(), g.out[1].data(), g.out[2].data());
                            return g;
                        },
                        [](const Series& s, int t, int n) {
                            const Real m = mean(s.close, t, n), sd = std::sqrt(variance(s.close, t, n));
                            return std::vector<Real>{m + 2 * sd, m, m - 1.5L * sd};
                        },
                        {Scale::Price, Scale::Price, Scale::Price},
                        1e-12});
        list.push_back({"CORREL" + at,
                        p,
                        oneOutput([p](const Series& s, int start, int end, int* beg, int* nb, double* out) {
                            return TA_CORREL(start, end, s.close.data(), s.other.data(), p, beg, nb, out);
                        }),
                        [](const Series& s, int t, int n) {
                            const Real mx = mean(s.close, t, n), my = mean(s.other, t, n);
                            Real sxy = 0, sxx = 0, syy = 0;
                            for (int k = 0; k < n; ++k) {
                                sxy += (s.close[t - k] - mx) * (s.other[t - k] - my);
                                sxx += (s.close[t - k] - mx) * (s.close[t - k] - mx);
                                syy += (s.other[t - k] - my) * (s.other[t - k] - my);
                            }
                            // A series without spread correlates with nothing.
                            return std::vector<Real>{sxx == 0 || syy == 0 ? 0 : sxy / std::sqrt(sxx * syy)};
                        },
                        {Scale::Unit},
                        1e-12});
        list.push_back({"ACCBANDS" + at,
                        p,
                        [p](const Series& s, int start, int end) {
                            Got g;
                            g.out.assign(3, std::vector<double>(s.size()));
                            g.rc = TA_ACCBANDS(start, end, s.high.data(), s.low.data(), s.close.data(), p, &g.beg,
                                               &g.nb, g.out[0].data(), g.out[1].data(), g.out[2].data());
                            return g;
                        },
                        [](const Series& s, int t, int n) {
                            Real up = 0, lo = 0;
                            for (int k = 0; k < n; ++k) {
                                const Real h = s.high[t - k], l = s.low[t - k];
                                const Real width = std::fabs(h + l) < 1e-8L ? 0 : 4 * (h - l) / (h + l);
                                up += h * (1 + width);
                                lo += l * (1 - width);
                            }
                            return std::vector<Real>{up / n, mean(s.close, t, n), lo / n};
                        },
                        {Scale::Price, Scale::Price, Scale::Price},
                        1e-12});
        list.push_back(
            {"MIDPOINT" + at,
             p,
             single(TA_MIDPOINT, p),
             [](const Series& s, int t, int n) { return std::vector<Real>{midpoint(s.close, s.close, t, n)}; },
             {Scale::Price},
             1e-15});
        list.push_back({"MIDPRICE" + at,
                        p,
                        oneOutput([p](const Series& s, int start, int end, int* beg, int* nb, double* out) {
                            return TA_MIDPRICE(start, end, s.high.data(), s.low.data(), p, beg, nb, out);
                        }),
                        [](const Series& s, int t, int n) { return std::vector<Real>{midpoint(s.high, s.low, t, n)}; },
                        {Scale::Price},
                        1e-15});
        // Regressions: slope and level of the least-squares line.
        const auto regression = [&](const std::string& name, auto f, auto value, Scale scale, double tolerance) {
            list.push_back({name + at,
                            p,
                            single(f, p),
                            [value](const Series& s, int t, int n) {
                                Real slope, level;
                                line(s.close, t, n, slope, level);
                                return std::vector<Real>{value(slope, level)};
                            },
                            {scale},
                            tolerance});
        };
        regression(
            "LINEARREG", TA_LINEARREG, [](Real, Real level) { return level; }, Scale::Price, 1e-13);
        regression(
            "LINEARREG_SLOPE", TA_LINEARREG_SLOPE, [](Real m, Real) { return m; }, Scale::Price, 1e-13);
        regression(
            "LINEARREG_INTERCEPT", TA_LINEARREG_INTERCEPT, [p](Real m, Real level) { return level - m * (p - 1); },
            Scale::Price, 1e-13);
        regression(
            "LINEARREG_ANGLE", TA_LINEARREG_ANGLE, [degrees](Real m, Real) { return std::atan(m) * degrees; },
            Scale::Price, 1e-13 * 57.3);
        regression(
            "TSF", TA_TSF, [](Real m, Real level) { return level + m; }, Scale::Price, 1e-13);
    }
    // Over the returns of the period bars after the window's oldest.
    for (int p : {1, 5}) {
        list.push_back({"BETA(" + std::to_string(p) + ")",
                        p + 1,
                        oneOutput([p](const Series& s, int start, int end, int* beg, int* nb, double* out) {
                            return TA_BETA(start, end, s.close.data(), s.other.data(), p, beg, nb, out);
                        }),
                        [](const Series& s, int t, int n) {
                            const int m = n - 1;
                            // Each return is a double, rounded once, as any computation of
                            // the window's sums starts from them.
                            auto ret = [](double now, double before) -> Real {
                                return std::fabs(before) < 1e-8 ? 0 : (now - before) / before;
                            };
                            Real sx = 0, sy = 0, sxx = 0, sxy = 0;
                            for (int k = 0; k < m; ++k) {
                                const Real x = ret(s.close[t - k], s.close[t - k - 1]),
                                           y = ret(s.other[t - k], s.other[t - k - 1]);
                                sx += x;
                                sy += y;
                                sxx += x * x;
                                sxy += x * y;
                            }
                            const Real den = m * sxx - sx * sx;
                            return std::vector<Real>{std::fabs(den) < 1e-8L ? 0 : (m * sxy - sx * sy) / den};
                        },
                        {Scale::Unit},
                        1e-12});
    }
    list.push_back(
        {"MFI(5)",
         6,
         oneOutput([](const Series& s, int start, int end, int* beg, int* nb, double* out) {
             return TA_MFI(start, end, s.high.data(), s.low.data(), s.close.data(), s.volume.data(), 5, beg, nb, out);
         }),
         [](const Series& s, int t, int n) {
             Real pos = 0, neg = 0;
             auto typical = [&](int i) { return (static_cast<Real>(s.high[i]) + s.low[i] + s.close[i]) / 3; };
             for (int i = t - n + 2; i <= t; ++i) {
                 const Real now = typical(i), before = typical(i - 1), money = now * s.volume[i];
                 if (now > before)
                     pos += money;
                 else if (now < before)
                     neg += money;
                 else if (!(now == before))
                     pos = neg = NAN;
             }
             return std::vector<Real>{pos + neg < 1 ? 0 : 100 * pos / (pos + neg)};
         },
         {Scale::Oscillator},
         1e-12});
    list.push_back({"ULTOSC(3,5,9)",
                    10,
                    oneOutput([](const Series& s, int start, int end, int* beg, int* nb, double* out) {
                        return TA_ULTOSC(start, end, s.high.data(), s.low.data(), s.close.data(), 5, 9, 3, beg, nb,
                                         out);
                    }),
                    [](const Series& s, int t, int) {
                        Real value = 0;
                        const int periods[3] = {3, 5, 9};
                        const Real weights[3] = {4, 2, 1};
                        for (int k = 0; k < 3; ++k) {
                            Real pressure = 0, range = 0;
                            for (int i = t - periods[k] + 1; i <= t; ++i) {
                                const Real prev = s.close[i - 1];
                                const Real trueLow = std::min<Real>(s.low[i], prev);
                                pressure += s.close[i] - trueLow;
                                range += std::max<Real>(s.high[i], prev) - trueLow;
                            }
                            if (!(std::fabs(range) < 1e-8L))
                                value += weights[k] * pressure / range;
                        }
                        return std::vector<Real>{100 * value / 7};
                    },
                    {Scale::Oscillator},
                    1e-12});
    return list;
}

// The largest magnitude among the window's inputs.
double largest(const Series& s, int t, int n)
{
    double m = 0;
    for (int k = 0; k < n; ++k)
        for (const auto* col : {&s.high, &s.low, &s.close, &s.other})
            m = std::max(m, std::fabs((*col)[t - k]));
    return m;
}

TEST(ExactWindows, EveryValueIsWithinItsToleranceOfTheDefinition)
{
    for (const Series& s : series()) {
        const bool longSeries = s.size() > 1000;
        for (const Case& c : cases()) {
            if (longSeries && c.window > 6)
                continue;  // the long walk: the short windows, where rounding weighs most
            SCOPED_TRACE(s.name + " " + c.name);
            const Got got = c.call(s, 0, s.size() - 1);
            ASSERT_EQ(got.rc, TA_SUCCESS);
            ASSERT_EQ(got.beg, c.window - 1);
            ASSERT_EQ(got.nb, s.size() - got.beg);
            int failures = 0;
            for (int i = 0; i < got.nb && failures < 3; ++i) {
                const int t = got.beg + i;
                const std::vector<Real> want = c.exact(s, t, c.window);
                const double size = largest(s, t, c.window);
                for (std::size_t k = 0; k < want.size(); ++k) {
                    const double value = got.out[k][i];
                    const Real exact = want[k];
                    bool ok;
                    if (std::isnan(static_cast<double>(exact)) || std::isinf(static_cast<double>(exact))) {
                        ok = std::isnan(static_cast<double>(exact)) ? std::isnan(value)
                                                                    : value == static_cast<double>(exact);
                    } else {
                        Real scale = 1;
                        switch (c.scales[k]) {
                        case Scale::Price:
                            scale = size;
                            break;
                        case Scale::PriceSquared:
                            scale = static_cast<Real>(size) * size;
                            break;
                        case Scale::Oscillator:
                            scale = 100;
                            break;
                        case Scale::Unit:
                            scale = 1;
                            break;
                        }
                        ok = std::isfinite(value) && std::fabs(value - exact) <= c.tolerance * scale;
                    }
                    if (c.scales[k] == Scale::PriceSquared && value < 0)
                        ok = false;  // a variance below 0
                    if (!ok) {
                        ++failures;
                        ADD_FAILURE() << "output " << k << " at bar " << t << ": " << value << " where "
                                      << static_cast<double>(exact) << " (error "
                                      << static_cast<double>(std::fabs(value - exact)) << ", largest input " << size
                                      << ")";
                    }
                }
            }
        }
    }
}

// Bars between fresh sums, as the driver takes them: eight periods, at least
// 128 bars (a ratio of spreads, correlation and beta: at least 16).
int spacing(const std::string& name, int period)
{
    const bool ratio = name.rfind("CORREL", 0) == 0 || name.rfind("BETA", 0) == 0;
    return 8 * std::max(period, ratio ? 2 : 16);
}

TEST(ExactWindows, LaterStartsAndEarlierEndsAreBitIdenticalFromTheFreshSums)
{
    const Series s = walk("walk", 1400, 100.0, 0.01, 0.01, 23);
    const int n = s.size();
    int compared = 0;
    for (const Case& c : cases()) {
        if (c.name.find("(5)") == std::string::npos && c.name.find("(14)") == std::string::npos &&
            c.name.rfind("ULTOSC", 0) != 0)
            continue;
        SCOPED_TRACE(c.name);
        const int period = c.name.rfind("ULTOSC", 0) == 0 ? 9 : c.name.rfind("BETA", 0) == 0 ? c.window - 1 : c.window;
        const int gap = spacing(c.name, period);
        const Got whole = c.call(s, 0, n - 1);
        ASSERT_EQ(whole.rc, TA_SUCCESS);
        // Starts just after, on and just before a multiple; ends on a
        // multiple, one bar before and one after it, and at the last bar.
        const int m1 = gap * 2, m2 = gap * 5;
        ASSERT_LT(m2 + 1, n);
        for (int start : {m1 - gap + 1, m1 - 1, m1, m1 + 1})
            for (int end : {m2 - 1, m2, m2 + 1, n - 1}) {
                const Got part = c.call(s, start, end);
                ASSERT_EQ(part.rc, TA_SUCCESS);
                ASSERT_EQ(part.beg, start);
                ASSERT_EQ(part.nb, end - start + 1);
                // From the first multiple at or after the start on.
                const int from = (start + gap - 1) / gap * gap;
                for (std::size_t k = 0; k < part.out.size(); ++k)
                    for (int t = from; t <= end; ++t) {
                        const double a = part.out[k][t - start], b = whole.out[k][t - whole.beg];
                        EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b)))
                            << "output " << k << " at bar " << t << " of " << start << ".." << end << ": " << a
                            << " where " << b;
                        ++compared;
                    }
            }
    }
    EXPECT_GT(compared, 100000);
}

}  // namespace
