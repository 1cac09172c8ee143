/*
 * Identifies where a data series comes from by a type bit plus, where the type needs it, an
 * indicator with an output index or a constant value. The type decides which of the other fields
 * count, so comparison, validation, display text and XML branch on it first. Building an
 * identifier does not prove it usable: a refused index or an unreadable element still yields an
 * object, and isValid tells whether it names anything. The dependency search follows an
 * indicator's inputs, which are series identifiers themselves.
 */
#include "analysis/rv_series.h"

#include "analysis/rv_indicator.h"
#include "core/rv_xml_utils.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <string>

namespace {

// A power of two shares no bit with its predecessor: 0x4000 & 0x3FFF is 0, while 0x300 & 0x2FF
// leaves 0x200. Zero would pass that test as well, hence the separate check.
bool singleBit(unsigned int type)
{
    return type != 0 && (type & (type - 1)) == 0;
}

// Like the runtime's atoi/atof, but in the C locale whatever the user's;
// `fallback` when no number leads the text or it does not fit T.
template <class T>
T leadingNumber(const wxString& text, T fallback = T{})
{
    T value{};
    return readLeadingNumber(text.ToStdString(), value) ? value : fallback;
}

}  // namespace

RvSeriesId::RvSeriesId() = default;

RvSeriesId::RvSeriesId(RvIndicator* ind, unsigned int index)
{
    if (ind && index < ind->getOutputNames().size()) {
        indicator = ind;
        outputIndex = static_cast<int>(index);
    }
}

RvSeriesId::RvSeriesId(const RvSeriesId& other) = default;
RvSeriesId& RvSeriesId::operator=(const RvSeriesId& other) = default;
RvSeriesId::~RvSeriesId() = default;

RvSeriesId RvSeriesId::priceField(unsigned int fieldType)
{
    RvSeriesId id;
    id.type = fieldType;
    return id;
}

RvSeriesId RvSeriesId::constant(double constantValue)
{
    RvSeriesId id;
    id.type = eConstant;
    id.value = constantValue;
    return id;
}

const RvSeriesId& RvSeriesId::nullId()
{
    // Made on first use and never deleted, so the reference stays good even while other static
    // objects are being destroyed at exit.
    static const RvSeriesId* null = new RvSeriesId;
    return *null;
}

bool RvSeriesId::isValid() const
{
    if (!singleBit(type))
        return false;
    if (type < eIndicatorOutput || type == eConstant)
        return true;
    // The cast turns an output index of -1 into the largest unsigned value, so it fails the size
    // test without a check of its own.
    return type == eIndicatorOutput && indicator &&
           static_cast<unsigned int>(outputIndex) < indicator->getOutputNames().size();
}

bool RvSeriesId::operator!=(const RvSeriesId& other) const
{
    if (type != other.type)
        return true;
    if (type < eIndicatorOutput)
        return false;
    if (type == eConstant)
        return !(value == other.value);
    if (type == eIndicatorOutput) {
        if (outputIndex != other.outputIndex)
            return true;
        // The same object, or null on both sides, is settled by the pointers. Two distinct
        // indicators are compared by parameters and inputs, so twins built separately can count as
        // equal.
        if (indicator.get() == other.indicator.get())
            return false;
        if (!indicator || !other.indicator)
            return true;
        return !indicator->isEqual(other.indicator.get(), RvIndicator::eCloneParams | RvIndicator::eCloneInputs);
    }
    return true;
}

bool RvSeriesId::dependsOn(const RvIndicator* target) const
{
    if (!target || !indicator)
        return false;
    if (indicator.get() == target)
        return true;
    const size_t inputs = indicator->getInputTypes().size();
    // Depth first through the bound inputs. The walk ends at inputs without an indicator, so it
    // relies on the bindings forming no loop.
    for (unsigned int i = 0; i < inputs; ++i) {
        if (indicator->getInput(i).dependsOn(target))
            return true;
    }
    return false;
}

bool RvSeriesId::getDisplayText(wxString& text) const
{
    if (type == eIndicatorOutput) {
        if (!indicator)
            return false;
        return indicator->getOutputText(static_cast<unsigned int>(outputIndex), text);
    }
    if (type == eConstant) {
        text = wxString::FromDouble(value);
        return true;
    }
    return getPriceFieldName(text, type);
}

bool RvSeriesId::getPriceFieldName(wxString& text, unsigned int fieldType)
{
    const char* name = nullptr;
    switch (fieldType) {
    case eOpen:
        name = "Open";
        break;
    case eHigh:
        name = "High";
        break;
    case eLow:
        name = "Low";
        break;
    case eClose:
        name = "Close";
        break;
    case eVolume:
        name = "Volume";
        break;
    case eOpenInterest:
        name = "Open Interest";
        break;
    // An unknown type leaves the caller's text untouched.
    default:
        return false;
    }
    text = wxGetTranslation(name);
    return true;
}

wxXmlNode* RvSeriesId::toXml(wxXmlNode* parent) const
{
    auto* element = new wxXmlNode(parent, wxXML_ELEMENT_NODE, "SeriesId");
    element->AddAttribute("Type", wxString::Format("%u", type));
    if (type == eIndicatorOutput) {
        // Without an indicator only the type is written; reading that back finds no child element
        // and gives the null identifier again.
        if (indicator) {
            indicator->toXml(element, RvIndicator::eCloneParams);
            element->AddAttribute("OutputIndex", wxString::Format("%d", outputIndex));
        }
    } else if (type == eConstant) {
        element->AddAttribute("Value", RvDataValue::cText(value, 6));
    }
    return element;
}

RvSeriesId RvSeriesId::fromXml(const wxXmlNode* node)
{
    wxString text;
    if (!node || !node->GetAttribute("Type", &text))
        return nullId();
    const unsigned int readType = leadingDigits(text);
    if (readType == eIndicatorOutput) {
        RvObjectSmartPtr<RvIndicator> ind;
        const wxXmlNode* child = node->GetChildren();
        // Text and comment nodes may stand in front of the indicator's element.
        while (child && child->GetType() != wxXML_ELEMENT_NODE)
            child = child->GetNext();
        if (child)
            ind = RvIndicator::createFromXml(child);
        // An index that cannot be read or does not fit names no output, never output 0.
        const int index = leadingNumber<int>(node->GetAttribute("OutputIndex", "0"), -1);
        // A negative index is beyond every output too.
        return RvSeriesId(ind.get(), index < 0 ? ~0u : static_cast<unsigned int>(index));
    }
    RvSeriesId id;
    id.type = readType;
    if (readType == eConstant)
        id.value = leadingNumber<double>(node->GetAttribute("Value", "0"));
    return id;
}
