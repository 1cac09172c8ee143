/*
 * Gives the chart drawings their shared half: handles and anchor hits in pixels, the XML form, and
 * the choice of class when reading. Writing walks numPoints() and getPoint(), while reading goes
 * back through setPoint(), so a derived class keeps control of which points it accepts.
 * createFromXml() builds an empty object by element name and lets its virtual fromXml() fill it or
 * reject it. Point coordinates are converted without regard to the locale in both directions.
 */
#include "chart/rv_annot.h"

#include "chart/rv_annot_line.h"
#include "chart/rv_annot_pitchfork.h"
#include "chart/rv_annot_text.h"
#include "core/rv_error.h"
#include "core/rv_xml_utils.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <wx/dc.h>
#include <wx/xml/xml.h>

namespace {

// Whole text must be a decimal integer (a fraction such as "12.7" does not read).
template <class T>
bool readWhole(const wxString& text, T& out)
{
    const std::string s = text.ToStdString();
    if (s.empty())
        return false;
    T value{};
    // from_chars skips no leading spaces and takes no plus sign; for an unsigned T a minus sign
    // fails too. Comparing res.ptr with the end rejects trailing text, and out is left untouched
    // on failure.
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return false;
    out = value;
    return true;
}

// A finite double in the C locale, whole text.
bool readDouble(const wxString& text, double& out)
{
    const std::string s = text.ToStdString();
    if (s.empty())
        return false;
    double value = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan", which the isfinite test turns away.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

wxString fixed6(double value)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters, so the conversion cannot run out of room.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::isfinite(value) ? value : 0.0, std::chars_format::fixed,
                                   6);
    return wxString(buf, res.ptr - buf);
}

// Bar indices are written whole and signed: a point left of the first bar
// must not wrap around to a huge positive bar.
wxString wholeBar(double x)
{
    long long bar = 0;
    // The bound keeps the cast within long long; NaN, infinities and anything larger become 0.
    // Truncation goes toward zero: 12.9 gives 12 and -3.7 gives -3.
    if (std::isfinite(x) && std::fabs(x) < 9.0e15)
        bar = static_cast<long long>(std::trunc(x));
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, bar);
    return wxString(buf, res.ptr - buf);
}

}  // namespace

RvAnnot::RvAnnot(std::initializer_list<short> properties) : pen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID)
{
    // Properties 2 and 3 give the mask 4 | 8 = 12; a property must lie in 0 to 31 for the shift to
    // be valid.
    for (const short property : properties)
        m_properties |= 1u << property;
}

RvAnnot::RvAnnot(const RvAnnot& other)
    : RvObject(other),
      font(other.font),
      pen(other.pen),
      active(false),
      m_properties(other.m_properties)
{
}

bool RvAnnot::hasProperty(short property) const
{
    return property >= 0 && property < 32 && (m_properties >> property & 1u) != 0;
}

int RvTwoPointAnnot::setPoint(unsigned int index, const RvChartPoint& p)
{
    // numPoints() is virtual, so a line with a single anchor refuses index 1 here.
    if (index >= numPoints())
        return Rv::eInvalidIndex;
    (index == 0 ? p0 : p1) = p;
    return 0;
}

RvChartPoint RvTwoPointAnnot::getPoint(unsigned int index) const
{
    return index == 0 ? p0 : p1;
}

void RvTwoPointAnnot::getExtent(const RvScale&, const RvScale&, RvChartPoint& a, RvChartPoint& b) const
{
    a = p0;
    b = p1;
}

RvAnnot::~RvAnnot() = default;

int RvAnnot::defaultTolerance() const
{
    return (pen.IsOk() ? pen.GetWidth() + 5 : 5) / 2;
}

void RvAnnot::drawHandles(wxDC& dc, const wxPoint* points, int count) const
{
    const int k = defaultTolerance();
    for (int i = 0; i < count; ++i)
        dc.DrawRectangle(points[i].x - k, points[i].y - k, 2 * k, 2 * k);
}

bool RvAnnot::hitAnchor(const wxPoint& p, const wxPoint* points, int count, int tolerance, int* anchor)
{
    if (!anchor)
        return false;
    for (int i = 0; i < count; ++i) {
        // Widening before subtracting keeps far-off pixel positions from overflowing int.
        if (std::abs(static_cast<long long>(p.x) - points[i].x) <= tolerance &&
            std::abs(static_cast<long long>(p.y) - points[i].y) <= tolerance) {
            *anchor = i;
            return true;
        }
    }
    return false;
}

// Cross product over length: from (3, 4) to the line through (0, 0) and (10, 0) it is |0 * 3 - 10
// * 4| / 10 = 4. The line is endless, so callers must limit the hit to the segment themselves.
double annotDistanceToLine(const wxPoint& p, const wxPoint& a, const wxPoint& b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0.0)
        return -1.0;
    return std::fabs(dy * (static_cast<double>(p.x) - a.x) - dx * (static_cast<double>(p.y) - a.y)) / len;
}

wxXmlNode* RvAnnot::toXml(wxXmlNode* parent) const
{
    auto* node = new wxXmlNode(parent, wxXML_ELEMENT_NODE, getName().string());
    if (hasProperty(Rv::eAnnotPropFont) && font.IsOk())
        node->AddAttribute("Font", wxToString(font));
    if (hasProperty(Rv::eAnnotPropPen))
        node->AddAttribute("Pen", penToString(pen));
    else if (hasProperty(Rv::eAnnotPropColour))
        node->AddAttribute("Color", wxToString(pen.GetColour()));
    const unsigned int n = numPoints();
    if (n != 0) {
        auto* points = new wxXmlNode(node, wxXML_ELEMENT_NODE, "CreationPoints");
        // A parent-taking constructor inserts first: build in reverse so the
        // document lists the points in index order.
        for (unsigned int i = n; i-- > 0;) {
            const RvChartPoint pt = getPoint(i);
            auto* point = new wxXmlNode(points, wxXML_ELEMENT_NODE, "Point");
            point->AddAttribute("Index", wxString::Format("%u", i));
            point->AddAttribute("x", wholeBar(pt.x));
            point->AddAttribute("y", fixed6(pt.y));
        }
    }
    return node;
}

int RvAnnot::fromXml(const wxXmlNode* node)
{
    if (!node)
        return 0;
    wxString text;
    if (hasProperty(Rv::eAnnotPropFont) && node->GetAttribute("Font", &text) && !text.empty()) {
        wxFont read;
        if (wxFromString(text, &read) && read.IsOk())
            font = read;
    }
    if (hasProperty(Rv::eAnnotPropPen) && node->GetAttribute("Pen", &text) && !text.empty()) {
        penFromString(pen, text);
    } else if (hasProperty(Rv::eAnnotPropColour) && node->GetAttribute("Color", &text) && !text.empty()) {
        wxColour colour;
        if (wxFromString(text, &colour) && colour.IsOk())
            pen.SetColour(colour);
    }
    if (const wxXmlNode* points = findChildNoCase(node, "CreationPoints")) {
        // The map puts points in ascending index order whatever the document's order, which the
        // pitch fork's setPoint() depends on. Points with the same index share an entry, the later
        // readable coordinate winning, and a missing coordinate stays 0.
        std::map<unsigned int, RvChartPoint> collected;
        for (const wxXmlNode* child = points->GetChildren(); child; child = child->GetNext()) {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            unsigned int index = 0;
            if (!readWhole(child->GetAttribute("Index"), index))
                continue;
            RvChartPoint& pt = collected[index];
            int x = 0;
            if (readWhole(child->GetAttribute("x"), x))
                pt.x = x;
            double y = 0.0;
            if (readDouble(child->GetAttribute("y"), y))
                pt.y = y;
        }
        // Refusals are ignored: an index the class lacks is dropped, and a class that needs all
        // its points checks afterwards.
        for (const auto& entry : collected)
            setPoint(entry.first, entry.second);
    }
    return 0;
}

RvAnnot* RvAnnot::createFromXml(const wxXmlNode* node)
{
    if (!node || node->GetType() != wxXML_ELEMENT_NODE)
        return nullptr;
    const wxString name = node->GetName();
    RvAnnot* annot = nullptr;
    // Type 0 is unset, which lets fromXml() take the type from the element.
    if (name.CmpNoCase("RvLineAnnot") == 0)
        annot = new RvLineAnnot(0);
    else if (name.CmpNoCase("RvAndrewsPitchFork") == 0)
        annot = new RvAndrewsPitchFork();
    else if (name.CmpNoCase("RvTextAnnot") == 0)
        annot = new RvTextAnnot(wxString());
    // An annotation its element cannot make whole is left out.
    if (annot && annot->fromXml(node) != Rv::eNoError) {
        delete annot;
        return nullptr;
    }
    return annot;
}
