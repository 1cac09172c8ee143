#pragma once
// The base of the user's own drawings on a chart: anchored in chart
// coordinates (x a bar index, y a value), drawn and hit-tested through the
// chart's date scale and the zone's value scale, stored as XML in the zone.

#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <initializer_list>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

class RvScale;
class wxDC;
class wxXmlNode;

struct RvChartPoint {
    double x = 0.0;  // bar index
    double y = 0.0;  // value on the zone's value axis
};

namespace Rv {
// Argument of RvAnnot::hasProperty.
typedef short RvAnnotProperty;
enum : short {
    eAnnotPropFont = 1,
    eAnnotPropPen = 2,
    eAnnotPropColour = 3,
};

// Results of RvAnnot::hitTest.
enum : short {
    eAnnotHitNone = 0,
    eAnnotHitAnchor = 1,
    eAnnotHitBody = 2,
};
}  // namespace Rv

class RvAnnot : public RvObject {
public:
    ~RvAnnot() override;

    // Same font, pen and points; the copy is neither active nor editing.
    virtual RvAnnot* clone() const = 0;
    // Class name, also the XML element name.
    virtual RvAtom getName() const = 0;
    virtual unsigned int numPoints() const = 0;
    // 0, eInvalidIndex for an index the class does not have, or
    // eNotAllParamsValid when the point is refused.
    virtual int setPoint(unsigned int index, const RvChartPoint& p) = 0;
    virtual RvChartPoint getPoint(unsigned int index) const = 0;
    // The two ends of what is drawn, in chart coordinates.
    virtual void getExtent(const RvScale& x, const RvScale& y, RvChartPoint& a, RvChartPoint& b) const = 0;
    // 0 nothing, 1 an anchor (its index through `anchor`, tested only when
    // `anchor` is not null), 2 the body. A negative tolerance is the class's.
    virtual short hitTest(const wxPoint& p, const RvScale& x, const RvScale& y, int* anchor, int tolerance) const = 0;
    // Whether the class shows the property (font, pen or colour).
    bool hasProperty(short property) const;
    // Leaves the DC's pen, brush, font and text colour as found.
    virtual int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& x, const RvScale& y) const = 0;
    // A new child element of `parent` named getName().
    virtual wxXmlNode* toXml(wxXmlNode* parent) const;
    // Unreadable values keep their defaults; 0.
    virtual int fromXml(const wxXmlNode* node);

    wxColour getColor() const { return pen.GetColour(); }

    // A new annotation of the element's class (name in any letter case) read
    // from it, count 0; null for any other name, and when the element does
    // not make the annotation whole (a pitch fork without its handle).
    static RvAnnot* createFromXml(const wxXmlNode* node);

    wxFont font;
    wxPen pen;
    bool active = false;

protected:
    // `properties`: those the class shows.
    explicit RvAnnot(std::initializer_list<short> properties);
    // Copies font, pen and properties; the copy is not active.
    RvAnnot(const RvAnnot& other);

    // Filled squares of side 2k, k = (pen width + 5) / 2, centred on `points`,
    // in the DC's current pen and brush.
    void drawHandles(wxDC& dc, const wxPoint* points, int count) const;
    // (pen width + 5) / 2.
    int defaultTolerance() const;
    // Anchor test shared by the classes: the first of `points` within
    // `tolerance` on both axes.
    static bool hitAnchor(const wxPoint& p, const wxPoint* points, int count, int tolerance, int* anchor);

private:
    unsigned int m_properties = 0;  // bit n: property n
};

// An annotation anchored at two points (a class may use only the first).
class RvTwoPointAnnot : public RvAnnot {
public:
    // eInvalidIndex for an index from numPoints() on.
    int setPoint(unsigned int index, const RvChartPoint& p) override;
    RvChartPoint getPoint(unsigned int index) const override;
    // The two points.
    void getExtent(const RvScale& x, const RvScale& y, RvChartPoint& a, RvChartPoint& b) const override;

    RvChartPoint p0;
    RvChartPoint p1;

protected:
    using RvAnnot::RvAnnot;
};

// Distance from `p` to the straight line through `a` and `b`; negative when
// the two ends coincide (no line).
double annotDistanceToLine(const wxPoint& p, const wxPoint& a, const wxPoint& b);
