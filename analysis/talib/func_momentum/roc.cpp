// MOM and the rate-of-change family: today's value against the one `period` bars back.
#include "func_momentum/momentum_internal.h"

using namespace ta_momentum;

namespace {

// Compares each bar with the one a fixed number of bars earlier and writes either the plain
// difference or one of four ratio forms. The exported functions are thin wrappers: the lookback
// ones go through rocLookback, and the calculating ones hand a RocKind to rocCore. That core
// checks the arguments, moves the start up to the first bar with enough history and fills the
// output from slot 0.
enum class RocKind { Mom, Roc, Rocp, Rocr, Rocr100 };

// The default of 10 passed by the wrappers and the bounds 1 to 100000 must match those in rocCore,
// or callers would skip a different number of bars than the calculation does.
int rocLookback(int period, int def)
{
    if (!intParam(period, def, 1, 100000))
        return -1;
    return period;
}

TA_RetCode rocCore(RocKind kind, int startIdx, int endIdx, const double* in, int period, int* outBegIdx,
    int* outNBElement, double* out)
{
    TA_RetCode rc = checkRange(startIdx, endIdx);
    if (rc != TA_SUCCESS)
        return rc;
    if (!in || !intParam(period, 10, 1, 100000) || !out || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    // Keeps in[i - period] inside the array: with period 10 and startIdx 0 the first result
    // belongs to bar 10.
    if (startIdx < period)
        startIdx = period;
    if (startIdx > endIdx)
        return nothing(outBegIdx, outNBElement);

    int outIdx = 0;
    for (int i = startIdx; i <= endIdx; ++i) {
        // Both inputs are read before the slot is written, and outIdx never passes i - period, so
        // out may be the same buffer as in.
        const double prev = in[i - period];
        const double cur = in[i];
        double v;
        // For prev 50 and cur 55 the kinds give, in enum order, 5, 10, 0.1, 1.1 and 110. The four
        // that divide give 0 when prev is zero.
        switch (kind) {
        case RocKind::Mom:
            v = cur - prev;
            break;
        case RocKind::Roc:
            v = prev != 0.0 ? ((cur / prev) - 1.0) * 100.0 : 0.0;
            break;
        case RocKind::Rocp:
            v = prev != 0.0 ? (cur - prev) / prev : 0.0;
            break;
        case RocKind::Rocr:
            v = prev != 0.0 ? cur / prev : 0.0;
            break;
        // Handles Rocr100 and leaves v set on every path; a new RocKind without its own case would
        // land here.
        default:
            v = prev != 0.0 ? (cur / prev) * 100.0 : 0.0;
            break;
        }
        out[outIdx++] = v;
    }
    *outBegIdx = startIdx;
    *outNBElement = outIdx;
    return TA_SUCCESS;
}

}  // namespace

extern "C" {

int TA_MOM_Lookback(int optInTimePeriod)
{
    return rocLookback(optInTimePeriod, 10);
}
int TA_ROC_Lookback(int optInTimePeriod)
{
    return rocLookback(optInTimePeriod, 10);
}
int TA_ROCP_Lookback(int optInTimePeriod)
{
    return rocLookback(optInTimePeriod, 10);
}
int TA_ROCR_Lookback(int optInTimePeriod)
{
    return rocLookback(optInTimePeriod, 10);
}
int TA_ROCR100_Lookback(int optInTimePeriod)
{
    return rocLookback(optInTimePeriod, 10);
}

TA_RetCode TA_MOM(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return rocCore(RocKind::Mom, startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

TA_RetCode TA_ROC(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return rocCore(RocKind::Roc, startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

TA_RetCode TA_ROCP(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return rocCore(RocKind::Rocp, startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

TA_RetCode TA_ROCR(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return rocCore(RocKind::Rocr, startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

TA_RetCode TA_ROCR100(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[])
{
    return rocCore(RocKind::Rocr100, startIdx, endIdx, inReal, optInTimePeriod, outBegIdx, outNBElement, outReal);
}

}  // extern "C"
