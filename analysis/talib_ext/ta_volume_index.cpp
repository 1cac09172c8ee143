// Negative and positive volume indexes, their moving averages and the MACD of
// the positive index.
#include "ta_func_ext.h"

#include "ta_func.h"

#include <cstring>

namespace {

constexpr int kMaxPeriod = 100000;

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Checks shared by every core; on success the out counters are cleared.
TA_RetCode checkCall(int startIdx, int endIdx, const double* close, const double* volume, int* outBegIdx,
                     int* outNBElement)
{
    if (startIdx < 0)
        return TA_OUT_OF_RANGE_START_INDEX;
    if (endIdx < 0 || endIdx < startIdx)
        return TA_OUT_OF_RANGE_END_INDEX;
    if (!close || !volume || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    return TA_SUCCESS;
}

// The index starts at 100 on startIdx and follows the close on the bars where
// the volume moved the chosen way.
template <bool kRising>
TA_RetCode volumeIndex(int startIdx, int endIdx, const double* close, const double* volume, int* outBegIdx,
                       int* outNBElement, double* out)
{
    const TA_RetCode rc = checkCall(startIdx, endIdx, close, volume, outBegIdx, outNBElement);
    if (rc != TA_SUCCESS)
        return rc;
    if (!out)
        return TA_BAD_PARAM;
    *outBegIdx = 0;
    *outNBElement = 0;
    // The output may be the close's or the volume's buffer: each bar is read
    // before its slot is written, and the previous bar is kept aside.
    double prevClose = close[startIdx];
    double prevVolume = volume[startIdx];
    double x = 100;
    out[0] = x;
    for (int i = startIdx + 1; i <= endIdx; ++i) {
        const double c = close[i];
        const double v = volume[i];
        const bool moved = kRising ? prevVolume < v : prevVolume > v;
        if (moved)
            x = x * c / prevClose;
        prevClose = c;
        prevVolume = v;
        out[i - startIdx] = x;
    }
    *outBegIdx = startIdx;
    *outNBElement = endIdx - startIdx + 1;
    return TA_SUCCESS;
}

bool maParams(int* period, int* maType, int minPeriod, int defaultPeriod)
{
    if (*period == TA_INTEGER_DEFAULT)
        *period = defaultPeriod;
    if (*maType == TA_INTEGER_DEFAULT)
        *maType = TA_MAType_SMA;
    return inRange(*period, minPeriod, kMaxPeriod) && inRange(*maType, 0, 8);
}

using IndexCore = TA_RetCode (*)(int, int, const double[], const double[], int*, int*, double[]);

// The index and its moving average, both moved to begin on the first bar of the average.
TA_RetCode indexWithMa(IndexCore index, int startIdx, int endIdx, const double* close, const double* volume, int period,
                       int maType, int* outBegIdx, int* outNBElement, double* outIndex, double* outMa)
{
    TA_RetCode rc = checkCall(startIdx, endIdx, close, volume, outBegIdx, outNBElement);
    if (rc != TA_SUCCESS)
        return rc;
    if (!outIndex || !outMa || !maParams(&period, &maType, 1, 30))
        return TA_BAD_PARAM;
    *outBegIdx = 0;
    *outNBElement = 0;
    int beg = 0, count = 0;
    rc = index(startIdx, endIdx, close, volume, &beg, &count, outIndex);
    if (rc != TA_SUCCESS)
        return rc;
    // A failed average leaves beg and nb at 0: no element, nothing undefined. Only a
    // failed allocation is passed on, so that it is not mistaken for too few bars.
    int maBeg = 0, maCount = 0;
    rc = TA_MA(0, count - 1, outIndex, period, static_cast<TA_MAType>(maType), &maBeg, &maCount, outMa);
    if (rc == TA_ALLOC_ERR)
        return rc;
    if (rc != TA_SUCCESS) {
        maBeg = 0;
        maCount = 0;
    }
    if (maBeg > 0 && maCount > 0)
        std::memmove(outIndex, outIndex + maBeg, sizeof(double) * maCount);
    *outBegIdx = startIdx + maBeg;
    *outNBElement = maCount;
    return TA_SUCCESS;
}

}  // namespace

extern "C" {

int TA_NVI_Lookback(void)
{
    return 0;
}

TA_RetCode TA_NVI(int startIdx, int endIdx, const double inClose[], const double inVolume[], int* outBegIdx,
                  int* outNBElement, double outReal[])
{
    return volumeIndex<false>(startIdx, endIdx, inClose, inVolume, outBegIdx, outNBElement, outReal);
}

int TA_PVI_Lookback(void)
{
    return 0;
}

TA_RetCode TA_PVI(int startIdx, int endIdx, const double inClose[], const double inVolume[], int* outBegIdx,
                  int* outNBElement, double outReal[])
{
    return volumeIndex<true>(startIdx, endIdx, inClose, inVolume, outBegIdx, outNBElement, outReal);
}

int TA_NVIMA_Lookback(int optInTimePeriod, int optInMAType)
{
    if (!maParams(&optInTimePeriod, &optInMAType, 1, 30))
        return -1;
    return TA_MA_Lookback(optInTimePeriod, static_cast<TA_MAType>(optInMAType));
}

int TA_PVIMA_Lookback(int optInTimePeriod, int optInMAType)
{
    return TA_NVIMA_Lookback(optInTimePeriod, optInMAType);
}

TA_RetCode TA_NVIMA(int startIdx, int endIdx, const double inClose[], const double inVolume[], int optInTimePeriod,
                    int optInMAType, int* outBegIdx, int* outNBElement, double outNVI[], double outNVIMA[])
{
    return indexWithMa(TA_NVI, startIdx, endIdx, inClose, inVolume, optInTimePeriod, optInMAType, outBegIdx,
                       outNBElement, outNVI, outNVIMA);
}

TA_RetCode TA_PVIMA(int startIdx, int endIdx, const double inClose[], const double inVolume[], int optInTimePeriod,
                    int optInMAType, int* outBegIdx, int* outNBElement, double outPVI[], double outPVIMA[])
{
    return indexWithMa(TA_PVI, startIdx, endIdx, inClose, inVolume, optInTimePeriod, optInMAType, outBegIdx,
                       outNBElement, outPVI, outPVIMA);
}

int TA_PVI_MACD_Lookback(int optInFastPeriod, int optInFastMAType, int optInSlowPeriod, int optInSlowMAType,
                         int optInSignalPeriod, int optInSignalMAType)
{
    if (!maParams(&optInFastPeriod, &optInFastMAType, 2, 30) || !maParams(&optInSlowPeriod, &optInSlowMAType, 2, 50) ||
        !maParams(&optInSignalPeriod, &optInSignalMAType, 1, 5))
        return -1;
    return TA_MACDEXT_Lookback(optInFastPeriod, static_cast<TA_MAType>(optInFastMAType), optInSlowPeriod,
                               static_cast<TA_MAType>(optInSlowMAType), optInSignalPeriod,
                               static_cast<TA_MAType>(optInSignalMAType));
}

TA_RetCode TA_PVI_MACD(int startIdx, int endIdx, const double inClose[], const double inVolume[], int optInFastPeriod,
                       int optInFastMAType, int optInSlowPeriod, int optInSlowMAType, int optInSignalPeriod,
                       int optInSignalMAType, int* outBegIdx, int* outNBElement, double outPVIMACD[],
                       double outPVIMACDSignal[], double outPVIMACDHist[])
{
    TA_RetCode rc = checkCall(startIdx, endIdx, inClose, inVolume, outBegIdx, outNBElement);
    if (rc != TA_SUCCESS)
        return rc;
    if (!outPVIMACD || !outPVIMACDSignal || !outPVIMACDHist || !maParams(&optInFastPeriod, &optInFastMAType, 2, 30) ||
        !maParams(&optInSlowPeriod, &optInSlowMAType, 2, 50) || !maParams(&optInSignalPeriod, &optInSignalMAType, 1, 5))
        return TA_BAD_PARAM;
    *outBegIdx = 0;
    *outNBElement = 0;
    // The index goes into an output that is no input's buffer (it rewrites
    // its first bar before reading it); TA_MACDEXT may then write over it.
    double* const others[] = {outPVIMACDSignal, outPVIMACDHist};
    double* pvi = outPVIMACD;
    for (double* other : others)
        if (pvi == inClose || pvi == inVolume)
            pvi = other;
    int beg = 0, count = 0;
    rc = TA_PVI(startIdx, endIdx, inClose, inVolume, &beg, &count, pvi);
    if (rc != TA_SUCCESS)
        return rc;
    // As for the averages: no element on failure, a failed allocation passed on.
    int macdBeg = 0, macdCount = 0;
    rc = TA_MACDEXT(0, count - 1, pvi, optInFastPeriod, static_cast<TA_MAType>(optInFastMAType), optInSlowPeriod,
                    static_cast<TA_MAType>(optInSlowMAType), optInSignalPeriod,
                    static_cast<TA_MAType>(optInSignalMAType), &macdBeg, &macdCount, outPVIMACD, outPVIMACDSignal,
                    outPVIMACDHist);
    if (rc == TA_ALLOC_ERR)
        return rc;
    if (rc != TA_SUCCESS) {
        macdBeg = 0;
        macdCount = 0;
    }
    *outBegIdx = startIdx + macdBeg;
    *outNBElement = macdCount;
    return TA_SUCCESS;
}

}  // extern "C"
