/*
 * Declares calculations that turn input series into output series over the inclusive bar range
 * startIdx to endIdx, each paired with a lookback that tells how many earlier bars the first
 * result needs. Results are packed from element 0 of the output, and outBegIdx gives the input bar
 * of that element. For example, a 3-bar SMA over bars 0 to 9 has a lookback of 2, so it sets
 * outBegIdx to 2 and outNBElement to 8. Call the lookback with the same options as the calculation
 * when choosing how much history to load.
 */
#ifndef TA_FUNC_BASIC_H
#define TA_FUNC_BASIC_H
/* Math operators and transforms, overlap studies (but MAMA and HT_TRENDLINE), volatility, price transforms, statistics and volume indicators.
 * TA-Lib argument order: startIdx, endIdx, inputs, optional parameters,
 * outBegIdx, outNBElement, outputs. */
#include "ta_defs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ADD (Math Operators) */
int TA_ADD_Lookback(void);
TA_RetCode TA_ADD(int startIdx, int endIdx, const double inReal0[], const double inReal1[], int* outBegIdx,
    int* outNBElement, double outReal[]);

/* DIV (Math Operators) */
int TA_DIV_Lookback(void);
/* Order matters: inReal0 is the dividend and inReal1 the divisor, bar by bar. */
TA_RetCode TA_DIV(int startIdx, int endIdx, const double inReal0[], const double inReal1[], int* outBegIdx,
    int* outNBElement, double outReal[]);

/* MAX (Math Operators) */
int TA_MAX_Lookback(int optInTimePeriod);
/* Highest value of a window that ends at the current bar. With period 3, the series 1, 5, 2, 4
   gives 5 and 5, starting at bar 2. */
TA_RetCode TA_MAX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* MAXINDEX (Math Operators) */
int TA_MAXINDEX_Lookback(int optInTimePeriod);
/* The integers are positions in inReal itself, not offsets from startIdx or from the start of the
   window, so they can index the input directly. */
TA_RetCode TA_MAXINDEX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, int outInteger[]);

/* MIN (Math Operators) */
int TA_MIN_Lookback(int optInTimePeriod);
TA_RetCode TA_MIN(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* MININDEX (Math Operators) */
int TA_MININDEX_Lookback(int optInTimePeriod);
TA_RetCode TA_MININDEX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, int outInteger[]);

/* MINMAX (Math Operators) */
int TA_MINMAX_Lookback(int optInTimePeriod);
/* Both outputs share outBegIdx and outNBElement, so outMin[i] and outMax[i] describe the same
   window. They must be separate arrays. */
TA_RetCode TA_MINMAX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outMin[], double outMax[]);

/* MINMAXINDEX (Math Operators) */
int TA_MINMAXINDEX_Lookback(int optInTimePeriod);
TA_RetCode TA_MINMAXINDEX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, int outMinIdx[], int outMaxIdx[]);

/* MULT (Math Operators) */
int TA_MULT_Lookback(void);
TA_RetCode TA_MULT(int startIdx, int endIdx, const double inReal0[], const double inReal1[], int* outBegIdx,
    int* outNBElement, double outReal[]);

/* SUB (Math Operators) */
int TA_SUB_Lookback(void);
/* Computes inReal0 minus inReal1, so swapping the inputs flips the sign. */
TA_RetCode TA_SUB(int startIdx, int endIdx, const double inReal0[], const double inReal1[], int* outBegIdx,
    int* outNBElement, double outReal[]);

/* SUM (Math Operators) */
int TA_SUM_Lookback(int optInTimePeriod);
/* Rolling total, not a running one: period 3 over 1, 2, 3, 4 gives 6 and then 9. */
TA_RetCode TA_SUM(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* ACOS (Math Transform) */
int TA_ACOS_Lookback(void);
/* Results are in radians. An input outside -1 to 1 has no arc cosine and yields NaN from the C
   math library. */
TA_RetCode TA_ACOS(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* ASIN (Math Transform) */
int TA_ASIN_Lookback(void);
TA_RetCode TA_ASIN(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* ATAN (Math Transform) */
int TA_ATAN_Lookback(void);
TA_RetCode TA_ATAN(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* CEIL (Math Transform) */
int TA_CEIL_Lookback(void);
TA_RetCode TA_CEIL(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* COS (Math Transform) */
int TA_COS_Lookback(void);
/* Takes the input as radians, so convert degrees first. */
TA_RetCode TA_COS(int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* COSH (Math Transform) */
int TA_COSH_Lookback(void);
TA_RetCode TA_COSH(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* EXP (Math Transform) */
int TA_EXP_Lookback(void);
TA_RetCode TA_EXP(int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* FLOOR (Math Transform) */
int TA_FLOOR_Lookback(void);
TA_RetCode TA_FLOOR(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* LN (Math Transform) */
int TA_LN_Lookback(void);
/* Natural logarithm, defined for inputs above 0; TA_LOG10 is the base-10 one, where 1000 gives 3. */
TA_RetCode TA_LN(int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* LOG10 (Math Transform) */
int TA_LOG10_Lookback(void);
TA_RetCode TA_LOG10(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* SIN (Math Transform) */
int TA_SIN_Lookback(void);
TA_RetCode TA_SIN(int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* SINH (Math Transform) */
int TA_SINH_Lookback(void);
TA_RetCode TA_SINH(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* SQRT (Math Transform) */
int TA_SQRT_Lookback(void);
/* A negative input yields NaN, which then spreads into later calculations that read this output. */
TA_RetCode TA_SQRT(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* TAN (Math Transform) */
int TA_TAN_Lookback(void);
TA_RetCode TA_TAN(int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* TANH (Math Transform) */
int TA_TANH_Lookback(void);
TA_RetCode TA_TANH(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* ACCBANDS (Overlap Studies) */
int TA_ACCBANDS_Lookback(int optInTimePeriod);
/* Widens high and low by 4 * (high - low) / (high + low) and averages them; the middle band
   averages the close. A bar with high 12 and low 8 has the factor 0.8, so it adds 21.6 to the
   upper and 1.6 to the lower average. */
TA_RetCode TA_ACCBANDS(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outRealUpperBand[], double outRealMiddleBand[],
    double outRealLowerBand[]);

/* BBANDS (Overlap Studies) */
int TA_BBANDS_Lookback(int optInTimePeriod, double optInNbDevUp, double optInNbDevDn, TA_MAType optInMAType);
/* The middle band is the average chosen by optInMAType, and the others lie optInNbDevUp and
   optInNbDevDn standard deviations away. For 1, 2, 3 with a simple average and factors of 2, the
   deviation is about 0.816, giving bands near 3.63, 2 and 0.37. */
TA_RetCode TA_BBANDS(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, double optInNbDevUp,
    double optInNbDevDn, TA_MAType optInMAType, int* outBegIdx, int* outNBElement, double outRealUpperBand[],
    double outRealMiddleBand[], double outRealLowerBand[]);

/* DEMA (Overlap Studies) */
int TA_DEMA_Lookback(int optInTimePeriod);
/* Twice the EMA minus the EMA of that EMA, which reduces lag. The two passes need 2 * (period - 1)
   earlier bars, so 8 for period 5, plus any unstable period. */
TA_RetCode TA_DEMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* EMA (Overlap Studies) */
int TA_EMA_Lookback(int optInTimePeriod);
/* Weights the newest value by 2 / (period + 1), so 0.2 for period 9. It is recursive: older bars
   keep some influence, and values can differ slightly when startIdx changes. */
TA_RetCode TA_EMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* KAMA (Overlap Studies) */
int TA_KAMA_Lookback(int optInTimePeriod);
/* Adapts its smoothing to the net move divided by the sum of bar-to-bar moves, so it follows a
   trend quickly and nearly stands still in a sideways market. */
TA_RetCode TA_KAMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* MA (Overlap Studies) */
int TA_MA_Lookback(int optInTimePeriod, TA_MAType optInMAType);
/* Chooses the averaging method from optInMAType, so the lookback changes with the type as well as
   the period: period 5 needs 4 bars for SMA but 8 for DEMA. */
TA_RetCode TA_MA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, TA_MAType optInMAType,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* MAVP (Overlap Studies) */
int TA_MAVP_Lookback(int optInMinPeriod, int optInMaxPeriod, TA_MAType optInMAType);
/* inPeriods supplies a period per bar, clamped to the min and max options: with limits 2 and 30, a
   45 is used as 30. The lookback follows the maximum period, whatever the array holds. */
TA_RetCode TA_MAVP(int startIdx, int endIdx, const double inReal[], const double inPeriods[], int optInMinPeriod,
    int optInMaxPeriod, TA_MAType optInMAType, int* outBegIdx, int* outNBElement, double outReal[]);

/* MIDPOINT (Overlap Studies) */
int TA_MIDPOINT_Lookback(int optInTimePeriod);
/* Halfway between the highest and lowest value of one series in the window; TA_MIDPRICE does this
   with the highest high and lowest low. */
TA_RetCode TA_MIDPOINT(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* MIDPRICE (Overlap Studies) */
int TA_MIDPRICE_Lookback(int optInTimePeriod);
TA_RetCode TA_MIDPRICE(int startIdx, int endIdx, const double inHigh[], const double inLow[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* SAR (Overlap Studies) */
int TA_SAR_Lookback(double optInAcceleration, double optInMaximum);
/* The acceleration grows by its own start value on a new extreme until optInMaximum. With 0.02 and
   0.2, the cap is reached after nine further extremes. */
TA_RetCode TA_SAR(int startIdx, int endIdx, const double inHigh[], const double inLow[], double optInAcceleration,
    double optInMaximum, int* outBegIdx, int* outNBElement, double outReal[]);

/* SAREXT (Overlap Studies) */
int TA_SAREXT_Lookback(double optInStartValue, double optInOffsetOnReverse, double optInAccelerationInitLong,
    double optInAccelerationLong, double optInAccelerationMaxLong, double optInAccelerationInitShort,
    double optInAccelerationShort, double optInAccelerationMaxShort);
/* The sign of optInStartValue picks the first direction: positive long, negative short, zero
   worked out from the data. Output is negative while the position is short, so take the absolute
   value to plot it as a price. */
TA_RetCode TA_SAREXT(int startIdx, int endIdx, const double inHigh[], const double inLow[], double optInStartValue,
    double optInOffsetOnReverse, double optInAccelerationInitLong, double optInAccelerationLong,
    double optInAccelerationMaxLong, double optInAccelerationInitShort, double optInAccelerationShort,
    double optInAccelerationMaxShort, int* outBegIdx, int* outNBElement, double outReal[]);

/* SMA (Overlap Studies) */
int TA_SMA_Lookback(int optInTimePeriod);
TA_RetCode TA_SMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* T3 (Overlap Studies) */
int TA_T3_Lookback(int optInTimePeriod, double optInVFactor);
/* Chains six EMA passes, so it needs 6 * (period - 1) earlier bars before any unstable period: 24
   for period 5. optInVFactor sets how strongly lag is corrected; 0 leaves plain triple smoothing. */
TA_RetCode TA_T3(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, double optInVFactor,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* TEMA (Overlap Studies) */
int TA_TEMA_Lookback(int optInTimePeriod);
/* Combines three EMA passes as 3 * e1 - 3 * e2 + e3. Period 5 needs 3 * 4 = 12 earlier bars, plus
   any unstable period. */
TA_RetCode TA_TEMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* TRIMA (Overlap Studies) */
int TA_TRIMA_Lookback(int optInTimePeriod);
/* Weights peak in the middle of the window: 1, 2, 3, 2, 1 over 9 for period 5, and 1, 2, 2, 1 over
   6 for period 4. */
TA_RetCode TA_TRIMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* WMA (Overlap Studies) */
int TA_WMA_Lookback(int optInTimePeriod);
/* Weights rise linearly to the newest bar: 1, 2, 3 with period 3 gives (1 + 4 + 9) / 6, about
   2.33. */
TA_RetCode TA_WMA(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* ATR (Volatility Indicators) */
int TA_ATR_Lookback(int optInTimePeriod);
/* Smooths the true range as (previous * (period - 1) + current) / period. The true range needs the
   prior close, which costs one bar of history more than a plain average. */
TA_RetCode TA_ATR(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* NATR (Volatility Indicators) */
int TA_NATR_Lookback(int optInTimePeriod);
/* ATR as a percentage of the close, so instruments at different price levels compare: ATR 2 at
   close 50 gives 4. */
TA_RetCode TA_NATR(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* TRANGE (Volatility Indicators) */
int TA_TRANGE_Lookback(void);
/* Largest of high - low and the distances of high and low from the previous close, hence a
   lookback of 1. High 12, low 10 and previous close 8 give 4, which counts the gap. */
TA_RetCode TA_TRANGE(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int* outBegIdx, int* outNBElement, double outReal[]);

/* AD (Volume Indicators) */
int TA_AD_Lookback(void);
/* Running total that begins at startIdx, so compare changes rather than levels between calls with
   different starts. High 12, low 8, close 11 and volume 100 add (3 - 1) / 4 * 100 = 50. */
TA_RetCode TA_AD(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    const double inVolume[], int* outBegIdx, int* outNBElement, double outReal[]);

/* ADOSC (Volume Indicators) */
int TA_ADOSC_Lookback(int optInFastPeriod, int optInSlowPeriod);
/* Fast EMA minus slow EMA of the accumulation line. The longer of the two periods sets the
   lookback. */
TA_RetCode TA_ADOSC(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    const double inVolume[], int optInFastPeriod, int optInSlowPeriod, int* outBegIdx, int* outNBElement,
    double outReal[]);

/* OBV (Volume Indicators) */
int TA_OBV_Lookback(void);
/* Adds the volume when the close rises, subtracts it when the close falls and keeps the total when
   it is equal. The level depends on startIdx, where the total begins. */
TA_RetCode TA_OBV(int startIdx, int endIdx, const double inClose[], const double inVolume[], int* outBegIdx,
    int* outNBElement, double outReal[]);

/* BETA (Statistic Functions) */
int TA_BETA_Lookback(int optInTimePeriod);
/* Works on relative changes between bars, so a window of period changes needs period earlier bars,
   not period - 1. The inputs are not interchangeable. */
TA_RetCode TA_BETA(int startIdx, int endIdx, const double inReal0[], const double inReal1[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* CORREL (Statistic Functions) */
int TA_CORREL_Lookback(int optInTimePeriod);
/* Correlates the values themselves, not their changes. Results lie between -1 and 1, and swapping
   the inputs gives the same result. */
TA_RetCode TA_CORREL(int startIdx, int endIdx, const double inReal0[], const double inReal1[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* LINEARREG (Statistic Functions) */
int TA_LINEARREG_Lookback(int optInTimePeriod);
/* Value of the least-squares line at the newest bar of the window. For 1, 2, 4 with period 3 the
   slope is 1.5 and the line ends at about 3.83. */
TA_RetCode TA_LINEARREG(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* LINEARREG_ANGLE (Statistic Functions) */
int TA_LINEARREG_ANGLE_Lookback(int optInTimePeriod);
/* The slope as an angle in degrees, so slope 1 gives 45. It depends on the price scale. */
TA_RetCode TA_LINEARREG_ANGLE(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* LINEARREG_INTERCEPT (Statistic Functions) */
int TA_LINEARREG_INTERCEPT_Lookback(int optInTimePeriod);
/* Value of the fitted line at the oldest bar of the window: about 0.83 for 1, 2, 4. */
TA_RetCode TA_LINEARREG_INTERCEPT(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* LINEARREG_SLOPE (Statistic Functions) */
int TA_LINEARREG_SLOPE_Lookback(int optInTimePeriod);
TA_RetCode TA_LINEARREG_SLOPE(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* STDDEV (Statistic Functions) */
int TA_STDDEV_Lookback(int optInTimePeriod, double optInNbDev);
/* Divides by the period, not period - 1, then multiplies by optInNbDev: 1, 2, 3 with factor 2
   gives about 1.63. */
TA_RetCode TA_STDDEV(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, double optInNbDev,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* TSF (Statistic Functions) */
int TA_TSF_Lookback(int optInTimePeriod);
/* Extends the fitted line one bar past the window: 1, 2, 4 gives about 3.83 + 1.5 = 5.33. */
TA_RetCode TA_TSF(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* VAR (Statistic Functions) */
int TA_VAR_Lookback(int optInTimePeriod, double optInNbDev);
/* Population variance, dividing by the period: 1, 2, 3 gives 2 / 3. */
TA_RetCode TA_VAR(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, double optInNbDev,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* AVGPRICE (Price Transform) */
int TA_AVGPRICE_Lookback(void);
TA_RetCode TA_AVGPRICE(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int* outBegIdx, int* outNBElement, double outReal[]);

/* MEDPRICE (Price Transform) */
int TA_MEDPRICE_Lookback(void);
/* Midpoint of a single bar, so it needs no history, unlike TA_MIDPRICE, which spans a window. */
TA_RetCode TA_MEDPRICE(int startIdx, int endIdx, const double inHigh[], const double inLow[], int* outBegIdx,
    int* outNBElement, double outReal[]);

/* TYPPRICE (Price Transform) */
int TA_TYPPRICE_Lookback(void);
TA_RetCode TA_TYPPRICE(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int* outBegIdx, int* outNBElement, double outReal[]);

/* WCLPRICE (Price Transform) */
int TA_WCLPRICE_Lookback(void);
/* Counts the close twice: high 12, low 8 and close 11 give (12 + 8 + 22) / 4 = 10.5, where
   TA_TYPPRICE gives about 10.33. */
TA_RetCode TA_WCLPRICE(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int* outBegIdx, int* outNBElement, double outReal[]);

#ifdef __cplusplus
}
#endif
#endif
