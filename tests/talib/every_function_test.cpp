// Every function of the catalogue, called through the abstract interface with
// its defaults (and each average type where it has one) over the 1000-bar walk:
//  (a) a call that starts at a later bar, reading no bar before that bar's
//      lookback, gives each bar its own value: for a function of a fixed
//      window the same slice of a call from the first bar (within rounding),
//      for the recursive ones (the EMA family, TRIX, Wilder's smoothings)
//      the values of a call over the bars from the start's lookback on;
//  (b) each output over each input's buffer gives the values of an output of
//      its own, from the first bar and from a later one;
//  (c) for the functions of a fixed window, a NaN in the input leaves every
//      value whose window does not hold it finite and unchanged;
//  (d) for the window sums, over 200,000 bars, every value stays within
//      1e-12 of the same sums taken in long double, measured against the size
//      of the terms the value is formed from (prices for the averages and the
//      regression's values, prices per bar for its slope, the sums of squares
//      over the spreads for the correlation).
#include "ta_libc.h"
#include "ta_test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Buffers a call can read: the six price columns and MAVP's periods.
constexpr int kPeriods = 6;
struct Data {
    std::vector<double> buf[7];
    int size() const { return static_cast<int>(buf[3].size()); }
};

Data walk()
{
    const ta_test::Bars& b = ta_test::bars("walk-input.csv");
    Data d;
    for (int k = 0; k < 6; ++k)
        d.buf[k] = b.col[k];
    for (int i = 0; i < b.size(); ++i)
        d.buf[kPeriods].push_back(2 + (i * 7) % 29);
    return d;
}

// One case: a function and the average type set on each of its "MAType"
// options (-1: the defaults).
struct Case {
    const TA_FuncInfo* fi;
    int maType;
    std::string label() const { return std::string(fi->name) + (maType < 0 ? "" : "_ma" + std::to_string(maType)); }
};

std::vector<Case> cases()
{
    std::vector<const TA_FuncInfo*> infos;
    TA_ForEachFunc([](const TA_FuncInfo* fi,
                      void* list) { static_cast<std::vector<const TA_FuncInfo*>*>(list)->push_back(fi); },
                   &infos);
    std::vector<Case> list;
    for (const TA_FuncInfo* fi : infos) {
        list.push_back({fi, -1});
        for (unsigned i = 0; i < fi->nbOptInput; ++i) {
            const TA_OptInputParameterInfo* oi = nullptr;
            TA_GetOptInputParameterInfo(fi->handle, i, &oi);
            if (std::strstr(oi->paramName, "MAType")) {
                for (int t = 1; t <= 8; ++t)
                    list.push_back({fi, t});
                break;
            }
        }
    }
    return list;
}

// The buffer each input slot reads, as the reference made its results: price
// fields from their columns, real inputs close, open, high, low in turn, a
// "Period" input the periods.
std::vector<std::vector<int>> inputBuffers(const TA_FuncInfo* fi)
{
    std::vector<std::vector<int>> slots;
    int realUsed = 0;
    for (unsigned i = 0; i < fi->nbInput; ++i) {
        const TA_InputParameterInfo* ip = nullptr;
        TA_GetInputParameterInfo(fi->handle, i, &ip);
        std::vector<int> used;
        if (ip->type == TA_Input_Price) {
            for (int f = 0; f < 6; ++f)
                if (ip->flags & (1 << f))
                    used.push_back(f);
        } else if (std::strstr(ip->paramName, "Period")) {
            used.push_back(kPeriods);
        } else {
            static const int order[] = {3, 0, 1, 2};
            used.push_back(order[realUsed++ % 4]);
        }
        slots.push_back(used);
    }
    return slots;
}

bool isInteger(const TA_FuncInfo* fi, unsigned k)
{
    const TA_OutputParameterInfo* op = nullptr;
    TA_GetOutputParameterInfo(fi->handle, k, &op);
    return op->type == TA_Output_Integer;
}

struct Result {
    TA_RetCode rc = TA_UNKNOWN_ERR;
    int beg = -1, nb = -1, lookback = -1;
    std::vector<std::vector<double>> out;
};

// One call over the data from bar `offset` on (the function sees that bar as
// its first), for its bars start..end. With `shared` set, real output
// shared.first is written into the buffer of input shared.second. Outputs of
// their own are exactly as long as the requested range. With `readable`, the
// inputs hold only the bars from start - lookback on, as the calculator gives
// them (a read before is a read outside the buffer).
Result run(const Case& c, const Data& data, int offset, int start, int end, std::pair<int, int> shared = {-1, -1},
           bool readable = false)
{
    Data d = data;
    const TA_FuncInfo* fi = c.fi;
    TA_ParamHolder* ph = nullptr;
    Result r;
    if (TA_ParamHolderAlloc(fi->handle, &ph) != TA_SUCCESS)
        return r;
    int from = 0;
    if (readable) {
        TA_ParamHolder* probe = nullptr;
        TA_ParamHolderAlloc(fi->handle, &probe);
        for (unsigned i = 0; i < fi->nbOptInput && c.maType >= 0; ++i) {
            const TA_OptInputParameterInfo* oi = nullptr;
            TA_GetOptInputParameterInfo(fi->handle, i, &oi);
            if (std::strstr(oi->paramName, "MAType"))
                TA_SetOptInputParamInteger(probe, i, c.maType);
        }
        TA_GetLookback(probe, &from);
        TA_ParamHolderFree(probe);
        from = std::max(0, start - from);
        for (auto& b : d.buf)
            b.erase(b.begin(), b.begin() + from);
    }
    // Like the calculator's series: the pointer of bar 0, valid from bar `from`.
    auto at = [&](int b) { return d.buf[b].data() - from + offset; };
    const auto slots = inputBuffers(fi);
    for (unsigned i = 0; i < fi->nbInput; ++i) {
        const TA_InputParameterInfo* ip = nullptr;
        TA_GetInputParameterInfo(fi->handle, i, &ip);
        if (ip->type == TA_Input_Price) {
            const double* f[6] = {};
            for (int b : slots[i])
                f[b] = at(b);
            TA_SetInputParamPricePtr(ph, i, f[0], f[1], f[2], f[3], f[4], f[5]);
        } else {
            TA_SetInputParamRealPtr(ph, i, at(slots[i][0]));
        }
    }
    for (unsigned i = 0; i < fi->nbOptInput && c.maType >= 0; ++i) {
        const TA_OptInputParameterInfo* oi = nullptr;
        TA_GetOptInputParameterInfo(fi->handle, i, &oi);
        if (std::strstr(oi->paramName, "MAType"))
            TA_SetOptInputParamInteger(ph, i, c.maType);
    }
    const int room = end - start + 1;
    std::vector<std::vector<double>> own(fi->nbOutput, std::vector<double>(room, -12345.0));
    std::vector<std::vector<int>> ints(fi->nbOutput, std::vector<int>(room, -12345));
    std::vector<double*> real(fi->nbOutput);
    for (unsigned k = 0; k < fi->nbOutput; ++k) {
        if (isInteger(fi, k)) {
            TA_SetOutputParamIntegerPtr(ph, k, ints[k].data());
        } else {
            real[k] = static_cast<int>(k) == shared.first ? at(shared.second) : own[k].data();
            TA_SetOutputParamRealPtr(ph, k, real[k]);
        }
    }
    TA_GetLookback(ph, &r.lookback);
    r.rc = TA_CallFunc(ph, start, end, &r.beg, &r.nb);
    TA_ParamHolderFree(ph);
    if (r.rc != TA_SUCCESS)
        return r;
    for (unsigned k = 0; k < fi->nbOutput; ++k) {
        if (isInteger(fi, k))
            r.out.emplace_back(ints[k].begin(), ints[k].begin() + r.nb);
        else
            r.out.emplace_back(real[k], real[k] + r.nb);
    }
    return r;
}

bool near(double a, double b, double scale)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b || std::fabs(a - b) <= 1e-12 * std::max({scale, std::fabs(a), std::fabs(b)});
}

// The largest price: rounding is measured against it.
double priceSize(const Data& d)
{
    double size = 0;
    for (double c : d.buf[3])
        size = std::max(size, std::fabs(c));
    return size;
}

// First difference of `got` from `want` from bar `first` (relative to want's
// begin) on, as text; empty when they agree bit for bit, or with a `scale`
// within 1e-12 of it.
std::string compare(const Result& got, const Result& want, int first, double scale = 0)
{
    if (got.rc != want.rc || got.out.size() != want.out.size())
        return "return code or outputs differ";
    if (got.beg != want.beg + first || got.nb != want.nb - first)
        return "range [" + std::to_string(got.beg) + " +" + std::to_string(got.nb) + "] where [" +
               std::to_string(want.beg + first) + " +" + std::to_string(want.nb - first) + "]";
    for (std::size_t k = 0; k < got.out.size(); ++k)
        for (int i = 0; i < got.nb; ++i) {
            const double a = got.out[k][i], b = want.out[k][i + first];
            if (scale > 0 ? !near(a, b, scale) : a != b && !(std::isnan(a) && std::isnan(b)))
                return "output " + std::to_string(k) + " at bar " + std::to_string(got.beg + i) + ": " +
                       std::to_string(a) + " where " + std::to_string(b);
        }
    return {};
}

// Functions of a fixed window: each value depends on the bars of its window
// (lookback + 1 bars) alone.
const std::set<std::string> kWindow = {"SUM",
                                       "SMA",
                                       "WMA",
                                       "TRIMA",
                                       "MIN",
                                       "MAX",
                                       "MINMAX",
                                       "MININDEX",
                                       "MAXINDEX",
                                       "MINMAXINDEX",
                                       "MIDPOINT",
                                       "MIDPRICE",
                                       "VAR",
                                       "STDDEV",
                                       "BBANDS",
                                       "CORREL",
                                       "BETA",
                                       "LINEARREG",
                                       "LINEARREG_ANGLE",
                                       "LINEARREG_INTERCEPT",
                                       "LINEARREG_SLOPE",
                                       "TSF",
                                       "AVGDEV",
                                       "ACCBANDS",
                                       "WILLR",
                                       "AROON",
                                       "AROONOSC",
                                       "MOM",
                                       "ROC",
                                       "ROCP",
                                       "ROCR",
                                       "ROCR100",
                                       "CCI",
                                       "IMI"};

// A window function with a recursive average type is recursive.
bool isWindow(const Case& c)
{
    return kWindow.count(c.fi->name) && (c.maType <= 0 || c.maType == 2 || c.maType == 5);
}

// Functions that start afresh on the first bar of a call, and why.
const std::map<std::string, std::string> kOwnStart = {
    {"AD", "accumulates from the first bar of the call"},
    {"OBV", "accumulates from the first bar of the call"},
    {"NVI", "starts at 100 on the first bar of the call"},
    {"PVI", "starts at 100 on the first bar of the call"},
    {"NVIMA", "averages the index that starts at 100 on the first bar of the call"},
    {"PVIMA", "averages the index that starts at 100 on the first bar of the call"},
    {"PVI_MACD", "averages the index that starts at 100 on the first bar of the call"},
    {"RMO", "starts its smoothing passes on the first bar of the call"},
    // As TA-Lib's: the fast average begins on the first bar of the call, the
    // slow one its own lookback before it.
    {"APO", "seeds its fast average on the first bar of the call"},
    {"PPO", "seeds its fast average on the first bar of the call"},
};

TEST(EveryFunction, LaterStartsGiveEachBarItsOwnValue)
{
    const Data data = walk();
    const int n = data.size();
    int checked = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.label());
        const Result whole = run(c, data, 0, 0, n - 1);
        ASSERT_EQ(whole.rc, TA_SUCCESS);
        if (whole.nb < 300 || kOwnStart.count(c.fi->name))
            continue;
        const int s = whole.beg + 157;
        const Result late = run(c, data, 0, s, n - 1, {-1, -1}, true);
        if (isWindow(c)) {
            // The sums begin afresh at s, and the same as the first call's
            // at the next bar where both take them afresh: within rounding.
            EXPECT_EQ(compare(late, whole, s - whole.beg, priceSize(data)), "");
        } else {
            // A call over the bars from the start's lookback on gives the same
            // values, within rounding of the prices' size (a simple average
            // takes its sums afresh at other bars).
            const int from = s - late.lookback;
            Result slice = run(c, data, from, 0, n - 1 - from);
            slice.beg += from;
            EXPECT_EQ(compare(late, slice, 0, priceSize(data)), "");
        }
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

TEST(EveryFunction, OutputsOverInputBuffersGiveTheSameValues)
{
    const Data data = walk();
    const int n = data.size();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.label());
        std::set<int> buffers;
        for (const auto& slot : inputBuffers(c.fi))
            buffers.insert(slot.begin(), slot.end());
        const Result whole = run(c, data, 0, 0, n - 1);
        ASSERT_EQ(whole.rc, TA_SUCCESS);
        for (int start : {0, std::min(whole.beg + 61, n - 1)}) {
            const Result apart = run(c, data, 0, start, n - 1);
            for (unsigned k = 0; k < c.fi->nbOutput; ++k)
                for (int b : buffers)
                    if (!isInteger(c.fi, k)) {
                        EXPECT_EQ(compare(run(c, data, 0, start, n - 1, {k, b}), apart, 0), "")
                            << "output " << k << " over buffer " << b << " from bar " << start;
                    }
        }
    }
}

TEST(EveryFunction, ANaNSpoilsOnlyTheWindowsThatHoldIt)
{
    const Data clean = walk();
    const int n = clean.size();
    // Values within rounding of the prices' size are unchanged: after the bad
    // bar the sums are taken afresh, the clean run's have slid since.
    const double size = priceSize(clean);
    for (const Case& c : cases()) {
        if (!isWindow(c))
            continue;
        SCOPED_TRACE(c.label());
        const Result want = run(c, clean, 0, 0, n - 1);
        ASSERT_EQ(want.rc, TA_SUCCESS);
        for (double bad : {NAN, INFINITY}) {
            const int j = 500;
            Data d = clean;
            for (auto& b : d.buf)
                b[j] = bad;
            const Result got = run(c, d, 0, 0, n - 1);
            ASSERT_EQ(got.rc, TA_SUCCESS);
            ASSERT_EQ(got.beg, want.beg);
            ASSERT_EQ(got.nb, want.nb);
            int wrong = 0;
            for (std::size_t k = 0; k < got.out.size(); ++k)
                for (int i = 0; i < got.nb; ++i) {
                    const int bar = got.beg + i;
                    if (bar >= j && bar <= j + want.lookback)
                        continue;
                    if (!std::isfinite(got.out[k][i]) || !near(got.out[k][i], want.out[k][i], size)) {
                        EXPECT_LT(wrong++, 1) << "output " << k << " at bar " << bar << ": " << got.out[k][i]
                                              << " where " << want.out[k][i] << " (" << bad << " at bar " << j << ")";
                    }
                }
        }
    }
}

// 200,000 bars of a walk held around 100 (open around 50), every column set.
Data longWalk()
{
    constexpr int kBars = 200000;
    std::mt19937 rng(17);
    std::normal_distribution<double> step(0.0, 0.01);
    Data d;
    double x = std::log(100.0), y = std::log(50.0);
    for (int i = 0; i < kBars; ++i) {
        x += step(rng) - 0.002 * (x - std::log(100.0));
        y += step(rng) - 0.002 * (y - std::log(50.0));
        const double close = std::exp(x), open = std::exp(y);
        const double row[7] = {open, std::max(open, close) * 1.01, std::min(open, close) * 0.99, close, 1e6, 0, 5};
        for (int k = 0; k < 7; ++k)
            d.buf[k].push_back(row[k]);
    }
    return d;
}

// A value computed in long double from its window (x the first real input, y
// the second, n bars ending at t), and the size of the terms it is formed
// from, against which its error is measured.
struct Exact {
    long double value, size;
};
using ExactFn = std::function<Exact(const double* x, const double* y, int t, int n)>;

Exact regression(const double* y, int t, int n, int what)
{
    long double sy = 0, sxy = 0, size = 0;
    for (int k = 0; k < n; ++k) {
        sy += y[t - k];
        sxy += static_cast<long double>(k) * y[t - k];
        size += std::fabs(y[t - k]);
    }
    size /= n;
    const long double sx = n * (n - 1) / 2.0L, sxx = n * (n - 1) * (2.0L * n - 1) / 6.0L;
    const long double m = (n * sxy - sx * sy) / (sx * sx - n * sxx);
    const long double b = (sy - m * sx) / n;
    switch (what) {
    case 0:
        return {b + m * (n - 1), size};
    case 1:
        return {m, size / n};
    case 2:
        return {b, size};
    case 3:
        return {std::atan(m) * 180 / 3.14159265358979323846L, 180 / 3.14159265358979323846L * size / n};
    default:
        return {b + m * n, size};
    }
}

TEST(EveryFunction, WindowSumsStayWithinRoundingOverLongSeries)
{
    const Data data = longWalk();
    const int bars = data.size();
    auto sums = [](const double* x, int t, int n, long double& s, long double& s2, long double& abs) {
        s = s2 = abs = 0;
        for (int k = 0; k < n; ++k) {
            s += x[t - k];
            s2 += static_cast<long double>(x[t - k]) * x[t - k];
            abs += std::fabs(x[t - k]);
        }
    };
    const std::map<std::string, ExactFn> exact = {
        {"SUM",
         [&](const double* x, const double*, int t, int n) {
             long double s, s2, abs;
             sums(x, t, n, s, s2, abs);
             return Exact{s, abs};
         }},
        {"SMA",
         [&](const double* x, const double*, int t, int n) {
             long double s, s2, abs;
             sums(x, t, n, s, s2, abs);
             return Exact{s / n, abs / n};
         }},
        {"WMA",
         [&](const double* x, const double*, int t, int n) {
             long double s = 0, abs = 0;
             for (int k = 0; k < n; ++k) {
                 s += static_cast<long double>(n - k) * x[t - k];
                 abs += std::fabs(x[t - k]);
             }
             return Exact{s / (n * (n + 1) / 2.0L), abs / n};
         }},
        {"VAR",
         [&](const double* x, const double*, int t, int n) {
             long double s, s2, abs;
             sums(x, t, n, s, s2, abs);
             return Exact{s2 / n - (s / n) * (s / n), s2 / n};
         }},
        {"CORREL",
         [&](const double* x, const double* y, int t, int n) {
             long double sx, sx2, ax, sy, sy2, ay, sxy = 0;
             sums(x, t, n, sx, sx2, ax);
             sums(y, t, n, sy, sy2, ay);
             for (int k = 0; k < n; ++k)
                 sxy += static_cast<long double>(x[t - k]) * y[t - k];
             const long double vx = sx2 - sx * sx / n, vy = sy2 - sy * sy / n;
             return Exact{(sxy - sx * sy / n) / std::sqrt(vx * vy), std::sqrt(sx2 / vx * sy2 / vy)};
         }},
        {"LINEARREG", [](const double* x, const double*, int t, int n) { return regression(x, t, n, 0); }},
        {"LINEARREG_SLOPE", [](const double* x, const double*, int t, int n) { return regression(x, t, n, 1); }},
        {"LINEARREG_INTERCEPT", [](const double* x, const double*, int t, int n) { return regression(x, t, n, 2); }},
        {"LINEARREG_ANGLE", [](const double* x, const double*, int t, int n) { return regression(x, t, n, 3); }},
        {"TSF", [](const double* x, const double*, int t, int n) { return regression(x, t, n, 4); }},
    };
    for (const Case& c : cases()) {
        const auto found = exact.find(c.fi->name);
        if (found == exact.end() || c.maType >= 0)
            continue;
        SCOPED_TRACE(c.label());
        const Result got = run(c, data, 0, 0, bars - 1);
        ASSERT_EQ(got.rc, TA_SUCCESS);
        ASSERT_EQ(got.nb, bars - got.lookback);
        const auto slots = inputBuffers(c.fi);
        const double* x = data.buf[slots[0][0]].data();
        const double* y = slots.size() > 1 ? data.buf[slots[1][0]].data() : nullptr;
        double worst = 0;
        int worstBar = -1;
        for (int i = 0; i < got.nb; ++i) {
            const int t = got.beg + i;
            const Exact e = found->second(x, y, t, got.lookback + 1);
            const double error = static_cast<double>(std::fabs(got.out[0][i] - e.value) /
                                                     std::max(e.size, std::fabs(e.value)));
            if (error > worst) {
                worst = error;
                worstBar = t;
            }
        }
        EXPECT_LE(worst, 1e-12) << "at bar " << worstBar;
    }
}

}  // namespace
