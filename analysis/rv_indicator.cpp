/*
 * Supplies what indicators have in common: tagged parameter values and their text form, labels,
 * comparison, inputs, drawables and storage as XML. Loading goes through createFromXml, which
 * clones a registered prototype and lets fromXml fill it. Saving writes lists backwards, because a
 * new XML node goes in front of its siblings. References can run in a ring, since an indicator
 * holds drawables whose bindings may hold the indicator again; teardown finds that case and breaks
 * it.
 */
#include "analysis/rv_indicator.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_drawable.h"
#include "core/rv_xml_utils.h"
#include "analysis/rv_indicator_registry.h"
#include "core/rv_error.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

namespace {

// Truncation toward zero that saturates instead of overflowing (NaN gives 0).
template <class I>
I truncateTo(double v)
{
    // Tested first because NaN fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(std::numeric_limits<I>::min()))
        return std::numeric_limits<I>::min();
    // The test has to be >= and not >: the largest int64_t becomes 2^63 as a double, one more than
    // the type can hold, and casting that value would be undefined.
    if (v >= static_cast<double>(std::numeric_limits<I>::max()))
        return std::numeric_limits<I>::max();
    return static_cast<I>(v);
}

using Payload = decltype(RvDataValue::payload);

// A value of `tag` held in the payload member of its width.
template <class T>
RvDataValue tagged(unsigned int tag, T Payload::*member, T v)
{
    // The caller must pair the tag with the member of that type, as the readers choose the payload
    // member by the tag alone.
    RvDataValue r;
    r.tag = tag;
    r.payload.*member = v;
    return r;
}

}  // namespace

// ---- RvDataValue -------------------------------------------------------------

RvDataValue RvDataValue::fromInt(int32_t v)
{
    return tagged(eInt32, &Payload::i32, v);
}

RvDataValue RvDataValue::fromUInt(uint32_t v)
{
    return tagged(eUInt32, &Payload::u32, v);
}

RvDataValue RvDataValue::fromInt64(int64_t v)
{
    return tagged(eInt64, &Payload::i64, v);
}

RvDataValue RvDataValue::fromUInt64(uint64_t v)
{
    return tagged(eUInt64, &Payload::u64, v);
}

RvDataValue RvDataValue::fromFloat(float v)
{
    return tagged(eFloat, &Payload::f, v);
}

RvDataValue RvDataValue::fromDouble(double v)
{
    return tagged(eDouble, &Payload::d, v);
}

double RvDataValue::toDouble() const
{
    // 64-bit integers beyond 2^53 lose their low bits in a double. An unknown tag reads as 0 here
    // and in the integer conversions.
    switch (tag) {
    case eInt32:
        return payload.i32;
    case eUInt32:
        return payload.u32;
    case eInt64:
        return static_cast<double>(payload.i64);
    case eUInt64:
        return static_cast<double>(payload.u64);
    case eFloat:
        return payload.f;
    case eDouble:
        return payload.d;
    default:
        return 0;
    }
}

float RvDataValue::toFloat() const
{
    return static_cast<float>(toDouble());
}

int RvDataValue::toInt() const
{
    // A real beyond 32 bits saturates instead of wrapping.
    if (tag == eFloat || tag == eDouble)
        return truncateTo<int32_t>(toDouble());
    // Integers keep their low 32 bits instead of saturating: an int64 of 4294967297 gives 1.
    return static_cast<int>(toUInt());
}

unsigned int RvDataValue::toUInt() const
{
    switch (tag) {
    case eInt32:
    case eUInt32:
        // A signed value is read through the unsigned member, so -1 gives 4294967295.
        return payload.u32;
    case eInt64:
    case eUInt64:
        return static_cast<uint32_t>(payload.u64);
    case eFloat:
    case eDouble:
        // The step through 64 bits keeps reals between 2^31 and 2^32 intact, which a 32-bit signed
        // step would cut off. A negative real wraps: -1.5 becomes -1 and then 4294967295.
        return static_cast<uint32_t>(truncateTo<int64_t>(toDouble()));
    default:
        return 0;
    }
}

int64_t RvDataValue::toInt64() const
{
    switch (tag) {
    case eInt32:
        return payload.i32;
    case eUInt32:
        return payload.u32;
    case eInt64:
    case eUInt64:
        return payload.i64;
    case eFloat:
    case eDouble:
        return truncateTo<int64_t>(toDouble());
    default:
        return 0;
    }
}

RvDataValue RvDataValue::convertTo(unsigned int newTag) const
{
    // An equal tag returns the value unchanged, so no precision is lost on a detour through
    // another type.
    if (newTag == tag)
        return *this;
    switch (newTag) {
    case eInt32:
        return fromInt(toInt());
    case eUInt32:
    case eUInt64:
        return fromUInt(toUInt());
    case eInt64:
        return fromInt64(toInt64());
    case eFloat:
        return fromFloat(toFloat());
    case eDouble:
        return fromDouble(toDouble());
    default:
        return RvDataValue();
    }
}

bool RvDataValue::operator!=(const RvDataValue& other) const
{
    // Values of different types differ even when their numbers agree: int 1 is not equal to double
    // 1.0.
    if (tag != other.tag)
        return true;
    switch (tag) {
    case eInt32:
    case eUInt32:
        return payload.u32 != other.payload.u32;
    case eInt64:
    case eUInt64:
        return payload.u64 != other.payload.u64;
    case eFloat:
        return payload.f != other.payload.f;
    case eDouble:
        return payload.d != other.payload.d;
    default:
        // A value with an unknown tag differs even from itself, as a NaN does above.
        return true;
    }
}

wxString RvDataValue::cText(double v, int decimals)
{
    char buffer[400];  // the largest double in fixed notation, with room for the decimals
    // std::to_chars ignores the locale, so the decimal separator is a point on every machine and
    // stored text can be read anywhere. Too many decimals for the buffer end in an error and an
    // empty string.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return wxString();
    return wxString(buffer, wxConvLibc, static_cast<size_t>(result.ptr - buffer));
}

wxString RvDataValue::toText() const
{
    // The suffix carries the type into the file: a double 2.5 becomes "2.500000D" and an integer
    // 14 becomes "14L". Anything past the sixth decimal of a real is rounded away.
    if (tag == eFloat || tag == eDouble)
        return cText(toDouble(), 6) + "D";
    return wxString::Format("%dL", toInt());
}

bool RvDataValue::fromText(const wxString& text, RvDataValue& value)
{
    const std::string s = text.ToStdString();
    double number = 0;
    const char* after = readLeadingNumber(s, number);
    if (!after)
        return false;
    // Only the L suffix makes an integer; a number followed by D, by something else or by nothing
    // is read as a double. The output value is untouched whenever false is returned.
    if (after < s.c_str() + s.size() && (*after == 'L' || *after == 'l')) {
        const double rounded = std::trunc(number + 0.5);
        // Written as a negated range test so that NaN is refused as well, before a cast that would
        // be undefined for it.
        if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
            return false;
        value = fromInt(static_cast<int32_t>(rounded));
        return true;
    }
    value = fromDouble(number);
    return true;
}

// ---- RvParamInfo --------------------------------------------------------------

wxString RvParamInfo::getValueText() const
{
    if (value.tag == RvDataValue::eInt32)
        return wxString::Format("%d", value.payload.i32);
    // A label for the user, so in the user's locale; files use toText.
    if (value.tag == RvDataValue::eDouble)
        return wxString::Format("%.2lf", value.payload.d);
    return wxString();
}

// ---- RvIndicator ----------------------------------------------------------------

RvIndicator::RvIndicator(const RvIndicator& other) : RvObject(other)
{
}

RvIndicator::~RvIndicator() = default;

RvDrawableList RvIndicator::createDefaultDrawables() const
{
    return RvDrawableList();
}

namespace {
// Atomic, so the handler may be set on one thread while another reads it.
std::atomic<RvIndicator::ConfigureHandler> g_configureHandler{nullptr};
}

void RvIndicator::setConfigureHandler(ConfigureHandler handler)
{
    g_configureHandler.store(handler);
}

RvIndicator::ConfigureHandler RvIndicator::configureHandler()
{
    return g_configureHandler.load();
}

bool RvIndicator::configure(int pages)
{
    // Loaded once into a local, so a handler reset between the test and the call cannot lead to a
    // call through null. Without a handler the answer is false.
    const ConfigureHandler handler = configureHandler();
    return handler ? handler(*this, pages) : false;
}

wxString RvIndicator::getLabel() const
{
    // Builds name, parameters and source: parameters 20 and 2.5 of an indicator X give "X(20,
    // 2.50)", with the decimal sign of the user's locale. The text of an input follows in square
    // brackets. An indicator without parameters shows its name alone, whatever its inputs.
    wxString label = getName().string();
    const std::vector<RvParamInfo>& params = getParams();
    if (params.empty())
        return label;
    label += "(";
    for (const RvParamInfo& p : params)
        label += p.getValueText() + ", ";
    // Takes off the ", " that the loop left after the last parameter.
    label.RemoveLast(2);
    label += ")";
    const std::vector<unsigned int>& types = getInputTypes();
    for (unsigned int i = 0; i < types.size(); ++i) {
        if (types[i] != RvSeriesId::eIndicatorOutput)
            continue;
        const RvSeriesId& input = getInput(i);
        wxString text;
        if (input.isValid() && input.getDisplayText(text)) {
            label += "[" + text + "]";
            // Only the first indicator input that yields a text is shown.
            break;
        }
    }
    return label;
}

// The flags choose what is compared beyond the name: parameters in order, then the input.
// Drawables play no part, whatever the flags say.
bool RvIndicator::isEqual(const RvIndicator* other, int flags) const
{
    if (other == this)
        return true;
    if (!other || getName() != other->getName())
        return false;
    if (flags & eCloneParams) {
        const std::vector<RvParamInfo>& mine = getParams();
        const std::vector<RvParamInfo>& theirs = other->getParams();
        // Indicators of one name have lists of one length; guard anyway.
        if (mine.size() != theirs.size())
            return false;
        for (size_t i = 0; i < mine.size(); ++i) {
            if (mine[i].value != theirs[i].value)
                return false;
        }
    }
    if (flags & eCloneInputs) {
        const std::vector<unsigned int>& types = getInputTypes();
        for (unsigned int i = 0; i < types.size(); ++i) {
            // The first input of type eIndicatorOutput decides the answer. The double negation is
            // there because the comparison used is operator!=.
            if (types[i] == RvSeriesId::eIndicatorOutput)
                return !(getInput(i) != other->getInput(i));
        }
    }
    return true;
}

int RvIndicator::setup(RvCalculator* calculator)
{
    if (!calculator)
        return Rv::eInvalidInputObject;
    // The drawables read the calculator's views while they resolve.
    RvAnalysisGuard guard;
    // A copy: a drawable's setup must not see the list change under it.
    const RvDrawableList drawables = getDrawables(true);
    for (const RvObjectSmartPtr<RvDrawable>& drawable : drawables) {
        if (!drawable)
            continue;
        // The first failure ends the loop, so the drawables after it have not been set up for this
        // calculator.
        if (const int rc = drawable->setup(calculator))
            return rc;
    }
    return Rv::eNoError;
}

int RvIndicator::setInput(unsigned int index, const RvSeriesId& series)
{
    if (index >= getInputTypes().size())
        return Rv::eInvalidIndex;
    // A series that depends on this indicator would close a loop in which it needs its own result.
    // A refused series leaves the earlier input in place.
    if (!series.indicator || series.dependsOn(this))
        return Rv::eInvalidInput;
    m_inputs[index] = series;
    return Rv::eNoError;
}

const RvSeriesId& RvIndicator::getInput(unsigned int index) const
{
    const auto found = m_inputs.find(index);
    // An index never set gives the shared null identifier, so callers test isValid instead of a
    // pointer.
    return found != m_inputs.end() ? found->second : RvSeriesId::nullId();
}

bool RvIndicator::getOutputText(unsigned int outputIndex, wxString& text) const
{
    text = getLabel();
    const std::vector<RvAtom>& outputs = getOutputNames();
    // The output name is added only when there is a choice: one output gives the plain label,
    // several give label.output. An index out of range also gives the plain label, and the result
    // is still true.
    if (outputs.size() > 1 && outputIndex < outputs.size())
        text += "." + outputs[outputIndex].string();
    return true;
}

int RvIndicator::replaceDrawables(const RvDrawableList& drawables)
{
    // Dropping the old drawables can release the last references to this indicator, so one extra
    // reference keeps it alive until setDrawables has returned. Nothing of the object is used
    // after releaseKeepAlive; rc is a local.
    addRef();
    const int rc = setDrawables(drawables);
    releaseKeepAlive();
    return rc;
}

// Finds out whether the references left are just those of the indicator's own drawables and their
// schemes. With two drawables holding one binding each to it, the count is 2; while a chart also
// holds it numRefs is 3 and nothing happens, and once the chart lets go both are 2 and the
// drawables are dropped.
void RvIndicator::teardown() const
{
    if (numRefs() == 0)
        return;
    auto* self = const_cast<RvIndicator*>(this);
    // Every binding held counts, not only those of the declared parameters:
    // an extra binding that holds this indicator keeps it alive just the same.
    auto selfReferences = [this](const RvSeriesIdMap& bindings) {
        int n = 0;
        for (const auto& entry : bindings)
            if (entry.second.isValid() && entry.second.dependsOn(this))
                ++n;
        return n;
    };
    // Linear in the drawables: teardown runs at every release of a reference.
    int counted = 0;
    const RvDrawableList& drawables = self->getDrawables(false);
    std::unordered_set<const RvDrawable*> drawablesSeen(drawables.size());
    std::unordered_set<const RvColorScheme*> schemesSeen(drawables.size());
    for (const RvObjectSmartPtr<RvDrawable>& drawable : drawables) {
        // A drawable listed twice holds its bindings once, so it must be counted once. A wrong
        // total would either miss the ring or drop drawables of an indicator still in use.
        if (!drawable || drawable->numRefs() == 0 || !drawablesSeen.insert(drawable.get()).second)
            continue;
        counted += selfReferences(drawable->getSeriesIds());
        const RvColorScheme* scheme = drawable->getColorScheme(false);
        // Copied drawables share their scheme, so its bindings are counted at the first drawable
        // that has it.
        if (scheme && schemesSeen.insert(scheme).second)
            counted += selfReferences(scheme->getSeriesIds());
    }
    // Only this indicator's own drawables hold it: let them go, and with
    // them the indicator (release deletes it once teardown returns).
    if (counted > 0 && numRefs() == counted)
        self->setDrawables(RvDrawableList());
}

void RvIndicator::writeXmlBody(wxXmlNode* element, int flags) const
{
    // Each child goes before the existing ones: write backwards so that the
    // document holds them in order.
    if (flags & eCloneParams) {
        auto* params = new wxXmlNode(element, wxXML_ELEMENT_NODE, "OptionalParameters");
        const std::vector<RvParamInfo>& list = getParams();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            auto* param = new wxXmlNode(params, wxXML_ELEMENT_NODE, "OptParam");
            param->AddAttribute("Name", it->name.string());
            param->AddAttribute("Value", it->value.toText());
        }
    }
    if (flags & eCloneDrawables) {
        auto* drawablesNode = new wxXmlNode(element, wxXML_ELEMENT_NODE, "Drawables");
        const RvDrawableList& list = const_cast<RvIndicator*>(this)->getDrawables(false);
        // The index written is the position in the list, and null entries are left out: {A, null,
        // B} is stored with indexes 0 and 2 and read back as A, B.
        for (size_t i = list.size(); i-- > 0;) {
            if (!list[i])
                continue;
            if (wxXmlNode* child = list[i]->toXml(this, drawablesNode))
                child->AddAttribute("Index", wxString::Format("%d", static_cast<int>(i)));
        }
    }
}

void RvIndicator::readXmlBody(const wxXmlNode* node)
{
    // Either section may be absent; the indicator then keeps the parameters or drawables it has.
    readXmlParams(findChildNoCase(node, "OptionalParameters"));
    readXmlDrawables(findChildNoCase(node, "Drawables"));
}

int RvIndicator::checkDrawablesLimit(const wxXmlNode* element, wxString* reason)
{
    const std::size_t count = countElementChildren(element ? findChildNoCase(element, "Drawables") : nullptr);
    // Exactly kMaxDrawables still passes. The reason is filled only on failure and may be null.
    if (count <= kMaxDrawables)
        return Rv::eNoError;
    if (reason)
        *reason = wxString::Format(wxGetTranslation(
                                       "The indicator \"%s\" has %zu drawables; an indicator holds at most %u."),
                                   element->GetName(), count, kMaxDrawables);
    return Rv::eDataOutOfRange;
}

void RvIndicator::readXmlDrawables(const wxXmlNode* drawablesNode)
{
    if (!drawablesNode)
        return;
    wxString reason;
    // The parent is passed because the check looks up the "Drawables" child itself. A list over
    // the limit is refused whole, not cut, and the current drawables stay.
    if (checkDrawablesLimit(drawablesNode->GetParent(), &reason) != Rv::eNoError) {
        wxLogWarning("%s", reason);
        return;
    }
    // Keyed by number, so the order comes from the Index attributes and not from the document, and
    // gaps do no harm.
    std::map<unsigned int, RvObjectSmartPtr<RvDrawable>> read;
    for (const wxXmlNode* child = drawablesNode->GetChildren(); child; child = child->GetNext()) {
        wxString index;
        if (child->GetType() != wxXML_ELEMENT_NODE || !child->GetAttribute("Index", &index))
            continue;
        RvObjectSmartPtr<RvDrawable> drawable(RvDrawable::createFromXml(child, this));
        if (!drawable)
            continue;
        read[leadingDigits(index)] = drawable;  // a repeated index: the later one wins
    }
    // When no drawable could be read, the current list is kept instead of being emptied.
    if (read.empty())
        return;
    RvDrawableList list;
    list.reserve(read.size());
    for (auto& entry : read)
        list.push_back(entry.second);
    // Gives up the map's references, leaving those of the list when setDrawables runs.
    read.clear();
    setDrawables(list);
}

void RvIndicator::readXmlParams(const wxXmlNode* params)
{
    if (!params)
        return;
    const std::vector<RvParamInfo>& current = getParams();
    std::map<RvAtom, unsigned int> indexOf;
    for (unsigned int i = 0; i < current.size(); ++i)
        indexOf.emplace(current[i].name, i);  // a repeated name keeps the lower index
    for (const wxXmlNode* child = params->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        wxString name, text;
        RvDataValue value;
        // An entry without name or value, or whose value holds no number, is passed over and its
        // parameter keeps its present value.
        if (!child->GetAttribute("Name", &name) || !child->GetAttribute("Value", &text) ||
            !RvDataValue::fromText(text, value))
            continue;
        const auto found = indexOf.find(RvAtom(name));
        if (found == indexOf.end())
            continue;
        // The stored value is converted to the type the parameter has, so "14L" reaches a double
        // parameter as 14.0. The list is fetched again each time, as setParam may have changed it.
        setParam(found->second, value.convertTo(getParams()[found->second].value.tag));
    }
}

RvIndicator* RvIndicator::createFromXml(const wxXmlNode* node)
{
    const RvIndicatorRegistry* registry = RvIndicatorRegistry::current();
    if (!node || !registry || node->GetType() != wxXML_ELEMENT_NODE)
        return nullptr;
    const RvIndicator* prototype = registry->getIndicator(RvAtom(node->GetName()));
    if (!prototype)
        return nullptr;
    // Cloned with its parameters, so those missing from the element keep the prototype's values.
    RvIndicator* indicator = prototype->clone(eCloneParams);
    if (indicator)
        indicator->fromXml(node);
    return indicator;
}

int RvIndicator::saveListToXml(wxXmlNode* parent, const std::vector<RvObjectSmartPtr<RvIndicator>>& list)
{
    // Runs from the end because each new element goes in front of the earlier ones; the document
    // then lists the indicators in ascending index.
    for (size_t i = list.size(); i-- > 0;) {
        if (!list[i])
            continue;
        if (wxXmlNode* element = list[i]->toXml(parent, eCloneParams | eCloneDrawables | eCloneInputs))
            element->AddAttribute("Index", wxString::Format("%d", static_cast<int>(i)));
    }
    return Rv::eNoError;
}

int RvIndicator::loadListFromXml(const wxXmlNode* parent, std::vector<RvObjectSmartPtr<RvIndicator>>& list)
{
    if (!parent)
        return Rv::eNoError;
    std::map<unsigned int, RvObjectSmartPtr<RvIndicator>> read;
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext()) {
        RvObjectSmartPtr<RvIndicator> indicator(createFromXml(child));
        wxString index;
        // Elements of an unregistered name or without an index are skipped without an error.
        if (!indicator || !child->GetAttribute("Index", &index))
            continue;
        // A repeated index fails the whole load, unlike with drawables, where the later one wins.
        // The caller's list has not been touched yet at this point.
        if (!read.emplace(leadingDigits(index), indicator).second)
            return Rv::eInconsistentData;  // what was read is released with `read`
    }
    // Appends in ascending index behind whatever the list already holds.
    for (auto& entry : read)
        list.push_back(entry.second);
    return Rv::eNoError;
}
