// The abstract interface over the constant catalogue tables: lookups, the
// parameter holder and the calls through the frames. Nothing here keeps state
// between calls, so any thread may use the catalogue.
#include "ta_abstract_internal.h"

#include <utility>

#include <cstring>
#include <new>
#include <vector>

using namespace ta_internal;

namespace {

// Marks a live StringTableData, so freeStringTable can tell its own records from other data behind
// hiddenData.
constexpr unsigned kStringTableMagic = 0x51A7AB1Eu;

// The caller sees only the embedded table; its hiddenData points back to the enclosing record, so
// one allocation carries both and one delete releases both.
struct StringTableData {
    unsigned magic = kStringTableMagic;
    TA_StringTable table{};
    // Owns the pointer array but not the characters, which stay in the catalogue. table.string
    // points into this buffer, so the vector must not grow once the table is filled in.
    std::vector<const char*> strings;
};

TA_RetCode allocStringTable(std::vector<const char*> strings, TA_StringTable** table)
{
    auto* data = new (std::nothrow) StringTableData;
    if (!data)
        return TA_ALLOC_ERR;
    // The move comes first because size and string are taken from the vector in its final place.
    data->strings = std::move(strings);
    data->table.size = static_cast<unsigned>(data->strings.size());
    data->table.string = data->strings.data();
    data->table.hiddenData = data;
    *table = &data->table;
    return TA_SUCCESS;
}

// Null is accepted and counts as freed. The address comparison refuses a copied TA_StringTable:
// its hiddenData leads to a genuine record, but that record's table lies elsewhere, so the result
// is TA_BAD_PARAM.
TA_RetCode freeStringTable(TA_StringTable* table)
{
    if (!table)
        return TA_SUCCESS;
    auto* data = static_cast<StringTableData*>(table->hiddenData);
    if (!data || data->magic != kStringTableMagic || &data->table != table)
        return TA_BAD_PARAM;
    data->magic = 0;
    delete data;
    return TA_SUCCESS;
}

// The record behind a handle, or null when the handle is not one of ours.
const FuncDef* findDef(const TA_FuncHandle* handle)
{
    if (!handle)
        return nullptr;
    // Compares addresses only and never reads through the handle, so an unknown pointer simply
    // finds no match. The cost is a walk over the whole catalogue in the worst case.
    for (unsigned g = 0; g < kGroupCount; ++g)
        for (unsigned k = 0; k < kGroups[g].count; ++k)
            if (&kGroups[g].funcs[k]->handle == handle)
                return kGroups[g].funcs[k];
    return nullptr;
}

// Unlike findDef, this reads through the pointer it is given, so params must be null or point to a
// readable TA_ParamHolder. Callers turn the null result into TA_INVALID_PARAM_HOLDER. The Holder
// it returns is modifiable even when params is const.
Holder* holderOf(const TA_ParamHolder* params)
{
    if (!params)
        return nullptr;
    auto* holder = static_cast<Holder*>(params->hiddenData);
    if (!holder || holder->magic != kHolderMagic || !holder->def)
        return nullptr;
    return holder;
}

}  // namespace

namespace ta_internal {

// Swaps the default marker for the parameter's own default, then accepts the value only if the
// list contains it. With a list of 0 and 1 and a default of 0, the marker yields 0 and a 7 yields
// false. On false, result is left untouched. dataSet must really be a TA_IntegerList, as the cast
// cannot check it.
bool listValue(const TA_OptInputParameterInfo& info, int value, int* result)
{
    if (value == TA_INTEGER_DEFAULT)
        value = static_cast<int>(info.defaultValue);
    const auto* list = static_cast<const TA_IntegerList*>(info.dataSet);
    for (unsigned i = 0; i < list->nbElement; ++i)
        if (list->data[i].value == value) {
            *result = value;
            return true;
        }
    return false;
}

}  // namespace ta_internal

namespace {

// The three parameter-information getters differ only in the list they read.
template <class Info, class Pick>
TA_RetCode paramInfo(const TA_FuncHandle* handle, unsigned int paramIndex, const Info** info, Pick pick)
{
    // Null arguments and an index past the end give TA_BAD_PARAM, a handle outside the catalogue
    // TA_INVALID_HANDLE. pick returns the array with its count, so with two parameters 0 and 1 are
    // valid and 2 is refused.
    if (!handle || !info)
        return TA_BAD_PARAM;
    const FuncDef* def = findDef(handle);
    if (!def)
        return TA_INVALID_HANDLE;
    const auto list = pick(*def);
    if (paramIndex >= list.second)
        return TA_BAD_PARAM;
    *info = &list.first[paramIndex];
    return TA_SUCCESS;
}

}  // namespace

extern "C" {

TA_RetCode TA_GroupTableAlloc(TA_StringTable** table)
{
    if (!table)
        return TA_BAD_PARAM;
    std::vector<const char*> names;
    // The names keep the order of kGroups, and only pointers to them are stored.
    for (unsigned g = 0; g < kGroupCount; ++g)
        names.push_back(kGroups[g].name);
    return allocStringTable(std::move(names), table);
}

// Tables from both alloc functions have the same record behind them, so both free functions end in
// the same check and delete.
TA_RetCode TA_GroupTableFree(TA_StringTable* table)
{
    return freeStringTable(table);
}

TA_RetCode TA_FuncTableAlloc(const char* group, TA_StringTable** table)
{
    if (!group || !table)
        return TA_BAD_PARAM;
    *table = nullptr;
    // Group names must match exactly, including case. As *table was cleared beforehand, an unknown
    // group leaves the caller with null and not with an old pointer.
    for (unsigned g = 0; g < kGroupCount; ++g) {
        if (std::strcmp(kGroups[g].name, group) != 0)
            continue;
        std::vector<const char*> names;
        for (unsigned k = 0; k < kGroups[g].count; ++k)
            names.push_back(kGroups[g].funcs[k]->info.name);
        return allocStringTable(std::move(names), table);
    }
    return TA_GROUP_NOT_FOUND;
}

TA_RetCode TA_FuncTableFree(TA_StringTable* table)
{
    return freeStringTable(table);
}

// The handle points into the catalogue itself, so the caller has nothing to free. If a name
// occurred twice, the first in group order would win.
TA_RetCode TA_GetFuncHandle(const char* name, const TA_FuncHandle** handle)
{
    if (!name || !handle)
        return TA_BAD_PARAM;
    *handle = nullptr;
    for (unsigned g = 0; g < kGroupCount; ++g)
        for (unsigned k = 0; k < kGroups[g].count; ++k)
            if (std::strcmp(kGroups[g].funcs[k]->info.name, name) == 0) {
                *handle = &kGroups[g].funcs[k]->handle;
                return TA_SUCCESS;
            }
    return TA_FUNC_NOT_FOUND;
}

TA_RetCode TA_GetFuncInfo(const TA_FuncHandle* handle, const TA_FuncInfo** funcInfo)
{
    if (!handle || !funcInfo)
        return TA_BAD_PARAM;
    const FuncDef* def = findDef(handle);
    if (!def)
        return TA_INVALID_HANDLE;
    *funcInfo = &def->info;
    return TA_SUCCESS;
}

// Visits the functions group by group in catalogue order and passes opaqueData through unchanged.
// The callback has no way to stop the walk early.
TA_RetCode TA_ForEachFunc(TA_CallForEachFunc functionToCall, void* opaqueData)
{
    if (!functionToCall)
        return TA_BAD_PARAM;
    for (unsigned g = 0; g < kGroupCount; ++g)
        for (unsigned k = 0; k < kGroups[g].count; ++k)
            functionToCall(&kGroups[g].funcs[k]->info, opaqueData);
    return TA_SUCCESS;
}

TA_RetCode TA_GetInputParameterInfo(
    const TA_FuncHandle* handle, unsigned int paramIndex, const TA_InputParameterInfo** info)
{
    return paramInfo(
        handle, paramIndex, info, [](const FuncDef& d) { return std::make_pair(d.inputs, d.info.nbInput); });
}

TA_RetCode TA_GetOptInputParameterInfo(
    const TA_FuncHandle* handle, unsigned int paramIndex, const TA_OptInputParameterInfo** info)
{
    return paramInfo(
        handle, paramIndex, info, [](const FuncDef& d) { return std::make_pair(d.optInputs, d.info.nbOptInput); });
}

TA_RetCode TA_GetOutputParameterInfo(
    const TA_FuncHandle* handle, unsigned int paramIndex, const TA_OutputParameterInfo** info)
{
    return paramInfo(
        handle, paramIndex, info, [](const FuncDef& d) { return std::make_pair(d.outputs, d.info.nbOutput); });
}

TA_RetCode TA_ParamHolderAlloc(const TA_FuncHandle* handle, TA_ParamHolder** allocatedParams)
{
    if (!handle || !allocatedParams)
        return TA_BAD_PARAM;
    *allocatedParams = nullptr;
    const FuncDef* def = findDef(handle);
    if (!def)
        return TA_INVALID_HANDLE;
    // Both allocations are tried before either is checked. Deleting null does nothing, so one
    // cleanup branch covers a failure of the first, the second or both.
    auto* holder = new (std::nothrow) Holder;
    auto* params = new (std::nothrow) TA_ParamHolder;
    if (!holder || !params) {
        delete holder;
        delete params;
        return TA_ALLOC_ERR;
    }
    holder->def = def;
    // Optional parameters start with their defaults, so only inputs and outputs have to be set
    // before TA_CallFunc. The type decides which member is filled: integer for the integer range
    // and list, real for the others. The setters below follow the same split.
    for (unsigned i = 0; i < def->info.nbOptInput; ++i) {
        const TA_OptInputParameterInfo& o = def->optInputs[i];
        if (o.type == TA_OptInput_IntegerRange || o.type == TA_OptInput_IntegerList)
            holder->opt[i].integer = static_cast<int>(o.defaultValue);
        else
            holder->opt[i].real = o.defaultValue;
    }
    params->hiddenData = holder;
    *allocatedParams = params;
    return TA_SUCCESS;
}

// Null is accepted. If the holder check fails, nothing is deleted. The data arrays given to the
// setters remain the caller's.
TA_RetCode TA_ParamHolderFree(TA_ParamHolder* params)
{
    if (!params)
        return TA_SUCCESS;
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    holder->magic = 0;
    delete holder;
    delete params;
    return TA_SUCCESS;
}

// Keeps the pointer and copies no data, so the array has to stay valid until the last TA_CallFunc
// that uses this holder. The same goes for the other pointer setters.
TA_RetCode TA_SetInputParamIntegerPtr(TA_ParamHolder* params, unsigned int paramIndex, const TA_Integer* value)
{
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    if (!value || paramIndex >= holder->def->info.nbInput)
        return TA_BAD_PARAM;
    if (holder->def->inputs[paramIndex].type != TA_Input_Integer)
        return TA_INVALID_PARAM_HOLDER_TYPE;
    holder->in[paramIndex].integer = value;
    holder->in[paramIndex].set = true;
    return TA_SUCCESS;
}

TA_RetCode TA_SetInputParamRealPtr(TA_ParamHolder* params, unsigned int paramIndex, const TA_Real* value)
{
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    if (!value || paramIndex >= holder->def->info.nbInput)
        return TA_BAD_PARAM;
    if (holder->def->inputs[paramIndex].type != TA_Input_Real)
        return TA_INVALID_PARAM_HOLDER_TYPE;
    holder->in[paramIndex].real = value;
    holder->in[paramIndex].set = true;
    return TA_SUCCESS;
}

TA_RetCode TA_SetInputParamPricePtr(TA_ParamHolder* params, unsigned int paramIndex, const TA_Real* open,
    const TA_Real* high, const TA_Real* low, const TA_Real* close, const TA_Real* volume, const TA_Real* openInterest)
{
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    if (paramIndex >= holder->def->info.nbInput)
        return TA_BAD_PARAM;
    const TA_InputParameterInfo& info = holder->def->inputs[paramIndex];
    if (info.type != TA_Input_Price)
        return TA_INVALID_PARAM_HOLDER_TYPE;
    // The order must follow the flag bits, as bit f stands for fields[f]: bit 0 is open, bit 3
    // close, bit 5 open interest.
    const TA_Real* fields[kPriceFields] = {open, high, low, close, volume, openInterest};
    // Missing prices are looked for before the slot is touched, so a refused call leaves an
    // earlier setting intact. With only bits 0 and 3 set, open and close are required and the
    // other four may be null.
    for (int f = 0; f < kPriceFields; ++f)
        if ((info.flags & (1 << f)) && !fields[f])
            return TA_BAD_PARAM;
    InputSlot& slot = holder->in[paramIndex];
    // Prices the function does not ask for are stored as null even if the caller passed them,
    // which also clears leftovers from an earlier call.
    for (int f = 0; f < kPriceFields; ++f)
        slot.price[f] = (info.flags & (1 << f)) ? fields[f] : nullptr;
    slot.set = true;
    return TA_SUCCESS;
}

// Checks only the index and the integer kind. The value is stored as given, so one outside the
// range or list still returns TA_SUCCESS here.
TA_RetCode TA_SetOptInputParamInteger(TA_ParamHolder* params, unsigned int paramIndex, TA_Integer optInValue)
{
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    if (paramIndex >= holder->def->info.nbOptInput)
        return TA_BAD_PARAM;
    const TA_OptInputParameterType type = holder->def->optInputs[paramIndex].type;
    if (type != TA_OptInput_IntegerRange && type != TA_OptInput_IntegerList)
        return TA_INVALID_PARAM_HOLDER_TYPE;
    holder->opt[paramIndex].integer = optInValue;
    return TA_SUCCESS;
}

// The counterpart for real parameters. An integer parameter is refused with
// TA_INVALID_PARAM_HOLDER_TYPE and not converted.
TA_RetCode TA_SetOptInputParamReal(TA_ParamHolder* params, unsigned int paramIndex, TA_Real optInValue)
{
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    if (paramIndex >= holder->def->info.nbOptInput)
        return TA_BAD_PARAM;
    const TA_OptInputParameterType type = holder->def->optInputs[paramIndex].type;
    if (type != TA_OptInput_RealRange && type != TA_OptInput_RealList)
        return TA_INVALID_PARAM_HOLDER_TYPE;
    holder->opt[paramIndex].real = optInValue;
    return TA_SUCCESS;
}

// The function knows only the start of the array, not its length, so providing enough room for the
// results is up to the caller.
TA_RetCode TA_SetOutputParamIntegerPtr(TA_ParamHolder* params, unsigned int paramIndex, TA_Integer* out)
{
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    if (!out || paramIndex >= holder->def->info.nbOutput)
        return TA_BAD_PARAM;
    if (holder->def->outputs[paramIndex].type != TA_Output_Integer)
        return TA_INVALID_PARAM_HOLDER_TYPE;
    holder->out[paramIndex].integer = out;
    holder->out[paramIndex].set = true;
    return TA_SUCCESS;
}

TA_RetCode TA_SetOutputParamRealPtr(TA_ParamHolder* params, unsigned int paramIndex, TA_Real* out)
{
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    if (!out || paramIndex >= holder->def->info.nbOutput)
        return TA_BAD_PARAM;
    if (holder->def->outputs[paramIndex].type != TA_Output_Real)
        return TA_INVALID_PARAM_HOLDER_TYPE;
    holder->out[paramIndex].real = out;
    holder->out[paramIndex].set = true;
    return TA_SUCCESS;
}

// Works before any input or output is set, because it does not look at their set marks. The
// optional parameters are in the holder passed on, so set them first if the lookback should
// reflect them.
TA_RetCode TA_GetLookback(const TA_ParamHolder* params, TA_Integer* lookback)
{
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    if (!lookback)
        return TA_BAD_PARAM;
    *lookback = holder->def->lookback(*holder);
    return TA_SUCCESS;
}

// Inputs are checked before outputs, so with both missing the caller sees
// TA_INPUT_NOT_ALL_INITIALIZE. The set marks are not cleared, so one holder can serve several
// calls with different index ranges.
TA_RetCode TA_CallFunc(const TA_ParamHolder* params, TA_Integer startIdx, TA_Integer endIdx, TA_Integer* outBegIdx,
    TA_Integer* outNbElement)
{
    Holder* holder = holderOf(params);
    if (!holder)
        return TA_INVALID_PARAM_HOLDER;
    if (!outBegIdx || !outNbElement)
        return TA_BAD_PARAM;
    const TA_FuncInfo& info = holder->def->info;
    for (unsigned i = 0; i < info.nbInput; ++i)
        if (!holder->in[i].set)
            return TA_INPUT_NOT_ALL_INITIALIZE;
    for (unsigned i = 0; i < info.nbOutput; ++i)
        if (!holder->out[i].set)
            return TA_OUTPUT_NOT_ALL_INITIALIZE;
    // The indexes are passed on unchecked, and the function's own return code goes back to the
    // caller unchanged.
    return holder->def->call(*holder, startIdx, endIdx, outBegIdx, outNbElement);
}

}  // extern "C"
