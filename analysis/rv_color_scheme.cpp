/*
 * Gives each bar a colour and resolves the named data parameters that the colouring depends on. A
 * scheme is cloned from a registry prototype, gets its bindings from setSeries or fromXml, and
 * setup turns those into series through rvResolveDataParams. The comparing schemes then copy the
 * two series they need, so setup has to run again after a binding changes. toXml and fromXml carry
 * bindings and colours, not resolved series.
 */
#include "analysis/rv_color_scheme.h"

#include "analysis/rv_calculator.h"
#include "core/rv_config_store.h"
#include "core/rv_xml_utils.h"
#include "core/rv_error.h"
#include "analysis/rv_indicator.h"

#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/xml/xml.h>

// A price parameter is its own identifier; other parameters look theirs up by name. Series reach
// store one at a time, so those stored before an error stay with the caller.
int rvResolveDataParams(const RvCalculator* calculator, const std::vector<RvDataInfo>& params,
                        const RvSeriesIdMap& bindings, const std::function<void(const RvAtom&, const RvSeries&)>& store)
{
    bool closeSubstituted = false;
    for (const RvDataInfo& param : params) {
        if (param.type == RvSeriesId::eConstant)
            continue;
        RvSeriesId id;
        if (param.type < RvSeriesId::eIndicatorOutput) {
            id = RvSeriesId::priceField(param.type);
        } else {
            const auto it = bindings.find(param.name);
            id = it != bindings.end() ? it->second : RvSeriesId::nullId();
        }
        RvSeries series;
        if (!id.isValid()) {
            // An unusable binding shows the closing prices, but only once.
            if (closeSubstituted)
                return Rv::eNoError;
            // The calculator is needed only once a series is fetched, so an empty list or one of
            // constants succeeds with a null calculator.
            if (!calculator)
                return Rv::eInvalidInput;
            const int rc = calculator->getDataSeries(RvSeriesId::priceField(RvSeriesId::eClose), series);
            if (rc != Rv::eNoError)
                return rc;
            closeSubstituted = true;
        } else {
            if (!calculator)
                return Rv::eInvalidInput;
            const int rc = calculator->getDataSeries(id, series);
            if (rc != Rv::eNoError)
                return rc;
        }
        store(param.name, series);
    }
    return Rv::eNoError;
}

// Adds to the map instead of replacing it: names without an element below the node keep the
// binding they had.
void rvReadDataParams(const wxXmlNode* paramsNode, const RvIndicator* owner, RvSeriesIdMap& bindings)
{
    if (!paramsNode)
        return;
    for (const wxXmlNode* child = paramsNode->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        RvDataValue value;
        if (!RvDataValue::fromText(child->GetAttribute("Value", wxString()), value))
            continue;
        const RvAtom name(child->GetName());
        if (value.tag == RvDataValue::eFloat || value.tag == RvDataValue::eDouble) {
            bindings[name] = RvSeriesId::constant(value.toDouble());
            continue;
        }
        const unsigned int index = value.toUInt();
        RvSeriesId id;
        // With two outputs, 0 and 1 bind and 2 leaves id as constructed. That id is still stored,
        // so an index out of reach replaces an earlier binding, while an unparsable value leaves
        // it alone. The cast is there because the identifier takes a non-const indicator.
        if (owner && index < owner->getOutputNames().size())
            id = RvSeriesId(const_cast<RvIndicator*>(owner), index);
        bindings[name] = id;
    }
}

namespace {

// wxColour::Set, but without a colour database (no GUI) only the "#" and
// "rgb" forms and black are read rather than crashing on a name.
bool parseColour(const wxString& text, wxColour& colour)
{
    if (!wxTheColourDatabase && !text.StartsWith("#") && !text.Lower().StartsWith("rgb")) {
        // fromXml passes BLACK for a missing Color attribute, so this name has to work without the
        // database too.
        if (text.CmpNoCase("BLACK") != 0)
            return false;
        colour = wxColour(0, 0, 0);
        return true;
    }
    return colour.Set(text);
}

}  // namespace

RvColorScheme::~RvColorScheme() = default;

// Changes the binding alone. A series resolved earlier stays in m_dataSeries until the next setup.
int RvDataParamBindings::setSeries(const RvAtom& name, const RvSeriesId& id)
{
    m_seriesIds[name] = id;
    return Rv::eNoError;
}

const RvSeriesId& RvDataParamBindings::getSeries(const RvAtom& name) const
{
    const auto it = m_seriesIds.find(name);
    return it != m_seriesIds.end() ? it->second : RvSeriesId::nullId();
}

void RvDataParamBindings::writeDataParams(wxXmlNode* parent, const char* name, const RvIndicator* owner,
                                          bool bareUnstored) const
{
    const std::vector<RvDataInfo>& params = getParamInfos();
    if (params.empty())
        return;
    auto* paramsNode = new wxXmlNode(parent, wxXML_ELEMENT_NODE, name);
    for (const RvDataInfo& param : params) {
        const RvSeriesId& id = getSeries(param.name);
        if (!id.isValid())
            continue;
        wxString value;
        // Constants are written as doubles and outputs as unsigned integers because
        // rvReadDataParams tells the two apart by the number's type alone. An index means
        // something only relative to the owner, so an output of another indicator gets no value.
        if (id.type == RvSeriesId::eConstant)
            value = RvDataValue::fromDouble(id.value).toText();
        else if (id.type == RvSeriesId::eIndicatorOutput && owner && id.indicator.get() == owner)
            value = RvDataValue::fromUInt(static_cast<unsigned int>(id.outputIndex)).toText();
        else if (!bareUnstored)
            continue;
        auto* node = new wxXmlNode(paramsNode, wxXML_ELEMENT_NODE, param.name.string());
        if (!value.empty())
            node->AddAttribute("Value", value);
    }
}

// The pointer leads into m_dataSeries and dies when setup clears that map.
const RvSeries* RvDataParamBindings::dataSeries(const RvAtom& name) const
{
    const auto it = m_dataSeries.find(name);
    return it != m_dataSeries.end() ? &it->second : nullptr;
}

RvColorScheme::RvColorScheme(const RvColorScheme& other)
    : RvObject(other),
      RvDataParamBindings(other),
      m_colors(other.m_colors)
{
}

int RvColorScheme::setColor(const RvAtom& name, const wxColour& colour)
{
    for (RvColorInfo& info : m_colors) {
        if (info.name == name) {
            info.color = colour;
            return Rv::eNoError;
        }
    }
    return Rv::eInvalidInput;
}

int RvColorScheme::getColor(const RvAtom& name, wxColour& colour) const
{
    for (const RvColorInfo& info : m_colors) {
        if (info.name == name) {
            colour = info.color;
            return Rv::eNoError;
        }
    }
    return Rv::eInvalidInput;
}

int RvColorScheme::setup(const RvCalculator* calculator)
{
    // Series from an earlier pass must go first, since a pass that fails or ends early would
    // otherwise leave them mixed with new ones.
    m_dataSeries.clear();
    return rvResolveDataParams(calculator, getParamInfos(), m_seriesIds,
                               [this](const RvAtom& name, const RvSeries& series) { m_dataSeries[name] = series; });
}

wxXmlNode* RvColorScheme::toXml(const RvIndicator* owner, wxXmlNode* parent) const
{
    auto* element = new wxXmlNode(parent, wxXML_ELEMENT_NODE, "ColorScheme");
    element->AddAttribute("Name", getName().string());
    // A binding to a price field or another indicator's output is an element without a value.
    writeDataParams(element, "DataParams", owner, true);
    const std::vector<RvColorInfo>& infos = getColorInfos();
    if (!infos.empty()) {
        auto* colorsNode = new wxXmlNode(element, wxXML_ELEMENT_NODE, "Colors");
        for (const RvColorInfo& info : infos) {
            wxColour colour;
            if (getColor(info.name, colour) != Rv::eNoError)
                continue;
            auto* node = new wxXmlNode(colorsNode, wxXML_ELEMENT_NODE, info.name.string());
            node->AddAttribute("Color", colorToConfigText(colour));
        }
    }
    return element;
}

// Sections and names missing from the element keep what the scheme already had, so a partial
// element is no error. Only a null node is refused.
int RvColorScheme::fromXml(const RvIndicator* owner, const wxXmlNode* node)
{
    if (!node)
        return Rv::eInvalidInput;
    rvReadDataParams(findChildNoCase(node, "DataParams"), owner, m_seriesIds);
    const wxXmlNode* colorsNode = findChildNoCase(node, "Colors");
    if (!colorsNode)
        return Rv::eNoError;
    for (const wxXmlNode* child = colorsNode->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // A text the toolkit cannot read leaves that colour as it was.
        const wxString text = child->GetAttribute("Color", "BLACK");
        wxColour colour;
        if (!parseColour(text, colour))
            continue;
        setColor(RvAtom(child->GetName()), colour);
    }
    return Rv::eNoError;
}

RvColorScheme* RvColorScheme::createFromXml(const wxXmlNode* node, const RvIndicator* owner)
{
    if (!node)
        return nullptr;
    // The prototype is shared, so the element is read into a clone; reading into the prototype
    // would change each scheme cloned later.
    RvColorScheme* scheme = cloneRegistered(*RvColorSchemeRegistry::instance(), node->GetAttribute("Name", wxString()));
    if (scheme)
        scheme->fromXml(owner, node);
    return scheme;
}

RvDescribedColorScheme::RvDescribedColorScheme(const RvAtom& name, const wxString& displayText,
                                               std::vector<RvDataInfo> params, std::vector<RvColorInfo> colors)
    : m_name(name),
      m_displayText(displayText),
      m_params(std::move(params))
{
    m_colors = std::move(colors);
}

// Uniform ------------------------------------------------------------------

RvUniColorScheme::RvUniColorScheme(const wxColour& colour)
    : RvDescribedColorScheme(RvAtom("UniColorScheme"), _("Uni Color Scheme"), {},
                             {{RvAtom("COLOR"), _("Color"), colour}})
{
}

const wxColour& RvUniColorScheme::getBarColor(unsigned int) const
{
    return m_colors.front().color;
}

int RvUniColorScheme::setup(const RvCalculator*)
{
    return Rv::eNoError;
}

// Comparing schemes -------------------------------------------------------

RvCompareColorScheme::RvCompareColorScheme(const RvAtom& name, const wxString& displayText,
                                           std::vector<RvDataInfo> params, const wxString& ascText, const wxColour& asc,
                                           const wxString& dscText, const wxColour& dsc)
    : RvDescribedColorScheme(name, displayText, std::move(params),
                             {{RvAtom("ASC_COLOR"), ascText, asc}, {RvAtom("DSC_COLOR"), dscText, dsc}})
{
}

// m_compared and m_close are not passed on, so a clone gives the descending colour until its own
// setup succeeds. A defaulted copy would carry over series views taken under an earlier guard.
RvCompareColorScheme::RvCompareColorScheme(const RvCompareColorScheme& other) : RvDescribedColorScheme(other)
{
}

const wxColour& RvCompareColorScheme::getBarColor(unsigned int bar) const
{
    const wxColour& asc = m_colors[0].color;
    const wxColour& dsc = m_colors[1].color;
    // Guards against reading outside the series when a caller strays.
    const long long b = bar;
    // b is wider than int, so a huge bar number fails the test before the casts below can wrap it.
    // Both bounds are inclusive: with the compared series at 14 to 99 and the close at 0 to 99,
    // bar 13 gets the descending colour and bar 14 is compared.
    if (!m_compared.isValid() || !m_close.isValid() || b < m_compared.begin || b > m_compared.end ||
        b < m_close.begin || b > m_close.end)
        return dsc;
    // Equal values count as descending: close 101 against 100 gives asc, 100 against 100 gives
    // dsc.
    return *m_close.valueAt(static_cast<int>(bar)) > *m_compared.valueAt(static_cast<int>(bar)) ? asc : dsc;
}

int RvCompareColorScheme::setup(const RvCalculator* calculator)
{
    m_compared = RvSeries();
    m_close = RvSeries();
    const int rc = RvColorScheme::setup(calculator);
    if (rc != Rv::eNoError)
        return rc;
    // The compared series is whichever parameter the constructor listed first, so the order of
    // that list matters and it must not be empty.
    const RvSeries* compared = dataSeries(getParamInfos().front().name);
    const RvSeries* close = dataSeries(RvAtom("CLOSE"));
    // A null here is possible despite rc being 0, because the resolver ends with success at a
    // second unusable binding.
    if (!compared || !close)
        return Rv::eSeriesNotAvailable;
    m_compared = *compared;
    m_close = *close;
    return Rv::eNoError;
}

RvPriceColorScheme::RvPriceColorScheme(const wxColour& higherClose, const wxColour& lowerClose)
    : RvCompareColorScheme(RvAtom("PriceColorScheme"), _("Price Color Scheme"),
                           {{RvAtom("OPEN"), _("Open"), RvSeriesId::eOpen},
                            {RvAtom("CLOSE"), _("Close"), RvSeriesId::eClose}},
                           _("Higher Closing Color"), higherClose, _("Lower Closing Color"), lowerClose)
{
}

// SAR needs a binding. Without one the resolver supplies the closing prices, the close is compared
// with itself, and each bar gets the descending colour.
RvSarColorScheme::RvSarColorScheme()
    : RvCompareColorScheme(RvAtom("SarColorScheme"), _("Sar Color Scheme"),
                           {{RvAtom("SAR"), _("SAR Series"), RvSeriesId::eIndicatorOutput},
                            {RvAtom("CLOSE"), _("Close Series"), RvSeriesId::eClose}},
                           _("Ascending Color"), wxColour(0, 160, 0), _("Descending Color"), wxColour(160, 0, 0))
{
}

// Registry ------------------------------------------------------------------

RvColorSchemeRegistry* RvColorSchemeRegistry::instance()
{
    static RvColorSchemeRegistry* registry = new RvColorSchemeRegistry;
    return registry;
}

RvColorSchemeRegistry::RvColorSchemeRegistry()
{
    // These colours are what a clone starts with and keeps for the names its XML element does not
    // set.
    add(new RvUniColorScheme(wxColour(0, 0, 0)));
    add(new RvPriceColorScheme(wxColour(0, 255, 0), wxColour(255, 0, 0)));
    add(new RvSarColorScheme);
}

void RvColorSchemeRegistry::add(RvColorScheme* prototype)
{
    m_prototypes[prototype->getName()] = prototype;
}

RvColorScheme* RvColorSchemeRegistry::getPrototype(const RvAtom& name) const
{
    const auto it = m_prototypes.find(name);
    return it != m_prototypes.end() ? it->second.get() : nullptr;
}

std::vector<RvAtom> RvColorSchemeRegistry::getNames() const
{
    std::vector<RvAtom> names;
    for (const auto& entry : m_prototypes)
        names.push_back(entry.first);
    return names;
}
