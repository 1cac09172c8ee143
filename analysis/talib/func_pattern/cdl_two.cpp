// Two-candle formations.
#include "func_pattern/cdl_common.h"

using namespace quarvel_cdl;

namespace {
// Harami: a long body holding the next, smaller one; 80 when they share an end.
double haramiValue(const Bars& b, int i)
{
    // Strict containment at both ends gives the full 100. The sign is the opposite of the first
    // candle's color: a black body from 10 to 5 holding one from 9 to 6 gives +100.
    if (b.top(i) < b.top(i - 1) && b.bottom(i) > b.bottom(i - 1))
        return -b.color(i - 1) * 100;
    // Reached only when the strict test failed, so a hit here means at least one shared end.
    // Bodies 10 to 5 and 10 to 6 fail on 10 < 10 above, pass here and score 80. Two identical
    // ranges score 80 as well.
    if (b.top(i) <= b.top(i - 1) && b.bottom(i) >= b.bottom(i - 1))
        return -b.color(i - 1) * 80;
    // A body that sticks out at either end is no harami, and the 0 is what the scans also write
    // for bars without a formation.
    return 0;
}
}  // namespace

namespace {
// Kicking: two opposite marubozus with a gap between them. Calls
// direction(i) for each bar where the formation stands.
template <class Value>
void scanKicking(const Bars& b, int first, int last, double* out, Value direction)
{
    // The middle argument is the candle's distance back from i: the averages ending in 1 are
    // compared with bar i - 1, those ending in 0 with bar i. Mixing them up would measure a candle
    // against the other candle's average.
    CandleAvg<kShadowVeryShort> veryShort1(b, 1, first);
    CandleAvg<kShadowVeryShort> veryShort0(b, 0, first);
    CandleAvg<kBodyLong> bodyLong1(b, 1, first);
    CandleAvg<kBodyLong> bodyLong0(b, 0, first);
    for (int i = first; i <= last; ++i) {
        // The gap must run against the first candle: up after a black one, down after a white one.
        // As the colors are opposite, the gap always points the way of the second candle.
        // Comparisons are strict, so a body equal to its average is not long and a shadow equal to
        // its average is not very short.
        const bool hit = b.color(i - 1) == -b.color(i) && b.body(i - 1) > bodyLong1.at(i) &&
                         b.upper(i - 1) < veryShort1.at(i) && b.lower(i - 1) < veryShort1.at(i) &&
                         b.body(i) > bodyLong0.at(i) && b.upper(i) < veryShort0.at(i) &&
                         b.lower(i) < veryShort0.at(i) &&
                         ((b.black(i - 1) && b.gapUp(i, i - 1)) || (b.white(i - 1) && b.gapDown(i, i - 1)));
        // The callback runs only on a hit, so it can rely on bars i - 1 and i having opposite
        // colors. It decides nothing but the signed value.
        const double value = hit ? direction(i) : 0;
        // The averages step on every bar, hit or not, and only after at(i) has been read. Stepping
        // inside the hit branch would let them fall behind the bar index.
        veryShort1.step(i);
        veryShort0.step(i);
        bodyLong1.step(i);
        bodyLong0.step(i);
        *out++ = value;
    }
}
}  // namespace

extern "C" {

// A constant, because engulfing compares raw opens and closes and uses no candle average whose
// length would have to be added.
int TA_CDLENGULFING_Lookback(void)
{
    return 2;
}

// The sign follows the second, engulfing candle: white gives a positive value, black a negative
// one. Body length plays no part, so a tiny body engulfed by a slightly larger one counts too.
TA_RetCode TA_CDLENGULFING(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLENGULFING_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            const double* o = b.o;
            const double* c = b.c;
            // Bitwise operators on purpose: with random bars every branch would be a coin toss.
            for (int i = first; i <= last; ++i) {
                // The two alternatives let one end touch but not both. After a black body from 10
                // down to 8, a white one from 8 to 11 passes through the second alternative, while
                // 8 to 10 fails both because nothing is exceeded.
                const bool whiteEngulfs = b.white(i) & b.black(i - 1) &
                                          (((c[i] >= o[i - 1]) & (o[i] < c[i - 1])) |
                                              ((c[i] > o[i - 1]) & (o[i] <= c[i - 1])));
                // The mirror case. After a white body from 8 to 10, a black one from 10 down to 7
                // passes the first alternative; its open equals the previous close, so strength
                // below becomes 80 and the result is -80.
                const bool blackEngulfs = b.black(i) & b.white(i - 1) &
                                          (((o[i] >= c[i - 1]) & (c[i] < o[i - 1])) |
                                              ((o[i] > c[i - 1]) & (c[i] <= o[i - 1])));
                // A body sharing an end with the engulfed one is a weaker signal.
                const int strength = ((o[i] != c[i - 1]) & (c[i] != o[i - 1])) ? 100 : 80;
                *out++ = mark(whiteEngulfs || blackEngulfs, b.color(i) * strength);
            }
        });
}

int TA_CDLHARAMI_Lookback(void)
{
    // The list has to name the same settings the scan builds CandleAvg objects for. A scan that
    // gains another average needs its setting added here, or the first bars could be judged
    // without enough history.
    return lookbackOf({kBodyShort, kBodyLong}, 2);
}

// A long first candle followed by a short one inside it. The second candle's color is not tested,
// so the sign depends on the first alone: positive after black, negative after white.
TA_RetCode TA_CDLHARAMI(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLHARAMI_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong(b, 1, first);
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // Size is checked first, position second: haramiValue can still return 0 for a
                // long and short pair whose bodies are not nested. The short test uses <=, so a
                // body equal to its average still counts as short.
                const double value = (b.body(i - 1) > bodyLong.at(i) && b.body(i) <= bodyShort.at(i))
                                         ? haramiValue(b, i)
                                         : 0;
                bodyLong.step(i);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLHARAMICROSS_Lookback(void)
{
    // kBodyDoji takes the place of the plain harami's kBodyShort, matching the averages built in
    // the scan.
    return lookbackOf({kBodyDoji, kBodyLong}, 2);
}

TA_RetCode TA_CDLHARAMICROSS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLHARAMICROSS_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong(b, 1, first);
            CandleAvg<kBodyDoji> doji(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // The same value rule as the plain harami, with a doji as the inner candle. A doji
                // with no body sitting right on the end of the long one, say 10 to 10 against 10
                // to 5, scores 80 instead of 100.
                const double value = (b.body(i - 1) > bodyLong.at(i) && b.body(i) <= doji.at(i)) ? haramiValue(b, i)
                                                                                                 : 0;
                bodyLong.step(i);
                doji.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLDOJISTAR_Lookback(void)
{
    return lookbackOf({kBodyDoji, kBodyLong}, 2);
}

// The sign is against the long candle, since the formation hints at a turn: a white candle with a
// doji above it gives -100, a black one with a doji below it gives 100.
TA_RetCode TA_CDLDOJISTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLDOJISTAR_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Only the first candle is held against bodyLong and only the second against doji,
            // hence the offsets 1 and 0.
            CandleAvg<kBodyLong> bodyLong(b, 1, first);
            CandleAvg<kBodyDoji> doji(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // The doji gaps away in the direction of the long candle.
                const double value = mark(
                    b.body(i - 1) > bodyLong.at(i) && b.body(i) <= doji.at(i) &&
                        ((b.white(i - 1) && b.bodyGapUp(i, i - 1)) || (b.black(i - 1) && b.bodyGapDown(i, i - 1))),
                    -b.color(i - 1) * 100);
                bodyLong.step(i);
                doji.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLCOUNTERATTACK_Lookback(void)
{
    return lookbackOf({kEqual, kBodyLong}, 2);
}

// The sign is that of the second candle, the one that brings the price back to the earlier close.
// Both candles have to be long, so two bodyLong averages run side by side with different offsets.
TA_RetCode TA_CDLCOUNTERATTACK(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLCOUNTERATTACK_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The tolerance is taken at bar i - 1, whose close is the reference. It works both
            // ways and includes its limits: with a previous close of 50 and a tolerance of 0.25,
            // closes from 49.75 to 50.25 match.
            CandleAvg<kEqual> equal(b, 1, first);
            CandleAvg<kBodyLong> bodyLong1(b, 1, first);
            CandleAvg<kBodyLong> bodyLong0(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // Two long opposite candles closing at the same level.
                const double value = mark(b.color(i - 1) == -b.color(i) && b.body(i - 1) > bodyLong1.at(i) &&
                                              b.body(i) > bodyLong0.at(i) && b.c[i] <= b.c[i - 1] + equal.at(i) &&
                                              b.c[i] >= b.c[i - 1] - equal.at(i),
                    b.color(i) * 100);
                equal.step(i);
                bodyLong1.step(i);
                bodyLong0.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLDARKCLOUDCOVER_Lookback(double optInPenetration)
{
    // The parameter is a by-value copy, so whatever resolvePenetration puts into it stays in this
    // function. A value it refuses gives -1 in place of a lookback.
    if (!resolvePenetration(optInPenetration, 0.5))
        return -1;
    // The penetration only moves a price threshold, so it has no influence on the number of bars
    // needed.
    return lookbackOf({kBodyLong}, 2);
}

// With a penetration of 0.5 and a white candle opening at 10, closing at 14 with a high of 15, the
// black candle must open above 15 and close between 10 and 12, both excluded. At 0.75 the upper
// limit drops to 11, so a larger value demands a deeper close.
TA_RetCode TA_CDLDARKCLOUDCOVER(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[])
{
    // A refused penetration does not return early: the -1 is handed to runPattern as the lookback.
    const int lookback = TA_CDLDARKCLOUDCOVER_Lookback(optInPenetration);  // -1: bad penetration
    // Resolved a second time because the lookback function worked on its own copy. The result can
    // be ignored here, as a failure already shows in lookback. The lambda captures pen, so it must
    // be final before the call below.
    double pen = optInPenetration;
    resolvePenetration(pen, 0.5);
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, lookback, outBegIdx, outNBElement, outReal,
        [pen](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong(b, 1, first);
            for (int i = first; i <= last; ++i) {
                // Opens above the long white candle's high, closes deep into its body.
                const double value = mark(b.white(i - 1) && b.body(i - 1) > bodyLong.at(i) && b.black(i) &&
                                              b.o[i] > b.h[i - 1] && b.c[i] > b.o[i - 1] &&
                                              b.c[i] < b.c[i - 1] - b.body(i - 1) * pen,
                    -100);
                bodyLong.step(i);
                *out++ = value;
            }
        });
}

// Takes no penetration, unlike the dark cloud cover: the midpoint is fixed at 0.5 in the scan.
int TA_CDLPIERCING_Lookback(void)
{
    return lookbackOf({kBodyLong}, 2);
}

// Roughly the dark cloud cover turned upside down, but the second candle must be long too. After a
// black candle from 14 to 10 with a low of 9, the white one has to open below 9 and close between
// 12 and 14, both excluded; at 14 or above it would no longer end inside the first body.
TA_RetCode TA_CDLPIERCING(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLPIERCING_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong1(b, 1, first);
            CandleAvg<kBodyLong> bodyLong0(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // Opens below the long black candle's low, closes above its midpoint.
                const double value = mark(b.black(i - 1) && b.body(i - 1) > bodyLong1.at(i) && b.white(i) &&
                                              b.body(i) > bodyLong0.at(i) && b.o[i] < b.l[i - 1] &&
                                              b.c[i] < b.o[i - 1] && b.c[i] > b.c[i - 1] + b.body(i - 1) * 0.5,
                    100);
                bodyLong1.step(i);
                bodyLong0.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLHOMINGPIGEON_Lookback(void)
{
    return lookbackOf({kBodyShort, kBodyLong}, 2);
}

// A harami whose two candles are both black, with a fixed value of 100.
TA_RetCode TA_CDLHOMINGPIGEON(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLHOMINGPIGEON_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong(b, 1, first);
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // For black candles the open is the top and the close the bottom, so these two
                // strict comparisons mean containment. A shared end is a miss here, whereas
                // haramiValue would still give it 80.
                const double value = mark(b.black(i - 1) && b.black(i) && b.body(i - 1) > bodyLong.at(i) &&
                                              b.body(i) <= bodyShort.at(i) && b.o[i] < b.o[i - 1] &&
                                              b.c[i] > b.c[i - 1],
                    100);
                bodyLong.step(i);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLINNECK_Lookback(void)
{
    return lookbackOf({kEqual, kBodyLong}, 2);
}

// In-neck, thrusting and piercing all start with a long black candle and a white one opening below
// its low; the height of the second close separates them. For a black body from 14 to 10 and a
// tolerance of 0.25, in-neck takes closes from 10 to 10.25, thrusting those above that up to 12,
// and piercing those above 12 and below 14.
TA_RetCode TA_CDLINNECK(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLINNECK_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The tolerance extends upwards only: a close even slightly below the black candle's
            // close is not in-neck.
            CandleAvg<kEqual> equal(b, 1, first);
            CandleAvg<kBodyLong> bodyLong(b, 1, first);
            for (int i = first; i <= last; ++i) {
                // Closes just into the black body, at its close.
                const double value = mark(b.black(i - 1) && b.body(i - 1) > bodyLong.at(i) && b.white(i) &&
                                              b.o[i] < b.l[i - 1] && b.c[i] <= b.c[i - 1] + equal.at(i) &&
                                              b.c[i] >= b.c[i - 1],
                    -100);
                equal.step(i);
                bodyLong.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLONNECK_Lookback(void)
{
    return lookbackOf({kEqual, kBodyLong}, 2);
}

// The reference is the black candle's low, not its close, and the tolerance works both ways. When
// the low lies within the tolerance of the close, one bar can be both on-neck and in-neck: with a
// close of 10, a low of 9.9 and a tolerance of 0.25, a second close of 10 satisfies both.
TA_RetCode TA_CDLONNECK(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLONNECK_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kEqual> equal(b, 1, first);
            CandleAvg<kBodyLong> bodyLong(b, 1, first);
            for (int i = first; i <= last; ++i) {
                // Closes at the black candle's low.
                const double value = mark(b.black(i - 1) && b.body(i - 1) > bodyLong.at(i) && b.white(i) &&
                                              b.o[i] < b.l[i - 1] && b.c[i] <= b.l[i - 1] + equal.at(i) &&
                                              b.c[i] >= b.l[i - 1] - equal.at(i),
                    -100);
                equal.step(i);
                bodyLong.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLTHRUSTING_Lookback(void)
{
    return lookbackOf({kEqual, kBodyLong}, 2);
}

// The lower limit is exclusive and starts where in-neck ends, so a bar cannot be both. The
// midpoint itself still belongs here, as piercing requires a close above it. If the tolerance
// reaches half the black body, no close can qualify.
TA_RetCode TA_CDLTHRUSTING(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLTHRUSTING_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kEqual> equal(b, 1, first);
            CandleAvg<kBodyLong> bodyLong(b, 1, first);
            for (int i = first; i <= last; ++i) {
                // Closes into the black body but not above its midpoint.
                const double value = mark(b.black(i - 1) && b.body(i - 1) > bodyLong.at(i) && b.white(i) &&
                                              b.o[i] < b.l[i - 1] && b.c[i] > b.c[i - 1] + equal.at(i) &&
                                              b.c[i] <= b.c[i - 1] + b.body(i - 1) * 0.5,
                    -100);
                equal.step(i);
                bodyLong.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLMATCHINGLOW_Lookback(void)
{
    // Only kEqual, because neither candle's length is tested.
    return lookbackOf({kEqual}, 2);
}

TA_RetCode TA_CDLMATCHINGLOW(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLMATCHINGLOW_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kEqual> equal(b, 1, first);
            for (int i = first; i <= last; ++i) {
                // Two black candles in a row with closes no further apart than the tolerance,
                // limits included. The second may therefore close slightly lower, and lows and
                // shadows do not matter. The value is always 100 on a hit.
                const double value = mark(b.black(i - 1) && b.black(i) && b.c[i] <= b.c[i - 1] + equal.at(i) &&
                                              b.c[i] >= b.c[i - 1] - equal.at(i),
                    100);
                equal.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLKICKING_Lookback(void)
{
    return lookbackOf({kShadowVeryShort, kBodyLong}, 2);
}

// The sign is that of the second marubozu, which is also the direction of the gap.
TA_RetCode TA_CDLKICKING(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLKICKING_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            scanKicking(b, first, last, out, [&b](int i) { return b.color(i) * 100.0; });
        });
}

int TA_CDLKICKINGBYLENGTH_Lookback(void)
{
    // The same settings as TA_CDLKICKING, since both run scanKicking. A change to the averages
    // there has to reach both lookbacks.
    return lookbackOf({kShadowVeryShort, kBodyLong}, 2);
}

TA_RetCode TA_CDLKICKINGBYLENGTH(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    // Finds the same bars as TA_CDLKICKING and can differ only in sign. A white body of 5 followed
    // by a black body of 3 gives 100 here and -100 there. With equal bodies the > fails and the
    // first candle decides.
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLKICKINGBYLENGTH_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The longer of the two marubozus gives the direction.
            scanKicking(
                b, first, last, out, [&b](int i) { return b.color(b.body(i) > b.body(i - 1) ? i : i - 1) * 100.0; });
        });
}

int TA_CDLSEPARATINGLINES_Lookback(void)
{
    return lookbackOf({kShadowVeryShort, kBodyLong, kEqual}, 2);
}

// Only the second candle has to be long, and it gives the sign. The shadow is tested on the side
// where it opens: the lower one for white, the upper one for black. The other shadow may have any
// length.
TA_RetCode TA_CDLSEPARATINGLINES(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLSEPARATINGLINES_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // Shadow and body are measured on the second candle, offset 0, while the tolerance
            // belongs to bar i - 1, whose open is the reference. This is why a single bodyLong is
            // enough here.
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            CandleAvg<kBodyLong> bodyLong(b, 0, first);
            CandleAvg<kEqual> equal(b, 1, first);
            for (int i = first; i <= last; ++i) {
                // Opposite candles opening at the same level, the second a belt hold.
                const double value = mark(
                    b.color(i - 1) == -b.color(i) && b.o[i] <= b.o[i - 1] + equal.at(i) &&
                        b.o[i] >= b.o[i - 1] - equal.at(i) && b.body(i) > bodyLong.at(i) &&
                        ((b.white(i) && b.lower(i) < veryShort.at(i)) || (b.black(i) && b.upper(i) < veryShort.at(i))),
                    b.color(i) * 100);
                veryShort.step(i);
                bodyLong.step(i);
                equal.step(i);
                *out++ = value;
            }
        });
}

}  // extern "C"
