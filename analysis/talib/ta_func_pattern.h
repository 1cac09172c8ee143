/*
 * Declares the C entry points that scan open, high, low and close arrays for candlestick patterns.
 * Each pattern is a Lookback function plus a scan, and the scan writes one value per bar, packed
 * from element 0, with outBegIdx naming the input bar of that first value. Zero means no pattern
 * at that bar; otherwise the sign gives the direction, except for shapes that TA-Lib reports as
 * positive without calling them bullish. A pattern is reported at its last candle. The signatures
 * are uniform apart from a group that adds optInPenetration before the output pointers, so generic
 * callers need two call shapes.
 */
#ifndef TA_FUNC_PATTERN_H
#define TA_FUNC_PATTERN_H
/* Candlestick pattern recognition; every result is delivered as a real (+-100, +-200 or 0).
 * TA-Lib argument order: startIdx, endIdx, inputs, optional parameters,
 * outBegIdx, outNBElement, outputs. */
#include "ta_defs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* CDL2CROWS (Pattern Recognition) */
int TA_CDL2CROWS_Lookback(void);
/* The output is an array of double, whereas TA-Lib's own pattern functions fill an int array. A
   buffer declared as int for that library is rejected by a C++ compiler here and would be too
   small for the values. */
TA_RetCode TA_CDL2CROWS(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDL3BLACKCROWS (Pattern Recognition) */
int TA_CDL3BLACKCROWS_Lookback(void);
/* Only bearish hits exist for this pattern, so a match is -100. Its bullish counterpart is
   TA_CDL3WHITESOLDIERS, which reports +100; a caller wanting both directions has to run both
   scans. */
TA_RetCode TA_CDL3BLACKCROWS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDL3INSIDE (Pattern Recognition) */
int TA_CDL3INSIDE_Lookback(void);
/* Builds on the harami: two candles form it and the third confirms by closing beyond the first. A
   hit therefore appears one bar later than the one from TA_CDLHARAMI, and its sign shows the
   direction of the confirming candle. */
TA_RetCode TA_CDL3INSIDE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDL3LINESTRIKE (Pattern Recognition) */
int TA_CDL3LINESTRIKE_Lookback(void);
/* Spans four candles, three in one direction and a fourth that strikes back across them. The sign
   follows the first three, not the last. */
TA_RetCode TA_CDL3LINESTRIKE(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDL3OUTSIDE (Pattern Recognition) */
int TA_CDL3OUTSIDE_Lookback(void);
/* The engulfing counterpart of TA_CDL3INSIDE: the first two candles form an engulfing pattern and
   the third confirms it, so the hit comes one bar after that of TA_CDLENGULFING. */
TA_RetCode TA_CDL3OUTSIDE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDL3STARSINSOUTH (Pattern Recognition) */
int TA_CDL3STARSINSOUTH_Lookback(void);
TA_RetCode TA_CDL3STARSINSOUTH(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDL3WHITESOLDIERS (Pattern Recognition) */
int TA_CDL3WHITESOLDIERS_Lookback(void);
TA_RetCode TA_CDL3WHITESOLDIERS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLABANDONEDBABY (Pattern Recognition) */
int TA_CDLABANDONEDBABY_Lookback(double optInPenetration);
/* First of the declarations with optInPenetration, the fraction of the first candle's body that
   the last candle must close into. It is a fraction and not a percentage: for a first body from
   100 to 110, a value of 0.3 asks a bearish third candle to close below 107. Passing 30 would ask
   for a close below -190. */
TA_RetCode TA_CDLABANDONEDBABY(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[]);

/* CDLADVANCEBLOCK (Pattern Recognition) */
int TA_CDLADVANCEBLOCK_Lookback(void);
/* Three rising candles that lose strength, reported as bearish (-100) although the candles
   themselves are white. TA_CDLSTALLEDPATTERN follows the same idea. */
TA_RetCode TA_CDLADVANCEBLOCK(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLBELTHOLD (Pattern Recognition) */
int TA_CDLBELTHOLD_Lookback(void);
TA_RetCode TA_CDLBELTHOLD(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLBREAKAWAY (Pattern Recognition) */
int TA_CDLBREAKAWAY_Lookback(void);
/* Needs five candles, so the hit is placed four bars after the pattern begins. */
TA_RetCode TA_CDLBREAKAWAY(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLCLOSINGMARUBOZU (Pattern Recognition) */
int TA_CDLCLOSINGMARUBOZU_Lookback(void);
/* Only the closing end has to be without a shadow, while TA_CDLMARUBOZU asks for that at both
   ends. The sign gives the colour of the candle. */
TA_RetCode TA_CDLCLOSINGMARUBOZU(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLCONCEALBABYSWALL (Pattern Recognition) */
int TA_CDLCONCEALBABYSWALL_Lookback(void);
TA_RetCode TA_CDLCONCEALBABYSWALL(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLCOUNTERATTACK (Pattern Recognition) */
int TA_CDLCOUNTERATTACK_Lookback(void);
/* Two long candles of opposite colour with nearly equal closes. TA_CDLSEPARATINGLINES is the
   relative that compares the opens instead. */
TA_RetCode TA_CDLCOUNTERATTACK(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLDARKCLOUDCOVER (Pattern Recognition) */
int TA_CDLDARKCLOUDCOVER_Lookback(double optInPenetration);
/* The second candle must close inside the first white body, below the penetration limit but still
   above the open. With a body from 100 to 110 and 0.5, that is a close between 100 and 105.
   TA_CDLPIERCING is the bullish mirror, but its limit is fixed at half the body and so takes no
   option. */
TA_RetCode TA_CDLDARKCLOUDCOVER(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[]);

/* CDLDOJI (Pattern Recognition) */
int TA_CDLDOJI_Lookback(void);
/* A hit is +100 for any doji, which marks the shape and says nothing about direction. Summing
   pattern values into a bullish score would count it wrongly. */
TA_RetCode TA_CDLDOJI(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLDOJISTAR (Pattern Recognition) */
int TA_CDLDOJISTAR_Lookback(void);
TA_RetCode TA_CDLDOJISTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLDRAGONFLYDOJI (Pattern Recognition) */
int TA_CDLDRAGONFLYDOJI_Lookback(void);
TA_RetCode TA_CDLDRAGONFLYDOJI(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLENGULFING (Pattern Recognition) */
int TA_CDLENGULFING_Lookback(void);
/* The sign gives the colour of the second, engulfing candle. TA_CDLHARAMI is the reverse
   arrangement, with the second body inside the first, and has the same signature. */
TA_RetCode TA_CDLENGULFING(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLEVENINGDOJISTAR (Pattern Recognition) */
int TA_CDLEVENINGDOJISTAR_Lookback(double optInPenetration);
/* Differs from TA_CDLEVENINGSTAR in requiring the middle candle to be a doji. The penetration rule
   is shared: it sets how far the third candle must close into the first white body. */
TA_RetCode TA_CDLEVENINGDOJISTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[]);

/* CDLEVENINGSTAR (Pattern Recognition) */
int TA_CDLEVENINGSTAR_Lookback(double optInPenetration);
TA_RetCode TA_CDLEVENINGSTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[]);

/* CDLGAPSIDESIDEWHITE (Pattern Recognition) */
int TA_CDLGAPSIDESIDEWHITE_Lookback(void);
TA_RetCode TA_CDLGAPSIDESIDEWHITE(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLGRAVESTONEDOJI (Pattern Recognition) */
int TA_CDLGRAVESTONEDOJI_Lookback(void);
/* Reported as a positive value like the other doji shapes, although the name is usually read as
   bearish. Context from the surrounding trend is left to the caller. */
TA_RetCode TA_CDLGRAVESTONEDOJI(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLHAMMER (Pattern Recognition) */
int TA_CDLHAMMER_Lookback(void);
/* Same candle shape as TA_CDLHANGINGMAN; only the position relative to the previous candle
   separates them. Here the body lies low and the hit is +100, there it lies high and the hit is
   -100. */
TA_RetCode TA_CDLHAMMER(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLHANGINGMAN (Pattern Recognition) */
int TA_CDLHANGINGMAN_Lookback(void);
TA_RetCode TA_CDLHANGINGMAN(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLHARAMI (Pattern Recognition) */
int TA_CDLHARAMI_Lookback(void);
TA_RetCode TA_CDLHARAMI(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLHARAMICROSS (Pattern Recognition) */
int TA_CDLHARAMICROSS_Lookback(void);
TA_RetCode TA_CDLHARAMICROSS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLHIGHWAVE (Pattern Recognition) */
int TA_CDLHIGHWAVE_Lookback(void);
/* The sign reports the colour of a candle with a small body and very long shadows, not a forecast.
   TA_CDLSPINNINGTOP uses the sign in the same way. */
TA_RetCode TA_CDLHIGHWAVE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLHIKKAKE (Pattern Recognition) */
int TA_CDLHIKKAKE_Lookback(void);
/* Source of the +-200 values: +-100 marks the pattern itself and +-200 a later bar that confirms
   it. Code that tests for exactly 100 would pass over the confirmations. */
TA_RetCode TA_CDLHIKKAKE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLHIKKAKEMOD (Pattern Recognition) */
int TA_CDLHIKKAKEMOD_Lookback(void);
TA_RetCode TA_CDLHIKKAKEMOD(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLHOMINGPIGEON (Pattern Recognition) */
int TA_CDLHOMINGPIGEON_Lookback(void);
TA_RetCode TA_CDLHOMINGPIGEON(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLIDENTICAL3CROWS (Pattern Recognition) */
int TA_CDLIDENTICAL3CROWS_Lookback(void);
TA_RetCode TA_CDLIDENTICAL3CROWS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLINNECK (Pattern Recognition) */
int TA_CDLINNECK_Lookback(void);
/* One of a graded series, told apart by how far the second candle closes into the previous black
   one: TA_CDLONNECK stops near the low, this one near the close, TA_CDLTHRUSTING below the middle
   of the body, and TA_CDLPIERCING goes past the middle. The first three are bearish and the last
   is bullish. */
TA_RetCode TA_CDLINNECK(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLINVERTEDHAMMER (Pattern Recognition) */
int TA_CDLINVERTEDHAMMER_Lookback(void);
/* Upside-down hammer after a gap down, reported as +100. The same shape after a gap up is
   TA_CDLSHOOTINGSTAR with -100. */
TA_RetCode TA_CDLINVERTEDHAMMER(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLKICKING (Pattern Recognition) */
int TA_CDLKICKING_Lookback(void);
TA_RetCode TA_CDLKICKING(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLKICKINGBYLENGTH (Pattern Recognition) */
int TA_CDLKICKINGBYLENGTH_Lookback(void);
/* Finds the same pair of opposite marubozu candles as TA_CDLKICKING but takes the sign from the
   longer one, where the plain variant takes it from the second. The two scans can thus disagree on
   one bar. */
TA_RetCode TA_CDLKICKINGBYLENGTH(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLLADDERBOTTOM (Pattern Recognition) */
int TA_CDLLADDERBOTTOM_Lookback(void);
TA_RetCode TA_CDLLADDERBOTTOM(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLLONGLEGGEDDOJI (Pattern Recognition) */
int TA_CDLLONGLEGGEDDOJI_Lookback(void);
TA_RetCode TA_CDLLONGLEGGEDDOJI(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLLONGLINE (Pattern Recognition) */
int TA_CDLLONGLINE_Lookback(void);
TA_RetCode TA_CDLLONGLINE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLMARUBOZU (Pattern Recognition) */
int TA_CDLMARUBOZU_Lookback(void);
TA_RetCode TA_CDLMARUBOZU(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLMATCHINGLOW (Pattern Recognition) */
int TA_CDLMATCHINGLOW_Lookback(void);
/* Two black candles with equal closes. TA_CDLSTICKSANDWICH also compares closes, but of the first
   and third candles with a white one between them. */
TA_RetCode TA_CDLMATCHINGLOW(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLMATHOLD (Pattern Recognition) */
int TA_CDLMATHOLD_Lookback(double optInPenetration);
/* Here the penetration is an upper bound, not a depth to reach: the small candles in the middle
   may not fall further than this into the first body. For a body from 100 to 110 and 0.5, they
   must stay above 105. */
TA_RetCode TA_CDLMATHOLD(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLMORNINGDOJISTAR (Pattern Recognition) */
int TA_CDLMORNINGDOJISTAR_Lookback(double optInPenetration);
/* Bullish mirror of TA_CDLEVENINGDOJISTAR. For a first black body falling from 110 to 100, a
   penetration of 0.3 asks the third candle to close above 103. */
TA_RetCode TA_CDLMORNINGDOJISTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[]);

/* CDLMORNINGSTAR (Pattern Recognition) */
int TA_CDLMORNINGSTAR_Lookback(double optInPenetration);
TA_RetCode TA_CDLMORNINGSTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], double optInPenetration, int* outBegIdx, int* outNBElement,
    double outReal[]);

/* CDLONNECK (Pattern Recognition) */
int TA_CDLONNECK_Lookback(void);
TA_RetCode TA_CDLONNECK(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLPIERCING (Pattern Recognition) */
int TA_CDLPIERCING_Lookback(void);
TA_RetCode TA_CDLPIERCING(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLRICKSHAWMAN (Pattern Recognition) */
int TA_CDLRICKSHAWMAN_Lookback(void);
TA_RetCode TA_CDLRICKSHAWMAN(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLRISEFALL3METHODS (Pattern Recognition) */
int TA_CDLRISEFALL3METHODS_Lookback(void);
/* Covers both directions of a five-candle continuation, so one call replaces separate rising and
   falling scans. It has no penetration option, unlike the similar TA_CDLMATHOLD. */
TA_RetCode TA_CDLRISEFALL3METHODS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLSEPARATINGLINES (Pattern Recognition) */
int TA_CDLSEPARATINGLINES_Lookback(void);
TA_RetCode TA_CDLSEPARATINGLINES(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLSHOOTINGSTAR (Pattern Recognition) */
int TA_CDLSHOOTINGSTAR_Lookback(void);
TA_RetCode TA_CDLSHOOTINGSTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLSHORTLINE (Pattern Recognition) */
int TA_CDLSHORTLINE_Lookback(void);
TA_RetCode TA_CDLSHORTLINE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLSPINNINGTOP (Pattern Recognition) */
int TA_CDLSPINNINGTOP_Lookback(void);
TA_RetCode TA_CDLSPINNINGTOP(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLSTALLEDPATTERN (Pattern Recognition) */
int TA_CDLSTALLEDPATTERN_Lookback(void);
TA_RetCode TA_CDLSTALLEDPATTERN(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLSTICKSANDWICH (Pattern Recognition) */
int TA_CDLSTICKSANDWICH_Lookback(void);
TA_RetCode TA_CDLSTICKSANDWICH(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLTAKURI (Pattern Recognition) */
int TA_CDLTAKURI_Lookback(void);
/* A dragonfly doji with a very long lower shadow, so a bar that matches here can match
   TA_CDLDRAGONFLYDOJI as well. Do not count the two as independent signals. */
TA_RetCode TA_CDLTAKURI(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLTASUKIGAP (Pattern Recognition) */
int TA_CDLTASUKIGAP_Lookback(void);
TA_RetCode TA_CDLTASUKIGAP(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLTHRUSTING (Pattern Recognition) */
int TA_CDLTHRUSTING_Lookback(void);
TA_RetCode TA_CDLTHRUSTING(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLTRISTAR (Pattern Recognition) */
int TA_CDLTRISTAR_Lookback(void);
TA_RetCode TA_CDLTRISTAR(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLUNIQUE3RIVER (Pattern Recognition) */
int TA_CDLUNIQUE3RIVER_Lookback(void);
TA_RetCode TA_CDLUNIQUE3RIVER(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLUPSIDEGAP2CROWS (Pattern Recognition) */
int TA_CDLUPSIDEGAP2CROWS_Lookback(void);
/* Bearish only, with the black candles staying above the gap left by the first white one. In
   TA_CDL2CROWS the last candle closes back inside the first body instead. */
TA_RetCode TA_CDLUPSIDEGAP2CROWS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CDLXSIDEGAP3METHODS (Pattern Recognition) */
int TA_CDLXSIDEGAP3METHODS_Lookback(void);
/* The gap may point either way and the sign follows it. The third candle closes the gap, which
   sets it apart from TA_CDLTASUKIGAP, where the gap stays partly open. */
TA_RetCode TA_CDLXSIDEGAP3METHODS(int startIdx, int endIdx, const double inOpen[], const double inHigh[],
    const double inLow[], const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

#ifdef __cplusplus
}
#endif
#endif
