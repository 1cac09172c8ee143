#pragma once
// Chart patterns: objects that look at the bars a zone shows, find something
// in them and draw it over the zone's body. They have no output series.

#include "analysis/rv_calculator.h"
#include "core/rv_atom.h"
#include "core/rv_named_kind.h"
#include "core/rv_object.h"

#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <initializer_list>
#include <vector>

class RvScale;
class wxDC;
class wxGCDC;
class wxXmlNode;

// Settings of the price patterns (double top, head and shoulders).
struct RvPricePatternConfig {
    double filter = 0.0;    // zigzag reversal threshold in percent; usable in (0, 100)
    wxPen bullReversalPen;  // formations that end an uptrend
    wxPen bearReversalPen;  // formations that end a downtrend

    bool isUsable() const { return filter > 0 && filter < 100 && bullReversalPen.IsOk() && bearReversalPen.IsOk(); }
};

// Settings of the zigzag line.
struct RvZigZagPatternConfig {
    double filter = 0.0;  // reversal threshold in percent; usable in (0, 100)
    wxPen pen;

    bool isUsable() const { return filter > 0 && filter < 100 && pen.IsOk(); }
};

class RvPattern : public RvObject {
public:
    ~RvPattern() override;

    // The class name: XML element name and registry key.
    virtual RvAtom getName() const = 0;
    // Text of the zone's context menu.
    virtual wxString getDisplayText() const = 0;
    // A new copy (count 0) with the same settings.
    virtual RvPattern* clone() const = 0;
    // Lets the user edit the settings; true when confirmed. The dialogs live
    // in the user interface, which installs the handler at start-up (null
    // removes it). Without one, configure answers as a cancelled dialog and
    // keeps the settings.
    virtual bool configure();
    typedef bool (*ConfigureHandler)(RvPattern& pattern);
    static void setConfigureHandler(ConfigureHandler handler);
    // Finds the pattern over the bars first..last (inclusive, visible) and
    // draws it; 0 or an error code. Leaves the DC's pen and brush as found.
    virtual int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                        const RvScale& yScale) const = 0;
    // A new element named getName() under parent, or null when not stored.
    virtual wxXmlNode* toXml(wxXmlNode* parent) const = 0;
    virtual int fromXml(const wxXmlNode* node) = 0;
    virtual bool hitTest(unsigned int bar, double value) const;
    virtual wxString getTooltipText(unsigned int bar) const;
    // eNotImplemented: the pattern needs no room outside the data.
    virtual int getMargins(unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale,
                           wxPoint& topLeft, wxPoint& bottomRight) const;

    // Holds the calculator (released with the previous one).
    void setCalculator(RvCalculator* calculator);
    RvCalculator* getCalculator() const { return m_calculator.get(); }

    // The pattern stored in one element (count 0), or null when the name is
    // empty or not registered.
    static RvPattern* createFromXml(const wxXmlNode* node);
    // Appends the patterns stored in the children of parent in "Index"
    // order; eInconsistentData (list unchanged) when an index repeats.
    static int loadListFromXml(const wxXmlNode* parent, std::vector<RvObjectSmartPtr<RvPattern>>& list);

protected:
    RvPattern() = default;
    // A new element named getName() under parent.
    wxXmlNode* newElement(wxXmlNode* parent) const;

    // The settings of the patterns built on the zigzag: its filter and their
    // pens, each pen under its own attribute name.
    struct PenToWrite {
        const char* attribute;
        const wxPen& pen;
    };
    struct PenToRead {
        const char* attribute;
        wxPen& pen;
    };
    // The same element holding them: "Filter" with six decimals (never in the
    // user's locale) and the pens as pen texts.
    wxXmlNode* newFilterElement(wxXmlNode* parent, double filter, std::initializer_list<PenToWrite> pens) const;
    // Reads them back from the element (none: nothing changes); anything but
    // a complete finite number reads as a filter of 0. Always 0.
    static int readFilterElement(const wxXmlNode* node, double& filter, std::initializer_list<PenToRead> pens);
    RvPattern(const RvPattern& other) = default;

    RvObjectSmartPtr<RvCalculator> m_calculator;
};

// A pattern kind with a fixed name.
template <class Self>
using RvPatternKind = RvNamedKind<Self, RvPattern>;

// A new anti-aliasing context drawing on dc (window, memory or printer DC),
// or null for any other kind; the caller deletes it after drawing.
wxGCDC* createGCDC(wxDC& dc);
