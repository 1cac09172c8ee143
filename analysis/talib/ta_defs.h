#ifndef TA_DEFS_H
#define TA_DEFS_H
/* Basic types, return codes and constants of the technical-analysis catalogue,
 * with TA-Lib's C names and values. */
#include <limits.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef double TA_Real;
typedef int TA_Integer;

/* Defaults a caller passes to mean "use the catalogue's default". */
#define TA_INTEGER_DEFAULT (INT_MIN)
#define TA_REAL_DEFAULT (-4e+37)
#define TA_INTEGER_MIN (INT_MIN + 1)
#define TA_INTEGER_MAX (INT_MAX)
#define TA_REAL_MIN (-3e+37)
#define TA_REAL_MAX (3e+37)

typedef enum {
    TA_SUCCESS = 0,
    TA_LIB_NOT_INITIALIZE = 1,
    TA_BAD_PARAM = 2,
    TA_ALLOC_ERR = 3,
    TA_GROUP_NOT_FOUND = 4,
    TA_FUNC_NOT_FOUND = 5,
    TA_INVALID_HANDLE = 6,
    TA_INVALID_PARAM_HOLDER = 7,
    TA_INVALID_PARAM_HOLDER_TYPE = 8,
    TA_INVALID_PARAM_FUNCTION = 9,
    TA_INPUT_NOT_ALL_INITIALIZE = 10,
    TA_OUTPUT_NOT_ALL_INITIALIZE = 11,
    TA_OUT_OF_RANGE_START_INDEX = 12,
    TA_OUT_OF_RANGE_END_INDEX = 13,
    TA_INVALID_LIST_TYPE = 14,
    TA_BAD_OBJECT = 15,
    TA_NOT_SUPPORTED = 16,
    TA_INTERNAL_ERROR = 5000,
    TA_UNKNOWN_ERR = 0xFFFF
} TA_RetCode;

typedef enum {
    TA_MAType_SMA = 0,
    TA_MAType_EMA = 1,
    TA_MAType_WMA = 2,
    TA_MAType_DEMA = 3,
    TA_MAType_TEMA = 4,
    TA_MAType_TRIMA = 5,
    TA_MAType_KAMA = 6,
    TA_MAType_MAMA = 7,
    TA_MAType_T3 = 8
} TA_MAType;

#ifdef __cplusplus
}
#endif
#endif
