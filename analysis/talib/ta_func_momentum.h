/*
 * Declares the C entry points that compute momentum and cycle indicators over arrays of prices.
 * Each indicator is a pair: the Lookback function takes the same optional parameters as the
 * calculation and, by TA-Lib's convention, tells how many leading bars are used up before the
 * first result. The calculation covers bars startIdx to endIdx, both included, and packs its
 * results from element 0 of the caller's array. With 100 bars, startIdx 0 and a lookback of 14,
 * outBegIdx is 14, outNBElement is 86 and outReal[0] belongs to bar 14. The outputs mean something
 * only after a successful return code.
 */
#ifndef TA_FUNC_MOMENTUM_H
#define TA_FUNC_MOMENTUM_H
/* Momentum and cycle indicators, MAMA and HT_TRENDLINE.
 * TA-Lib argument order: startIdx, endIdx, inputs, optional parameters,
 * outBegIdx, outNBElement, outputs. */
#include "ta_defs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* HT_TRENDLINE (Overlap Studies) */
int TA_HT_TRENDLINE_Lookback(void);
TA_RetCode TA_HT_TRENDLINE(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* MAMA (Overlap Studies) */
int TA_MAMA_Lookback(double optInFastLimit, double optInSlowLimit);
/* The two limits are neighbouring doubles, so exchanging fast and slow still compiles. Both output
   lines share one outBegIdx and outNBElement, and each array needs room for the full result. */
TA_RetCode TA_MAMA(int startIdx, int endIdx, const double inReal[], double optInFastLimit, double optInSlowLimit,
    int* outBegIdx, int* outNBElement, double outMAMA[], double outFAMA[]);

/* ADX (Momentum Indicators) */
int TA_ADX_Lookback(int optInTimePeriod);
TA_RetCode TA_ADX(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* ADXR (Momentum Indicators) */
int TA_ADXR_Lookback(int optInTimePeriod);
/* TA-Lib averages the current ADX with an earlier one, so the lookback is longer than that of
   TA_ADX for the same period and the two results do not start at the same bar. */
TA_RetCode TA_ADXR(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* APO (Momentum Indicators) */
int TA_APO_Lookback(int optInFastPeriod, int optInSlowPeriod, TA_MAType optInMAType);
/* The single MA type applies to both the fast and the slow average. TA_MACDEXT is the declaration
   that takes a type per average. */
TA_RetCode TA_APO(int startIdx, int endIdx, const double inReal[], int optInFastPeriod, int optInSlowPeriod,
    TA_MAType optInMAType, int* outBegIdx, int* outNBElement, double outReal[]);

/* AROON (Momentum Indicators) */
int TA_AROON_Lookback(int optInTimePeriod);
/* Down comes before Up in the outputs. Both are double arrays, so reversed arguments compile and
   silently exchange the two lines. */
TA_RetCode TA_AROON(int startIdx, int endIdx, const double inHigh[], const double inLow[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outAroonDown[], double outAroonUp[]);

/* AROONOSC (Momentum Indicators) */
int TA_AROONOSC_Lookback(int optInTimePeriod);
/* The oscillator is Aroon up minus Aroon down: 80 and 30 give 50, and the range is -100 to 100. */
TA_RetCode TA_AROONOSC(int startIdx, int endIdx, const double inHigh[], const double inLow[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* BOP (Momentum Indicators) */
int TA_BOP_Lookback(int optInSmoothingPeriod, TA_MAType optInSmoothingMAType);
/* TA-Lib's own BOP has no options; this declaration adds a smoothing period and MA type, so calls
   written for the plain argument list do not compile against it. */
TA_RetCode TA_BOP(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
    const double inClose[], int optInSmoothingPeriod, TA_MAType optInSmoothingMAType, int* outBegIdx, int* outNBElement,
    double outBOPHist[]);

/* CCI (Momentum Indicators) */
int TA_CCI_Lookback(int optInTimePeriod);
TA_RetCode TA_CCI(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* CMO (Momentum Indicators) */
int TA_CMO_Lookback(int optInTimePeriod);
TA_RetCode TA_CMO(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* DX (Momentum Indicators) */
int TA_DX_Lookback(int optInTimePeriod);
TA_RetCode TA_DX(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* MACD (Momentum Indicators) */
int TA_MACD_Lookback(int optInFastPeriod, int optInSlowPeriod, int optInSignalPeriod);
/* The signal is an average of the MACD line and the histogram is the line minus the signal, so 1.5
   and 1.2 give 0.3. The lookback has to cover both stages, since the three arrays share one begin
   index. */
TA_RetCode TA_MACD(int startIdx, int endIdx, const double inReal[], int optInFastPeriod, int optInSlowPeriod,
    int optInSignalPeriod, int* outBegIdx, int* outNBElement, double outMACD[], double outMACDSignal[],
    double outMACDHist[]);

/* MACDEXT (Momentum Indicators) */
int TA_MACDEXT_Lookback(int optInFastPeriod, TA_MAType optInFastMAType, int optInSlowPeriod, TA_MAType optInSlowMAType,
    int optInSignalPeriod, TA_MAType optInSignalMAType);
/* Each period is followed directly by its own MA type, unlike the three periods in a row of
   TA_MACD. Keep the pairs together when forwarding arguments. */
TA_RetCode TA_MACDEXT(int startIdx, int endIdx, const double inReal[], int optInFastPeriod, TA_MAType optInFastMAType,
    int optInSlowPeriod, TA_MAType optInSlowMAType, int optInSignalPeriod, TA_MAType optInSignalMAType, int* outBegIdx,
    int* outNBElement, double outMACD[], double outMACDSignal[], double outMACDHist[]);

/* MACDFIX (Momentum Indicators) */
int TA_MACDFIX_Lookback(int optInSignalPeriod);
/* Only the signal period can be chosen, because TA-Lib fixes the other two at 12 and 26. */
TA_RetCode TA_MACDFIX(int startIdx, int endIdx, const double inReal[], int optInSignalPeriod, int* outBegIdx,
    int* outNBElement, double outMACD[], double outMACDSignal[], double outMACDHist[]);

/* MFI (Momentum Indicators) */
int TA_MFI_Lookback(int optInTimePeriod);
/* Volume is the fourth input, after close, and the compiler cannot catch a wrong order among
   double arrays. */
TA_RetCode TA_MFI(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    const double inVolume[], int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* MINUS_DI (Momentum Indicators) */
int TA_MINUS_DI_Lookback(int optInTimePeriod);
/* Close is needed because directional movement is divided by the true range, which looks at the
   previous close. TA_MINUS_DM leaves out that division and therefore takes only high and low. */
TA_RetCode TA_MINUS_DI(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* MINUS_DM (Momentum Indicators) */
int TA_MINUS_DM_Lookback(int optInTimePeriod);
TA_RetCode TA_MINUS_DM(int startIdx, int endIdx, const double inHigh[], const double inLow[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* MOM (Momentum Indicators) */
int TA_MOM_Lookback(int optInTimePeriod);
TA_RetCode TA_MOM(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* PLUS_DI (Momentum Indicators) */
int TA_PLUS_DI_Lookback(int optInTimePeriod);
TA_RetCode TA_PLUS_DI(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* PLUS_DM (Momentum Indicators) */
int TA_PLUS_DM_Lookback(int optInTimePeriod);
TA_RetCode TA_PLUS_DM(int startIdx, int endIdx, const double inHigh[], const double inLow[], int optInTimePeriod,
    int* outBegIdx, int* outNBElement, double outReal[]);

/* PPO (Momentum Indicators) */
int TA_PPO_Lookback(int optInFastPeriod, int optInSlowPeriod, TA_MAType optInMAType);
/* Same arguments as TA_APO but a relative result: a fast average of 210 and a slow one of 200 give
   10 from APO and 5 (percent) from PPO. */
TA_RetCode TA_PPO(int startIdx, int endIdx, const double inReal[], int optInFastPeriod, int optInSlowPeriod,
    TA_MAType optInMAType, int* outBegIdx, int* outNBElement, double outReal[]);

/* ROC (Momentum Indicators) */
int TA_ROC_Lookback(int optInTimePeriod);
/* The four rate-of-change functions differ only in scale. For 110 against an earlier 100, ROC
   gives 10, ROCP 0.10, ROCR 1.10 and ROCR100 110, while TA_MOM gives the plain difference. */
TA_RetCode TA_ROC(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* ROCP (Momentum Indicators) */
int TA_ROCP_Lookback(int optInTimePeriod);
TA_RetCode TA_ROCP(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* ROCR (Momentum Indicators) */
int TA_ROCR_Lookback(int optInTimePeriod);
TA_RetCode TA_ROCR(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* ROCR100 (Momentum Indicators) */
int TA_ROCR100_Lookback(int optInTimePeriod);
TA_RetCode TA_ROCR100(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* RSI (Momentum Indicators) */
int TA_RSI_Lookback(int optInTimePeriod);
/* Smoothing carries earlier values forward, so the result for one bar can differ between calls
   that begin at different startIdx values. */
TA_RetCode TA_RSI(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* STOCH (Momentum Indicators) */
int TA_STOCH_Lookback(int optInFastK_Period, int optInSlowK_Period, TA_MAType optInSlowK_MAType, int optInSlowD_Period,
    TA_MAType optInSlowD_MAType);
TA_RetCode TA_STOCH(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInFastK_Period, int optInSlowK_Period, TA_MAType optInSlowK_MAType, int optInSlowD_Period,
    TA_MAType optInSlowD_MAType, int* outBegIdx, int* outNBElement, double outSlowK[], double outSlowD[]);

/* STOCHF (Momentum Indicators) */
int TA_STOCHF_Lookback(int optInFastK_Period, int optInFastD_Period, TA_MAType optInFastD_MAType);
TA_RetCode TA_STOCHF(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInFastK_Period, int optInFastD_Period, TA_MAType optInFastD_MAType, int* outBegIdx, int* outNBElement,
    double outFastK[], double outFastD[]);

/* STOCHRSI (Momentum Indicators) */
int TA_STOCHRSI_Lookback(int optInTimePeriod, int optInFastK_Period, int optInSlowK_Period, TA_MAType optInSlowK_MAType,
    int optInSlowD_Period, TA_MAType optInSlowD_MAType);
/* TA-Lib's own STOCHRSI ends in a fast K and a fast D; here a slow K stage with its own period and
   MA type is added, and the outputs are the slow lines. */
TA_RetCode TA_STOCHRSI(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int optInFastK_Period,
    int optInSlowK_Period, TA_MAType optInSlowK_MAType, int optInSlowD_Period, TA_MAType optInSlowD_MAType,
    int* outBegIdx, int* outNBElement, double outSlowK[], double outSlowD[]);

/* TRIX (Momentum Indicators) */
int TA_TRIX_Lookback(int optInTimePeriod);
TA_RetCode TA_TRIX(int startIdx, int endIdx, const double inReal[], int optInTimePeriod, int* outBegIdx,
    int* outNBElement, double outReal[]);

/* ULTOSC (Momentum Indicators) */
int TA_ULTOSC_Lookback(int optInTimePeriod1, int optInTimePeriod2, int optInTimePeriod3);
/* The longest period decides the lookback: 7, 14 and 28 need 28 earlier bars. */
TA_RetCode TA_ULTOSC(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod1, int optInTimePeriod2, int optInTimePeriod3, int* outBegIdx, int* outNBElement,
    double outReal[]);

/* WILLR (Momentum Indicators) */
int TA_WILLR_Lookback(int optInTimePeriod);
/* The scale is -100 to 0, with 0 for a close at the top of the window. */
TA_RetCode TA_WILLR(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
    int optInTimePeriod, int* outBegIdx, int* outNBElement, double outReal[]);

/* HT_DCPERIOD (Cycle Indicators) */
int TA_HT_DCPERIOD_Lookback(void);
TA_RetCode TA_HT_DCPERIOD(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* HT_DCPHASE (Cycle Indicators) */
int TA_HT_DCPHASE_Lookback(void);
TA_RetCode TA_HT_DCPHASE(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

/* HT_PHASOR (Cycle Indicators) */
int TA_HT_PHASOR_Lookback(void);
TA_RetCode TA_HT_PHASOR(int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement,
    double outInPhase[], double outQuadrature[]);

/* HT_SINE (Cycle Indicators) */
int TA_HT_SINE_Lookback(void);
TA_RetCode TA_HT_SINE(int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement,
    double outSine[], double outLeadSine[]);

/* HT_TRENDMODE (Cycle Indicators) */
int TA_HT_TRENDMODE_Lookback(void);
/* The trend flag arrives as a double, where TA-Lib itself uses an int array. */
TA_RetCode TA_HT_TRENDMODE(
    int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[]);

#ifdef __cplusplus
}
#endif
#endif
