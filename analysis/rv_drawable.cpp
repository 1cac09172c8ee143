/*
 * Holds a drawable's parameter bindings, the series they resolve to and the value range those
 * series cover. Control runs from identifiers to numbers: fromXml or a copy supplies the bindings,
 * setup turns them into series through the calculator, and getDataRange measures those series over
 * a window of bars. On a new or cloned drawable only constant bindings give a range until setup
 * has run. The colour scheme sits behind a counted pointer that copies share, so a change made
 * through one drawable shows in the others.
 */
#include "analysis/rv_drawable.h"

#include "analysis/rv_calculator.h"
#include "analysis/rv_drawable_registry.h"
#include "core/rv_xml_utils.h"
#include "core/rv_error.h"
#include "analysis/rv_indicator.h"

#include <algorithm>
#include <cmath>
#include <wx/xml/xml.h>

wxColour darkenColour(const wxColour& colour, double fraction)
{
    if (!colour.IsOk())
        return colour;  // nothing to darken
    // The cast to int truncates, so adding 0.5 first rounds to nearest: 201 at fraction 0.25 gives
    // 150.75 + 0.5 = 151.25, stored as 151. The fraction has to lie in 0..1 for the result to fit
    // a channel.
    const auto channel = [fraction](unsigned char c) {
        return static_cast<unsigned char>(static_cast<int>(c * (1.0 - fraction) + 0.5));
    };
    return wxColour(channel(colour.Red()), channel(colour.Green()), channel(colour.Blue()), 255);
}

RvDrawable::~RvDrawable() = default;

RvDrawable::RvDrawable(const RvDrawable& other)
    : RvObject(other),
      RvDataParamBindings(other),
      m_colorScheme(other.m_colorScheme)
{
}

RvDrawable& RvDrawable::operator=(const RvDrawable& other)
{
    if (this != &other) {
        // The RvObject base is left out of the assignment. The range cache travels with the
        // resolved series it was measured on, unlike in the copy constructor.
        RvDataParamBindings::operator=(other);
        m_cachedRange = other.m_cachedRange;
        m_cachedFirst = other.m_cachedFirst;
        m_cachedLast = other.m_cachedLast;
        m_colorScheme = other.m_colorScheme;
    }
    return *this;
}

int RvDrawable::getMargins(unsigned int, unsigned int, const RvScale&, const RvScale&, wxPoint&, wxPoint&) const
{
    return Rv::eNotImplemented;
}

wxBitmap RvDrawable::getLegend(const wxFont&, const wxColour&, const wxColour&, int) const
{
    return wxNullBitmap;
}

int RvDrawable::setDataSeries(const RvAtom& param, const RvSeries& series)
{
    if (!series.isValid())
        return Rv::eInvalidInput;
    m_dataSeries[param] = series;
    // First above second marks the range as empty, so the next getDataRange measures again even
    // for the window it measured last.
    m_cachedRange = RvRange<double>(1e100, -1e100);
    return Rv::eNoError;
}

int RvDrawable::getDataSeries(const RvAtom& param, RvSeries& out) const
{
    const RvSeries* series = dataSeries(param);
    if (!series)
        return Rv::eSeriesNotAvailable;
    out = *series;
    return Rv::eNoError;
}

void RvDrawable::reset()
{
    m_dataSeries.clear();
}

int RvDrawable::setColorScheme(RvColorScheme* scheme)
{
    if (!scheme)
        return Rv::eInvalidObject;
    m_colorScheme = scheme;
    return Rv::eNoError;
}

RvColorScheme* RvDrawable::getColorScheme(bool create) const
{
    // Const callers can end up here too: the scheme is mutable and made on first demand. The
    // result is still null when the registry has no such prototype.
    if (!m_colorScheme && create) {
        if (const RvColorScheme* prototype = RvColorSchemeRegistry::instance()->getPrototype(RvAtom("UniColorScheme")))
            m_colorScheme = prototype->clone();
    }
    return m_colorScheme.get();
}

int RvDrawable::setup(const RvCalculator* calculator)
{
    // Cleared first, so a parameter that no longer resolves does not keep a series of the previous
    // calculator.
    reset();
    const int rc = rvResolveDataParams(calculator, getParamInfos(), m_seriesIds,
                                       [this](const RvAtom& name, const RvSeries& series) {
                                           // A series without data stays unresolved.
                                           setDataSeries(name, series);
                                       });
    if (rc != Rv::eNoError)
        return rc;
    if (m_colorScheme)
        m_colorScheme->setup(calculator);
    return Rv::eNoError;
}

namespace {

// Widens `range` by [lo, hi]; an empty range becomes it.
void widen(RvRange<double>& range, double lo, double hi)
{
    // Without this case the bounds of the empty range would leak in: {0, -1} widened by 50..60
    // would become 0..60 instead of 50..60.
    if (range.isEmpty()) {
        range = RvRange<double>(lo, hi);
        return;
    }
    range.first = std::min(range.first, lo);
    range.second = std::max(range.second, hi);
}

}  // namespace

RvRange<double> RvDrawable::getDataRange(unsigned int first, unsigned int last) const
{
    if (!m_cachedRange.isEmpty() && first == m_cachedFirst && last == m_cachedLast)
        return m_cachedRange;
    // NaN would make the range neither empty nor comparable: it is skipped.
    for (const auto& binding : m_seriesIds) {
        if (binding.second.type != RvSeriesId::eConstant || std::isnan(binding.second.value))
            continue;
        widen(m_cachedRange, binding.second.value, binding.second.value);
    }
    for (const auto& entry : m_dataSeries) {
        const RvSeries& series = entry.second;
        if (!series.isValid())
            continue;
        // Both ends are inclusive: a window of 10..50 over a series valid on 20..40 reads bars
        // 20..40. The signed 64-bit type lets unsigned bars meet the series bounds without
        // wrapping.
        const long long from = std::max<long long>(first, series.begin);
        const long long to = std::min<long long>(last, series.end);
        if (from > to)
            continue;
        // NaN stands for "no value yet", so a series with nothing but NaN in the window leaves the
        // range alone.
        double lo = NAN;
        double hi = NAN;
        for (long long bar = from; bar <= to; ++bar) {
            const double v = *series.valueAt(static_cast<int>(bar));
            if (std::isnan(v))
                continue;
            if (std::isnan(lo) || v < lo)
                lo = v;
            if (std::isnan(hi) || v > hi)
                hi = v;
        }
        if (!std::isnan(lo))
            widen(m_cachedRange, lo, hi);
    }
    m_cachedFirst = first;
    m_cachedLast = last;
    return m_cachedRange;
}

wxXmlNode* RvDrawable::toXml(const RvIndicator* owner, wxXmlNode* parent) const
{
    // The element is named after the type because createFromXml finds the prototype by that name.
    // The new node is linked into the parent, which owns it from then on.
    auto* element = new wxXmlNode(parent, wxXML_ELEMENT_NODE, getName().string());
    // Price fields and other indicators' outputs are not stored.
    writeDataParams(element, "Params", owner, false);
    if (m_colorScheme)
        m_colorScheme->toXml(owner, element);
    return element;
}

int RvDrawable::fromXml(const RvIndicator* owner, const wxXmlNode* node)
{
    if (!node)
        return Rv::eInvalidInput;
    rvReadDataParams(findChildNoCase(node, "Params"), owner, m_seriesIds);
    if (const wxXmlNode* schemeNode = findChildNoCase(node, "ColorScheme")) {
        // An unknown scheme keeps the current one.
        if (RvColorScheme* scheme = RvColorScheme::createFromXml(schemeNode, owner))
            m_colorScheme = scheme;
    }
    return Rv::eNoError;
}

RvDrawable* RvDrawable::createFromXml(const wxXmlNode* node, const RvIndicator* owner)
{
    if (!node)
        return nullptr;
    RvDrawable* drawable = cloneRegistered(*RvDrawableRegistry::instance(), node->GetName());
    // Only bindings and scheme are read here; the caller still has to take a reference and run
    // setup before series are available.
    if (drawable)
        drawable->fromXml(owner, node);
    return drawable;
}
