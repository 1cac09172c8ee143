// One-candle formations: dojis, marubozus, long and short lines.
#include "func_pattern/cdl_common.h"

using namespace quarvel_cdl;

extern "C" {

int TA_CDLDOJI_Lookback(void)
{
    // Comes to 10: the average needs the ten bars before the candle, and the formation adds none.
    return lookbackOf({kBodyDoji}, 1);
}

// Looks at the body alone, so the candle's colour and the position of the body within the range do
// not matter.
TA_RetCode TA_CDLDOJI(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLDOJI_Lookback(), outBegIdx, outNBElement,
        outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyDoji> doji(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // The limit is a tenth of the average high-low range: an average of 5 allows a
                // body up to 0.5. Equality counts, so a candle with open equal to close also
                // passes when the limit is 0.
                const double value = mark(b.body(i) <= doji.at(i), 100);
                // Must come before the store below: step(i) reads bar i - 10, and with a scan that
                // starts at bar 10 that is the very slot written next if the output shares an
                // input buffer.
                doji.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLDRAGONFLYDOJI_Lookback(void)
{
    return lookbackOf({kBodyDoji, kShadowVeryShort}, 1);
}

// Adds to the plain doji test that the body sits at the top of the candle, judged by the two
// shadows.
TA_RetCode TA_CDLDRAGONFLYDOJI(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLDRAGONFLYDOJI_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyDoji> doji(b, 0, first);
            // One limit serves both shadows, the upper having to be below it and the lower above
            // it. With a limit of 0.5, an upper shadow of 0.2 and a lower one of 0.6 are enough; a
            // shadow of exactly 0.5 fails on either side.
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                const double value = mark(
                    b.body(i) <= doji.at(i) && b.upper(i) < veryShort.at(i) && b.lower(i) > veryShort.at(i), 100);
                doji.step(i);
                veryShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLGRAVESTONEDOJI_Lookback(void)
{
    return lookbackOf({kBodyDoji, kShadowVeryShort}, 1);
}

// The dragonfly test with the shadows exchanged. The result is again 100 and not -100, so the sign
// does not tell the two apart.
TA_RetCode TA_CDLGRAVESTONEDOJI(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLGRAVESTONEDOJI_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyDoji> doji(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                const double value = mark(
                    b.body(i) <= doji.at(i) && b.lower(i) < veryShort.at(i) && b.upper(i) > veryShort.at(i), 100);
                doji.step(i);
                veryShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLLONGLEGGEDDOJI_Lookback(void)
{
    // Comes to 10 from the doji setting alone, as the long shadow setting has a period of 0 and
    // looks only at the candle itself.
    return lookbackOf({kBodyDoji, kShadowLong}, 1);
}

TA_RetCode TA_CDLLONGLEGGEDDOJI(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLLONGLEGGEDDOJI_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyDoji> doji(b, 0, first);
            // The limit is the candle's own body, not an average. With a body of 0.3 a shadow must
            // exceed 0.3; with a body of 0 any shadow at all is long enough.
            CandleAvg<kShadowLong> shadowLong(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // One long shadow is sufficient, so dragonfly and gravestone shapes can be
                // reported here too.
                const double value = mark(
                    b.body(i) <= doji.at(i) && (b.lower(i) > shadowLong.at(i) || b.upper(i) > shadowLong.at(i)), 100);
                doji.step(i);
                shadowLong.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLRICKSHAWMAN_Lookback(void)
{
    // Still 10: the near setting needs only five bars and the long shadow setting none.
    return lookbackOf({kBodyDoji, kShadowLong, kNear}, 1);
}

// Stricter than the long-legged doji: both shadows must be longer than the body, and the body must
// lie around the middle of the range.
TA_RetCode TA_CDLRICKSHAWMAN(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLRICKSHAWMAN_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyDoji> doji(b, 0, first);
            CandleAvg<kShadowLong> shadowLong(b, 0, first);
            CandleAvg<kNear> near(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // Middle of the candle's own range. With a low of 100 and a high of 110 it is 105;
                // if the average range of the last five bars is 10, near is 2, and the body must
                // touch or overlap the band from 103 to 107.
                const double mid = b.l[i] + b.highLow(i) / 2;
                const double value = mark(b.body(i) <= doji.at(i) && b.lower(i) > shadowLong.at(i) &&
                                              b.upper(i) > shadowLong.at(i) && b.bottom(i) <= mid + near.at(i) &&
                                              b.top(i) >= mid - near.at(i),
                    100);
                // The windows differ in length, so for the same bar the doji sum drops bar i - 10
                // and the near sum bar i - 5.
                doji.step(i);
                shadowLong.step(i);
                near.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLTAKURI_Lookback(void)
{
    return lookbackOf({kBodyDoji, kShadowVeryShort, kShadowVeryLong}, 1);
}

// A dragonfly-like shape whose lower shadow is measured against the body instead of the average
// range.
TA_RetCode TA_CDLTAKURI(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLTAKURI_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyDoji> doji(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            // Twice the candle's own body: a body of 0.3 needs a lower shadow above 0.6. For a
            // body of 0 the limit is 0 and any lower shadow passes.
            CandleAvg<kShadowVeryLong> veryLong(b, 0, first);
            for (int i = first; i <= last; ++i) {
                const double value = mark(
                    b.body(i) <= doji.at(i) && b.upper(i) < veryShort.at(i) && b.lower(i) > veryLong.at(i), 100);
                doji.step(i);
                veryShort.step(i);
                veryLong.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLBELTHOLD_Lookback(void)
{
    return lookbackOf({kBodyLong, kShadowVeryShort}, 1);
}

// Returns 100 for a white candle, -100 for a black one and 0 otherwise. Only the shadow at the
// opening end is limited; the one at the closing end may have any length.
TA_RetCode TA_CDLBELTHOLD(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLBELTHOLD_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // The limit is the plain average of the ten earlier bodies: if they average 2, the
            // body must be larger than 2, and exactly 2 is not long.
            CandleAvg<kBodyLong> bodyLong(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // Opens on its extreme: no lower shadow when white, no upper when black.
                const double value = mark(
                    b.body(i) > bodyLong.at(i) &&
                        ((b.white(i) && b.lower(i) < veryShort.at(i)) || (b.black(i) && b.upper(i) < veryShort.at(i))),
                    b.color(i) * 100);
                bodyLong.step(i);
                veryShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLCLOSINGMARUBOZU_Lookback(void)
{
    return lookbackOf({kBodyLong, kShadowVeryShort}, 1);
}

// The belt hold test turned round: the shadow limit applies at the closing end, which is the top
// of a white candle and the bottom of a black one, and the opening end is free.
TA_RetCode TA_CDLCLOSINGMARUBOZU(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLCLOSINGMARUBOZU_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // Closes on its extreme.
                const double value = mark(
                    b.body(i) > bodyLong.at(i) &&
                        ((b.white(i) && b.upper(i) < veryShort.at(i)) || (b.black(i) && b.lower(i) < veryShort.at(i))),
                    b.color(i) * 100);
                bodyLong.step(i);
                veryShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLMARUBOZU_Lookback(void)
{
    return lookbackOf({kBodyLong, kShadowVeryShort}, 1);
}

// Needs both shadows below the limit, whatever the colour. Over the same range of bars, a hit here
// is therefore also a hit for the belt hold and the closing marubozu, with the same sign.
TA_RetCode TA_CDLMARUBOZU(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLMARUBOZU_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong(b, 0, first);
            CandleAvg<kShadowVeryShort> veryShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                const double value = mark(
                    b.body(i) > bodyLong.at(i) && b.upper(i) < veryShort.at(i) && b.lower(i) < veryShort.at(i),
                    b.color(i) * 100);
                bodyLong.step(i);
                veryShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLLONGLINE_Lookback(void)
{
    return lookbackOf({kBodyLong, kShadowShort}, 1);
}

// Like the marubozu but with a looser shadow limit, taken from the usual shadow length rather than
// from a tenth of the range.
TA_RetCode TA_CDLLONGLINE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLLONGLINE_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong(b, 0, first);
            // This setting sums both shadows of each candle, so the average is halved to give a
            // limit for one. If upper and lower together average 3, each shadow must be shorter
            // than 1.5.
            CandleAvg<kShadowShort> shadowShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                const double value = mark(
                    b.body(i) > bodyLong.at(i) && b.upper(i) < shadowShort.at(i) && b.lower(i) < shadowShort.at(i),
                    b.color(i) * 100);
                bodyLong.step(i);
                shadowShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLSHORTLINE_Lookback(void)
{
    return lookbackOf({kBodyShort, kShadowShort}, 1);
}

// Shares the shadow limit with the long line and reverses the body test. Both compare with the
// same ten-bar body average, so a bar cannot be both, and a body equal to the average is neither.
TA_RetCode TA_CDLSHORTLINE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLSHORTLINE_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            CandleAvg<kShadowShort> shadowShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                const double value = mark(
                    b.body(i) < bodyShort.at(i) && b.upper(i) < shadowShort.at(i) && b.lower(i) < shadowShort.at(i),
                    b.color(i) * 100);
                bodyShort.step(i);
                shadowShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLSPINNINGTOP_Lookback(void)
{
    return lookbackOf({kBodyShort}, 1);
}

// The sign gives the colour, with 100 also for a candle that closes at its open, since that counts
// as white.
TA_RetCode TA_CDLSPINNINGTOP(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLSPINNINGTOP_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // The shadows are compared with the body directly, so only the body needs an
                // average. A body of 1 requires both shadows to be longer than 1.
                const double value = mark(
                    b.body(i) < bodyShort.at(i) && b.upper(i) > b.body(i) && b.lower(i) > b.body(i), b.color(i) * 100);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLHIGHWAVE_Lookback(void)
{
    // Comes to 10 from the short body setting; the very long shadow setting has a period of 0 and
    // adds nothing.
    return lookbackOf({kBodyShort, kShadowVeryLong}, 1);
}

TA_RetCode TA_CDLHIGHWAVE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLHIGHWAVE_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            // Limit of twice the candle's own body, applied to both shadows: a body of 1 needs
            // more than 2 on each side. That exceeds what the spinning top asks, so over the same
            // range every hit here is one there as well.
            CandleAvg<kShadowVeryLong> veryLong(b, 0, first);
            for (int i = first; i <= last; ++i) {
                const double value = mark(
                    b.body(i) < bodyShort.at(i) && b.upper(i) > veryLong.at(i) && b.lower(i) > veryLong.at(i),
                    b.color(i) * 100);
                bodyShort.step(i);
                veryLong.step(i);
                *out++ = value;
            }
        });
}

}  // extern "C"
