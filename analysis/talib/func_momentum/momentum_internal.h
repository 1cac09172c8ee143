#pragma once
// Shared helpers of the momentum and cycle cores: argument checks with the
// catalogue's defaults, a per-call scratch buffer and the small formulas that
// several cores repeat.
#include "ta_func.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

namespace ta_momentum {

// Values this close to zero count as zero (divisions are skipped).
inline bool isZero(double v)
{
    return -0.00000001 < v && v < 0.00000001;
}

inline double perToK(int period)
{
    return 2.0 / static_cast<double>(period + 1);
}

// startIdx/endIdx checks common to every core; TA_SUCCESS when they pass.
inline TA_RetCode checkRange(int startIdx, int endIdx)
{
    if (startIdx < 0)
        return TA_OUT_OF_RANGE_START_INDEX;
    if (endIdx < 0 || endIdx < startIdx)
        return TA_OUT_OF_RANGE_END_INDEX;
    return TA_SUCCESS;
}

// Replaces the "use the default" marker and checks the range.
inline bool intParam(int& value, int def, int lo, int hi)
{
    if (value == TA_INTEGER_DEFAULT)
        value = def;
    return value >= lo && value <= hi;
}

inline bool maTypeParam(TA_MAType& type)
{
    // Read as a plain int: the default marker is no value of the enumeration.
    int v;
    std::memcpy(&v, &type, sizeof v);
    if (v == TA_INTEGER_DEFAULT)
        v = 0;
    if (v < 0 || v > 8)
        return false;
    std::memcpy(&type, &v, sizeof v);
    return true;
}

inline bool realParam(double& value, double def, double lo, double hi)
{
    if (value == TA_REAL_DEFAULT)
        value = def;
    return value >= lo && value <= hi;
}

inline TA_RetCode nothing(int* outBegIdx, int* outNBElement)
{
    *outBegIdx = 0;
    *outNBElement = 0;
    return TA_SUCCESS;
}

inline TA_RetCode failed(int* outBegIdx, int* outNBElement, TA_RetCode rc)
{
    *outBegIdx = 0;
    *outNBElement = 0;
    return rc;
}

// Largest of the three distances between today's high, low and yesterday's close.
inline double trueRange(double high, double low, double prevClose)
{
    double tr = high - low;
    double t = std::fabs(high - prevClose);
    if (t > tr)
        tr = t;
    t = std::fabs(low - prevClose);
    if (t > tr)
        tr = t;
    return tr;
}

// One scratch array per call; empty when the allocation failed.
class Buffer {
public:
    explicit Buffer(int n) : data_(new (std::nothrow) double[n > 0 ? static_cast<std::size_t>(n) : 1]) {}
    bool ok() const { return data_ != nullptr; }
    double* get() { return data_.get(); }
    double& operator[](int i) { return data_[static_cast<std::size_t>(i)]; }

private:
    std::unique_ptr<double[]> data_;
};

// Room for n values in a caller's output, which the C interface sizes for
// endIdx - startIdx + 1 values of the requested range (`room`). Only when the
// request starts inside the warm-up that a core needs does an own array stand
// in: a fresh array of a long series costs a page fault every 4 KB.
class Scratch {
public:
    Scratch(double* out, int room, int n) : data_(n <= room ? out : nullptr)
    {
        if (!data_) {
            own_.reset(new (std::nothrow) double[n > 0 ? static_cast<std::size_t>(n) : 1]);
            data_ = own_.get();
        }
    }
    bool ok() const { return data_ != nullptr; }
    double* get() { return data_; }

private:
    double* data_;
    std::unique_ptr<double[]> own_;
};

// Exponential average seeded with the simple average of its first period
// values; k is passed in so that MACDFIX can use its fixed factors.
// Input and output may be the same array.
void emaCore(
    int startIdx, int endIdx, const double* in, int period, double k, int* outBegIdx, int* outNBElement, double* out);

// MAMA; outFAMA may be null when only MAMA is wanted. Input and output may be
// the same array.
TA_RetCode mamaCore(int startIdx, int endIdx, const double* in, double fastLimit, double slowLimit, int* outBegIdx,
    int* outNBElement, double* outMAMA, double* outFAMA);

// MACD with explicit smoothing factors (fast/slow 0 select the fixed 12/26).
TA_RetCode macdCore(int startIdx, int endIdx, const double* in, int fastPeriod, int slowPeriod, int signalPeriod,
    int* outBegIdx, int* outNBElement, double* outMACD, double* outSignal, double* outHist);

}  // namespace ta_momentum
