// TA_MA: one entry for every moving-average type, and MAVP, which picks the
// period bar by bar.
#include "func_basic/basic_common.h"
#include "func_momentum/momentum_internal.h"

#include <algorithm>
#include <memory>
#include <new>

using namespace ta_basic;

namespace {

// MAMA's limits when it serves as a plain moving average.
constexpr double kMamaFastLimit = 0.5;
constexpr double kMamaSlowLimit = 0.05;

}  // namespace

// Expects a period and type that were already resolved, and must agree with what TA_MA does for
// the same pair, since TA_MAVP moves its first bar by this number.
int ta_basic::maLookback(int period, TA_MAType type)
{
    // TA_MA copies the input for a period of 1 whatever the type, so no earlier bars are needed,
    // not even for MAMA.
    if (period <= 1)
        return 0;
    switch (type) {
    case TA_MAType_SMA:
        return TA_SMA_Lookback(period);
    case TA_MAType_EMA:
        return TA_EMA_Lookback(period);
    case TA_MAType_WMA:
        return TA_WMA_Lookback(period);
    case TA_MAType_DEMA:
        return TA_DEMA_Lookback(period);
    case TA_MAType_TEMA:
        return TA_TEMA_Lookback(period);
    case TA_MAType_TRIMA:
        return TA_TRIMA_Lookback(period);
    case TA_MAType_KAMA:
        return TA_KAMA_Lookback(period);
    // The two limits decide this lookback; the period has no part in it.
    case TA_MAType_MAMA:
        return TA_MAMA_Lookback(kMamaFastLimit, kMamaSlowLimit);
    // The volume factor 0.7 is the one TA_MA passes to TA_T3; change both together.
    case TA_MAType_T3:
        return TA_T3_Lookback(period, 0.7);
    }
    return -1;
}

extern "C" int TA_MA_Lookback(int optInTimePeriod, TA_MAType optInMAType)
{
    if (!resolveInt(optInTimePeriod, 30, 1) || !resolveMAType(optInMAType))
        return -1;
    return maLookback(optInTimePeriod, optInMAType);
}

extern "C" TA_RetCode TA_MA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, TA_MAType optInMAType,
    int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 1) || !resolveMAType(optInMAType) || !outReal || !outBegIdx ||
        !outNBElement)
        return TA_BAD_PARAM;

    const int period = optInTimePeriod;
    // The write index n never passes the read index i, so the copy also works when outReal is
    // inReal. With startIdx 5, bar 5 goes to slot 0.
    if (period == 1) {
        int n = 0;
        for (int i = startIdx; i <= endIdx; ++i)
            outReal[n++] = inReal[i];
        *outBegIdx = startIdx;
        *outNBElement = n;
        return TA_SUCCESS;
    }
    // The period is at least 2 from here on. The chosen function applies its own lookback and sets
    // the outputs, and its return code is passed on unchanged.
    switch (optInMAType) {
    case TA_MAType_SMA:
        return TA_SMA(startIdx, endIdx, inReal, period, outBegIdx, outNBElement, outReal);
    case TA_MAType_EMA:
        return TA_EMA(startIdx, endIdx, inReal, period, outBegIdx, outNBElement, outReal);
    case TA_MAType_WMA:
        return TA_WMA(startIdx, endIdx, inReal, period, outBegIdx, outNBElement, outReal);
    case TA_MAType_DEMA:
        return TA_DEMA(startIdx, endIdx, inReal, period, outBegIdx, outNBElement, outReal);
    case TA_MAType_TEMA:
        return TA_TEMA(startIdx, endIdx, inReal, period, outBegIdx, outNBElement, outReal);
    case TA_MAType_TRIMA:
        return TA_TRIMA(startIdx, endIdx, inReal, period, outBegIdx, outNBElement, outReal);
    case TA_MAType_KAMA:
        return TA_KAMA(startIdx, endIdx, inReal, period, outBegIdx, outNBElement, outReal);
    case TA_MAType_T3:
        return TA_T3(startIdx, endIdx, inReal, period, 0.7, outBegIdx, outNBElement, outReal);
    // The period is not passed on: periods from 2 up give the same series for this type.
    case TA_MAType_MAMA:
        // Without FAMA, which the plain average does not need.
        return ta_momentum::mamaCore(
            startIdx, endIdx, inReal, kMamaFastLimit, kMamaSlowLimit, outBegIdx, outNBElement, outReal, nullptr);
    }
    return TA_BAD_PARAM;
}

namespace {

// The arguments are references, so resolved values reach the caller's variables. The comparison of
// the two periods comes last because it must see them resolved.
bool resolveMavp(int& minPeriod, int& maxPeriod, TA_MAType& type)
{
    // A minimum above the maximum leaves no period to pick.
    return resolveInt(minPeriod, 2, 2) && resolveInt(maxPeriod, 30, 2) && resolveMAType(type) && minPeriod <= maxPeriod;
}

}  // namespace

extern "C" int TA_MAVP_Lookback(int optInMinPeriod, int optInMaxPeriod, TA_MAType optInMAType)
{
    if (!resolveMavp(optInMinPeriod, optInMaxPeriod, optInMAType))
        return -1;
    // The lookback is taken at the longest period, so that bars which pick a shorter one can start
    // at the same place.
    return maLookback(optInMaxPeriod, optInMAType);
}

extern "C" TA_RetCode TA_MAVP(int startIdx, int endIdx, const double inReal[], const double inPeriods[],
    int optInMinPeriod, int optInMaxPeriod, TA_MAType optInMAType, int* outBegIdx, int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(inReal, inPeriods) || !resolveMavp(optInMinPeriod, optInMaxPeriod, optInMAType) || !outReal ||
        !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = maLookback(optInMaxPeriod, optInMAType);
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);

    // At least 1, because the empty range has already returned.
    const int size = endIdx - startIdx + 1;
    // No exception may leave the C interface: a failed allocation is reported.
    std::unique_ptr<int[]> periods(new (std::nothrow) int[size]);
    // Holds one average at a time, packed from slot 0, and is overwritten for the next period.
    std::unique_ptr<double[]> local(new (std::nothrow) double[size]);
    if (!periods || !local)
        return TA_ALLOC_ERR;
    // Every average reads the whole input: over the input's own buffer the
    // values wait aside until the last average is taken.
    std::unique_ptr<double[]> held;
    // outReal may be redirected below, so the caller's buffer is remembered here for the final
    // copy.
    double* const target = outReal;
    if (outReal == inReal) {
        held.reset(new (std::nothrow) double[size]);
        if (!held)
            return TA_ALLOC_ERR;
        outReal = held.get();
    }
    // Periods are cut to whole numbers and held within the limits: with 5 and 20, 3 gives 5, 7.9
    // gives 7 and 40 gives 20. A NaN fails the first comparison and takes the minimum. All periods
    // are read before any output is written, so outReal may be the buffer of inPeriods.
    for (int i = 0; i < size; ++i) {
        const double v = inPeriods[startIdx + i];
        periods[i] = v >= optInMinPeriod ? (v <= optInMaxPeriod ? static_cast<int>(v) : optInMaxPeriod)
                                         : optInMinPeriod;
    }
    // One average per distinct period over the whole range; each bar takes
    // the value of its own period. A period already served is marked 0.
    for (int i = 0; i < size; ++i) {
        // The mark 0 cannot clash with a real period, as the minimum is at least 2. For periods 5,
        // 9, 5 the first pass fills slots 0 and 2, the second fills slot 1, and the third is
        // skipped.
        const int period = periods[i];
        if (period == 0)
            continue;
        int localBeg = 0;
        int localNb = 0;
        // Costs a full run over the range for each distinct period, so the time grows with the
        // number of different periods.
        TA_RetCode rc = TA_MA(startIdx, endIdx, inReal, period, optInMAType, &localBeg, &localNb, local.get());
        if (rc != TA_SUCCESS)
            return rc;
        // How many bars after startIdx the average began; it is 0 when the average covers the
        // whole range.
        const int shift = localBeg - startIdx;
        // Starting at i is enough: an earlier slot with this period would have been served, and
        // marked, already.
        for (int j = i; j < size; ++j) {
            if (periods[j] != period)
                continue;
            periods[j] = 0;
            // Slot j of the output is slot j - shift of the packed average. A slot without a value
            // is reported as an error and not read.
            const int at = j - shift;
            if (at < 0 || at >= localNb)
                return TA_INTERNAL_ERROR;
            outReal[j] = local[at];
        }
    }
    // Reached only after all averages succeeded, so in this case an error leaves the caller's
    // input as it was.
    if (held)
        std::copy(held.get(), held.get() + size, target);
    *outBegIdx = startIdx;
    *outNBElement = size;
    return TA_SUCCESS;
}
