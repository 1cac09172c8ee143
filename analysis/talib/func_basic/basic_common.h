#pragma once
// Shared helpers of the basic cores: argument checks, catalogue defaults and
// the small running accumulators several moving averages are built from.
#include "ta_libc.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace ta_basic {

// TA-Lib's tolerance for "zero" in divisions and square roots.
inline bool isZero(double v)
{
    return v > -1e-8 && v < 1e-8;
}

// A variance formed from the sums of a window about a shift is doubtful when
// it is this small a part of the mean square about the shift (or below 0):
// the sums' rounding may then be most of it, and they are taken afresh about
// a bar of the window, where a variance of 0 is 0 and any other is far above
// its rounding. Variances that pass are within about 1e-13 of their value.
// A NaN is doubtful too (the sums are spoilt). A ratio of such sums (a
// correlation, a beta), whose errors add up, takes a larger share.
constexpr double kDoubtfulSpread = 1.0 / 1024;
constexpr double kDoubtfulRatioSpread = 1.0 / 64;
inline bool isDoubtfulSpread(double spread, double meanSq, double share = kDoubtfulSpread)
{
    return !(spread >= share * meanSq);
}

// A mean formed as shift + (sum about the shift) / n is doubtful when it is
// this small a part of the shift: the window has left the shift's level far
// behind (a run of zeros after prices), and its sums' rounding may be most of
// the mean. Taken afresh, the shift is a bar of the window. Tested on the sum
// against n times the shift, `level`, with `floor` its share that is doubtful
// (both kept from the fresh sums: no division or product per bar). A NaN is
// doubtful too; an infinity turns into one when it leaves the window.
constexpr double kDoubtfulMean = 1.0 / 1024;
inline double doubtfulFloor(double level)
{
    return kDoubtfulMean * std::fabs(level);
}
inline bool isDoubtfulSum(double sum, double level, double floor)
{
    return !(std::fabs(level + sum) >= floor);
}

// The shift of a window's sums: the value of its newest bar, so that the sums
// hold the (small) departures from a price of the window rather than the
// prices, and a flat window sums exact zeros. 0 when that bar is not finite:
// the sums then take the NaN or infinity as the plain sums would.
inline double shiftOf(double newest)
{
    return std::isfinite(newest) ? newest : 0.0;
}

inline TA_RetCode checkRange(int startIdx, int endIdx)
{
    if (startIdx < 0)
        return TA_OUT_OF_RANGE_START_INDEX;
    if (endIdx < 0 || endIdx < startIdx)
        return TA_OUT_OF_RANGE_END_INDEX;
    return TA_SUCCESS;
}

// Replaces the "use the default" marker and checks the catalogue range.
inline bool resolveInt(int& v, int def, int lo, int hi = 100000)
{
    if (v == TA_INTEGER_DEFAULT)
        v = def;
    return v >= lo && v <= hi;
}

inline bool resolveReal(double& v, double def, double lo = TA_REAL_MIN, double hi = TA_REAL_MAX)
{
    if (v == TA_REAL_DEFAULT)
        v = def;
    return v >= lo && v <= hi;
}

// Callers may pass TA_INTEGER_DEFAULT or any int as a TA_MAType: read the raw
// value without loading it as the enum, whose range it may lie outside of.
inline bool resolveMAType(TA_MAType& t)
{
    static_assert(sizeof(TA_MAType) == sizeof(int), "TA_MAType is passed as an int");
    int v;
    std::memcpy(&v, &t, sizeof v);
    if (v == TA_INTEGER_DEFAULT)
        v = TA_MAType_SMA;
    if (v < 0 || v > 8)
        return false;
    t = static_cast<TA_MAType>(v);
    return true;
}

template <typename... P>
inline bool allSet(const P*... p)
{
    return ((p != nullptr) && ...);
}

// Success with nothing computed.
inline TA_RetCode emptyResult(int* outBegIdx, int* outNBElement)
{
    *outBegIdx = 0;
    *outNBElement = 0;
    return TA_SUCCESS;
}

inline double periodToK(int period)
{
    return 2.0 / static_cast<double>(period + 1);
}

// One exponential average in a chain: seeded with the simple average of its
// first `period` inputs, as TA-Lib's default compatibility mode does.
struct EmaStage {
    int period = 1;
    double k = 1.0;
    int seen = 0;
    double value = 0.0;

    EmaStage() = default;
    EmaStage(int p, double kk) : period(p), k(kk) {}

    // Feeds one value; true once the stage has an output.
    bool feed(double x)
    {
        if (seen < period) {
            value += x;
            if (++seen < period)
                return false;
            value /= period;
            return true;
        }
        value = ((x - value) * k) + value;
        return true;
    }
};

// Drives a window of lookback + 1 bars whose running sums slide from bar to
// bar (W: fill(first, last) sums a window afresh, value() reads the window,
// leave(bar) reads the oldest bar, step(bar) moves the sums to the window
// whose newest bar that is, doubtful() tells that the sums are spoilt or that
// their rounding may be much of the value). Sliding rounds a little at each
// bar, so the sums are taken afresh at every bar that is a multiple of
// `spacing`: errors never pile up past `spacing` bars, and a call that starts
// later or ends earlier gives, from the first such bar on, the very values of
// a call over all bars (before it, the same within rounding). They are also
// taken afresh at a bar whose sums are doubtful: a NaN or an infinity spoils
// the sums for good, so they are then taken afresh at each bar, and the values
// recover as soon as that bar has left the window. Only the bars from
// startIdx - lookback on are read, as callers may pass no more. Puts the
// values of bars startIdx..endIdx (startIdx >= lookback) as put(0, value),
// put(1, value), ... and returns their number. W is taken by value: a local
// copy whose sums no write through an output can touch stays in registers.
// A W may also slide over several bars in one go: stride(t, stop, n, put)
// puts the values of bars t .. t + k - 1 as put(n) .. put(n + k - 1), leaves
// the sums at bar t + k (before `stop`, its value not yet put) and returns k.
// It stops short of a bar whose sums would be doubtful, which the bar-by-bar
// steps then take: its values are the very values of those steps.
template <typename W, typename Put, typename = void>
struct SlidesInStrides : std::false_type {
};
template <typename W, typename Put>
struct SlidesInStrides<W, Put, std::void_t<decltype(std::declval<W&>().stride(0, 0, 0, std::declval<Put&>()))>>
    : std::true_type {
};

template <typename W, typename Put>
int slideWindowTo(int startIdx, int endIdx, int lookback, int spacing, W w, Put put)
{
    int t = startIdx;
    int n = 0;
    while (t <= endIdx) {
        w.fill(t - lookback, t);
        const int next = t - t % spacing + spacing;
        const int stop = next <= endIdx ? next : endIdx + 1;
        for (;;) {
            if constexpr (SlidesInStrides<W, Put>::value) {
                const int k = w.stride(t, stop, n, put);
                t += k;
                n += k;
            }
            // The oldest bar is read before the value is written: an output
            // may be an input's buffer.
            const auto v = w.value();
            w.leave(t - lookback);
            put(n++, v);
            if (++t == stop)
                break;
            w.step(t);
            if (w.doubtful())
                w.fill(t - lookback, t);
        }
    }
    return n;
}

template <typename W>
int slideWindow(int startIdx, int endIdx, int lookback, int spacing, const W& w, double* out)
{
    return slideWindowTo(startIdx, endIdx, lookback, spacing, w, [out](int k, double v) { out[k] = v; });
}

// Bars between fresh sums of a window of `period` bars: filling costs about a
// tenth of the sliding in between.
inline int refreshSpacing(int period)
{
    return 8 * (period < 16 ? 16 : period);
}

// The same for a ratio of spreads (correlation, beta): eight periods, so that
// the prices' drift from the shift stays in proportion to the window's own
// spread, which the sliding's rounding is measured against.
inline int ratioRefreshSpacing(int period)
{
    return 8 * (period < 2 ? 2 : period);
}

// The sum of a window's departures from its shift, and their sum of squares
// when `kSquares`. leave() only reads the oldest bar: the step to the next bar
// adds the difference of the newest and the oldest (one addition per sum on
// the path from bar to bar, and a flat stretch adds exact zeros).
// `level` is the window's sum of shifts, period times the shift.
template <bool kSquares>
struct WindowSums {
    const double* in;
    double period;
    double shift = 0.0, level = 0.0, floor = 0.0;
    double sum = 0.0;
    double sumSq = 0.0;
    double oldest = 0.0;

    WindowSums(const double* data, int p) : in(data), period(p) {}
    // Without the squares, the sum's test.
    bool doubtfulSum() const { return isDoubtfulSum(sum, level, floor); }
    void fill(int first, int last)
    {
        shift = shiftOf(in[last]);
        level = shift * period;
        floor = doubtfulFloor(level);
        sum = 0.0;
        sumSq = 0.0;
        for (int i = first; i <= last; ++i) {
            const double v = in[i] - shift;
            sum += v;
            if (kSquares)
                sumSq += v * v;
        }
    }
    void leave(int i) { oldest = in[i]; }
    void step(int i)
    {
        const double v = in[i];
        const double d = v - oldest;
        sum += d;
        // (v - shift)^2 - (oldest - shift)^2
        if (kSquares)
            sumSq += d * ((v - shift) + (oldest - shift));
    }
};

// Population variance over `period` bars for bars startIdx..endIdx
// (startIdx >= period - 1), or with `deviation` its square root; with `mean`,
// the window's mean goes there. Returns the number written.
int rollingVariance(int startIdx, int endIdx, const double* in, int period, double* out, bool deviation = false,
    double* mean = nullptr);

// Lookback shared by the MA family (TA_MA dispatch and callers such as BBANDS).
int maLookback(int period, TA_MAType type);

}  // namespace ta_basic
