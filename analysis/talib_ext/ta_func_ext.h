#ifndef TA_FUNC_EXT_H
#define TA_FUNC_EXT_H
/* The system's own catalogue functions: volume indexes (NVI, PVI and their
 * moving averages and MACD), RMO and VLQ.
 * TA-Lib argument order: startIdx, endIdx, inputs, optional parameters,
 * outBegIdx, outNBElement, outputs. */
#include "ta_defs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* NVI (Volume Indicators) */
int TA_NVI_Lookback(void);
TA_RetCode TA_NVI(int startIdx, int endIdx, const double inClose[], const double inVolume[], int* outBegIdx,
                  int* outNBElement, double outReal[]);

/* NVIMA (Volume Indicators) */
int TA_NVIMA_Lookback(int optInTimePeriod, int optInMAType);
TA_RetCode TA_NVIMA(int startIdx, int endIdx, const double inClose[], const double inVolume[], int optInTimePeriod,
                    int optInMAType, int* outBegIdx, int* outNBElement, double outNVI[], double outNVIMA[]);

/* PVI (Volume Indicators) */
int TA_PVI_Lookback(void);
TA_RetCode TA_PVI(int startIdx, int endIdx, const double inClose[], const double inVolume[], int* outBegIdx,
                  int* outNBElement, double outReal[]);

/* PVIMA (Volume Indicators); its lookback is TA_NVIMA_Lookback's. */
int TA_PVIMA_Lookback(int optInTimePeriod, int optInMAType);
TA_RetCode TA_PVIMA(int startIdx, int endIdx, const double inClose[], const double inVolume[], int optInTimePeriod,
                    int optInMAType, int* outBegIdx, int* outNBElement, double outPVI[], double outPVIMA[]);

/* PVI_MACD (Volume Indicators) */
int TA_PVI_MACD_Lookback(int optInFastPeriod, int optInFastMAType, int optInSlowPeriod, int optInSlowMAType,
                         int optInSignalPeriod, int optInSignalMAType);
TA_RetCode TA_PVI_MACD(int startIdx, int endIdx, const double inClose[], const double inVolume[], int optInFastPeriod,
                       int optInFastMAType, int optInSlowPeriod, int optInSlowMAType, int optInSignalPeriod,
                       int optInSignalMAType, int* outBegIdx, int* outNBElement, double outPVIMACD[],
                       double outPVIMACDSignal[], double outPVIMACDHist[]);

/* RMO (Momentum Indicators): outRMO receives the sum of ten successive simple
 * moving averages of the close; outRMOSignal and outRMOOsc are filled with NaN. */
int TA_RMO_Lookback(int optInShortTimePeriod, int optInMediumTimePeriod, int optInLongTimePeriod);
TA_RetCode TA_RMO(int startIdx, int endIdx, const double inHigh[], const double inLow[], const double inClose[],
                  int optInShortTimePeriod, int optInMediumTimePeriod, int optInLongTimePeriod, int* outBegIdx,
                  int* outNBElement, double outRMO[], double outRMOSignal[], double outRMOOsc[]);

/* VLQ (Momentum Indicators) */
int TA_VLQ_Lookback(double optRealFilter, int optInNumWaves);
TA_RetCode TA_VLQ(int startIdx, int endIdx, const double inOpen[], const double inHigh[], const double inLow[],
                  const double inClose[], double optRealFilter, int optInNumWaves, int* outBegIdx, int* outNBElement,
                  double outReal[]);

#ifdef __cplusplus
}
#endif
#endif
