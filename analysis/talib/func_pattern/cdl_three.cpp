// Three-candle formations.
#include "func_pattern/cdl_common.h"

using namespace quarvel_cdl;

extern "C" {

// Tests each bar together with the candles just before it and writes one signed value per bar. A
// scan passes its _Lookback result to runPattern, whose lambda compares colours, gaps and prices,
// in most scans against running averages. The list given to lookbackOf names the settings the scan
// averages, and the number beside it is how many candles the pattern spans, so both must follow
// any change to the scan.
int TA_CDL2CROWS_Lookback(void)
{
    return lookbackOf({kBodyLong}, 3);
}

TA_RetCode TA_CDL2CROWS(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDL2CROWS_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Only the first candle has a size limit; the two blacks are judged by price alone.
            CandleAvg<kBodyLong> bodyLong(b, 2, first);
            // For example, a white from 100 to 110, a black from 115 to 112 and a black from 113
            // to 105 match: 113 lies between 112 and 115, and 105 between 100 and 110. The
            // comparisons are strict, so a third candle opening at exactly 112 or closing at
            // exactly 110 fails.
            for (int i = first; i <= last; ++i) {
                // Long white, black gapping up, black opening in the 2nd body and
                // closing in the 1st.
                const double value = mark(b.white(i - 2) && b.body(i - 2) > bodyLong.at(i) && b.black(i - 1) &&
                                              b.bodyGapUp(i - 1, i - 2) && b.black(i) && b.o[i] < b.o[i - 1] &&
                                              b.o[i] > b.c[i - 1] && b.c[i] > b.o[i - 2] && b.c[i] < b.c[i - 2],
                    -100);
                bodyLong.step(i);
                *out++ = value;
            }
        });
}

int TA_CDL3BLACKCROWS_Lookback(void)
{
    // Four candles rather than three, because the test also reads the white one at i - 3.
    return lookbackOf({kShadowVeryShort}, 4);
}

TA_RetCode TA_CDL3BLACKCROWS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDL3BLACKCROWS_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // One setting is averaged three times because each black is held to the average for
            // its own position. The white candle needs no average; only its colour and high are
            // used.
            CandleAvg<kShadowVeryShort> veryShort2(b, 2, first);
            CandleAvg<kShadowVeryShort> veryShort1(b, 1, first);
            CandleAvg<kShadowVeryShort> veryShort0(b, 0, first);
            // Blacks from 110 to 105, 108 to 103 and 106 to 101 satisfy the price rules: 108 opens
            // between 105 and 110, 106 between 103 and 108, and the closes fall each time. The
            // white candle's high must also be above the first black close, here 105.
            for (int i = first; i <= last; ++i) {
                // After a white candle: three declining blacks closing near their lows,
                // each opening within the previous body.
                const double value = mark(b.white(i - 3) && b.black(i - 2) && b.lower(i - 2) < veryShort2.at(i) &&
                                              b.black(i - 1) && b.lower(i - 1) < veryShort1.at(i) && b.black(i) &&
                                              b.lower(i) < veryShort0.at(i) && b.o[i - 1] < b.o[i - 2] &&
                                              b.o[i - 1] > b.c[i - 2] && b.o[i] < b.o[i - 1] && b.o[i] > b.c[i - 1] &&
                                              b.h[i - 3] > b.c[i - 2] && b.c[i - 2] > b.c[i - 1] && b.c[i - 1] > b.c[i],
                    -100);
                veryShort2.step(i);
                veryShort1.step(i);
                veryShort0.step(i);
                *out++ = value;
            }
        });
}

int TA_CDL3INSIDE_Lookback(void)
{
    return lookbackOf({kBodyShort, kBodyLong}, 3);
}

TA_RetCode TA_CDL3INSIDE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDL3INSIDE_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The first body is held to the long limit and the second to the short one. The third
            // has no size limit, only a colour and a close to reach.
            CandleAvg<kBodyLong> bodyLong(b, 2, first);
            CandleAvg<kBodyShort> bodyShort(b, 1, first);
            // The second body must lie strictly inside the first, so a shared edge fails. After a
            // white body from 100 to 110, a body from 102 to 108 fits and the third, black, must
            // close below 100; after a black body from 110 to 100, the third, white, must close
            // above 110. The sign is the opposite of the first candle's colour, as the pattern
            // turns against it.
            for (int i = first; i <= last; ++i) {
                // A harami confirmed by a third candle closing beyond the first open.
                const double value = mark(b.body(i - 2) > bodyLong.at(i) && b.body(i - 1) <= bodyShort.at(i) &&
                                              b.top(i - 1) < b.top(i - 2) && b.bottom(i - 1) > b.bottom(i - 2) &&
                                              ((b.white(i - 2) && b.black(i) && b.c[i] < b.o[i - 2]) ||
                                                  (b.black(i - 2) && b.white(i) && b.c[i] > b.o[i - 2])),
                    -b.color(i - 2) * 100);
                bodyLong.step(i);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDL3OUTSIDE_Lookback(void)
{
    // A fixed number, because the scan compares candles only with each other and keeps no
    // averages. It reads no further back than i - 2.
    return 3;
}

TA_RetCode TA_CDL3OUTSIDE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDL3OUTSIDE_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            const double* o = b.o;
            const double* c = b.c;
            // A black body from 105 to 102 is engulfed by a white one from 101 to 107, as 107 is
            // above 105 and 101 below 102; the third candle must then close above 107. Its own
            // colour is not tested. The sign follows the second candle, which sets the new
            // direction.
            for (int i = first; i <= last; ++i) {
                // An engulfing confirmed by a third candle closing further on.
                *out++ = mark((b.white(i - 1) && b.black(i - 2) && c[i - 1] > o[i - 2] && o[i - 1] < c[i - 2] &&
                                  c[i] > c[i - 1]) ||
                                  (b.black(i - 1) && b.white(i - 2) && o[i - 1] > c[i - 2] && c[i - 1] < o[i - 2] &&
                                      c[i] < c[i - 1]),
                    b.color(i - 1) * 100);
            }
        });
}

int TA_CDL3STARSINSOUTH_Lookback(void)
{
    return lookbackOf({kShadowVeryShort, kShadowLong, kBodyLong, kBodyShort}, 3);
}

TA_RetCode TA_CDL3STARSINSOUTH(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDL3STARSINSOUTH_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The first candle needs two averages, one for its body and one for its lower shadow.
            // On the third, veryShort0 serves as the limit for both shadows.
            CandleAvg<kBodyLong> bodyLong(b, 2, first);
            CandleAvg<kShadowLong> shadowLong(b, 2, first);
            CandleAvg<kShadowVeryShort> veryShort1(b, 1, first);
            CandleAvg<kShadowVeryShort> veryShort0(b, 0, first);
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // A first candle opening at 110, with a low of 90 and a close of 100, lets the
                // second open above 100 and up to the first high, then trade below 100 but no
                // lower than 90. An equal low passes here, while the third candle must stay
                // strictly inside the second's range at both ends.
                const double value = mark(
                    b.black(i - 2) && b.black(i - 1) &&
                        b.black(i)
                        // 1st: long body with a long lower shadow
                        && b.body(i - 2) > bodyLong.at(i) &&
                        b.lower(i - 2) > shadowLong.at(i)
                        // 2nd: smaller, opens above the 1st close within its range, dips
                        // below that close but not below the 1st low, closes off its low
                        && b.body(i - 1) < b.body(i - 2) && b.o[i - 1] > b.c[i - 2] && b.o[i - 1] <= b.h[i - 2] &&
                        b.l[i - 1] < b.c[i - 2] && b.l[i - 1] >= b.l[i - 2] &&
                        b.lower(i - 1) > veryShort1.at(i)
                        // 3rd: small marubozu inside the 2nd's range
                        && b.body(i) < bodyShort.at(i) && b.lower(i) < veryShort0.at(i) &&
                        b.upper(i) < veryShort0.at(i) && b.l[i] > b.l[i - 1] && b.h[i] < b.h[i - 1],
                    100);
                bodyLong.step(i);
                shadowLong.step(i);
                veryShort1.step(i);
                veryShort0.step(i);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDL3WHITESOLDIERS_Lookback(void)
{
    return lookbackOf({kShadowVeryShort, kBodyShort, kFar, kNear}, 3);
}

TA_RetCode TA_CDL3WHITESOLDIERS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDL3WHITESOLDIERS_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Tolerances between two candles use the shift of the earlier one: near2 and far2 go
            // with the step from the first to the second, near1 and far1 with the step from the
            // second to the third.
            CandleAvg<kShadowVeryShort> veryShort2(b, 2, first);
            CandleAvg<kShadowVeryShort> veryShort1(b, 1, first);
            CandleAvg<kShadowVeryShort> veryShort0(b, 0, first);
            CandleAvg<kNear> near2(b, 2, first);
            CandleAvg<kNear> near1(b, 1, first);
            CandleAvg<kFar> far2(b, 2, first);
            CandleAvg<kFar> far1(b, 1, first);
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            // With a first body from 100 to 110, a near2 of 2 and a far2 of 6, the second candle
            // must open above 100 and no higher than 112, and its body must be larger than 10 - 6
            // = 4. Only the third body also has to beat the short-body average.
            for (int i = first; i <= last; ++i) {
                // Three whites closing near their highs, each opening within or near
                // the previous body and none far shorter than the one before.
                const double value = mark(
                    b.white(i - 2) && b.upper(i - 2) < veryShort2.at(i) && b.white(i - 1) &&
                        b.upper(i - 1) < veryShort1.at(i) && b.white(i) && b.upper(i) < veryShort0.at(i) &&
                        b.c[i] > b.c[i - 1] && b.c[i - 1] > b.c[i - 2] && b.o[i - 1] > b.o[i - 2] &&
                        b.o[i - 1] <= b.c[i - 2] + near2.at(i) && b.o[i] > b.o[i - 1] &&
                        b.o[i] <= b.c[i - 1] + near1.at(i) && b.body(i - 1) > b.body(i - 2) - far2.at(i) &&
                        b.body(i) > b.body(i - 1) - far1.at(i) && b.body(i) > bodyShort.at(i),
                    100);
                // All eight averages move together once per bar. An average added above needs its
                // own step here, or it falls behind i.
                veryShort2.step(i);
                veryShort1.step(i);
                veryShort0.step(i);
                near2.step(i);
                near1.step(i);
                far2.step(i);
                far1.step(i);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLADVANCEBLOCK_Lookback(void)
{
    return lookbackOf({kShadowLong, kShadowShort, kFar, kNear, kBodyLong}, 3);
}

TA_RetCode TA_CDLADVANCEBLOCK(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLADVANCEBLOCK_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The short-shadow limit is kept for all three candles, since the first must stay
            // below it while the second or third may signal weakness by exceeding it. The
            // long-shadow limit is used for the third only.
            CandleAvg<kShadowShort> shadowShort2(b, 2, first);
            CandleAvg<kShadowShort> shadowShort1(b, 1, first);
            CandleAvg<kShadowShort> shadowShort0(b, 0, first);
            CandleAvg<kShadowLong> shadowLong0(b, 0, first);
            CandleAvg<kNear> near2(b, 2, first);
            CandleAvg<kNear> near1(b, 1, first);
            CandleAvg<kFar> far2(b, 2, first);
            CandleAvg<kFar> far1(b, 1, first);
            CandleAvg<kBodyLong> bodyLong(b, 2, first);
            for (int i = first; i <= last; ++i) {
                // The setting that every kind of block needs: three whites with rising closes,
                // each opening above the previous open and no more than a near tolerance above the
                // previous close. The first must be long with a short upper shadow, so that the
                // later candles have strength to lose.
                const bool advance = b.white(i - 2) && b.white(i - 1) && b.white(i) && b.c[i] > b.c[i - 1] &&
                                     b.c[i - 1] > b.c[i - 2] && b.o[i - 1] > b.o[i - 2] &&
                                     b.o[i - 1] <= b.c[i - 2] + near2.at(i) && b.o[i] > b.o[i - 1] &&
                                     b.o[i] <= b.c[i - 1] + near1.at(i) && b.body(i - 2) > bodyLong.at(i) &&
                                     b.upper(i - 2) < shadowShort2.at(i);
                // The advance weakens: bodies shrink, upper shadows grow.
                const bool blocked =
                    advance &&
                    ((b.body(i - 1) < b.body(i - 2) - far2.at(i) && b.body(i) < b.body(i - 1) + near1.at(i)) ||
                        b.body(i) < b.body(i - 1) - far1.at(i) ||
                        (b.body(i) < b.body(i - 1) && b.body(i - 1) < b.body(i - 2) &&
                            (b.upper(i) > shadowShort0.at(i) || b.upper(i - 1) > shadowShort1.at(i))) ||
                        (b.body(i) < b.body(i - 1) && b.upper(i) > shadowLong0.at(i)));
                // Any one of four signs is enough: a second body far smaller than the first with
                // no clear recovery in the third; a third far smaller than the second; bodies
                // shrinking twice with a second or third upper shadow over the short limit; or a
                // smaller third with a long upper shadow. Bodies of 10, 6 and 5 with far2 at 3 and
                // near1 at 1 meet the first sign, as 6 < 7 and 5 < 7.
                const double value = mark(blocked, -100);
                shadowShort2.step(i);
                shadowShort1.step(i);
                shadowShort0.step(i);
                shadowLong0.step(i);
                near2.step(i);
                near1.step(i);
                far2.step(i);
                far1.step(i);
                bodyLong.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLIDENTICAL3CROWS_Lookback(void)
{
    return lookbackOf({kShadowVeryShort, kEqual}, 3);
}

TA_RetCode TA_CDLIDENTICAL3CROWS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLIDENTICAL3CROWS_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Each candle has its own lower-shadow limit, but there are only two equality
            // tolerances, because three candles have two joins between close and open.
            CandleAvg<kShadowVeryShort> veryShort2(b, 2, first);
            CandleAvg<kShadowVeryShort> veryShort1(b, 1, first);
            CandleAvg<kShadowVeryShort> veryShort0(b, 0, first);
            CandleAvg<kEqual> equal2(b, 2, first);
            CandleAvg<kEqual> equal1(b, 1, first);
            // The tolerance works both ways and includes its ends: after a close of 100 with a
            // tolerance of 0.5, the next open may be anywhere from 99.5 to 100.5. Unlike the three
            // black crows scan, this one does not ask for a white candle beforehand.
            for (int i = first; i <= last; ++i) {
                // Three declining blacks, each opening at the previous close.
                const double value = mark(
                    b.black(i - 2) && b.lower(i - 2) < veryShort2.at(i) && b.black(i - 1) &&
                        b.lower(i - 1) < veryShort1.at(i) && b.black(i) && b.lower(i) < veryShort0.at(i) &&
                        b.c[i - 2] > b.c[i - 1] && b.c[i - 1] > b.c[i] && b.o[i - 1] <= b.c[i - 2] + equal2.at(i) &&
                        b.o[i - 1] >= b.c[i - 2] - equal2.at(i) && b.o[i] <= b.c[i - 1] + equal1.at(i) &&
                        b.o[i] >= b.c[i - 1] - equal1.at(i),
                    -100);
                veryShort2.step(i);
                veryShort1.step(i);
                veryShort0.step(i);
                equal2.step(i);
                equal1.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLSTALLEDPATTERN_Lookback(void)
{
    return lookbackOf({kBodyLong, kBodyShort, kShadowVeryShort, kNear}, 3);
}

TA_RetCode TA_CDLSTALLEDPATTERN(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLSTALLEDPATTERN_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The long-body limit is averaged separately for the first and second candles. The
            // upper-shadow limit applies to the second alone, which must close near its high
            // before the small third candle appears.
            CandleAvg<kBodyLong> bodyLong2(b, 2, first);
            CandleAvg<kBodyLong> bodyLong1(b, 1, first);
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort1(b, 1, first);
            CandleAvg<kNear> near2(b, 2, first);
            CandleAvg<kNear> near1(b, 1, first);
            // Closes must still rise through all three candles; the stall shows in the size of the
            // last body, not in a lower close. The second candle must open above the first open
            // and at most near2 above the first close. The result is negative although every
            // candle is white.
            for (int i = first; i <= last; ++i) {
                // Two long whites, then a small white riding on the shoulder of the 2nd.
                const double value = mark(b.white(i - 2) && b.white(i - 1) && b.white(i) && b.c[i] > b.c[i - 1] &&
                                              b.c[i - 1] > b.c[i - 2] && b.body(i - 2) > bodyLong2.at(i) &&
                                              b.body(i - 1) > bodyLong1.at(i) && b.upper(i - 1) < veryShort1.at(i) &&
                                              b.o[i - 1] > b.o[i - 2] && b.o[i - 1] <= b.c[i - 2] + near2.at(i) &&
                                              b.body(i) < bodyShort.at(i) &&
                                              b.o[i] >= b.c[i - 1] - b.body(i) - near1.at(i),
                    -100);
                bodyLong2.step(i);
                bodyLong1.step(i);
                bodyShort.step(i);
                veryShort1.step(i);
                near2.step(i);
                near1.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLUNIQUE3RIVER_Lookback(void)
{
    return lookbackOf({kBodyShort, kBodyLong}, 3);
}

TA_RetCode TA_CDLUNIQUE3RIVER(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLUNIQUE3RIVER_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The middle candle has no size limit of its own; its body is bounded by the first
            // one's open and close.
            CandleAvg<kBodyLong> bodyLong(b, 2, first);
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            // With a first body from 110 to 100 and a low of 98, a second from 108 to 102 with a
            // low of 95 fits, and a small white third must then open above 95. The second may open
            // level with the first, but its close must be strictly higher and its low strictly
            // lower.
            for (int i = first; i <= last; ++i) {
                // Long black, black harami with a lower low, small white opening above that low.
                const double value = mark(b.body(i - 2) > bodyLong.at(i) && b.black(i - 2) && b.black(i - 1) &&
                                              b.c[i - 1] > b.c[i - 2] && b.o[i - 1] <= b.o[i - 2] &&
                                              b.l[i - 1] < b.l[i - 2] && b.body(i) < bodyShort.at(i) && b.white(i) &&
                                              b.o[i] > b.l[i - 1],
                    100);
                bodyLong.step(i);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLUPSIDEGAP2CROWS_Lookback(void)
{
    return lookbackOf({kBodyShort, kBodyLong}, 3);
}

TA_RetCode TA_CDLUPSIDEGAP2CROWS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLUPSIDEGAP2CROWS_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Limits exist for the long first body and the small second one. The third needs none,
            // as it must reach beyond the second at both ends.
            CandleAvg<kBodyLong> bodyLong(b, 2, first);
            CandleAvg<kBodyShort> bodyShort(b, 1, first);
            // A white from 100 to 110, a black from 114 to 112 and a black from 116 to 111 match
            // on price: 116 is above 114, 111 is below 112, and 111 still holds above the white
            // close of 110. A third close at 110 or lower fails, because the gap would then be
            // closed.
            for (int i = first; i <= last; ++i) {
                // Long white, small black gapping up, black engulfing it but closing
                // above the white close.
                const double value = mark(b.white(i - 2) && b.body(i - 2) > bodyLong.at(i) && b.black(i - 1) &&
                                              b.body(i - 1) <= bodyShort.at(i) && b.bodyGapUp(i - 1, i - 2) &&
                                              b.black(i) && b.o[i] > b.o[i - 1] && b.c[i] < b.c[i - 1] &&
                                              b.c[i] > b.c[i - 2],
                    -100);
                bodyLong.step(i);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLGAPSIDESIDEWHITE_Lookback(void)
{
    return lookbackOf({kNear, kEqual}, 3);
}

TA_RetCode TA_CDLGAPSIDESIDEWHITE(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLGAPSIDESIDEWHITE_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Both tolerances take the second candle's shift, since the third is compared with it:
            // near for the body size, equal for the open.
            CandleAvg<kNear> near(b, 1, first);
            CandleAvg<kEqual> equal(b, 1, first);
            // Both whites must gap away from the first candle, whose colour does not matter; no
            // gap between the two is asked for. With a second body of 5 and a near of 1, the third
            // body may be from 4 to 6, ends included.
            for (int i = first; i <= last; ++i) {
                // Two similar whites side by side, both gapping away from the 1st.
                const bool gapUp = b.bodyGapUp(i - 1, i - 2) && b.bodyGapUp(i, i - 2);
                const bool gapDown = b.bodyGapDown(i - 1, i - 2) && b.bodyGapDown(i, i - 2);
                // Colour cannot give the sign here, as both later candles are white in either
                // case, so the direction of the gap decides it.
                const double value = mark((gapUp || gapDown) && b.white(i - 1) && b.white(i) &&
                                              b.body(i) >= b.body(i - 1) - near.at(i) &&
                                              b.body(i) <= b.body(i - 1) + near.at(i) &&
                                              b.o[i] >= b.o[i - 1] - equal.at(i) && b.o[i] <= b.o[i - 1] + equal.at(i),
                    b.bodyGapUp(i - 1, i - 2) ? 100 : -100);
                near.step(i);
                equal.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLSTICKSANDWICH_Lookback(void)
{
    return lookbackOf({kEqual}, 3);
}

TA_RetCode TA_CDLSTICKSANDWICH(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLSTICKSANDWICH_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The shift is 2 because the tolerance is applied around the first close, not the
            // white candle's.
            CandleAvg<kEqual> equal(b, 2, first);
            // If the first black closes at 100 and the tolerance is 0.5, the white candle's low
            // must stay above 100 and the last black must close from 99.5 to 100.5. None of the
            // bodies has a size limit.
            for (int i = first; i <= last; ++i) {
                // Black, white trading above the black close, black closing where the first did.
                const double value = mark(b.black(i - 2) && b.white(i - 1) && b.black(i) && b.l[i - 1] > b.c[i - 2] &&
                                              b.c[i] <= b.c[i - 2] + equal.at(i) && b.c[i] >= b.c[i - 2] - equal.at(i),
                    100);
                equal.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLTASUKIGAP_Lookback(void)
{
    return lookbackOf({kNear}, 3);
}

TA_RetCode TA_CDLTASUKIGAP(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLTASUKIGAP_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kNear> near(b, 1, first);
            // The size comparison is strict, so a near average of 0 rejects even two identical
            // bodies.
            for (int i = first; i <= last; ++i) {
                // After a gap, two opposite bodies of near equal size; the second opens
                // inside the first and closes inside the gap.
                const bool sameSize = std::fabs(b.body(i - 1) - b.body(i)) < near.at(i);
                // With the first body topping out at 110, a white from 114 to 118 and a black from
                // 116 to 112 fit: 116 is inside the white body, and 112 is below 114 but above
                // 110, so the gap is only partly filled. The first candle's colour is not tested.
                const bool up = b.bodyGapUp(i - 1, i - 2) && b.white(i - 1) && b.black(i) && b.o[i] < b.c[i - 1] &&
                                b.o[i] > b.o[i - 1] && b.c[i] < b.o[i - 1] && b.c[i] > b.top(i - 2) && sameSize;
                // The mirror case: below a first body whose bottom is 100, a black from 96 to 92
                // and a white from 94 to 98 fit, as 98 is above 96 but short of 100.
                const bool down = b.bodyGapDown(i - 1, i - 2) && b.black(i - 1) && b.white(i) && b.o[i] < b.o[i - 1] &&
                                  b.o[i] > b.c[i - 1] && b.c[i] > b.o[i - 1] && b.c[i] < b.bottom(i - 2) && sameSize;
                // The sign comes from the candle that made the gap, white for up and black for
                // down, because the third has the opposite colour.
                const double value = mark(up || down, b.color(i - 1) * 100);
                near.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLXSIDEGAP3METHODS_Lookback(void)
{
    // The scan keeps no averages, so it needs only the two earlier candles that each bar is
    // compared with.
    return 2;
}

TA_RetCode TA_CDLXSIDEGAP3METHODS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLXSIDEGAP3METHODS_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Whites from 100 to 105 and 108 to 112 followed by a black from 110 to 103 match: 110
            // is inside the second body, and 103 is inside the first, past the gap between 105 and
            // 108. The gap must run in the direction of the first two candles' colour, and that
            // colour gives the sign, 100 in this case.
            for (int i = first; i <= last; ++i) {
                // Two same-coloured candles with a body gap; the third, opposite, opens
                // in the 2nd body and closes in the 1st, filling the gap.
                *out++ = mark(b.color(i - 2) == b.color(i - 1) && b.color(i - 1) == -b.color(i) &&
                                  b.o[i] < b.top(i - 1) && b.o[i] > b.bottom(i - 1) && b.c[i] < b.top(i - 2) &&
                                  b.c[i] > b.bottom(i - 2) &&
                                  ((b.white(i - 2) && b.bodyGapUp(i - 1, i - 2)) ||
                                      (b.black(i - 2) && b.bodyGapDown(i - 1, i - 2))),
                    b.color(i - 2) * 100);
            }
        });
}

}  // extern "C"
