/*
 * Turns functions of the TA-Lib catalogue into indicators, taking names, inputs, parameters and
 * outputs from the library's own descriptions. registerAll makes one prototype for each accepted
 * function; clones of it share one set of description lists and keep their own parameter values.
 * calculate binds inputs, then options, asks for the lookback, binds outputs and calls the
 * library, and that order matters because each step builds on the one before. Default drawables
 * are first planned as plain data and become objects bound to the indicator on request. ADX is the
 * exception throughout, with two outputs more than the library declares for it.
 */
#include "analysis/rv_talib_indicator.h"

#include "analysis/rv_color_scheme.h"
#include "analysis/rv_drawable.h"
#include "analysis/rv_drawable_registry.h"
#include "analysis/rv_indicator_registry.h"
#include "core/rv_error.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <ctime>
#include <random>
#include <set>

namespace {

const char* const kSkippedGroups[] = {"Pattern Recognition", "Math Operators", "Math Transform", "Statistic Functions"};
// Resolved to handles at registration; a name the library does not know drops out without effect.
const char* const kSkippedFunctions[] = {"DX",    "MACDFIX", "RMO",      "MINUS_DI", "MINUS_DM", "PLUS_DI", "PLUS_DM",
                                         "NVIMA", "PVIMA",   "PVI_MACD", "BETA",     "CORREL",   "TRANGE"};

// Catalogue price flags in the order the inputs carry their fields, with the
// series type of each.
const struct {
    // The order is also that of the field arguments of TA_SetInputParamPricePtr, which calculate
    // fills by index into this table. Reordering the rows would hand the library the wrong fields.
    int flag;
    unsigned int type;
} kPriceFields[] = {
    {TA_IN_PRICE_OPEN, RvSeriesId::eOpen},     {TA_IN_PRICE_HIGH, RvSeriesId::eHigh},
    {TA_IN_PRICE_LOW, RvSeriesId::eLow},       {TA_IN_PRICE_CLOSE, RvSeriesId::eClose},
    {TA_IN_PRICE_VOLUME, RvSeriesId::eVolume}, {TA_IN_PRICE_OPENINTEREST, RvSeriesId::eOpenInterest},
};

// Text without the prefix comes back unchanged, so calls can be chained.
wxString stripPrefix(const wxString& text, const char* prefix)
{
    wxString rest;
    return text.StartsWith(prefix, &rest) ? rest : text;
}

void makeEmpty(RvSeries& series)
{
    // An end of 0 with a begin of at least 1 makes RvSeries::isValid false, even though the data
    // pointer stays set.
    series.end = 0;
    series.begin = std::max(1, series.offset);
}

// Places a computed run: value k of the buffer belongs to bar begin + k. The
// end becomes the last computed bar rather than staying the caller's: a range
// narrowed by a real input ends earlier, and bars past it hold no value.
void placeResult(RvSeries& series, int begin, int count)
{
    if (count <= 0) {
        makeEmpty(series);
        return;
    }
    // With begin 14 and count 87, the first value in the buffer is bar 14 and the end is bar 100.
    series.begin = series.offset = begin;
    series.end = begin + count - 1;
}

}  // namespace

TaLibIndicator::TaLibIndicator(const TA_FuncHandle* handle)
{
    // A refused handle still gives an object, but one without name, inputs or outputs; the methods
    // that need the description test m_funcInfo first.
    if (TA_GetFuncInfo(handle, &m_funcInfo) != TA_SUCCESS)
        m_funcInfo = nullptr;
    if (m_funcInfo) {
        m_name = RvAtom(wxString::FromUTF8(m_funcInfo->name));
        m_group = RvAtom(wxString::FromUTF8(m_funcInfo->group));
        m_displayText = wxString::FromUTF8(m_funcInfo->hint);
    }
    // Comes after the name is set, because the name is the key under which the lists are kept.
    m_lists = &listsFor(m_funcInfo, m_name);
}

// Takes over the description of the function and shares its lists by address. Parameters, inputs
// and drawables are dealt with in clone, each under its own flag.
TaLibIndicator::TaLibIndicator(const TaLibIndicator& other)
    : RvIndicator(other),
      m_name(other.m_name),
      m_group(other.m_group),
      m_displayText(other.m_displayText),
      m_funcInfo(other.m_funcInfo),
      m_lists(other.m_lists)
{
}

TaLibIndicator::~TaLibIndicator() = default;

const TaLibIndicator::FunctionLists& TaLibIndicator::listsFor(const TA_FuncInfo* info, RvAtom name)
{
    // Entries are made once per function and never removed or changed, so an
    // indicator may keep the address and read it without the lock.
    static std::mutex mutex;
    static auto* tables = new std::map<RvAtom, std::unique_ptr<FunctionLists>>;
    static const FunctionLists* none = new FunctionLists;
    // A shared empty set stands in for a missing description, so m_lists can be read without a
    // null test.
    if (!info)
        return *none;
    std::lock_guard<std::mutex> guard(mutex);
    // Looking up a new name inserts a null pointer, which marks lists still to be built. They are
    // filled under the lock, so a second thread asking for the same function waits until they are
    // complete.
    std::unique_ptr<FunctionLists>& entry = (*tables)[name];
    if (entry)
        return *entry;
    entry = std::make_unique<FunctionLists>();
    const TA_FuncHandle* handle = info->handle;

    for (unsigned int i = 0; i < info->nbInput; ++i) {
        const TA_InputParameterInfo* in = nullptr;
        if (TA_GetInputParameterInfo(handle, i, &in) != TA_SUCCESS || !in)
            continue;
        if (in->type == TA_Input_Price) {
            for (const auto& field : kPriceFields) {
                // One price input of the library becomes one series for each flagged field: high,
                // low and close give three entries. calculate takes the caller's series apart in
                // the same order.
                if (in->flags & field.flag)
                    entry->inputTypes.push_back(field.type);
            }
        } else {
            entry->inputTypes.push_back(RvSeriesId::eIndicatorOutput);
        }
    }

    for (unsigned int i = 0; i < info->nbOptInput; ++i) {
        const TA_OptInputParameterInfo* opt = nullptr;
        if (TA_GetOptInputParameterInfo(handle, i, &opt) != TA_SUCCESS || !opt)
            continue;
        RvParamInfo param;
        param.name = RvAtom(wxString::FromUTF8(opt->displayName));
        param.description = wxString::FromUTF8(opt->hint);
        // The library states defaults as doubles. Whole-number options are rounded by adding 0.5
        // and cutting off, so 13.9999 becomes 14 and not 13. The tag chosen here is the one
        // setParam insists on later.
        if (opt->type == TA_OptInput_RealRange || opt->type == TA_OptInput_RealList)
            param.value = RvDataValue::fromDouble(opt->defaultValue);
        else
            param.value = RvDataValue::fromInt(static_cast<int32_t>(opt->defaultValue + 0.5));
        entry->paramInfos.push_back(param);
    }

    if (name == RvAtom("ADX")) {
        // The +DI and -DI lines are computed alongside; the record declares one output.
        entry->outputNames = {RvAtom("ADX"), RvAtom("+DI"), RvAtom("-DI")};
    } else {
        for (unsigned int i = 0; i < info->nbOutput; ++i) {
            const TA_OutputParameterInfo* out = nullptr;
            if (TA_GetOutputParameterInfo(handle, i, &out) != TA_SUCCESS || !out)
                continue;
            wxString text = wxString::FromUTF8(out->paramName);
            text = stripPrefix(stripPrefix(stripPrefix(text, "out"), "Int"), "Real");
            // "outReal" loses both prefixes and ends up empty, so the function's own name stands
            // in; "outRealUpperBand" becomes "UpperBand".
            entry->outputNames.push_back(text.empty() ? name : RvAtom(text));
        }
    }
    return *entry;
}

// Marks the one function whose output list is written by hand and whose extra lines calculate has
// to fill itself.
bool TaLibIndicator::isAdx() const
{
    static const RvAtom adx("ADX");
    return m_name == adx;
}

void TaLibIndicator::registerAll()
{
    RvIndicatorRegistry* registry = RvIndicatorRegistry::current();
    // Without a current registry, or when the library does not start, nothing is registered and no
    // error is reported.
    if (!registry || TA_Initialize() != TA_SUCCESS)
        return;
    TA_StringTable* groups = nullptr;
    if (TA_GroupTableAlloc(&groups) != TA_SUCCESS || !groups)
        return;
    std::set<const TA_FuncHandle*> skipped;
    for (const char* name : kSkippedFunctions) {
        const TA_FuncHandle* handle = nullptr;
        if (TA_GetFuncHandle(name, &handle) == TA_SUCCESS && handle)
            skipped.insert(handle);
    }
    for (unsigned int g = 0; g < groups->size; ++g) {
        const char* group = groups->string[g];
        // Compares the characters, since the group names in the library's table are different
        // pointers from the literals above.
        if (std::any_of(std::begin(kSkippedGroups), std::end(kSkippedGroups),
                        [group](const char* s) { return std::strcmp(s, group) == 0; }))
            continue;
        TA_StringTable* functions = nullptr;
        if (TA_FuncTableAlloc(group, &functions) != TA_SUCCESS || !functions)
            continue;
        for (unsigned int f = 0; f < functions->size; ++f) {
            const TA_FuncHandle* handle = nullptr;
            if (TA_GetFuncHandle(functions->string[f], &handle) != TA_SUCCESS || !handle || skipped.count(handle))
                continue;
            RvObjectSmartPtr<RvIndicator> prototype(new TaLibIndicator(handle));
            registry->addIndicator(prototype.get());  // a refused prototype goes with `prototype`
        }
        // The name table was allocated for this group alone and has to be given back before the
        // next group replaces the pointer.
        TA_FuncTableFree(functions);
    }
    TA_GroupTableFree(groups);
}

RvIndicator* TaLibIndicator::clone(int flags) const
{
    auto* copy = new TaLibIndicator(*this);
    if (flags & eCloneParams) {
        copy->m_params = m_params;
        copy->m_paramsSet = m_paramsSet;
    }
    // Source indicators to their clones, so that each is cloned once. The
    // clone itself is not held here: nothing may drop its last reference
    // before the caller takes one.
    std::map<const RvIndicator*, RvObjectSmartPtr<RvIndicator>> clones;
    // Null while inputs are remapped and set to this indicator for the drawables. A drawable that
    // shows this indicator has to read the outputs of the copy, not those of the original or of
    // yet another clone.
    const RvIndicator* self = nullptr;
    auto remap = [&](const RvSeriesId& id) {
        // Price fields, constants and identifiers without an indicator have nothing to redirect.
        if (id.type != RvSeriesId::eIndicatorOutput || !id.indicator)
            return id;
        const RvIndicator* source = id.indicator.get();
        RvIndicator* target = nullptr;
        if (source == self) {
            target = copy;
        } else {
            // Two bindings to one source must end at one clone: a band reading outputs 0 and 2 of
            // another indicator would otherwise have that indicator cloned twice.
            auto found = clones.find(source);
            if (found == clones.end())
                found = clones
                            .emplace(source, RvObjectSmartPtr<RvIndicator>(source->clone(eCloneParams | eCloneInputs)))
                            .first;
            target = found->second.get();
        }
        // When the target is the copy itself, this identifier may hold its first reference. It has
        // to be stored by the receiver before the temporary goes, or the count falls back to 0 and
        // takes the copy with it.
        return RvSeriesId(target, static_cast<unsigned int>(id.outputIndex));
    };

    if (flags & eCloneInputs) {
        // Only the first real input is ever bound.
        const std::vector<unsigned int>& types = getInputTypes();
        for (unsigned int i = 0; i < types.size(); ++i) {
            if (types[i] != RvSeriesId::eIndicatorOutput)
                continue;
            const RvSeriesId& bound = getInput(i);
            if (bound.isValid())
                copy->setInput(i, remap(bound));
            break;
        }
    }
    if (flags & eCloneDrawables) {
        self = this;
        for (const RvObjectSmartPtr<RvDrawable>& source : m_drawables) {
            if (!source)
                continue;
            RvObjectSmartPtr<RvDrawable> drawable(source->clone());
            if (!drawable)
                continue;
            // The bindings are set again one by one so that they lead to the cloned indicators.
            // Unbound parameters are left as the drawable's own clone has them.
            for (const RvDataInfo& param : drawable->getParamInfos()) {
                const RvSeriesId& bound = source->getSeries(param.name);
                if (bound.isValid())
                    drawable->setSeries(param.name, remap(bound));
            }
            if (const RvColorScheme* sourceScheme = source->getColorScheme(false)) {
                if (RvColorScheme* scheme = sourceScheme->clone()) {
                    // Holds a reference while series are bound to the scheme, and lets go after
                    // the drawable has been given it.
                    RvObjectSmartPtr<RvColorScheme> held(scheme);
                    for (const RvDataInfo& param : scheme->getParamInfos()) {
                        const RvSeriesId& bound = sourceScheme->getSeries(param.name);
                        if (bound.isValid())
                            scheme->setSeries(param.name, remap(bound));
                    }
                    drawable->setColorScheme(scheme);
                }
            }
            copy->m_drawables.push_back(drawable);
        }
    }
    return copy;
}

int TaLibIndicator::getDefaultZoneType() const
{
    if (!m_funcInfo)
        return eOwnZone;
    // A function not meant to lie over its input gets a zone of its own, or the volume zone when
    // the library marks it as scaled like volume.
    if (!(m_funcInfo->flags & TA_FUNC_FLG_OVERLAP))
        return (m_funcInfo->flags & TA_FUNC_FLG_VOLUME) ? eVolumeZone : eOwnZone;
    const std::vector<unsigned int>& types = getInputTypes();
    for (unsigned int i = 0; i < types.size(); ++i) {
        if (types[i] != RvSeriesId::eIndicatorOutput)
            continue;
        const RvSeriesId& bound = getInput(i);
        // An overlay belongs where its feed is drawn: a moving average over RSI asks the RSI and
        // lands in the own-zone type, while one over closing prices falls through to the price
        // zone.
        if (bound.isValid() && bound.indicator)
            return bound.indicator->getDefaultZoneType();
        break;
    }
    return ePriceZone;
}

const std::vector<unsigned int>& TaLibIndicator::getInputTypes() const
{
    return m_lists->inputTypes;
}

const std::vector<RvParamInfo>& TaLibIndicator::getParamInfos() const
{
    return m_lists->paramInfos;
}

const std::vector<RvParamInfo>& TaLibIndicator::getParams() const
{
    // Until a parameter is set, the shared defaults are returned directly, so the reference may
    // point into a different vector after the first setParam.
    return m_paramsSet ? m_params : m_lists->paramInfos;
}

int TaLibIndicator::setParam(unsigned int index, const RvDataValue& value)
{
    if (index >= m_lists->paramInfos.size())
        return Rv::eInvalidIndex;
    // The first change copies the shared defaults into this indicator; writing to the shared list
    // would change every other indicator of the same function.
    if (!m_paramsSet) {
        m_params = m_lists->paramInfos;
        m_paramsSet = true;
    }
    // calculate picks the library's setter by this tag, so a value of another type would have its
    // whole calculation refused. The old value stays in place.
    if (m_params[index].value.tag != value.tag)
        return Rv::eTypeMismatch;
    m_params[index].value = value;
    return Rv::eNoError;
}

const std::vector<RvAtom>& TaLibIndicator::getOutputNames() const
{
    return m_lists->outputNames;
}

int TaLibIndicator::calculate(const std::vector<RvSeries>& inputs, std::vector<RvSeries>& outputs)
{
    if (!m_funcInfo || inputs.size() < getInputTypes().size() || outputs.size() < getOutputNames().size() ||
        inputs.empty() || outputs.empty())
        return Rv::eInvalidInput;
    const TA_FuncHandle* handle = m_funcInfo->handle;
    // A failure in the library shows up as outputs without values, not as an error code. The error
    // code is kept for wrong numbers of series.
    auto failed = [&outputs]() {
        for (RvSeries& out : outputs)
            makeEmpty(out);
        return Rv::eNoError;
    };

    TA_ParamHolder* holder = nullptr;
    if (TA_ParamHolderAlloc(handle, &holder) != TA_SUCCESS || !holder)
        return failed();
    // Frees the holder on each of the early returns below.
    std::unique_ptr<TA_ParamHolder, TA_RetCode (*)(TA_ParamHolder*)> holderGuard(holder, &TA_ParamHolderFree);

    int start = 0;
    int end = inputs[0].end;
    // The catalogue writes up to end - start + 1 values into each output:
    // never more than the caller's buffers hold.
    for (unsigned int j = 0; j < getOutputNames().size(); ++j)
        end = std::min(end, outputs[j].end);

    bool ok = true;
    // Counts the caller's series while i counts the library's inputs. A price input of high, low
    // and close moves k by 3 and i by 1, so the two must not be mixed up.
    size_t k = 0;
    int firstReal = -1;  // the first bar at which every real input has a value
    for (unsigned int i = 0; i < m_funcInfo->nbInput && ok; ++i) {
        const TA_InputParameterInfo* in = nullptr;
        if (TA_GetInputParameterInfo(handle, i, &in) != TA_SUCCESS || !in)
            return failed();
        if (in->type == TA_Input_Price) {
            const double* fields[6] = {};
            for (size_t f = 0; f < 6; ++f) {
                // origin() shifts the pointer so that the index is the bar number: with offset 14,
                // index 14 reaches data[0]. One range of bars then fits all inputs. Fields without
                // a flag stay null.
                if (in->flags & kPriceFields[f].flag)
                    fields[f] = inputs[k++].origin();
            }
            ok = TA_SetInputParamPricePtr(holder, i, fields[0], fields[1], fields[2], fields[3], fields[4],
                                          fields[5]) == TA_SUCCESS;
        } else if (in->type == TA_Input_Real) {
            const RvSeries& series = inputs[k++];
            ok = TA_SetInputParamRealPtr(holder, i, series.origin()) == TA_SUCCESS;
            // The latest begin and the earliest end win, so the range covers bars for which all
            // real inputs have values. Price fields do not take part and are taken to start at bar
            // 0.
            firstReal = std::max(firstReal, series.begin);
            end = std::min(end, series.end);
        } else {
            ok = false;  // the catalogue has no integer inputs
        }
    }
    // A value the catalogue refuses fails the call, so the outputs stay empty:
    // going on would compute with the default under the label of the refused one.
    const std::vector<RvParamInfo>& params = getParams();
    for (unsigned int i = 0; i < params.size() && ok; ++i) {
        // The library refuses an integer option set as a real number and the other way round.
        if (params[i].value.tag == RvDataValue::eInt32)
            ok = TA_SetOptInputParamInteger(holder, i, params[i].value.payload.i32) == TA_SUCCESS;
        else
            ok = TA_SetOptInputParamReal(holder, i, params[i].value.toDouble()) == TA_SUCCESS;
    }
    // The catalogue reads each input from lookback bars before the first bar
    // it computes: start a full lookback after the first bar of every real
    // input (not at that first bar), or it reads in front of the feed's values,
    // before the start of its buffer.
    int lookback = 0;
    // Asked after the options are set, since it depends on them: a simple average over 10 bars
    // looks back 9.
    if (ok && TA_GetLookback(holder, &lookback) != TA_SUCCESS)
        ok = false;
    // A feed beginning at bar 9 with a lookback of 9 gives start 18, whose window covers bars 9 to
    // 18. For a feed that begins at bar 0 start stays 0, and the library itself skips the bars it
    // cannot compute.
    if (firstReal > 0)
        start = std::max(start, firstReal + std::max(lookback, 0));
    // Too few bars for even one value is handled like a failure: all outputs come back empty.
    if (!ok || start > end)
        return failed();

    // The catalogue refuses a real buffer for an integer output: those go
    // through a scratch buffer and are widened into the caller's doubles.
    std::vector<std::vector<int>> intOutputs(m_funcInfo->nbOutput);
    for (unsigned int j = 0; j < m_funcInfo->nbOutput && ok; ++j) {
        const TA_OutputParameterInfo* out = nullptr;
        if (TA_GetOutputParameterInfo(handle, j, &out) != TA_SUCCESS || !out)
            return failed();
        if (out->type == TA_Output_Integer) {
            // One element for each bar of the range is the most the library can write. The buffer
            // must keep its size from here on, as the holder keeps the pointer.
            intOutputs[j].resize(static_cast<size_t>(end - start + 1));
            ok = TA_SetOutputParamIntegerPtr(holder, j, intOutputs[j].data()) == TA_SUCCESS;
        } else {
            // The library puts its first value at index 0 of this pointer, not at the bar number.
            // Outputs therefore have to come in with offset 0, where origin() is the start of the
            // buffer.
            ok = TA_SetOutputParamRealPtr(holder, j, outputs[j].origin()) == TA_SUCCESS;
        }
    }
    // outBeg receives the first bar with a value and outNb the number of values: a 10-bar average
    // over bars 0 to 99 reports 9 and 91.
    int outBeg = 0, outNb = 0;
    if (!ok || TA_CallFunc(holder, start, end, &outBeg, &outNb) != TA_SUCCESS || outNb <= 0)
        return failed();
    holderGuard.reset();

    // The library call fills only the first of the three ADX outputs; the other two are computed
    // and placed further down.
    const unsigned int computed = isAdx() ? 1u : m_funcInfo->nbOutput;
    for (unsigned int j = 0; j < computed; ++j) {
        // Only integer outputs have a scratch buffer. Just outNb values are copied, because the
        // rest of it holds no results.
        if (!intOutputs[j].empty())
            std::copy(intOutputs[j].begin(), intOutputs[j].begin() + outNb, outputs[j].data);
        placeResult(outputs[j], outBeg, outNb);
    }
    if (isAdx()) {
        // The two DI lines use the period of the ADX line, so that all three describe the same
        // span.
        const int period = params.empty() ? 14 : params[0].value.toInt();
        // The ADX price input is unpacked as high, low and close, which fixes these three
        // positions.
        const double* high = inputs[0].origin();
        const double* low = inputs[1].origin();
        const double* close = inputs[2].origin();
        int beg = 0, nb = 0;
        // Each DI line is placed by its own begin and count, as it starts earlier than the ADX
        // line: with period 14 and no unstable period set, at bar 14 against bar 27. If the call
        // fails, only this line ends up empty.
        if (TA_PLUS_DI(start, end, high, low, close, period, &beg, &nb, outputs[1].origin()) != TA_SUCCESS)
            nb = 0;
        placeResult(outputs[1], beg, nb);
        beg = nb = 0;
        if (TA_MINUS_DI(start, end, high, low, close, period, &beg, &nb, outputs[2].origin()) != TA_SUCCESS)
            nb = 0;
        placeResult(outputs[2], beg, nb);
    }
    return Rv::eNoError;
}

RvSeriesId TaLibIndicator::Binding::series(RvIndicator* indicator) const
{
    // A negative output index marks a fixed level, for which the indicator is not used.
    if (output < 0)
        return RvSeriesId::constant(constant);
    return RvSeriesId(indicator, static_cast<unsigned int>(output));
}

std::vector<TaLibIndicator::DefaultDrawable> TaLibIndicator::defaultDrawables() const
{
    // Outputs go by index: an RvSeriesId of this indicator would take (and, on
    // an unheld clone, drop) the only reference to it.
    auto out = [](const char* parameter, int k) {
        Binding b;
        b.parameter = parameter;
        b.output = k;
        return b;
    };
    auto level = [](const char* parameter, double value) {
        Binding b;
        b.parameter = parameter;
        b.constant = value;
        return b;
    };
    auto drawable = [](const char* kind, std::vector<Binding> bindings, wxColour colour) {
        DefaultDrawable d;
        d.kind = kind;
        d.bindings = std::move(bindings);
        d.colour = colour;
        return d;
    };
    const wxColour red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), black(0, 0, 0);
    const wxString name = m_name.string();

    // The library orders the bands as upper, middle, lower, so the fill runs from output 2 to
    // output 0 and the dashed line is output 1.
    if (name == "BBANDS")
        return {drawable("MOUNTAINBAND", {out("LOWER_CLIFF", 2), out("UPPER_CLIFF", 0)}, wxColour(231, 231, 190)),
                drawable("SHORTDASHLINE", {out("DATA", 1)}, wxColour(175, 175, 145)),
                drawable("SOLIDLINE", {out("DATA", 0)}, red), drawable("SOLIDLINE", {out("DATA", 2)}, blue)};
    if (name == "ACCBANDS")
        return {drawable("MOUNTAINBAND", {out("LOWER_CLIFF", 2), out("UPPER_CLIFF", 0)}, wxColour(220, 220, 0)),
                drawable("SHORTDASHLINE", {out("DATA", 1)}, wxColour(175, 175, 145))};
    if (name == "ADX")
        return {drawable("MOUNTAIN", {level("BASE", 0), out("CLIFF", 0)}, wxColour(228, 228, 200)),
                drawable("MOUNTAIN", {level("BASE", 20), out("CLIFF", 0)}, wxColour(255, 255, 0)),
                drawable("SOLIDLINE", {out("DATA", 0)}, black), drawable("SOLIDLINE", {out("DATA", 1)}, green),
                drawable("SOLIDLINE", {out("DATA", 2)}, red)};
    // The levels 70 and 30 each appear twice, as a horizontal line and as the base of an area, and
    // have to be changed in pairs.
    if (name == "RSI")
        return {drawable("HORZLINE", {level("YOffset", 70)}, wxColour(10, 0, 0)),
                drawable("MOUNTAIN", {level("BASE", 70), out("CLIFF", 0)}, red),
                drawable("HORZLINE", {level("YOffset", 30)}, wxColour(0, 10, 0)),
                drawable("INVERTEDMOUNTAIN", {level("BASE", 30), out("CLIFF", 0)}, green),
                drawable("SOLIDLINE", {out("DATA", 0)}, black)};
    // The colour stays unset because sarScheme makes createDefaultDrawables pick a scheme that is
    // fed a series instead of a colour.
    if (name == "SAR" || name == "SAREXT") {
        DefaultDrawable marks = drawable("MARKS", {out("DATA", 0)}, wxColour());
        marks.sarScheme = true;
        return {marks};
    }
    if (name == "STOCH" || name == "STOCHF")
        return {drawable("SOLIDLINE", {out("DATA", 0)}, blue), drawable("SOLIDLINE", {out("DATA", 1)}, red)};

    std::vector<DefaultDrawable> list;
    if (!m_funcInfo)
        return list;
    for (unsigned int k = 0; k < m_funcInfo->nbOutput; ++k) {
        const TA_OutputParameterInfo* info = nullptr;
        if (TA_GetOutputParameterInfo(m_funcInfo->handle, k, &info) != TA_SUCCESS || !info)
            continue;
        const int flags = info->flags;
        // An output may carry several flags; the first match in this order decides, and a solid
        // line is used when none matches.
        const char* kind = (flags & TA_OUT_LINE)        ? "SOLIDLINE"
                           : (flags & TA_OUT_DOT_LINE)  ? "DOTTEDLINE"
                           : (flags & TA_OUT_DASH_LINE) ? "LONGDASHLINE"
                           : (flags & TA_OUT_DOT)       ? "DOTTEDLINE"
                           : (flags & TA_OUT_HISTO)     ? "HISTOGRAM"
                                                        : "SOLIDLINE";
        const wxString param = wxString::FromUTF8(info->paramName);
        wxColour colour;
        // Names are mostly tested before flags, and the first hit ends the search. For MACD the
        // signal line turns red by its name, the histogram takes its fixed blue by its flag, and
        // the main line, being output 0 outside the price zone, becomes nearly black.
        if (param.Contains("Signal"))
            colour = red;
        else if (param.Contains("Up"))
            colour = green;
        else if (param.Contains("Down"))
            colour = red;
        else if (flags & TA_OUT_HISTO)
            colour = wxColour(88, 168, 208);
        else if (param.Contains("Lead"))
            colour = red;
        else if (flags & (TA_OUT_DOT_LINE | TA_OUT_DASH_LINE | TA_OUT_DOT))
            colour = red;
        else if (k == 0 && getDefaultZoneType() != ePriceZone)
            colour = wxColour(7, 7, 7);
        else {
            // A colour of its own, drawn afresh for each new indicator.
            std::minstd_rand random(static_cast<unsigned int>(std::time(nullptr)) + k);
            // Adding k to the seed gives outputs planned in the same second different seeds. The
            // remainder keeps each part between 0 and 254, which fits an unsigned char.
            const auto r = random() % 255, g = random() % 255, b = random() % 255;
            colour = wxColour(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                              static_cast<unsigned char>(b));
        }
        list.push_back(drawable(kind, {out("DATA", static_cast<int>(k))}, colour));
    }
    return list;
}

RvDrawableList TaLibIndicator::createDefaultDrawables() const
{
    // The bindings take references to this indicator; each is stored in its
    // drawable before the temporary that made it goes, so the count never
    // falls back to 0 on a fresh clone.
    auto* self = const_cast<TaLibIndicator*>(this);
    RvDrawableList list;
    for (const DefaultDrawable& plan : defaultDrawables()) {
        const RvDrawable* prototype = RvDrawableRegistry::instance()->getPrototype(RvAtom(plan.kind));
        // A kind without a prototype is left out, and the remaining drawables are still made.
        if (!prototype)
            continue;
        RvObjectSmartPtr<RvDrawable> drawable(prototype->clone());
        if (!drawable)
            continue;
        for (const Binding& binding : plan.bindings)
            drawable->setSeries(RvAtom(binding.parameter), binding.series(self));
        // The SAR scheme is bound to output 0 of this indicator, while the other scheme takes the
        // planned colour. If the registry lacks the scheme, the drawable is added without one
        // being set here.
        const char* schemeName = plan.sarScheme ? "SarColorScheme" : "UniColorScheme";
        if (const RvColorScheme* schemePrototype = RvColorSchemeRegistry::instance()->getPrototype(
                RvAtom(schemeName))) {
            RvObjectSmartPtr<RvColorScheme> scheme(schemePrototype->clone());
            if (plan.sarScheme)
                scheme->setSeries(RvAtom("SAR"), RvSeriesId(self, 0));
            else
                scheme->setColor(RvAtom("COLOR"), plan.colour);
            drawable->setColorScheme(scheme.get());
        }
        list.push_back(drawable);
    }
    return list;
}

RvDrawableList& TaLibIndicator::getDrawables(bool createDefaults)
{
    // An empty list counts as not made yet, so the defaults come back on the next request with
    // createDefaults after the last drawable has been removed.
    if (m_drawables.empty() && createDefaults)
        m_drawables = createDefaultDrawables();
    return m_drawables;
}

bool TaLibIndicator::configure(int pages)
{
    // With neither parameters nor outputs there is nothing to edit, and the answer is true without
    // asking the base class.
    if (getParams().empty() && getOutputNames().empty())
        return true;
    return RvIndicator::configure(pages);
}

// Entries pair with the parameters by position. An empty result can mean no options or one that
// could not be read.
std::vector<const TA_OptInputParameterInfo*> TaLibIndicator::optInputInfos() const
{
    std::vector<const TA_OptInputParameterInfo*> infos;
    if (!m_funcInfo)
        return infos;
    for (unsigned int i = 0; i < m_funcInfo->nbOptInput; ++i) {
        const TA_OptInputParameterInfo* info = nullptr;
        if (TA_GetOptInputParameterInfo(m_funcInfo->handle, i, &info) != TA_SUCCESS || !info)
            return {};  // a partial list would pair editors with the wrong values
        infos.push_back(info);
    }
    return infos;
}

int TaLibIndicator::setDrawables(const RvDrawableList& drawables)
{
    // Copies the list but not the drawables, so both lists refer to the same objects. Passing an
    // empty list lets getDrawables build the defaults again.
    m_drawables = drawables;
    return Rv::eNoError;
}

wxXmlNode* TaLibIndicator::toXml(wxXmlNode* parent, int flags) const
{
    // The function's name serves as the element's tag, not as an attribute.
    auto* element = new wxXmlNode(parent, wxXML_ELEMENT_NODE, m_name.string());
    writeXmlBody(element, flags);
    return element;
}

int TaLibIndicator::fromXml(const wxXmlNode* node)
{
    // The function is fixed at construction and is not changed by the element. The result is no
    // error whatever the body contains.
    readXmlBody(node);
    return Rv::eNoError;
}
