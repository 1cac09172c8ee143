// Shared pieces of the candlestick detectors: the candle measures, the
// default candle settings and the trailing averages they are compared with.
#pragma once

#include "ta_libc.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace quarvel_cdl {

enum class RangeType { RealBody, HighLow, Shadows };

// What a candle measure is compared with: the average of `avgPeriod` earlier
// candles' range (or the candle's own range when the period is 0), times factor.
struct CandleSetting {
    RangeType type;
    int avgPeriod;
    double factor;
};

// TA-Lib's default candle settings. Constants: the detectors run on a worker
// thread too, so nothing here can be changed at run time.
constexpr CandleSetting kBodyLong{RangeType::RealBody, 10, 1.0};
constexpr CandleSetting kBodyVeryLong{RangeType::RealBody, 10, 3.0};
constexpr CandleSetting kBodyShort{RangeType::RealBody, 10, 1.0};
constexpr CandleSetting kBodyDoji{RangeType::HighLow, 10, 0.1};
constexpr CandleSetting kShadowLong{RangeType::RealBody, 0, 1.0};
constexpr CandleSetting kShadowVeryLong{RangeType::RealBody, 0, 2.0};
constexpr CandleSetting kShadowShort{RangeType::Shadows, 10, 1.0};
constexpr CandleSetting kShadowVeryShort{RangeType::HighLow, 10, 0.1};
constexpr CandleSetting kNear{RangeType::HighLow, 5, 0.2};
constexpr CandleSetting kFar{RangeType::HighLow, 5, 0.6};
constexpr CandleSetting kEqual{RangeType::HighLow, 5, 0.05};

// Lookback of a formation of `candles` candles that uses the given settings.
constexpr int lookbackOf(std::initializer_list<CandleSetting> settings, int candles)
{
    int period = 0;
    for (const CandleSetting& s : settings)
        period = std::max(period, s.avgPeriod);
    return period + candles - 1;
}

struct Bars {
    const double* o;
    const double* h;
    const double* l;
    const double* c;

    double body(int i) const { return std::fabs(c[i] - o[i]); }
    double top(int i) const { return std::max(o[i], c[i]); }
    double bottom(int i) const { return std::min(o[i], c[i]); }
    double upper(int i) const { return h[i] - (c[i] >= o[i] ? c[i] : o[i]); }
    double lower(int i) const { return (c[i] >= o[i] ? o[i] : c[i]) - l[i]; }
    double highLow(int i) const { return h[i] - l[i]; }
    int color(int i) const { return c[i] >= o[i] ? 1 : -1; }
    bool white(int i) const { return c[i] >= o[i]; }
    bool black(int i) const { return c[i] < o[i]; }
    // Gaps between the real bodies (or whole candles) of candle `a` after candle `b`.
    bool bodyGapUp(int a, int b) const { return bottom(a) > top(b); }
    bool bodyGapDown(int a, int b) const { return top(a) < bottom(b); }
    bool gapUp(int a, int b) const { return l[a] > h[b]; }
    bool gapDown(int a, int b) const { return h[a] < l[b]; }

    double range(const CandleSetting& s, int i) const
    {
        switch (s.type) {
        case RangeType::RealBody:
            return body(i);
        case RangeType::HighLow:
            return highLow(i);
        case RangeType::Shadows:
            return upper(i) + lower(i);
        }
        return 0.0;
    }
};

// Average of setting S for the candle `lag` bars before the bar being examined,
// kept as a trailing running sum. The sum is built and slid exactly the way the
// reference does it: results depend on that order of additions.
template <const CandleSetting& S>
class CandleAvg {
public:
    CandleAvg(const Bars& bars, int lag, int firstBar) : bars_(bars), lag_(lag)
    {
        for (int j = firstBar - S.avgPeriod; j < firstBar; ++j)
            total_ += bars_.range(S, j - lag_);
    }

    // The average belonging to bar i (the candle i - lag).
    double at(int i) const
    {
        const double base = S.avgPeriod != 0 ? total_ / S.avgPeriod : bars_.range(S, i - lag_);
        return S.factor * base / (S.type == RangeType::Shadows ? 2.0 : 1.0);
    }

    // Slides the window once bar i has been examined.
    void step(int i)
    {
        if (S.avgPeriod != 0)
            total_ += bars_.range(S, i - lag_) - bars_.range(S, i - lag_ - S.avgPeriod);
    }

private:
    Bars bars_;
    int lag_;
    double total_ = 0.0;
};

// Validates the arguments, moves startIdx up to the lookback and calls
// scan(bars, first, last, out) to fill one value per bar. A scan writes a bar's
// value only after its last read of that bar's window, so the output may share
// the buffer of an input.
template <class Scan>
TA_RetCode runPattern(int startIdx, int endIdx, const double* open, const double* high, const double* low,
    const double* close, int lookback, int* outBegIdx, int* outNBElement, double* outReal, Scan&& scan)
{
    if (startIdx < 0)
        return TA_OUT_OF_RANGE_START_INDEX;
    if (endIdx < 0 || endIdx < startIdx)
        return TA_OUT_OF_RANGE_END_INDEX;
    if (!open || !high || !low || !close || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    if (lookback < 0)  // a lookback of -1 reports an option out of range
        return TA_BAD_PARAM;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx) {
        *outBegIdx = 0;
        *outNBElement = 0;
        return TA_SUCCESS;
    }
    scan(Bars{open, high, low, close}, startIdx, endIdx, outReal);
    *outBegIdx = startIdx;
    *outNBElement = endIdx - startIdx + 1;
    return TA_SUCCESS;
}

// The value delivered for a bar: `value` when the formation is there, else 0.
inline double mark(bool hit, int value)
{
    return hit ? value : 0;
}

// Replaces TA_REAL_DEFAULT by the default; false for a penetration out of range.
inline bool resolvePenetration(double& penetration, double fallback)
{
    if (penetration == TA_REAL_DEFAULT)
        penetration = fallback;
    else if (penetration < 0.0 || penetration > 3.0e37 || std::isnan(penetration))
        return false;
    return true;
}

}  // namespace quarvel_cdl
