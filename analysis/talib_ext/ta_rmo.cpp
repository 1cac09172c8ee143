// RMO: the sum of ten successive simple moving averages of the close.
#include "ta_func_ext.h"

#include "ta_func.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

constexpr int kPasses = 10;
constexpr int kMaxPeriod = 100000;

bool periodOk(int value, bool defaultAllowed)
{
    return (defaultAllowed && value == TA_INTEGER_DEFAULT) || (value >= 1 && value <= kMaxPeriod);
}

}  // namespace

extern "C" {

int TA_RMO_Lookback(int optInShortTimePeriod, int optInMediumTimePeriod, int optInLongTimePeriod)
{
    // Callers pass concrete short and medium periods; only the long one may be left
    // to its default.
    if (!periodOk(optInShortTimePeriod, false) || !periodOk(optInMediumTimePeriod, false))
        return -1;
    if (optInLongTimePeriod == TA_INTEGER_DEFAULT)
        return 80;
    if (periodOk(optInLongTimePeriod, false))
        return optInLongTimePeriod - 1;
    return -1;
}

TA_RetCode TA_RMO(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
                  int optInShortTimePeriod, int optInMediumTimePeriod, int optInLongTimePeriod, int* outBegIdx,
                  int* outNBElement, double outRMO[], double outRMOSignal[], double outRMOOsc[])
{
    if (startIdx < 0)
        return TA_OUT_OF_RANGE_START_INDEX;
    if (endIdx < 0 || endIdx < startIdx)
        return TA_OUT_OF_RANGE_END_INDEX;
    if (!inHigh || !inLow || !inClose || !outBegIdx || !outNBElement || !outRMO || !outRMOSignal || !outRMOOsc)
        return TA_BAD_PARAM;
    if (optInShortTimePeriod == TA_INTEGER_DEFAULT)
        optInShortTimePeriod = 2;
    if (!periodOk(optInShortTimePeriod, false) || !periodOk(optInMediumTimePeriod, true) ||
        !periodOk(optInLongTimePeriod, true))
        return TA_BAD_PARAM;
    // A one-bar smoothing pass averages nothing: the oscillator needs periods from 2
    // (this catalogue's SMA itself accepts 1).
    if (optInShortTimePeriod < 2)
        return TA_BAD_PARAM;
    *outBegIdx = 0;
    *outNBElement = 0;

    // Ten passes, each (period - 1) bars after the one before: the sum starts
    // at the first bar of the last one.
    const int lookback = optInShortTimePeriod - 1;
    const int first = std::max(startIdx, lookback) + (kPasses - 1) * lookback;
    if (first > endIdx)
        return TA_UNKNOWN_ERR;
    const int nb = endIdx - first + 1;
    // Each pass smooths the one before in place in the signal output, which
    // holds no value in the end, and is added to the sum before the next one.
    double* pass = outRMOSignal;
    int passBegin = 0;
    int passCount = 0;
    for (int k = 0; k < kPasses; ++k) {
        int beg = 0, count = 0;
        TA_RetCode rc = k == 0 ? TA_SMA(startIdx, endIdx, inClose, optInShortTimePeriod, &beg, &count, pass)
                               : TA_SMA(0, passCount - 1, pass, optInShortTimePeriod, &beg, &count, pass);
        if (rc != TA_SUCCESS)
            return rc;
        passBegin = k == 0 ? beg : passBegin + beg;
        passCount = count;
        if (count <= 0 || passBegin > first || passBegin + count - 1 != endIdx)
            return TA_INTERNAL_ERROR;
        const double* aligned = pass + (first - passBegin);
        if (k == 0) {
            std::copy_n(aligned, nb, outRMO);
            continue;
        }
        int addBeg = 0, addNb = 0;
        rc = TA_ADD(0, nb - 1, outRMO, aligned, &addBeg, &addNb, outRMO);
        if (rc != TA_SUCCESS)
            return rc;
    }
    // The signal and the oscillator are not defined: they hold no value.
    std::fill_n(outRMOSignal, nb, std::numeric_limits<double>::quiet_NaN());
    std::fill_n(outRMOOsc, nb, std::numeric_limits<double>::quiet_NaN());
    *outBegIdx = first;
    *outNBElement = nb;
    return TA_SUCCESS;
}

}  // extern "C"
