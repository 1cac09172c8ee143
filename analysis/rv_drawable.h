#pragma once
// The drawable base: the graphic that shows series of an indicator in a
// chart zone. Parameters are bound to series identifiers, resolved through
// the calculator, measured over bar windows and stored as XML inside the
// indicator's element.

#include "analysis/rv_series.h"
#include "analysis/rv_color_scheme.h"
#include "analysis/rv_range.h"
#include "core/rv_atom.h"
#include "core/rv_object.h"

#include <vector>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class RvCalculator;
class RvIndicator;
class RvScale;
class wxDC;
class wxXmlNode;

// Each channel scaled by (1 - fraction), rounded; alpha 255. An invalid
// colour comes back as it is.
wxColour darkenColour(const wxColour& colour, double fraction);

class RvDrawable : public RvObject, public RvDataParamBindings {
public:
    ~RvDrawable() override;

    virtual RvDrawable* clone() const = 0;
    // Draws bars first..last (inclusive), restoring the DC's pen, brush and
    // logical function.
    virtual int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                        const RvScale& yScale) const = 0;
    // Pixels to keep free above (topLeft.y) and below (bottomRight.y) the
    // value range; eNotImplemented here.
    virtual int getMargins(unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale,
                           wxPoint& topLeft, wxPoint& bottomRight) const;
    // The null bitmap here.
    virtual wxBitmap getLegend(const wxFont& font, const wxColour& textColour, const wxColour& backgroundColour,
                               int sampleLength) const;
    virtual wxXmlNode* toXml(const RvIndicator* owner, wxXmlNode* parent) const;
    virtual int fromXml(const RvIndicator* owner, const wxXmlNode* node);
    // Resolves the parameters (under the caller's RvAnalysisGuard, kept while
    // the series are read), then sets up the colour scheme.
    virtual int setup(const RvCalculator* calculator);

    // eSeriesNotAvailable when setup has not resolved the parameter.
    int getDataSeries(const RvAtom& param, RvSeries& out) const;
    // eInvalidObject for null; else holds the scheme.
    int setColorScheme(RvColorScheme* scheme);
    // With `create`, a drawable without scheme gets a black uniform one.
    RvColorScheme* getColorScheme(bool create) const;
    // The value range over bars first..last of the resolved series and the
    // constant bindings, merged into the cached range unless the window is
    // the cached one. NaN values are ignored.
    RvRange<double> getDataRange(unsigned int first, unsigned int last) const;

    // The drawable stored in `node`, cloned from the registered prototype of
    // its element name; null for an unregistered name. Count 0.
    static RvDrawable* createFromXml(const wxXmlNode* node, const RvIndicator* owner);

protected:
    RvDrawable() = default;
    // Copies the bindings and shares the scheme; nothing resolved, range empty.
    RvDrawable(const RvDrawable& other);
    // Copies bindings, resolved series and range cache; shares the scheme.
    RvDrawable& operator=(const RvDrawable& other);

    // eInvalidInput for a series without data; else stores it and empties
    // the range cache.
    int setDataSeries(const RvAtom& param, const RvSeries& series);
    // Forgets the resolved series (the range cache stays).
    void reset();

private:
    mutable RvRange<double> m_cachedRange{0.0, -1.0};
    mutable unsigned int m_cachedFirst = 0;
    mutable unsigned int m_cachedLast = 0;
    mutable RvObjectSmartPtr<RvColorScheme> m_colorScheme;
};
