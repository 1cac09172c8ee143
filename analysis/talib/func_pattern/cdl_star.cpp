// Star formations: a long candle, a small body gapping away from it, and a
// third candle reversing back into the first body.
#include "func_pattern/cdl_common.h"

using namespace quarvel_cdl;

namespace {

// Picks which of two mirror-image tests scanStar runs, so that one loop serves four of the public
// scans. Each public scan takes its lookback from its own _Lookback function and hands it to
// runPattern together with a lambda; the lambda walks the bars from first to last and writes one
// value per bar. Morning hits are marked with 100, Evening hits with -100.
enum class StarKind { Morning, Evening };

// Morning and evening stars; `Star` is the setting the middle body must not exceed.
template <const CandleSetting& Star>
TA_RetCode scanStar(int startIdx, int endIdx, const double* o, const double* h, const double* l, const double* c,
    double penetration, int lookback, StarKind kind, int* outBegIdx, int* outNBElement, double* outReal)
{
    // Called again although the lookback function has already looked at the value: that function
    // worked on its own copy, so a default filled in there would not show here. The result is not
    // tested, because a refused value already arrives as a lookback of -1.
    resolvePenetration(penetration, 0.3);
    return runPattern(startIdx, endIdx, o, h, l, c, lookback, outBegIdx, outNBElement, outReal,
        [&](const Bars& b, int first, int last, double* out) {
            // The second argument of each average matches the candle it is compared with: 2 for
            // the first, 1 for the middle, 0 for the third. If an index in the test changes, this
            // shift has to change with it.
            CandleAvg<kBodyLong> bodyLong(b, 2, first);
            CandleAvg<Star> middle(b, 1, first);
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            for (int i = first; i <= last; ++i) {
                // The size limits are the same in both directions. The first and third bodies must
                // be strictly larger than their limits, while a middle body equal to its limit
                // still passes.
                const bool common = b.body(i - 2) > bodyLong.at(i) && b.body(i - 1) <= middle.at(i) &&
                                    b.body(i) > bodyShort.at(i);
                bool hit;
                // The third close must travel a share of the first body, counted from the first
                // close. With a penetration of 0.3, a black body from 110 to 100 needs a close
                // above 100 + 10 * 0.3 = 103, and a white body from 100 to 110 needs one below
                // 107. No gap is required between the middle and third bodies.
                if (kind == StarKind::Morning)
                    hit = common && b.black(i - 2) && b.bodyGapDown(i - 1, i - 2) && b.white(i) &&
                          b.c[i] > b.c[i - 2] + b.body(i - 2) * penetration;
                else
                    hit = common && b.white(i - 2) && b.bodyGapUp(i - 1, i - 2) && b.black(i) &&
                          b.c[i] < b.c[i - 2] - b.body(i - 2) * penetration;
                const double value = mark(hit, kind == StarKind::Morning ? 100 : -100);
                // Each average is stepped once per bar, hit or not, and only after at(i) has been
                // read. A skipped step would put the average out of line with i for the bars that
                // follow.
                bodyLong.step(i);
                middle.step(i);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

}  // namespace

extern "C" {

int TA_CDLMORNINGSTAR_Lookback(double optInPenetration)
{
    if (!resolvePenetration(optInPenetration, 0.3))
        return -1;
    // kBodyShort is listed once but limits two candles, as the scan uses it for the middle body
    // and for the third.
    return lookbackOf({kBodyShort, kBodyLong}, 3);
}

TA_RetCode TA_CDLMORNINGSTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[])
{
    return scanStar<kBodyShort>(startIdx, endIdx, inOpen, inHigh, inLow, inClose, optInPenetration,
        TA_CDLMORNINGSTAR_Lookback(optInPenetration), StarKind::Morning, outBegIdx, outNBElement, outReal);
}

int TA_CDLEVENINGSTAR_Lookback(double optInPenetration)
{
    if (!resolvePenetration(optInPenetration, 0.3))
        return -1;
    return lookbackOf({kBodyShort, kBodyLong}, 3);
}

TA_RetCode TA_CDLEVENINGSTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[])
{
    return scanStar<kBodyShort>(startIdx, endIdx, inOpen, inHigh, inLow, inClose, optInPenetration,
        TA_CDLEVENINGSTAR_Lookback(optInPenetration), StarKind::Evening, outBegIdx, outNBElement, outReal);
}

int TA_CDLMORNINGDOJISTAR_Lookback(double optInPenetration)
{
    if (!resolvePenetration(optInPenetration, 0.3))
        return -1;
    // The doji limit replaces the short-body limit for the middle candle only; the third is still
    // measured against kBodyShort, so all three settings belong in the list.
    return lookbackOf({kBodyDoji, kBodyLong, kBodyShort}, 3);
}

TA_RetCode TA_CDLMORNINGDOJISTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[])
{
    return scanStar<kBodyDoji>(startIdx, endIdx, inOpen, inHigh, inLow, inClose, optInPenetration,
        TA_CDLMORNINGDOJISTAR_Lookback(optInPenetration), StarKind::Morning, outBegIdx, outNBElement, outReal);
}

int TA_CDLEVENINGDOJISTAR_Lookback(double optInPenetration)
{
    if (!resolvePenetration(optInPenetration, 0.3))
        return -1;
    return lookbackOf({kBodyDoji, kBodyLong, kBodyShort}, 3);
}

TA_RetCode TA_CDLEVENINGDOJISTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[])
{
    return scanStar<kBodyDoji>(startIdx, endIdx, inOpen, inHigh, inLow, inClose, optInPenetration,
        TA_CDLEVENINGDOJISTAR_Lookback(optInPenetration), StarKind::Evening, outBegIdx, outNBElement, outReal);
}

int TA_CDLABANDONEDBABY_Lookback(double optInPenetration)
{
    if (!resolvePenetration(optInPenetration, 0.3))
        return -1;
    return lookbackOf({kBodyDoji, kBodyLong, kBodyShort}, 3);
}

TA_RetCode TA_CDLABANDONEDBABY(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[])
{
    const int lookback = TA_CDLABANDONEDBABY_Lookback(optInPenetration);  // -1: bad penetration
    // The lambda captures pen by value, so it has to be resolved before the lambda is created.
    double pen = optInPenetration;
    resolvePenetration(pen, 0.3);
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, lookback, outBegIdx, outNBElement, outReal,
        [pen](const Bars& b, int first, int last, double* out) {
            CandleAvg<kBodyLong> bodyLong(b, 2, first);
            CandleAvg<kBodyDoji> doji(b, 1, first);
            CandleAvg<kBodyShort> bodyShort(b, 0, first);
            // Both directions are tested in one pass. They need opposite colours in the third
            // candle, so its colour alone gives the sign.
            for (int i = first; i <= last; ++i) {
                // The doji is isolated by whole-candle gaps on both sides.
                const double value = mark(
                    b.body(i - 2) > bodyLong.at(i) && b.body(i - 1) <= doji.at(i) && b.body(i) > bodyShort.at(i) &&
                        ((b.white(i - 2) && b.black(i) && b.c[i] < b.c[i - 2] - b.body(i - 2) * pen &&
                             b.gapUp(i - 1, i - 2) && b.gapDown(i, i - 1)) ||
                            (b.black(i - 2) && b.white(i) && b.c[i] > b.c[i - 2] + b.body(i - 2) * pen &&
                                b.gapDown(i - 1, i - 2) && b.gapUp(i, i - 1))),
                    b.color(i) * 100);
                bodyLong.step(i);
                doji.step(i);
                bodyShort.step(i);
                *out++ = value;
            }
        });
}

int TA_CDLTRISTAR_Lookback(void)
{
    return lookbackOf({kBodyDoji}, 3);
}

TA_RetCode TA_CDLTRISTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[])
{
    return runPattern(startIdx, endIdx, inOpen, inHigh, inLow, inClose, TA_CDLTRISTAR_Lookback(), outBegIdx,
        outNBElement, outReal, [](const Bars& b, int first, int last, double* out) {
            // All three dojis are measured against the average before the first.
            CandleAvg<kBodyDoji> doji(b, 2, first);
            for (int i = first; i <= last; ++i) {
                // Read once and used for all three bodies, so the candles are held to the same
                // limit.
                const double limit = doji.at(i);
                double value = 0;
                if (b.body(i - 2) <= limit && b.body(i - 1) <= limit && b.body(i) <= limit) {
                    // The third body only has to top out below the middle one; it need not gap.
                    // This test and the next cannot both hold, since the middle body cannot lie
                    // above and below the first.
                    if (b.bodyGapUp(i - 1, i - 2) && b.top(i) < b.top(i - 1))
                        value = -100;
                    if (b.bodyGapDown(i - 1, i - 2) && b.bottom(i) > b.bottom(i - 1))
                        value = 100;
                }
                doji.step(i);
                *out++ = value;
            }
        });
}

}  // extern "C"
