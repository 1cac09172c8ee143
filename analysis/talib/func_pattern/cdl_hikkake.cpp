// Hikkake and modified hikkake: an inside bar followed by a false breakout,
// reported when it forms (+-100) and again when it is confirmed within three
// bars by a close beyond the inside bar (+-200).
#include "func_pattern/cdl_common.h"

using namespace quarvel_cdl;

namespace {

// Tracks the last formation and whether bar i confirms it.
struct HikkakeState {
    int patternIdx = 0;
    int patternResult = 0;

    // Returns the value for bar i given whether a formation ends on it.
    int update(const Bars& b, int i, bool formed)
    {
        if (formed) {
            patternResult = b.h[i] < b.h[i - 1] ? 100 : -100;
            patternIdx = i;
            return patternResult;
        }
        if (i <= patternIdx + 3 && ((patternResult > 0 && b.c[i] > b.h[patternIdx - 1]) ||
                                       (patternResult < 0 && b.c[i] < b.l[patternIdx - 1]))) {
            patternIdx = 0;
            return patternResult + (patternResult > 0 ? 100 : -100);
        }
        return 0;
    }
};

// Inside bar at i-1, then a breakout bar at i with both ends beyond it on one side.
bool hikkakeAt(const Bars& b, int i)
{
    const double* h = b.h;
    const double* l = b.l;
    return h[i - 1] < h[i - 2] && l[i - 1] > l[i - 2] &&
           ((h[i] < h[i - 1] && l[i] < l[i - 1]) || (h[i] > h[i - 1] && l[i] > l[i - 1]));
}

}  // namespace

extern "C" {

int TA_CDLHIKKAKE_Lookback(void)
{
    return 5;
}

TA_RetCode TA_CDLHIKKAKE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLHIKKAKE_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            HikkakeState state;
            // A formation up to three bars before the first output can still be confirmed.
            for (int i = first - 3; i < first; ++i)
                state.update(b, i, hikkakeAt(b, i));
            for (int i = first; i <= last; ++i)
                *out++ = state.update(b, i, hikkakeAt(b, i));
        });
}

int TA_CDLHIKKAKEMOD_Lookback(void)
{
    return std::max(1, kNear.avgPeriod) + 5;
}

TA_RetCode TA_CDLHIKKAKEMOD(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLHIKKAKEMOD_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            const int warm = first - 3;
            CandleAvg<kNear> near(b, 2, warm);
            HikkakeState state;
            // Two nested inside bars, the first closing near its low (bull) or high
            // (bear), then the breakout.
            auto formed = [&](int i) {
                const double* h = b.h;
                const double* l = b.l;
                return h[i - 2] < h[i - 3] && l[i - 2] > l[i - 3] && h[i - 1] < h[i - 2] && l[i - 1] > l[i - 2] &&
                       ((h[i] < h[i - 1] && l[i] < l[i - 1] && b.c[i - 2] <= l[i - 2] + near.at(i)) ||
                           (h[i] > h[i - 1] && l[i] > l[i - 1] && b.c[i - 2] >= h[i - 2] - near.at(i)));
            };
            for (int i = warm; i < first; ++i) {
                state.update(b, i, formed(i));
                near.step(i);
            }
            for (int i = first; i <= last; ++i) {
                const double value = state.update(b, i, formed(i));
                near.step(i);
                *out++ = value;
            }
        });
}

}  // extern "C"
