/*
 * Lets a caller find, inspect and run an indicator chosen at run time. TA_GetFuncHandle turns a
 * name into a handle, and TA_GetFuncInfo gives the parameter counts that bound the indexes taken
 * by the parameter getters. TA_ParamHolderAlloc then makes a holder for that handle, the setters
 * fill it by index, TA_CallFunc runs it and TA_ParamHolderFree releases it. Inputs and outputs are
 * set as pointers to the caller's arrays, so these must stay alive until the call has returned.
 */
#ifndef TA_ABSTRACT_H
#define TA_ABSTRACT_H
/* Abstract interface of the technical-analysis catalogue: lists the groups and
 * functions, describes each function's inputs, optional inputs and outputs, and
 * calls any function through a parameter holder. Names and values are TA-Lib's. */
#include "ta_defs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A function handle is only ever used through a pointer handed out by
 * TA_GetFuncHandle. */
typedef unsigned int TA_FuncHandle;

/* Bits that combine, so test with & and not ==: 0x05000000 is overlap plus volume. */
typedef int TA_FuncFlags;
#define TA_FUNC_FLG_OVERLAP 0x01000000
#define TA_FUNC_FLG_VOLUME 0x04000000
#define TA_FUNC_FLG_UNST_PER 0x08000000
#define TA_FUNC_FLG_CANDLESTICK 0x10000000

/* For a price input the bits name the series it needs: high, low and close give 0x02 | 0x04 | 0x08
   = 0x0E. */
typedef int TA_InputFlags;
#define TA_IN_PRICE_OPEN 0x00000001
#define TA_IN_PRICE_HIGH 0x00000002
#define TA_IN_PRICE_LOW 0x00000004
#define TA_IN_PRICE_CLOSE 0x00000008
#define TA_IN_PRICE_VOLUME 0x00000010
#define TA_IN_PRICE_OPENINTEREST 0x00000020
#define TA_IN_PRICE_TIMESTAMP 0x00000040

/* Bit values overlap between the flag families: TA_OPTIN_ADVANCED equals TA_FUNC_FLG_OVERLAP. Test
   a flags field against its own family. */
typedef int TA_OptInputFlags;
#define TA_OPTIN_IS_PERCENT 0x00100000
#define TA_OPTIN_IS_DEGREE 0x00200000
#define TA_OPTIN_IS_CURRENCY 0x00400000
#define TA_OPTIN_ADVANCED 0x01000000

/* Drawing style and value traits share one word, so a positive histogram is 0x10 | 0x100 = 0x110. */
typedef int TA_OutputFlags;
#define TA_OUT_LINE 0x00000001
#define TA_OUT_DOT_LINE 0x00000002
#define TA_OUT_DASH_LINE 0x00000004
#define TA_OUT_DOT 0x00000008
#define TA_OUT_HISTO 0x00000010
#define TA_OUT_PATTERN_BOOL 0x00000020
#define TA_OUT_PATTERN_BULL_BEAR 0x00000040
#define TA_OUT_PATTERN_STRENGTH 0x00000080
#define TA_OUT_POSITIVE 0x00000100
#define TA_OUT_NEGATIVE 0x00000200
#define TA_OUT_ZERO 0x00000400
#define TA_OUT_UPPER_LIMIT 0x00000800
#define TA_OUT_LOWER_LIMIT 0x00001000

/* Decides which setter fits the input: TA_SetInputParamPricePtr, TA_SetInputParamRealPtr or
   TA_SetInputParamIntegerPtr. */
typedef enum { TA_Input_Price, TA_Input_Real, TA_Input_Integer } TA_InputParameterType;
typedef enum {
    TA_OptInput_RealRange,
    TA_OptInput_RealList,
    TA_OptInput_IntegerRange,
    TA_OptInput_IntegerList
} TA_OptInputParameterType;
typedef enum { TA_Output_Real, TA_Output_Integer } TA_OutputParameterType;

typedef struct TA_RealRange {
    TA_Real min;
    TA_Real max;
    /* Number of decimals to show or step by; it is separate from the min and max limits. */
    TA_Integer precision;
    /* The suggested fields describe a sweep for parameter searches, while min and max are the
       accepted limits. */
    TA_Real suggested_start;
    TA_Real suggested_end;
    TA_Real suggested_increment;
} TA_RealRange;

typedef struct TA_IntegerRange {
    TA_Integer min;
    TA_Integer max;
    TA_Integer suggested_start;
    TA_Integer suggested_end;
    TA_Integer suggested_increment;
} TA_IntegerRange;

typedef struct TA_RealDataPair {
    TA_Real value;
    const char* string;
} TA_RealDataPair;

typedef struct TA_IntegerDataPair {
    TA_Integer value;
    const char* string;
} TA_IntegerDataPair;

typedef struct TA_RealList {
    const TA_RealDataPair* data;
    /* Entry count of data; loop on this, as the type defines no end marker. */
    unsigned int nbElement;
} TA_RealList;

typedef struct TA_IntegerList {
    const TA_IntegerDataPair* data;
    unsigned int nbElement;
} TA_IntegerList;

typedef struct TA_FuncInfo {
    const char* name;
    const char* group;
    const char* hint;
    const char* camelCaseName;
    TA_FuncFlags flags;
    unsigned int nbInput;
    unsigned int nbOptInput;
    unsigned int nbOutput;
    /* Lets a record received in a TA_ForEachFunc callback go straight to the parameter getters or
       TA_ParamHolderAlloc, with no lookup by name. */
    const TA_FuncHandle* handle;
} TA_FuncInfo;

typedef struct TA_InputParameterInfo {
    TA_InputParameterType type;
    const char* paramName;
    TA_InputFlags flags;
} TA_InputParameterInfo;

typedef struct TA_OptInputParameterInfo {
    TA_OptInputParameterType type;
    const char* paramName;
    TA_OptInputFlags flags;
    const char* displayName;
    const void* dataSet; /* TA_RealRange, TA_RealList, TA_IntegerRange or TA_IntegerList by type */
    /* A TA_Real for integer options too; a 32-bit integer fits in a double exactly, so casting
       back loses nothing. */
    TA_Real defaultValue;
    const char* hint;
    const char* helpFile;
} TA_OptInputParameterInfo;

typedef struct TA_OutputParameterInfo {
    TA_OutputParameterType type;
    const char* paramName;
    TA_OutputFlags flags;
} TA_OutputParameterInfo;

/* Holds the inputs, optional inputs and outputs of one call. */
typedef struct TA_ParamHolder {
    void* hiddenData;
} TA_ParamHolder;

typedef struct TA_StringTable {
    unsigned int size;
    const char** string;
    /* Belongs to the library; release the table through its matching free function, not with
       free(). */
    void* hiddenData;
} TA_StringTable;

/* Group names, in table order. */
TA_RetCode TA_GroupTableAlloc(TA_StringTable** table);
TA_RetCode TA_GroupTableFree(TA_StringTable* table);

/* Function names of one group, in table order. */
TA_RetCode TA_FuncTableAlloc(const char* group, TA_StringTable** table);
TA_RetCode TA_FuncTableFree(TA_StringTable* table);

TA_RetCode TA_GetFuncHandle(const char* name, const TA_FuncHandle** handle);
/* The record is constant catalogue data, so the caller reads it and does not free it. */
TA_RetCode TA_GetFuncInfo(const TA_FuncHandle* handle, const TA_FuncInfo** funcInfo);

/* opaqueData is handed through to the callback, which lets it collect results without globals. */
typedef void (*TA_CallForEachFunc)(const TA_FuncInfo* funcInfo, void* opaqueData);
/* Calls the function for every record, group by group in table order. */
TA_RetCode TA_ForEachFunc(TA_CallForEachFunc functionToCall, void* opaqueData);

/* paramIndex counts from 0 and must stay below the record's nbInput. */
TA_RetCode TA_GetInputParameterInfo(
    const TA_FuncHandle* handle, unsigned int paramIndex, const TA_InputParameterInfo** info);
TA_RetCode TA_GetOptInputParameterInfo(
    const TA_FuncHandle* handle, unsigned int paramIndex, const TA_OptInputParameterInfo** info);
TA_RetCode TA_GetOutputParameterInfo(
    const TA_FuncHandle* handle, unsigned int paramIndex, const TA_OutputParameterInfo** info);

/* The optional inputs of a new holder hold the record's defaults. */
TA_RetCode TA_ParamHolderAlloc(const TA_FuncHandle* handle, TA_ParamHolder** allocatedParams);
TA_RetCode TA_ParamHolderFree(TA_ParamHolder* params);

TA_RetCode TA_SetInputParamIntegerPtr(TA_ParamHolder* params, unsigned int paramIndex, const TA_Integer* value);
TA_RetCode TA_SetInputParamRealPtr(TA_ParamHolder* params, unsigned int paramIndex, const TA_Real* value);
/* Every field that the input's flags name must be given; the others are ignored. */
TA_RetCode TA_SetInputParamPricePtr(TA_ParamHolder* params, unsigned int paramIndex, const TA_Real* open,
    const TA_Real* high, const TA_Real* low, const TA_Real* close, const TA_Real* volume, const TA_Real* openInterest);

/* Passing TA_INTEGER_DEFAULT asks for the catalogue's default. */
TA_RetCode TA_SetOptInputParamInteger(TA_ParamHolder* params, unsigned int paramIndex, TA_Integer optInValue);
TA_RetCode TA_SetOptInputParamReal(TA_ParamHolder* params, unsigned int paramIndex, TA_Real optInValue);

TA_RetCode TA_SetOutputParamIntegerPtr(TA_ParamHolder* params, unsigned int paramIndex, TA_Integer* out);
TA_RetCode TA_SetOutputParamRealPtr(TA_ParamHolder* params, unsigned int paramIndex, TA_Real* out);

/* The result depends on the options in the holder, so set them first. */
TA_RetCode TA_GetLookback(const TA_ParamHolder* params, TA_Integer* lookback);

/* Both indexes are inclusive. Output arrays need room for endIdx - startIdx + 1 values in the
   worst case; outBegIdx tells which input bar the first value belongs to. */
TA_RetCode TA_CallFunc(const TA_ParamHolder* params, TA_Integer startIdx, TA_Integer endIdx, TA_Integer* outBegIdx,
    TA_Integer* outNbElement);

#ifdef __cplusplus
}
#endif
#endif
