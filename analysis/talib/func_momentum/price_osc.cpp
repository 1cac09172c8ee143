// APO and PPO: fast moving average against the slow one, as a difference or
// as a percentage of the slow average.
#include "func_momentum/momentum_internal.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

using namespace ta_momentum;

namespace {

bool oscParams(int& fast, int& slow, TA_MAType& type)
{
    return intParam(fast, 12, 2, 100000) && intParam(slow, 26, 2, 100000) && maTypeParam(type);
}

int oscLookback(int fast, int slow, TA_MAType type)
{
    if (!oscParams(fast, slow, type))
        return -1;
    return TA_MA_Lookback(std::max(fast, slow), type);
}

// Room for the fast average, which the one output (holding the slow one)
// cannot give: kept on the thread from call to call and grown when a longer
// range comes, so that calls allocate nothing and pay no fresh pages.
double* fastAverageBuffer(int n)
{
    thread_local std::unique_ptr<double[]> buffer;
    thread_local int size = 0;
    if (n > size) {
        buffer.reset(new (std::nothrow) double[static_cast<std::size_t>(n)]);
        size = buffer ? n : 0;
    }
    return buffer.get();
}

TA_RetCode oscCore(bool percent, int startIdx, int endIdx, const double* in, int fast, int slow, TA_MAType type,
    int* outBegIdx, int* outNBElement, double* out)
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!in || !oscParams(fast, slow, type) || !out || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    if (slow < fast)
        std::swap(slow, fast);
    double* fastMA = fastAverageBuffer(endIdx - startIdx + 1);
    if (!fastMA)
        return TA_ALLOC_ERR;
    int fastBeg = 0, fastNb = 0, slowBeg = 0, slowNb = 0;
    rc = TA_MA(startIdx, endIdx, in, fast, type, &fastBeg, &fastNb, fastMA);
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    rc = TA_MA(startIdx, endIdx, in, slow, type, &slowBeg, &slowNb, out);
    if (rc != TA_SUCCESS)
        return failed(outBegIdx, outNBElement, rc);
    if (slowNb == 0)
        return nothing(outBegIdx, outNBElement);
    for (int i = 0, j = slowBeg - fastBeg; i < slowNb; ++i, ++j) {
        const double s = out[i];
        if (percent)
            out[i] = !isZero(s) ? ((fastMA[j] - s) / s) * 100.0 : 0.0;
        else
            out[i] = fastMA[j] - s;
    }
    *outBegIdx = slowBeg;
    *outNBElement = slowNb;
    return TA_SUCCESS;
}

}  // namespace

extern "C" {

int TA_APO_Lookback(int optInFastPeriod, int optInSlowPeriod, TA_MAType optInMAType)
{
    return oscLookback(optInFastPeriod, optInSlowPeriod, optInMAType);
}

int TA_PPO_Lookback(int optInFastPeriod, int optInSlowPeriod, TA_MAType optInMAType)
{
    return oscLookback(optInFastPeriod, optInSlowPeriod, optInMAType);
}

TA_RetCode TA_APO(int startIdx, int endIdx, const double inReal[], int optInFastPeriod, int optInSlowPeriod,
    TA_MAType optInMAType, int* outBegIdx, int* outNBElement, double outReal[])
{
    return oscCore(false, startIdx, endIdx, inReal, optInFastPeriod, optInSlowPeriod, optInMAType, outBegIdx,
        outNBElement, outReal);
}

TA_RetCode TA_PPO(int startIdx, int endIdx, const double inReal[], int optInFastPeriod, int optInSlowPeriod,
    TA_MAType optInMAType, int* outBegIdx, int* outNBElement, double outReal[])
{
    return oscCore(true, startIdx, endIdx, inReal, optInFastPeriod, optInSlowPeriod, optInMAType, outBegIdx,
        outNBElement, outReal);
}

}  // extern "C"
