// Variance, standard deviation, beta and correlation.
#include "func_basic/basic_common.h"

using namespace ta_basic;

int ta_basic::rollingVariance(int startIdx, int endIdx, const double* in, int period, double* out,
                              bool deviation)
{
    double sum = 0.0;
    double sumSq = 0.0;
    int trailing = startIdx - (period - 1);
    int i = trailing;
    for (; i < startIdx; ++i) {
        sum += in[i];
        sumSq += in[i] * in[i];
    }
    int n = 0;
    for (; i <= endIdx; ++i) {
        const double v = in[i];
        sum += v;
        sumSq += v * v;
        const double mean = sum / period;
        const double meanSq = sumSq / period;
        const double old = in[trailing++];
        sum -= old;
        sumSq -= old * old;
        const double var = meanSq - mean * mean;
        if (!deviation)
            out[n++] = var;
        else
            out[n++] = isNegligibleSpread(var, meanSq) ? 0.0 : std::sqrt(var);
    }
    return n;
}

namespace {

TA_RetCode varianceCall(int startIdx, int endIdx, const double* in, int period, int* outBegIdx,
                        int* outNBElement, double* out, bool deviation)
{
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);
    *outNBElement = rollingVariance(startIdx, endIdx, in, period, out, deviation);
    *outBegIdx = startIdx;
    return TA_SUCCESS;
}

} // namespace

extern "C" int TA_VAR_Lookback(int optInTimePeriod, double optInNbDev)
{
    if (!resolveInt(optInTimePeriod, 5, 1) || !resolveReal(optInNbDev, 1.0))
        return -1;
    return optInTimePeriod - 1;
}

// The deviations factor is accepted but, as in TA-Lib, does not scale VAR.
extern "C" TA_RetCode TA_VAR(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                             double optInNbDev, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 5, 1) || !resolveReal(optInNbDev, 1.0) || !outReal ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    return varianceCall(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal, false);
}

extern "C" int TA_STDDEV_Lookback(int optInTimePeriod, double optInNbDev)
{
    if (!resolveInt(optInTimePeriod, 5, 2) || !resolveReal(optInNbDev, 1.0))
        return -1;
    return optInTimePeriod - 1;
}

extern "C" TA_RetCode TA_STDDEV(int startIdx, int endIdx, const double inReal[], int optInTimePeriod,
                                double optInNbDev, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 5, 2) || !resolveReal(optInNbDev, 1.0) || !outReal ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    TA_RetCode rc =
        varianceCall(startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal, true);
    if (rc != TA_SUCCESS)
        return rc;
    for (int i = 0; i < *outNBElement; ++i)
        outReal[i] *= optInNbDev;
    return TA_SUCCESS;
}

extern "C" int TA_BETA_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 5, 1))
        return -1;
    return optInTimePeriod;
}

// Beta of the second series' returns against the first's.
extern "C" TA_RetCode TA_BETA(int startIdx, int endIdx, const double inReal0[], const double inReal1[],
                              int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inReal0, inReal1) || !resolveInt(optInTimePeriod, 5, 1) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    if (startIdx < period)
        startIdx = period;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    auto ret = [](double now, double before) { return isZero(before) ? 0.0 : (now - before) / before; };
    double sxx = 0.0, sx = 0.0, sxy = 0.0, sy = 0.0;
    int trailing = startIdx - period;
    double lastX = inReal0[trailing], lastY = inReal1[trailing];
    double trailLastX = lastX, trailLastY = lastY;
    int i = ++trailing;
    for (; i < startIdx; ++i) {
        const double x = ret(inReal0[i], lastX);
        const double y = ret(inReal1[i], lastY);
        lastX = inReal0[i];
        lastY = inReal1[i];
        sxx += x * x;
        sx += x;
        sxy += x * y;
        sy += y;
    }
    const double n = period;
    int k = 0;
    for (; i <= endIdx; ++i) {
        double x = ret(inReal0[i], lastX);
        double y = ret(inReal1[i], lastY);
        lastX = inReal0[i];
        lastY = inReal1[i];
        sxx += x * x;
        sx += x;
        sxy += x * y;
        sy += y;
        x = ret(inReal0[trailing], trailLastX);
        y = ret(inReal1[trailing], trailLastY);
        trailLastX = inReal0[trailing];
        trailLastY = inReal1[trailing];
        ++trailing;
        const double den = (n * sxx) - (sx * sx);
        outReal[k++] = isZero(den) ? 0.0 : ((n * sxy) - (sx * sy)) / den;
        sxx -= x * x;
        sx -= x;
        sxy -= x * y;
        sy -= y;
    }
    *outBegIdx = startIdx;
    *outNBElement = k;
    return TA_SUCCESS;
}

extern "C" int TA_CORREL_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 30, 1))
        return -1;
    return optInTimePeriod - 1;
}

// Pearson's correlation coefficient of the two series over the window.
extern "C" TA_RetCode TA_CORREL(int startIdx, int endIdx, const double inReal0[], const double inReal1[],
                                int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inReal0, inReal1) || !resolveInt(optInTimePeriod, 30, 1) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;
    const int period = optInTimePeriod;
    const int lookback = period - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    double sx = 0.0, sx2 = 0.0, sy = 0.0, sy2 = 0.0, sxy = 0.0;
    int trailing = startIdx - lookback;
    for (int i = trailing; i < startIdx; ++i) {
        const double x = inReal0[i], y = inReal1[i];
        sx += x;
        sx2 += x * x;
        sy += y;
        sy2 += y * y;
        sxy += x * y;
    }
    int k = 0;
    for (int i = startIdx; i <= endIdx; ++i) {
        const double x = inReal0[i], y = inReal1[i];
        sx += x;
        sx2 += x * x;
        sy += y;
        sy2 += y * y;
        sxy += x * y;
        const double varX = sx2 - ((sx * sx) / period);
        const double varY = sy2 - ((sy * sy) / period);
        const double r = isNegligibleSpread(varX, sx2) || isNegligibleSpread(varY, sy2)
                             ? 0.0
                             : (sxy - ((sx * sy) / period)) / std::sqrt(varX * varY);
        const double tx = inReal0[trailing], ty = inReal1[trailing];
        ++trailing;
        sx -= tx;
        sx2 -= tx * tx;
        sy -= ty;
        sy2 -= ty * ty;
        sxy -= tx * ty;
        outReal[k++] = r;
    }
    *outBegIdx = startIdx;
    *outNBElement = k;
    return TA_SUCCESS;
}
