#pragma once
// Inside of the catalogue: the constant function records and the parameter
// holder that the frames read. Not part of the public interface.
#include "ta_abstract.h"
#include "ta_func.h"

namespace ta_internal {

constexpr unsigned kMaxInputs = 4;
constexpr unsigned kMaxOptInputs = 12;
constexpr unsigned kMaxOutputs = 4;
constexpr unsigned kHolderMagic = 0x7A3C51E9u;
constexpr int kPriceFields = 6;  // open, high, low, close, volume, open interest

struct InputSlot {
    bool set = false;
    const double* price[kPriceFields] = {};
    const double* real = nullptr;
    const int* integer = nullptr;
};

struct OptSlot {
    int integer = 0;
    double real = 0;
};

struct OutputSlot {
    bool set = false;
    double* real = nullptr;
    int* integer = nullptr;
};

struct FuncDef;

struct Holder {
    unsigned magic = kHolderMagic;
    const FuncDef* def = nullptr;
    InputSlot in[kMaxInputs];
    OptSlot opt[kMaxOptInputs];
    OutputSlot out[kMaxOutputs];
};

using CallFrame = TA_RetCode (*)(const Holder& p, int startIdx, int endIdx, int* outBegIdx, int* outNBElement);
using LookbackFrame = int (*)(const Holder& p);

// One function of the catalogue. `handle` is what TA_GetFuncHandle hands out;
// info.handle points back at it.
struct FuncDef {
    TA_FuncHandle handle;
    TA_FuncInfo info;
    const TA_InputParameterInfo* inputs;
    const TA_OptInputParameterInfo* optInputs;
    const TA_OutputParameterInfo* outputs;
    CallFrame call;
    LookbackFrame lookback;
};

constexpr TA_FuncHandle kHandleMagic = 0x5441F00Du;

struct Group {
    const char* name;
    const FuncDef* const* funcs;
    unsigned count;
};

// The catalogue, in group and table order (ta_table.cpp).
extern const Group kGroups[];
extern const unsigned kGroupCount;

// The shared moving-average type list.
extern const TA_IntegerList kMATypeList;

// The value of an integer-list option as the cores take it: the record's
// default for TA_INTEGER_DEFAULT, false when it is not in the list.
bool listValue(const TA_OptInputParameterInfo& info, int value, int* result);

}  // namespace ta_internal
