#pragma once
// Shared helpers of the basic cores: argument checks, catalogue defaults and
// the small running accumulators several moving averages are built from.
#include "ta_libc.h"

#include <cmath>
#include <cstring>

namespace ta_basic {

// TA-Lib's tolerance for "zero" in divisions and square roots.
inline bool isZero(double v) { return v > -1e-8 && v < 1e-8; }

// A spread (variance, squared deviation) formed as the difference of two sums
// of squares of size `scale` is no larger than its rounding when it stays
// within 1e-14 of that scale: it counts as none. Relative, so that prices of a
// few thousandths keep their deviation. NaN is no spread and passes on.
inline bool isNegligibleSpread(double spread, double scale) { return spread <= 1e-14 * scale; }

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

inline double periodToK(int period) { return 2.0 / static_cast<double>(period + 1); }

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
// bar (W: fill(first, last) sums a window afresh, step(bar) adds the newest
// bar, value() reads the window, leave(bar) takes the oldest out, total() is
// the sum of its sums). Sliding rounds a little at each bar, so the sums are
// taken afresh at every bar that is a multiple of `spacing`: errors never pile
// up past `spacing` bars, and a call that starts later gives, from the first
// such bar on, the very values of a call from the first bar (before it, the
// same within rounding). Only the bars from startIdx - lookback on are read,
// as callers may pass no more. A NaN or an infinity spoils the sums for good
// (the total is no longer finite): they are then taken afresh at each bar, so
// that the values recover as soon as that bar has left the window. Puts the
// values of bars startIdx..endIdx (startIdx >= lookback) as put(0, value),
// put(1, value), ... and returns their number. W is taken by value: a local
// copy whose sums no write through an output can touch stays in registers.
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
            // The oldest bar is read before the value is written: an output
            // may be an input's buffer.
            const auto v = w.value();
            w.leave(t - lookback);
            put(n++, v);
            if (++t == stop || !std::isfinite(w.total()))
                break;
            w.step(t);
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
inline int refreshSpacing(int period) { return 8 * (period < 16 ? 16 : period); }

// The plain sum of a window, and its sum of squares when `kSquares`.
template <bool kSquares>
struct WindowSums {
    const double* in;
    double sum = 0.0;
    double sumSq = 0.0;

    explicit WindowSums(const double* data) : in(data) {}
    void fill(int first, int last)
    {
        sum = 0.0;
        sumSq = 0.0;
        for (int i = first; i <= last; ++i)
            step(i);
    }
    void step(int i)
    {
        const double v = in[i];
        sum += v;
        if (kSquares)
            sumSq += v * v;
    }
    void leave(int i)
    {
        const double v = in[i];
        sum -= v;
        if (kSquares)
            sumSq -= v * v;
    }
    double total() const { return kSquares ? sum + sumSq : sum; }
};

// Population variance over `period` bars for bars startIdx..endIdx
// (startIdx >= period - 1), or with `deviation` its square root (a negligible
// variance giving 0); returns the number written.
int rollingVariance(int startIdx, int endIdx, const double* in, int period, double* out,
                    bool deviation = false);

// Lookback shared by the MA family (TA_MA dispatch and callers such as BBANDS).
int maLookback(int period, TA_MAType type);

} // namespace ta_basic
