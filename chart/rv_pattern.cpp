/*
 * Gives chart patterns their shared behaviour: neutral defaults for optional queries, storage in
 * XML and the route to the settings dialog. Reading goes from an element name to a registered
 * prototype, whose clone then takes its settings from the element; a list of patterns is sorted by
 * index before it is handed over. Writing builds an element named after the pattern, to which the
 * zigzag-based kinds add a filter and pens.
 */
#include "chart/rv_pattern.h"

#include "chart/rv_pattern_registry.h"
#include "core/rv_error.h"
#include "core/rv_xml_utils.h"

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/xml/xml.h>
#if wxUSE_PRINTING_ARCHITECTURE
#include <wx/dcprint.h>
#endif

#include <atomic>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

RvPattern::~RvPattern() = default;

bool RvPattern::hitTest(unsigned int, double) const
{
    return false;
}

wxString RvPattern::getTooltipText(unsigned int) const
{
    return wxString();
}

int RvPattern::getMargins(unsigned int, unsigned int, const RvScale&, const RvScale&, wxPoint&, wxPoint&) const
{
    return Rv::eNotImplemented;
}

void RvPattern::setCalculator(RvCalculator* calculator)
{
    m_calculator = calculator;
}

RvPattern* RvPattern::createFromXml(const wxXmlNode* node)
{
    // The result has no holder yet, so the caller must put it in a smart pointer or delete it, as
    // loadListFromXml does at once.
    if (!node || node->GetName().empty())
        return nullptr;
    const RvAtom name(node->GetName());
    RvPattern* prototype = RvPatternRegistry::instance().lookup(name);
    if (!prototype)
        return nullptr;
    // The prototype stays untouched: settings are read into the clone, so one chart's values never
    // become the defaults of the next.
    RvPattern* pattern = prototype->clone();
    if (pattern)
        pattern->fromXml(node);  // unreadable settings keep their defaults
    return pattern;
}

namespace {

// Leading decimal digits (after optional blanks and sign), 0 when none.
int leadingInt(const wxString& text)
{
    // Text after the digits is ignored: " 12abc" gives 12, "-5" gives -5 and "abc" gives 0.
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i].GetValue() - '0');
        // The cap is one above the largest int so that the negative limit can be reached:
        // "-9999999999" ends as -2147483648, while the positive value is cut to 2147483647 below.
        if (value > 0x7fffffffLL)
            value = 0x80000000LL;  // saturate instead of overflowing
    }
    if (negative)
        value = -value;
    if (value > 0x7fffffffLL)
        value = 0x7fffffffLL;
    return static_cast<int>(value);
}

}  // namespace

int RvPattern::loadListFromXml(const wxXmlNode* parent, std::vector<RvObjectSmartPtr<RvPattern>>& list)
{
    if (!parent)
        return 0;
    // The map sorts by index and holds the patterns until all children are read, so an error
    // return releases them and leaves the caller's list as it was.
    std::map<int, RvObjectSmartPtr<RvPattern>> byIndex;
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        RvObjectSmartPtr<RvPattern> pattern(createFromXml(child));
        if (!pattern)
            continue;
        wxString indexText;
        if (!child->GetAttribute("Index", &indexText))
            continue;  // released: a pattern without place is not added
        const int index = leadingInt(indexText);
        // Indexes without digits all read as 0, so two of them count as a repeat.
        if (byIndex.count(index))
            return Rv::eInconsistentData;
        byIndex.emplace(index, pattern);
    }
    for (auto& entry : byIndex)
        list.push_back(entry.second);
    return 0;
}

wxGCDC* createGCDC(wxDC& dc)
{
    // Tested by class info before any cast: casting first would be undefined.
    if (dc.IsKindOf(wxCLASSINFO(wxWindowDC)))
        return new wxGCDC(static_cast<wxWindowDC&>(dc));
    if (dc.IsKindOf(wxCLASSINFO(wxMemoryDC)))
        return new wxGCDC(static_cast<wxMemoryDC&>(dc));
#if wxUSE_PRINTING_ARCHITECTURE
    if (dc.IsKindOf(wxCLASSINFO(wxPrinterDC)))
        return new wxGCDC(static_cast<wxPrinterDC&>(dc));
#endif
    return nullptr;
}

namespace {
std::atomic<RvPattern::ConfigureHandler> g_configureHandler{nullptr};
}

void RvPattern::setConfigureHandler(ConfigureHandler handler)
{
    g_configureHandler.store(handler);
}

wxXmlNode* RvPattern::newElement(wxXmlNode* parent) const
{
    // The constructor links the node into a non-null parent, which then owns it; with a null
    // parent the caller owns it.
    return new wxXmlNode(parent, wxXML_ELEMENT_NODE, getName().string());
}

wxXmlNode* RvPattern::newFilterElement(wxXmlNode* parent, double filter, std::initializer_list<PenToWrite> pens) const
{
    wxXmlNode* node = newElement(parent);
    // The longest finite double needs a sign, 309 digits, a point and six decimals, 317 characters
    // in all, so it fits. The text has no terminating zero, hence the explicit end pointer below.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, filter, std::chars_format::fixed, 6);
    node->AddAttribute("Filter", wxString(std::string(buffer, result.ec == std::errc() ? result.ptr : buffer)));
    for (const PenToWrite& named : pens)
        node->AddAttribute(named.attribute, penToString(named.pen));
    return node;
}

int RvPattern::readFilterElement(const wxXmlNode* node, double& filter, std::initializer_list<PenToRead> pens)
{
    if (!node)
        return 0;
    const std::string text = node->GetAttribute("Filter", wxString()).ToStdString();
    double value = 0.0;
    const char* tail = text.data() + text.size();
    const auto result = std::from_chars(text.data(), tail, value);
    // The whole text must be the number: "2.500000" gives 2.5, but "2.5%", " 2.5" and "inf" give
    // 0. Zero lies outside the range that isUsable accepts, so such a setting reads as not usable.
    filter = result.ec == std::errc() && result.ptr == tail && std::isfinite(value) ? value : 0.0;
    for (const PenToRead& named : pens)
        penFromString(named.pen, node->GetAttribute(named.attribute, wxString()));
    return 0;
}

bool RvPattern::configure()
{
    // One load serves both the test and the call, so a handler removed in between cannot turn the
    // call into one through null.
    const ConfigureHandler handler = g_configureHandler.load();
    return handler ? handler(*this) : false;
}
