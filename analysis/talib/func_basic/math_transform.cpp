// Math transforms: element-wise functions of one series, no lookback.
#include "func_basic/basic_common.h"

using namespace ta_basic;

namespace {

// Shared body of the one-series functions. The result for a bar depends on that bar alone, so
// there is no state to carry and no lookback.
template <typename F>
TA_RetCode transform(int startIdx, int endIdx, const double* in, int* outBegIdx, int* outNBElement, double* out, F f)
{
    if (TA_RetCode rc = checkRange(startIdx, endIdx))
        return rc;
    if (!allSet(in, out) || !outBegIdx || !outNBElement)
        return TA_BAD_PARAM;
    int n = 0;
    // The bar is read before its slot is written and n never passes i, so out may be the input's
    // own buffer.
    for (int i = startIdx; i <= endIdx; ++i)
        out[n++] = f(in[i]);
    *outBegIdx = startIdx;
    *outNBElement = n;
    return TA_SUCCESS;
}

}  // namespace

// EXPR becomes the body of a lambda whose parameter is x, so it must use that name and cannot
// refer to the other arguments.
#define TA_BASIC_TRANSFORM(NAME, EXPR)                                                                               \
    extern "C" int TA_##NAME##_Lookback(void)                                                                        \
    {                                                                                                                \
        return 0;                                                                                                    \
    }                                                                                                                \
    extern "C" TA_RetCode TA_##NAME(                                                                                 \
        int startIdx, int endIdx, const double inReal[], int* outBegIdx, int* outNBElement, double outReal[])        \
    {                                                                                                                \
        return transform(startIdx, endIdx, inReal, outBegIdx, outNBElement, outReal, [](double x) { return EXPR; }); \
    }

// Values outside a function's domain are not reported: the square root of -1 and the arc cosine of
// 2 give NaN, the logarithm of 0 gives minus infinity, and the call returns TA_SUCCESS. Angles are
// in radians, as in the C math library.
TA_BASIC_TRANSFORM(ACOS, std::acos(x))
TA_BASIC_TRANSFORM(ASIN, std::asin(x))
TA_BASIC_TRANSFORM(ATAN, std::atan(x))
TA_BASIC_TRANSFORM(CEIL, std::ceil(x))
TA_BASIC_TRANSFORM(COS, std::cos(x))
TA_BASIC_TRANSFORM(COSH, std::cosh(x))
TA_BASIC_TRANSFORM(EXP, std::exp(x))
TA_BASIC_TRANSFORM(FLOOR, std::floor(x))
TA_BASIC_TRANSFORM(LN, std::log(x))
TA_BASIC_TRANSFORM(LOG10, std::log10(x))
TA_BASIC_TRANSFORM(SIN, std::sin(x))
TA_BASIC_TRANSFORM(SINH, std::sinh(x))
TA_BASIC_TRANSFORM(SQRT, std::sqrt(x))
TA_BASIC_TRANSFORM(TAN, std::tan(x))
TA_BASIC_TRANSFORM(TANH, std::tanh(x))
