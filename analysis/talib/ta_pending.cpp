// Stand-ins for direct functions whose cores are not in the library yet:
// weak definitions that the real cores replace at link time.
#include "ta_func.h"

extern "C" {

// Weak binding lets the linker prefer an ordinary definition of the same name, so a real core
// takes over without an edit here; two ordinary definitions would make the link fail instead. The
// value -1 cannot be a genuine lookback, since that is a count of bars and starts at 0. Test for
// it before doing arithmetic: 100 bars minus a lookback of -1 would promise 101 results.
__attribute__((weak)) int TA_ADD_Lookback(void) { return -1; }
// The parameters have no names because the body reads none of them, so even a reversed index range
// yields TA_NOT_SUPPORTED. Nothing is written through the output pointers: begin index, element
// count and data keep whatever the caller had there, and the return code has to be checked before
// they are read.
__attribute__((weak)) TA_RetCode TA_ADD(int, int, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
// Lookback and calculation are separate symbols and are overridden one by one. Supply both
// together: a real TA_DIV linked beside this lookback would deliver results while its warm-up is
// still reported as -1.
__attribute__((weak)) int TA_DIV_Lookback(void) { return -1; }
// Same parameter types as TA_ADD, but the order of the operands matters. TA-Lib divides the first
// array by the second, so 6 and 3 give 2 and not 0.5.
__attribute__((weak)) TA_RetCode TA_DIV(int, int, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
// Once this definition has been linked in, the name counts as defined, and the usual ELF linkers
// do not search a static archive for a stronger one. The object holding the real core must
// therefore enter the link by another route, such as being listed directly.
__attribute__((weak)) int TA_MAX_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_MAX(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MAXINDEX_Lookback(int) { return -1; }
// The last pointer is int and not double because the results are positions. In TA-Lib they are
// indexes into the input array, not offsets inside the window or the packed output.
__attribute__((weak)) TA_RetCode TA_MAXINDEX(int, int, const double*, int, int *, int *, int*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MIN_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_MIN(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MININDEX_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_MININDEX(int, int, const double*, int, int *, int *, int*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MINMAX_Lookback(int) { return -1; }
// One call serves two output arrays, minimum first and maximum second. Both have the same type, so
// a core that filled them the other way round would still compile and link.
__attribute__((weak)) TA_RetCode TA_MINMAX(int, int, const double*, int, int *, int *, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MINMAXINDEX_Lookback(int) { return -1; }
// C linkage puts no parameter types into the symbol name. A core that took double arrays here
// would link if its source did not include the declaring header, and would then write 8-byte
// values into 4-byte elements. Including the header turns such a mismatch into a compile error.
__attribute__((weak)) TA_RetCode TA_MINMAXINDEX(int, int, const double*, int, int *, int *, int*, int*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MULT_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_MULT(int, int, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_SUB_Lookback(void) { return -1; }
// The second array is subtracted from the first, so 6 and 3 give 3. Only TA_ADD and TA_MULT among
// the four two-array operations tolerate exchanged inputs.
__attribute__((weak)) TA_RetCode TA_SUB(int, int, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_SUM_Lookback(int) { return -1; }
// The period marks this as a windowed sum, in contrast to the element-by-element arithmetic of
// TA_ADD. With a period of 30 the first full window ends at index 29, which makes the usual
// lookback 29.
__attribute__((weak)) TA_RetCode TA_SUM(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
// From here to TA_TANH the functions map one array element by element and have no options. Their
// genuine lookback in TA-Lib is 0, so callers should test for a value below 0; a plain test for
// non-zero would take -1 for a warm-up.
__attribute__((weak)) int TA_ACOS_Lookback(void) { return -1; }
// The C function acos covers inputs from -1 to 1 and gives NaN outside. A core built on it can
// succeed and still deliver NaN, so NaN in the output is no sign of an unsupported function; only
// the return code tells that.
__attribute__((weak)) TA_RetCode TA_ACOS(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ASIN_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_ASIN(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ATAN_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_ATAN(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CEIL_Lookback(void) { return -1; }
// Rounded values are still delivered as double, which keeps the signature in line with the other
// element-wise functions. Rounding is by direction, not magnitude: -1.5 becomes -1 here and -2 in
// TA_FLOOR.
__attribute__((weak)) TA_RetCode TA_CEIL(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_COS_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_COS(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_COSH_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_COSH(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_EXP_Lookback(void) { return -1; }
// A double overflows in exp at inputs just above 709, so a raw price of 1000 gives infinity in a
// core built on the C function. TA_COSH and TA_SINH have a similar limit.
__attribute__((weak)) TA_RetCode TA_EXP(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_FLOOR_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_FLOOR(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_LN_Lookback(void) { return -1; }
// Natural logarithm, while TA_LOG10 uses base 10: an input of 100 gives about 4.605 here and 2
// there. The two signatures are identical, so a mix-up shows only in the numbers. Zero maps to
// minus infinity and negative inputs to NaN in the C functions.
__attribute__((weak)) TA_RetCode TA_LN(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_LOG10_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_LOG10(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_SIN_Lookback(void) { return -1; }
// Angles are in radians, as in the C library. A caller holding degrees has to convert first: 90
// degrees goes in as about 1.571 and gives 1.
__attribute__((weak)) TA_RetCode TA_SIN(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_SINH_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_SINH(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_SQRT_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_SQRT(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_TAN_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_TAN(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_TANH_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_TANH(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ACCBANDS_Lookback(int) { return -1; }
// High, low and close come in, followed by the period, and three bands go out in the order upper,
// middle, lower. The bands share one begin index and one count, so a real core has to start them
// at the same bar.
__attribute__((weak)) TA_RetCode TA_ACCBANDS(int, int, const double*, const double*, const double*, int, int *, int *, double*, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_BBANDS_Lookback(int, double, double, TA_MAType) { return -1; }
// The two doubles are the upper and lower deviation multipliers, placed between the int period and
// the MA type. C++ converts silently between int and double, so a call with period and multiplier
// exchanged compiles and cuts 2.5 down to 2.
__attribute__((weak)) TA_RetCode TA_BBANDS(int, int, const double*, int, double, double, TA_MAType, int *, int *, double*, double*, double*) { return TA_NOT_SUPPORTED; }
// DEMA, EMA and TEMA share one signature but not one warm-up, because averages of averages add
// their lookbacks. For a period of 30 TA-Lib counts 29 for EMA, 58 for DEMA and 87 for TEMA,
// before any unstable period is added.
__attribute__((weak)) int TA_DEMA_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_DEMA(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_EMA_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_EMA(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_HT_TRENDLINE_Lookback(void) { return -1; }
// Without options there is nothing a caller can shorten: the warm-up of the real function is a
// constant, and input series below that length yield no results at all.
__attribute__((weak)) TA_RetCode TA_HT_TRENDLINE(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_KAMA_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_KAMA(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
// The MA type is a parameter here because the warm-up depends on the kind of average as well as on
// the period. Asking with one type and calculating with another gives a wrong buffer offset.
__attribute__((weak)) int TA_MA_Lookback(int, TA_MAType) { return -1; }
// TA-Lib's version hands the work to the function for the chosen type. A core that does the same
// would return TA_NOT_SUPPORTED for a type whose weak body is still linked and succeed for others,
// so support has to be judged per type and not once for the function.
__attribute__((weak)) TA_RetCode TA_MA(int, int, const double*, int, TA_MAType, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MAMA_Lookback(double, double) { return -1; }
// TA-Lib accepts limits from 0.01 to 0.99. This body checks nothing, so getting TA_NOT_SUPPORTED
// says nothing about whether the limits were valid.
__attribute__((weak)) TA_RetCode TA_MAMA(int, int, const double*, double, double, int *, int *, double*, double*) { return TA_NOT_SUPPORTED; }
// The per-bar periods are not passed to the lookback; it gets only the bounds. The warm-up must
// fit the longest period that may occur, so it is derived from the upper bound.
__attribute__((weak)) int TA_MAVP_Lookback(int, int, TA_MAType) { return -1; }
// The second array holds a period for each bar and is not a price series. The two ints bound those
// periods, minimum first.
__attribute__((weak)) TA_RetCode TA_MAVP(int, int, const double*, const double*, int, int, TA_MAType, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MIDPOINT_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_MIDPOINT(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MIDPRICE_Lookback(int) { return -1; }
// High and low arrays replace the single series of TA_MIDPOINT. Both functions take the middle
// between the highest and lowest value of the window: 14 and 10 give 12.
__attribute__((weak)) TA_RetCode TA_MIDPRICE(int, int, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_SAR_Lookback(double, double) { return -1; }
// Acceleration step first, then its maximum, commonly 0.02 and 0.2. Both are doubles, so an
// exchange is not noticed at compile time.
__attribute__((weak)) TA_RetCode TA_SAR(int, int, const double*, const double*, double, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_SAREXT_Lookback(double, double, double, double, double, double, double, double) { return -1; }
// Eight doubles in a row are told apart by position only: start value, offset on reversal, then
// initial, step and maximum acceleration for long positions, and the same three for short ones. In
// TA-Lib the results for short positions are negative, so consumers that plot the values need the
// absolute value.
__attribute__((weak)) TA_RetCode TA_SAREXT(int, int, const double*, const double*, double, double, double, double, double, double, double, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_SMA_Lookback(int) { return -1; }
// A window of 3 over 5 bars has room for 3 results, at bars 2, 3 and 4. A real core reports that
// as begin index 2 and count 3, with the values in elements 0 to 2.
__attribute__((weak)) TA_RetCode TA_SMA(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_T3_Lookback(int, double) { return -1; }
// The double is the volume factor, a weight between 0 and 1, and it follows the int period. The
// lookback takes it too, although the warm-up in TA-Lib depends on the period alone.
__attribute__((weak)) TA_RetCode TA_T3(int, int, const double*, int, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_TEMA_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_TEMA(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_TRIMA_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_TRIMA(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_WMA_Lookback(int) { return -1; }
// Weights rise towards the newest bar. For a period of 3 and the values 10, 11 and 12 the result
// is (10 + 22 + 36) / 6, about 11.33, where a simple average gives 11.
__attribute__((weak)) TA_RetCode TA_WMA(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ATR_Lookback(int) { return -1; }
// Close is needed besides high and low because the true range also measures the distance to the
// previous close. That reaches one bar further back than the averaging window itself, so a period
// of 14 has a lookback of 14 and not 13.
__attribute__((weak)) TA_RetCode TA_ATR(int, int, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_NATR_Lookback(int) { return -1; }
// Expresses the average range as a percentage of the close: a range of 2 at a close of 50 gives 4.
// This makes instruments with different price levels comparable, which the absolute TA_ATR does
// not.
__attribute__((weak)) TA_RetCode TA_NATR(int, int, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_TRANGE_Lookback(void) { return -1; }
// No period, because each value covers a single bar. The first bar of the input has no previous
// close, hence a genuine lookback of 1.
__attribute__((weak)) TA_RetCode TA_TRANGE(int, int, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ADX_Lookback(int) { return -1; }
// Two smoothing stages follow each other: with a period of 14 the first DX exists at bar 14, and
// averaging 14 of them ends at bar 27. Short series that suffice for TA_DX can therefore yield
// nothing here.
__attribute__((weak)) TA_RetCode TA_ADX(int, int, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ADXR_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_ADXR(int, int, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_APO_Lookback(int, int, TA_MAType) { return -1; }
__attribute__((weak)) TA_RetCode TA_APO(int, int, const double*, int, int, TA_MAType, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_AROON_Lookback(int) { return -1; }
// The period counts the distance back, so the window holds one bar more than the period. With 14
// and the highest high 3 bars ago, the up line is 100 * (14 - 3) / 14, about 78.6.
__attribute__((weak)) TA_RetCode TA_AROON(int, int, const double*, const double*, int, int *, int *, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_AROONOSC_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_AROONOSC(int, int, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_BOP_Lookback(int, TA_MAType) { return -1; }
// The options sit between the four price arrays and the output pointers. A replacement has to use
// this longer argument list; one written for TA-Lib's plain BOP without the header would link by
// name and then read its pointers from the wrong arguments.
__attribute__((weak)) TA_RetCode TA_BOP(int, int, const double*, const double*, const double*, const double*, int, TA_MAType, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CCI_Lookback(int) { return -1; }
// The result has no fixed bounds, unlike the oscillators limited to 100. Code that scales charts
// or thresholds must not assume a range.
__attribute__((weak)) TA_RetCode TA_CCI(int, int, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CMO_Lookback(int) { return -1; }
// Built from the same gains and losses as TA_RSI but on a scale from -100 to 100. Smoothed gains
// of 6 and losses of 2 give 100 * (6 - 2) / 8 = 50 here and 100 * 6 / 8 = 75 from RSI.
__attribute__((weak)) TA_RetCode TA_CMO(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_DX_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_DX(int, int, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MACD_Lookback(int, int, int) { return -1; }
// With periods 12, 26 and 9 the slow average needs 25 earlier bars and the signal 8 more, so the
// basic lookback is 33. That sum applies to all three outputs, including the MACD line, which
// could itself start sooner.
__attribute__((weak)) TA_RetCode TA_MACD(int, int, const double*, int, int, int, int *, int *, double*, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MACDEXT_Lookback(int, TA_MAType, int, TA_MAType, int, TA_MAType) { return -1; }
// One call can involve three kinds of average. If a core gets them from TA_MA, it is usable only
// for combinations in which each chosen type has a real definition.
__attribute__((weak)) TA_RetCode TA_MACDEXT(int, int, const double*, int, TA_MAType, int, TA_MAType, int, TA_MAType, int *, int *, double*, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MACDFIX_Lookback(int) { return -1; }
// The one int is the signal period. Its position matches the fast period of TA_MACD, so shortening
// a MACD call to this function by dropping the last two arguments would pass the wrong number.
__attribute__((weak)) TA_RetCode TA_MACDFIX(int, int, const double*, int, int *, int *, double*, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MFI_Lookback(int) { return -1; }
// Needs volume as fourth array, which price-only feeds may not have. The body here does not look
// at the pointers, so a null volume goes unnoticed until a real core is linked.
__attribute__((weak)) TA_RetCode TA_MFI(int, int, const double*, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MINUS_DI_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_MINUS_DI(int, int, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MINUS_DM_Lookback(int) { return -1; }
// Returns movement in price units. It takes one array less than TA_MINUS_DI, so the two cannot be
// called through the same function pointer type.
__attribute__((weak)) TA_RetCode TA_MINUS_DM(int, int, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MOM_Lookback(int) { return -1; }
// The lookback equals the period and not the period minus 1, because the comparison reaches back
// the full distance: with a period of 10, bar 10 is compared with bar 0.
__attribute__((weak)) TA_RetCode TA_MOM(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_PLUS_DI_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_PLUS_DI(int, int, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_PLUS_DM_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_PLUS_DM(int, int, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_PPO_Lookback(int, int, TA_MAType) { return -1; }
// The slow average is the divisor, so a series that averages to zero has no meaningful percentage.
// TA_APO avoids the division by reporting the plain difference.
__attribute__((weak)) TA_RetCode TA_PPO(int, int, const double*, int, int, TA_MAType, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ROC_Lookback(int) { return -1; }
// This and the next three pairs share one signature. Because the linker matches by name alone,
// check a new core against the expected scale with known numbers and not just by a successful
// build.
__attribute__((weak)) TA_RetCode TA_ROC(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ROCP_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_ROCP(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ROCR_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_ROCR(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ROCR100_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_ROCR100(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_RSI_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_RSI(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_STOCH_Lookback(int, int, TA_MAType, int, TA_MAType) { return -1; }
// Stages add up: with 5, 3 and 3 the window needs 4 earlier bars and each average 2 more, giving a
// lookback of 8. The outputs are slow K first, then slow D.
__attribute__((weak)) TA_RetCode TA_STOCH(int, int, const double*, const double*, const double*, int, int, TA_MAType, int, TA_MAType, int *, int *, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_STOCHF_Lookback(int, int, TA_MAType) { return -1; }
// Leaves out the smoothing of K that TA_STOCH performs, hence one period and one MA type fewer.
// The first output is the raw K line and the second its average.
__attribute__((weak)) TA_RetCode TA_STOCHF(int, int, const double*, const double*, const double*, int, int, TA_MAType, int *, int *, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_STOCHRSI_Lookback(int, int, int, TA_MAType, int, TA_MAType) { return -1; }
// The stochastic is applied to RSI values and not to prices, so a single input series is enough.
// The RSI period comes first, ahead of the stochastic options, and its warm-up adds to theirs.
__attribute__((weak)) TA_RetCode TA_STOCHRSI(int, int, const double*, int, int, int, TA_MAType, int, TA_MAType, int *, int *, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_TRIX_Lookback(int) { return -1; }
// Three exponential averages in sequence and then a one-bar rate of change: for a period of 30
// that is 3 * 29 + 1, so 88 bars pass before the first result.
__attribute__((weak)) TA_RetCode TA_TRIX(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ULTOSC_Lookback(int, int, int) { return -1; }
// Three ints follow one another without distinct types. Only the longest sets the warm-up, as the
// shorter windows are already full by then.
__attribute__((weak)) TA_RetCode TA_ULTOSC(int, int, const double*, const double*, const double*, int, int, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_WILLR_Lookback(int) { return -1; }
// Looks at the current bar and the bars before it, so a period of 14 needs 13 earlier ones. TA_RSI
// with the same period needs 14, and their outputs start one bar apart.
__attribute__((weak)) TA_RetCode TA_WILLR(int, int, const double*, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_HT_DCPERIOD_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_HT_DCPERIOD(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_HT_DCPHASE_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_HT_DCPHASE(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_HT_PHASOR_Lookback(void) { return -1; }
// Two components come from one call, in-phase first and quadrature second. They are only useful
// together for the same bar, so keep the arrays aligned by the shared begin index.
__attribute__((weak)) TA_RetCode TA_HT_PHASOR(int, int, const double*, int *, int *, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_HT_SINE_Lookback(void) { return -1; }
// The second output is the sine shifted ahead by 45 degrees. Crossings of the two lines are the
// usual signal, which an exchange of the arrays would turn round.
__attribute__((weak)) TA_RetCode TA_HT_SINE(int, int, const double*, int *, int *, double*, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_HT_TRENDMODE_Lookback(void) { return -1; }
// Delivers 1 or 0 as double. A buffer left at zero by this body would look like a valid
// non-trending result, so the return code is what tells them apart.
__attribute__((weak)) TA_RetCode TA_HT_TRENDMODE(int, int, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_AD_Lookback(void) { return -1; }
// A running total that begins at startIdx. The level therefore depends on where the range starts,
// and only changes between bars can be compared across calls.
__attribute__((weak)) TA_RetCode TA_AD(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_ADOSC_Lookback(int, int) { return -1; }
// Adds two periods after the four arrays and gives the difference of a fast and a slow average of
// the running total, which removes the dependence on its absolute level.
__attribute__((weak)) TA_RetCode TA_ADOSC(int, int, const double*, const double*, const double*, const double*, int, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_OBV_Lookback(void) { return -1; }
// Price comes first and volume second. Both are double arrays and the total is still plausible
// when they are exchanged, so the order deserves a check.
__attribute__((weak)) TA_RetCode TA_OBV(int, int, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDL2CROWS_Lookback(void) { return -1; }
// For pattern scans 0 is a valid answer that means no match. A zeroed buffer left untouched by
// this body reads as a series without patterns, so a caller that ignores TA_NOT_SUPPORTED would
// report nothing found where nothing was examined. The same holds for the other pattern functions
// below.
__attribute__((weak)) TA_RetCode TA_CDL2CROWS(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDL3BLACKCROWS_Lookback(void) { return -1; }
// The genuine lookback of many patterns exceeds the number of candles, because sizes such as long
// or short are judged against an average of earlier bars. TA-Lib's defaults give 13 here: 10
// averaged bars and 3 for the pattern.
__attribute__((weak)) TA_RetCode TA_CDL3BLACKCROWS(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDL3INSIDE_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDL3INSIDE(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDL3LINESTRIKE_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDL3LINESTRIKE(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDL3OUTSIDE_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDL3OUTSIDE(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDL3STARSINSOUTH_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDL3STARSINSOUTH(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDL3WHITESOLDIERS_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDL3WHITESOLDIERS(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLABANDONEDBABY_Lookback(double) { return -1; }
// The penetration stands between the last price array and the output pointers, so this group needs
// its own function pointer type. A table that drives all pattern functions has to keep them apart
// from the ones without options.
__attribute__((weak)) TA_RetCode TA_CDLABANDONEDBABY(int, int, const double*, const double*, const double*, const double*, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLADVANCEBLOCK_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLADVANCEBLOCK(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLBELTHOLD_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLBELTHOLD(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLBREAKAWAY_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLBREAKAWAY(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLCLOSINGMARUBOZU_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLCLOSINGMARUBOZU(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLCONCEALBABYSWALL_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLCONCEALBABYSWALL(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLCOUNTERATTACK_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLCOUNTERATTACK(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLDARKCLOUDCOVER_Lookback(double) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLDARKCLOUDCOVER(int, int, const double*, const double*, const double*, const double*, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLDOJI_Lookback(void) { return -1; }
// A single candle forms the pattern, yet TA-Lib's default lookback is 10, since the body is
// compared with the range of earlier bars.
__attribute__((weak)) TA_RetCode TA_CDLDOJI(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLDOJISTAR_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLDOJISTAR(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLDRAGONFLYDOJI_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLDRAGONFLYDOJI(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLENGULFING_Lookback(void) { return -1; }
// Compares bodies with each other and not with an average, so the warm-up is short. Results can
// start at an earlier bar than those of most other patterns, and columns must be aligned by begin
// index and not by element number.
__attribute__((weak)) TA_RetCode TA_CDLENGULFING(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLEVENINGDOJISTAR_Lookback(double) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLEVENINGDOJISTAR(int, int, const double*, const double*, const double*, const double*, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLEVENINGSTAR_Lookback(double) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLEVENINGSTAR(int, int, const double*, const double*, const double*, const double*, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLGAPSIDESIDEWHITE_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLGAPSIDESIDEWHITE(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLGRAVESTONEDOJI_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLGRAVESTONEDOJI(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLHAMMER_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLHAMMER(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLHANGINGMAN_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLHANGINGMAN(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLHARAMI_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLHARAMI(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLHARAMICROSS_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLHARAMICROSS(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLHIGHWAVE_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLHIGHWAVE(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLHIKKAKE_Lookback(void) { return -1; }
// Confirmation can arrive up to three bars after the pattern, so a scan carries state from bar to
// bar. A core must also look at the bars before startIdx, or a confirmation at the start of the
// range would be lost.
__attribute__((weak)) TA_RetCode TA_CDLHIKKAKE(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLHIKKAKEMOD_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLHIKKAKEMOD(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLHOMINGPIGEON_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLHOMINGPIGEON(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLIDENTICAL3CROWS_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLIDENTICAL3CROWS(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLINNECK_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLINNECK(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLINVERTEDHAMMER_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLINVERTEDHAMMER(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLKICKING_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLKICKING(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLKICKINGBYLENGTH_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLKICKINGBYLENGTH(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLLADDERBOTTOM_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLLADDERBOTTOM(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLLONGLEGGEDDOJI_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLLONGLEGGEDDOJI(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLLONGLINE_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLLONGLINE(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLMARUBOZU_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLMARUBOZU(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLMATCHINGLOW_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLMATCHINGLOW(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLMATHOLD_Lookback(double) { return -1; }
// Last argument before the pointers is the penetration again. An int literal such as 0 converts to
// double silently and would demand that the reaction candles stay above the first close.
__attribute__((weak)) TA_RetCode TA_CDLMATHOLD(int, int, const double*, const double*, const double*, const double*, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLMORNINGDOJISTAR_Lookback(double) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLMORNINGDOJISTAR(int, int, const double*, const double*, const double*, const double*, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLMORNINGSTAR_Lookback(double) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLMORNINGSTAR(int, int, const double*, const double*, const double*, const double*, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLONNECK_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLONNECK(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLPIERCING_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLPIERCING(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLRICKSHAWMAN_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLRICKSHAWMAN(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLRISEFALL3METHODS_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLRISEFALL3METHODS(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLSEPARATINGLINES_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLSEPARATINGLINES(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLSHOOTINGSTAR_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLSHOOTINGSTAR(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLSHORTLINE_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLSHORTLINE(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLSPINNINGTOP_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLSPINNINGTOP(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLSTALLEDPATTERN_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLSTALLEDPATTERN(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLSTICKSANDWICH_Lookback(void) { return -1; }
// Like its neighbours this pair is independent of the rest: linking a core for one pattern leaves
// the others answering TA_NOT_SUPPORTED, so support is best tested per function.
__attribute__((weak)) TA_RetCode TA_CDLSTICKSANDWICH(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLTAKURI_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLTAKURI(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLTASUKIGAP_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLTASUKIGAP(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLTHRUSTING_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLTHRUSTING(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLTRISTAR_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLTRISTAR(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLUNIQUE3RIVER_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLUNIQUE3RIVER(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLUPSIDEGAP2CROWS_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_CDLUPSIDEGAP2CROWS(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CDLXSIDEGAP3METHODS_Lookback(void) { return -1; }
// Last of the pattern scans. The statistics that follow return continuous values, so the reading
// of signs and of 0 used for patterns ends here.
__attribute__((weak)) TA_RetCode TA_CDLXSIDEGAP3METHODS(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_BETA_Lookback(int) { return -1; }
// The two series have different roles, and exchanging them changes the result, since one is
// measured against the variation of the other. TA_CORREL is symmetric and gives the same value
// either way.
__attribute__((weak)) TA_RetCode TA_BETA(int, int, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_CORREL_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_CORREL(int, int, const double*, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_LINEARREG_Lookback(int) { return -1; }
// The regression functions and TA_TSF describe one fitted line. For an intercept of 10, a slope of
// 2 and a period of 5, LINEARREG gives the line at the newest bar, 10 + 2 * 4 = 18, and TSF the
// next point, 20.
__attribute__((weak)) TA_RetCode TA_LINEARREG(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_LINEARREG_ANGLE_Lookback(int) { return -1; }
// The slope expressed in degrees: a slope of 2 gives about 63.4. The angle depends on the price
// scale, as one bar counts as one unit of the other axis.
__attribute__((weak)) TA_RetCode TA_LINEARREG_ANGLE(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_LINEARREG_INTERCEPT_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_LINEARREG_INTERCEPT(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_LINEARREG_SLOPE_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_LINEARREG_SLOPE(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_STDDEV_Lookback(int, double) { return -1; }
// The double multiplies the result, so 1 gives the plain deviation and 2 gives twice that, as used
// for bands.
__attribute__((weak)) TA_RetCode TA_STDDEV(int, int, const double*, int, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_TSF_Lookback(int) { return -1; }
__attribute__((weak)) TA_RetCode TA_TSF(int, int, const double*, int, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_VAR_Lookback(int, double) { return -1; }
// Shares the signature of TA_STDDEV, but TA-Lib ignores the multiplier here. A caller that passes
// 2 should not expect a scaled variance.
__attribute__((weak)) TA_RetCode TA_VAR(int, int, const double*, int, double, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_AVGPRICE_Lookback(void) { return -1; }
// For open 10, high 14, low 8 and close 12 the four price transforms give 11 for AVGPRICE, 11 for
// MEDPRICE, about 11.33 for TYPPRICE and 11.5 for WCLPRICE, which counts the close twice.
__attribute__((weak)) TA_RetCode TA_AVGPRICE(int, int, const double*, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_MEDPRICE_Lookback(void) { return -1; }
// Takes only high and low, and despite the name it is their midpoint within one bar, not a
// statistical median over several.
__attribute__((weak)) TA_RetCode TA_MEDPRICE(int, int, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_TYPPRICE_Lookback(void) { return -1; }
__attribute__((weak)) TA_RetCode TA_TYPPRICE(int, int, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }
__attribute__((weak)) int TA_WCLPRICE_Lookback(void) { return -1; }
// Same three arrays as TA_TYPPRICE, with close last. The position matters more here because of the
// double weight on the close.
__attribute__((weak)) TA_RetCode TA_WCLPRICE(int, int, const double*, const double*, const double*, int *, int *, double*) { return TA_NOT_SUPPORTED; }

} // extern "C"
