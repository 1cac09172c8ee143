// Vector arithmetic of two series and the running sum.
#include "func_basic/basic_common.h"

using namespace ta_basic;

namespace {

// Shared body of the two-series operators: f is applied bar by bar, and results are packed from
// slot 0, so with startIdx 3 the pair at bar 3 lands in out[0].
template <typename F>
TA_RetCode binary(
    int startIdx, int endIdx, const double* a, const double* b, int* outBegIdx, int* outNBElement, double* out, F f)
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(a, b, out) || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    int n = 0;
    // Both inputs are read before the slot is written, and n never passes i, so out may be the
    // buffer of a or b.
    for (int i = startIdx; i <= endIdx; ++i)
        out[n++] = f(a[i], b[i]);
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

}  // namespace

// Defines a lookback function and the operator itself for NAME. OP is pasted between x and y, so
// it has to be a binary operator token.
#define TA_BASIC_BINARY(NAME, OP)                                                                             \
    extern "C" int TA_##NAME##_Lookback(void)                                                                 \
    {                                                                                                         \
        return 0;                                                                                             \
    }                                                                                                         \
    extern "C" TA_RetCode TA_##NAME(int startIdx, int endIdx, const double inReal0[], const double inReal1[], \
        int* outBegIdx, int* outNBElement, double outReal[])                                                  \
    {                                                                                                         \
        return binary(startIdx, endIdx, inReal0, inReal1, outBegIdx, outNBElement, outReal,                   \
            [](double x, double y) { return x OP y; });                                                       \
    }

// Division has no check for zero: with IEEE doubles 1 / 0 gives an infinity and 0 / 0 a NaN, and
// the call still returns TA_SUCCESS.
TA_BASIC_BINARY(ADD, +)
TA_BASIC_BINARY(SUB, -)
TA_BASIC_BINARY(MULT, *)
TA_BASIC_BINARY(DIV, /)

extern "C" int TA_SUM_Lookback(int optInTimePeriod)
{
    if (!resolveInt(optInTimePeriod, 30, 2))
        return -1;
    // The first full window of n bars ends at bar n - 1.
    return optInTimePeriod - 1;
}

extern "C" TA_RetCode TA_SUM(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!inReal || !resolveInt(optInTimePeriod, 30, 2) || !outReal || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    const int lookback = optInTimePeriod - 1;
    if (startIdx < lookback)
        startIdx = lookback;
    if (startIdx > endIdx)
        return emptyResult(outBegIdx, outNBElement);
    // Gives slideWindow the value and the doubt test it asks of a window, the same two members
    // that the regression sums offer.
    struct Sum : WindowSums<false> {
        using WindowSums::WindowSums;
        // The total is kept in two parts, level and sum, which are joined only when a value is
        // taken.
        double value() const { return level + sum; }
        bool doubtful() const { return doubtfulSum(); }
    } sums(inReal, optInTimePeriod);
    // Returns the number of values written. The window length and the refresh spacing both come
    // from the same resolved period.
    const int n = slideWindow(startIdx, endIdx, lookback, refreshSpacing(optInTimePeriod), sums, outReal);
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}
