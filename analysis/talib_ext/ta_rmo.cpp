// RMO: the sum of ten successive simple moving averages of the close.
#include "ta_func_ext.h"

#include "ta_func.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>

namespace {

constexpr int kPasses = 10;
constexpr int kMaxPeriod = 100000;

bool periodOk(int value, bool defaultAllowed)
{
    return (defaultAllowed && value == TA_INTEGER_DEFAULT) || (value >= 1 && value <= kMaxPeriod);
}

} // namespace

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

TA_RetCode TA_RMO(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], int optInShortTimePeriod, int optInMediumTimePeriod,
    int optInLongTimePeriod, int *outBegIdx, int *outNBElement, double outRMO[],
    double outRMOSignal[], double outRMOOsc[])
{
    if (startIdx < 0)
        return TA_OUT_OF_RANGE_START_INDEX;
    if (endIdx < 0 || endIdx < startIdx)
        return TA_OUT_OF_RANGE_END_INDEX;
    if (!inHigh || !inLow || !inClose || !outBegIdx || !outNBElement || !outRMO || !outRMOSignal
        || !outRMOOsc)
        return TA_BAD_PARAM;
    if (optInShortTimePeriod == TA_INTEGER_DEFAULT)
        optInShortTimePeriod = 2;
    if (!periodOk(optInShortTimePeriod, false) || !periodOk(optInMediumTimePeriod, true)
        || !periodOk(optInLongTimePeriod, true))
        return TA_BAD_PARAM;
    // A one-bar smoothing pass averages nothing: the oscillator needs periods from 2
    // (this catalogue's SMA itself accepts 1).
    if (optInShortTimePeriod < 2)
        return TA_BAD_PARAM;
    *outBegIdx = 0;
    *outNBElement = 0;

    // Each pass smooths the one before; pass k's element 0 belongs to bar begin[k].
    std::unique_ptr<double[]> pass[kPasses];
    int begin[kPasses] = {};
    int count[kPasses] = {};
    for (int k = 0; k < kPasses; ++k) {
        const double *source = k == 0 ? inClose : pass[k - 1].get();
        const int first = k == 0 ? startIdx : 0;
        const int last = k == 0 ? endIdx : count[k - 1] - 1;
        if (last < first)
            return TA_UNKNOWN_ERR;
        pass[k].reset(new (std::nothrow) double[static_cast<std::size_t>(last - first) + 1]);
        if (!pass[k])
            return TA_ALLOC_ERR;
        int beg = 0, nb = 0;
        const TA_RetCode rc = TA_SMA(first, last, source, optInShortTimePeriod, &beg, &nb,
            pass[k].get());
        if (rc != TA_SUCCESS)
            return rc;
        if (nb <= 0)
            return TA_UNKNOWN_ERR;
        begin[k] = k == 0 ? beg : begin[k - 1] + beg;
        count[k] = nb;
    }

    // Sum the passes from the first bar of the last one.
    const int first = begin[kPasses - 1];
    const int nb = count[kPasses - 1];
    std::copy_n(pass[0].get() + (first - begin[0]), nb, outRMO);
    for (int k = 1; k < kPasses; ++k) {
        int addBeg = 0, addNb = 0;
        const TA_RetCode rc = TA_ADD(0, nb - 1, outRMO, pass[k].get() + (first - begin[k]),
            &addBeg, &addNb, outRMO);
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

} // extern "C"
