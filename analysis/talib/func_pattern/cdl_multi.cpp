// Formations of four and five candles.
#include "func_pattern/cdl_common.h"

using namespace quarvel_cdl;

extern "C" {

int TA_CDL3LINESTRIKE_Lookback(void)
{
    // Comes to 8: five bars for the average plus three earlier candles. At bar 8 the lag-3 window
    // covers bars 0 to 4, so a smaller value would read before the arrays.
    return lookbackOf({kNear}, 4);
}

TA_RetCode TA_CDL3LINESTRIKE(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDL3LINESTRIKE_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // One average per judged candle: near3 belongs to the first candle and near2 to the
            // second, each taken over the five bars before that candle.
            CandleAvg<kNear> near3(b, 3, first);
            CandleAvg<kNear> near2(b, 2, first);
            const double* o = b.o;
            const double* c = b.c;
            for (int i = first; i <= last; ++i) {
                // Three same-coloured candles, each opening within or near the previous
                // body, wiped out by a fourth opposite one.
                const bool three = b.color(i - 3) == b.color(i - 2) && b.color(i - 2) == b.color(i - 1) &&
                                   b.color(i) == -b.color(i - 1) && o[i - 2] >= b.bottom(i - 3) - near3.at(i) &&
                                   o[i - 2] <= b.top(i - 3) + near3.at(i) &&
                                   o[i - 1] >= b.bottom(i - 2) - near2.at(i) && o[i - 1] <= b.top(i - 2) + near2.at(i);
                // The fourth candle must open beyond the third close and close beyond the first
                // open. For example, a first open of 100 with closes of 101, 103 and 105 needs a
                // fourth that opens above 105 and closes below 100. The black case is the mirror
                // image.
                const bool strike = (b.white(i - 1) && c[i - 1] > c[i - 2] && c[i - 2] > c[i - 3] && o[i] > c[i - 1] &&
                                        c[i] < o[i - 3]) ||
                                    (b.black(i - 1) && c[i - 1] < c[i - 2] && c[i - 2] < c[i - 3] && o[i] < c[i - 1] &&
                                        c[i] > o[i - 3]);
                // The sign follows the three matching candles, not the fourth: three whites struck
                // by a black give 100, three blacks struck by a white give -100.
                const double value = mark(three && strike, b.color(i - 1) * 100);
                // Both averages slide on every bar, hit or not. A skipped step would leave the sum
                // on the wrong five candles for all later bars.
                near3.step(i);
                near2.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLBREAKAWAY_Lookback(void)
{
    // Comes to 14, or 10 + 5 - 1. The first candle of a formation ending at bar 14 is bar 10, and
    // its average uses bars 0 to 9.
    return lookbackOf({kBodyLong}, 5);
}

TA_RetCode TA_CDLBREAKAWAY(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLBREAKAWAY_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Only the first candle is tested for length, so a single average with lag 4 is
            // enough. The colour of the third candle is not tested either, though its high and low
            // must still step on.
            CandleAvg<kBodyLong> bodyLong(b, 4, first);
            const double* h = b.h;
            const double* l = b.l;
            for (int i = first; i <= last; ++i) {
                // Long candle, gap, two more candles stepping on in the same direction,
                // then an opposite candle closing inside the gap.
                const bool shape = b.body(i - 4) > bodyLong.at(i) && b.color(i - 4) == b.color(i - 3) &&
                                   b.color(i - 3) == b.color(i - 1) && b.color(i - 1) == -b.color(i);
                // The second candle is black, so its open is the top of its body and the gap runs
                // from that open to the first close. With a first body of 110 to 100 and a second
                // open of 98, the last close must be strictly between 98 and 100.
                const bool down = b.black(i - 4) && b.bodyGapDown(i - 3, i - 4) && h[i - 2] < h[i - 3] &&
                                  l[i - 2] < l[i - 3] && h[i - 1] < h[i - 2] && l[i - 1] < l[i - 2] &&
                                  b.c[i] > b.o[i - 3] && b.c[i] < b.c[i - 4];
                // Mirror image: with a first body of 100 to 110 and a second open of 112, the last
                // close must be strictly between 110 and 112.
                const bool up = b.white(i - 4) && b.bodyGapUp(i - 3, i - 4) && h[i - 2] > h[i - 3] &&
                                l[i - 2] > l[i - 3] && h[i - 1] > h[i - 2] && l[i - 1] > l[i - 2] &&
                                b.c[i] < b.o[i - 3] && b.c[i] > b.c[i - 4];
                // The sign is that of the last candle, opposite to the run before it: a broken
                // fall gives 100, a broken rise -100. The first candle's colour lets at most one
                // of down and up hold.
                const double value = mark(shape && (down || up), b.color(i) * 100);
                bodyLong.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLCONCEALBABYSWALL_Lookback(void)
{
    // Comes to 13: ten bars of average and three earlier candles, so the lag-3 window starts at
    // bar 0 when the scan starts at bar 13.
    return lookbackOf({kShadowVeryShort}, 4);
}

// All four candles must be black, and a hit is still reported as 100, so no negative value occurs
// here.
TA_RetCode TA_CDLCONCEALBABYSWALL(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLCONCEALBABYSWALL_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The setting is the same for all three, but each lag gives its candle a limit from
            // the ten bars before it. An average range of 5 gives a limit of 0.5: the first two
            // candles need both shadows below theirs, the third an upper shadow above its own.
            CandleAvg<kShadowVeryShort> veryShort3(b, 3, first);
            CandleAvg<kShadowVeryShort> veryShort2(b, 2, first);
            CandleAvg<kShadowVeryShort> veryShort1(b, 1, first);
            for (int i = first; i <= last; ++i) {
                // Two black marubozus; a black gapping down whose upper shadow reaches
                // into the 2nd body; a black engulfing it, shadows included.
                const double value = mark(b.black(i - 3) && b.black(i - 2) && b.black(i - 1) && b.black(i) &&
                                              b.lower(i - 3) < veryShort3.at(i) && b.upper(i - 3) < veryShort3.at(i) &&
                                              b.lower(i - 2) < veryShort2.at(i) && b.upper(i - 2) < veryShort2.at(i) &&
                                              b.bodyGapDown(i - 1, i - 2) && b.upper(i - 1) > veryShort1.at(i) &&
                                              b.h[i - 1] > b.c[i - 2] && b.h[i] > b.h[i - 1] && b.l[i] < b.l[i - 1],
                    100);
                veryShort3.step(i);
                veryShort2.step(i);
                veryShort1.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLLADDERBOTTOM_Lookback(void)
{
    // Comes to 14. The only average has lag 1 and starts at bar 3 for bar 14, but the formation
    // itself reaches back to bar 10 and is counted as five candles.
    return lookbackOf({kShadowVeryShort}, 5);
}

// A hit is 100. The first three blacks must fall in both open and close; the fourth has no such
// test against the third, only its colour and upper shadow count.
TA_RetCode TA_CDLLADDERBOTTOM(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLLADDERBOTTOM_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Lag 1 because the fourth candle is the only one whose shadow is measured. The
            // comparison asks for more than the very short limit, so with an average range of 5
            // any upper shadow above 0.5 will do.
            CandleAvg<kShadowVeryShort> veryShort(b, 1, first);
            const double* o = b.o;
            const double* c = b.c;
            for (int i = first; i <= last; ++i) {
                // Three descending blacks, a black with an upper shadow, then a white
                // opening above its body and closing above its high.
                const double value = mark(b.black(i - 4) && b.black(i - 3) && b.black(i - 2) && o[i - 4] > o[i - 3] &&
                                              o[i - 3] > o[i - 2] && c[i - 4] > c[i - 3] && c[i - 3] > c[i - 2] &&
                                              b.black(i - 1) && b.upper(i - 1) > veryShort.at(i) && b.white(i) &&
                                              o[i] > o[i - 1] && c[i] > b.h[i - 1],
                    100);
                veryShort.step(i);
                *out++ = value;
            }
        });
}

// The parameter is a copy, so replacing TA_REAL_DEFAULT by 0.5 here does not reach the caller's
// variable. The length does not depend on the penetration; the argument only decides between 14
// and the error value.
int TA_CDLMATHOLD_Lookback(double optInPenetration)
{
    if (!resolvePenetration(optInPenetration, 0.5))
        return -1;
    return lookbackOf({kBodyShort, kBodyLong}, 5);
}

TA_RetCode TA_CDLMATHOLD(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement, double outReal[])
{
    // The -1 is passed on to runPattern, which turns it into TA_BAD_PARAM before any scan runs.
    const int lookback = TA_CDLMATHOLD_Lookback(optInPenetration);  // -1: bad penetration
    double pen = optInPenetration;
    // Resolved a second time because the lookback call worked on its own copy. The return value
    // can be ignored: where it is false, the lookback is already -1 and pen is never used.
    resolvePenetration(pen, 0.5);
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, lookback, outBegIdx, outNBElement, outReal,
        [pen](const Bars& b, int first, int last, double* out) {
            // Four averages for four candles: the first must be long, the next three short, each
            // against the ten bars before it. The fifth candle's body size is not tested.
            CandleAvg<kBodyLong> bodyLong4(b, 4, first);
            CandleAvg<kBodyShort> bodyShort3(b, 3, first);
            CandleAvg<kBodyShort> bodyShort2(b, 2, first);
            CandleAvg<kBodyShort> bodyShort1(b, 1, first);
            const double* c = b.c;
            for (int i = first; i <= last; ++i) {
                // Lowest level the reaction bodies may approach. For a first candle from 100 to
                // 110 and a penetration of 0.5 it is 105, so the bottoms of the third and fourth
                // bodies must be strictly between 105 and 110. A penetration of 0 puts it at the
                // close itself, and no bar can match.
                const double floor = c[i - 4] - b.body(i - 4) * pen;
                const double value = mark(
                    b.body(i - 4) > bodyLong4.at(i) && b.body(i - 3) < bodyShort3.at(i) &&
                        b.body(i - 2) < bodyShort2.at(i) && b.body(i - 1) < bodyShort1.at(i) && b.white(i - 4) &&
                        b.black(i - 3) && b.white(i) &&
                        b.bodyGapUp(i - 3, i - 4)
                        // the reaction days dip into the 1st body, less than the penetration
                        && b.bottom(i - 2) < c[i - 4] && b.bottom(i - 1) < c[i - 4] && b.bottom(i - 2) > floor &&
                        b.bottom(i - 1) > floor
                        // and fall
                        && b.top(i - 2) < b.o[i - 3] &&
                        b.top(i - 1) < b.top(i - 2)
                        // the 5th opens above the last close and closes above their highs
                        && b.o[i] > c[i - 1] && c[i] > std::max(std::max(b.h[i - 3], b.h[i - 2]), b.h[i - 1]),
                    100);
                bodyLong4.step(i);
                bodyShort3.step(i);
                bodyShort2.step(i);
                bodyShort1.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLRISEFALL3METHODS_Lookback(void)
{
    // Comes to 14, the ten-bar average plus four earlier candles; both body settings have the same
    // period.
    return lookbackOf({kBodyShort, kBodyLong}, 5);
}

TA_RetCode TA_CDLRISEFALL3METHODS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLRISEFALL3METHODS_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong4(b, 4, first);
            CandleAvg<kBodyShort> bodyShort3(b, 3, first);
            CandleAvg<kBodyShort> bodyShort2(b, 2, first);
            CandleAvg<kBodyShort> bodyShort1(b, 1, first);
            // Unlike the mat hold test, the fifth candle must be long as well, so the long setting
            // is used twice, with lags 4 and 0.
            CandleAvg<kBodyLong> bodyLong0(b, 0, first);
            const double* o = b.o;
            const double* h = b.h;
            const double* l = b.l;
            const double* c = b.c;
            for (int i = first; i <= last; ++i) {
                // Multiplying prices by this 1 or -1 lets one set of comparisons serve both
                // directions. In a falling formation, small closes of 95 and then 97 become -95
                // and -97, so the "less than" test passes when the closes rise. It also signs the
                // result: 100 for rising, -100 for falling.
                const int dir = b.color(i - 4);
                const double value = mark(b.body(i - 4) > bodyLong4.at(i) && b.body(i - 3) < bodyShort3.at(i) &&
                                              b.body(i - 2) < bodyShort2.at(i) && b.body(i - 1) < bodyShort1.at(i) &&
                                              b.body(i) > bodyLong0.at(i)
                                              // long, three small against it, long with it
                                              && b.color(i - 4) == -b.color(i - 3) &&
                                              b.color(i - 3) == b.color(i - 2) && b.color(i - 2) == b.color(i - 1) &&
                                              b.color(i - 1) == -b.color(i)
                                              // the small bodies stay within the 1st range
                                              && b.bottom(i - 3) < h[i - 4] && b.top(i - 3) > l[i - 4] &&
                                              b.bottom(i - 2) < h[i - 4] && b.top(i - 2) > l[i - 4] &&
                                              b.bottom(i - 1) < h[i - 4] &&
                                              b.top(i - 1) > l[i - 4]
                                              // and drift against the trend
                                              && c[i - 2] * dir < c[i - 3] * dir &&
                                              c[i - 1] * dir < c[i - 2] * dir
                                              // the 5th opens beyond the last close and closes beyond the 1st
                                              && o[i] * dir > c[i - 1] * dir && c[i] * dir > c[i - 4] * dir,
                    100 * dir);
                // All five sums slide together after the test; each one adds and drops its own
                // pair of bars according to its lag.
                bodyLong4.step(i);
                bodyShort3.step(i);
                bodyShort2.step(i);
                bodyShort1.step(i);
                bodyLong0.step(i);
                *out++ = value;
            }
        });
}

}  // extern "C"
