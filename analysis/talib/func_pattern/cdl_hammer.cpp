// Small bodies with one long shadow, judged against the previous candle:
// hammer, hanging man, inverted hammer, shooting star.
#include "func_pattern/cdl_common.h"

using namespace quarvel_cdl;

extern "C" {

int TA_CDLHAMMER_Lookback(void)
{
    // Comes to 11: the longest period in the list, 10, plus one earlier candle. The 5-bar near
    // setting and the zero-period shadow setting do not raise it.
    return lookbackOf({kBodyShort, kShadowLong, kShadowVeryShort, kNear}, 2);
}

// Delivers 100 or 0 per bar. Colour plays no part: the body, its bottom and the shadows are
// measured alike for white and black candles.
TA_RetCode TA_CDLHAMMER(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLHAMMER_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            // With a period of 0 the limit is the candle's own body, so a body of 2 needs a lower
            // shadow above 2. step() leaves this average unchanged.
            CandleAvg<kShadowLong> shadowLong(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            // Lag 1 ties this limit to the previous candle: for bar 11 it averages the ranges of
            // bars 5 to 9. If that average is 5 and the previous low is 100, the body's bottom may
            // be at most 101; a body wholly below that low passes too.
            CandleAvg<kNear> near(b, 1, first);
            for (int i = first; i <= last; ++i) {
                // Body at or near the previous candle's low.
                const double value = mark(b.body(i) < bodyShort.at(i) && b.lower(i) > shadowLong.at(i) &&
                                              b.upper(i) < veryShort.at(i) && b.bottom(i) <= b.l[i - 1] + near.at(i),
                    100);
                // Sliding comes after the test so that bar i is compared with earlier candles
                // only, not with a window that already holds it.
                bodyShort.step(i);
                shadowLong.step(i);
                veryShort.step(i);
                near.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLHANGINGMAN_Lookback(void)
{
    return lookbackOf({kBodyShort, kShadowLong, kShadowVeryShort, kNear}, 2);
}

// Tests the same candle shape as TA_CDLHAMMER; the position against the previous candle and the
// sign of the result tell them apart.
TA_RetCode TA_CDLHANGINGMAN(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLHANGINGMAN_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            CandleAvg<kShadowLong> shadowLong(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            // Measured on the previous candle. With an average range of 5 and a previous high of
            // 110, the body's bottom must be at least 109, with no upper bound.
            CandleAvg<kNear> near(b, 1, first);
            for (int i = first; i <= last; ++i) {
                // Body at or near the previous candle's high.
                const double value = mark(b.body(i) < bodyShort.at(i) && b.lower(i) > shadowLong.at(i) &&
                                              b.upper(i) < veryShort.at(i) && b.bottom(i) >= b.h[i - 1] - near.at(i),
                    -100);
                bodyShort.step(i);
                shadowLong.step(i);
                veryShort.step(i);
                near.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLINVERTEDHAMMER_Lookback(void)
{
    // Still 11 without the near setting: 10 bars for the averages and one for the candle the gap
    // is measured from.
    return lookbackOf({kBodyShort, kShadowLong, kShadowVeryShort}, 2);
}

TA_RetCode TA_CDLINVERTEDHAMMER(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLINVERTEDHAMMER_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            CandleAvg<kShadowLong> shadowLong(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // The long and the very short shadow swap sides compared with the hammer. The gap
                // is between bodies only: after a body of 100 to 104, this one must have its top
                // below 100, while the shadows may overlap.
                const double value = mark(b.body(i) < bodyShort.at(i) && b.upper(i) > shadowLong.at(i) &&
                                              b.lower(i) < veryShort.at(i) && b.bodyGapDown(i, i - 1),
                    100);
                bodyShort.step(i);
                shadowLong.step(i);
                veryShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLSHOOTINGSTAR_Lookback(void)
{
    return lookbackOf({kBodyShort, kShadowLong, kShadowVeryShort}, 2);
}

TA_RetCode TA_CDLSHOOTINGSTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    // The result is -100 or 0, whatever the colour of the candle.
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLSHOOTINGSTAR_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            CandleAvg<kShadowLong> shadowLong(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // Differs from the inverted hammer only in the gap's direction and the sign. After
                // a body of 100 to 104, this body's bottom must be above 104, so one bar cannot
                // satisfy both.
                const double value = mark(b.body(i) < bodyShort.at(i) && b.upper(i) > shadowLong.at(i) &&
                                              b.lower(i) < veryShort.at(i) && b.bodyGapUp(i, i - 1),
                    -100);
                bodyShort.step(i);
                shadowLong.step(i);
                veryShort.step(i);
                *out++ = value;
            }
        });
}

}  // extern "C"
