// Price transforms: one average of the bar's prices per bar, no lookback.
#include "func_basic/basic_common.h"

using namespace ta_basic;

namespace {

// Computes one price average per bar over an inclusive index range, using only that bar's own
// values. Each exported call passes a small formula and the result of its null check to a shared
// loop, which validates the arguments, writes the results packed from index 0 and reports where
// they start and how many there are. The matching lookback calls return 0 because no earlier bar
// is needed.
template <typename F>
TA_RetCode perBar(int startIdx, int endIdx, bool inputsSet, int* outBegIdx, int* outNBElement, double* out, F f)
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    // The pointers are tested before the loop because f reads the input arrays through its
    // captured references without a check of its own.
    if (!inputsSet || !out || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    int n = 0;
    // Both ends are included, so bars 3 to 5 fill out[0] to out[2]. For a startIdx of 0 or more
    // the write index never passes i, so out may share an input's buffer.
    for (int i = startIdx; i <= endIdx; ++i)
        out[n++] = f(i);
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

}  // namespace

extern "C" int TA_AVGPRICE_Lookback(void)
{
    return 0;
}
extern "C" TA_RetCode TA_AVGPRICE(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return perBar(startIdx, endIdx, allSet(inOpen, inHigh, inLow, inClose), outBegIdx, outNBElement, outReal,
        [&](int i) { return (inHigh[i] + inLow[i] + inClose[i] + inOpen[i]) / 4.0; });
}

extern "C" int TA_MEDPRICE_Lookback(void)
{
    return 0;
}
extern "C" TA_RetCode TA_MEDPRICE(int startIdx, int endIdx, const double inHigh[], const double inLow[], int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return perBar(startIdx, endIdx, allSet(inHigh, inLow), outBegIdx, outNBElement, outReal,
        [&](int i) { return (inHigh[i] + inLow[i]) / 2.0; });
}

extern "C" int TA_TYPPRICE_Lookback(void)
{
    return 0;
}
extern "C" TA_RetCode TA_TYPPRICE(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return perBar(startIdx, endIdx, allSet(inHigh, inLow, inClose), outBegIdx, outNBElement, outReal,
        [&](int i) { return (inHigh[i] + inLow[i] + inClose[i]) / 3.0; });
}

extern "C" int TA_WCLPRICE_Lookback(void)
{
    return 0;
}
extern "C" TA_RetCode TA_WCLPRICE(int startIdx, int endIdx, const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    // The close counts twice, hence the divisor 4: high 12, low 8 and close 11 give (12 + 8 + 22)
    // / 4 = 10.5.
    return perBar(startIdx, endIdx, allSet(inHigh, inLow, inClose), outBegIdx, outNBElement, outReal,
        [&](int i) { return (inHigh[i] + inLow[i] + (inClose[i] * 2.0)) / 4.0; });
}
