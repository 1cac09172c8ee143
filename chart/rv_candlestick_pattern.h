#pragma once
// Marks the bars at which chosen candlestick formations of the catalogue's
// "Pattern Recognition" group fire: an ellipse around the bar's high-low
// range, green for bullish and red for bearish, hatched by strength.

#include "chart/rv_pattern.h"
#include "analysis/rv_series.h"

#include <wx/colour.h>

#include <vector>

struct TA_FuncInfo;

class RvCandlestickPattern : public RvPatternKind<RvCandlestickPattern> {
public:
    static constexpr const char* kName = "RvCandlestickPattern";

    RvCandlestickPattern();
    RvCandlestickPattern(const RvCandlestickPattern& other);

    // The output of one function over all bars of the current period,
    // computed once per period cache and parked there under the record's
    // address. Empty without calculator, bars or when the call fails.
    RvSeries computeDetector(const TA_FuncInfo* function) const;

    wxString getDisplayText() const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
    wxXmlNode* toXml(wxXmlNode* parent) const override;
    int fromXml(const wxXmlNode* node) override;
    bool hitTest(unsigned int bar, double value) const override;
    wxString getTooltipText(unsigned int bar) const override;

    std::vector<const TA_FuncInfo*> detectors;
    wxColour bullColor;
    wxColour bearColor;

private:
    // HIGH and LOW of the current period: 0, the calculator's error, or
    // eInvalidData when either is unusable.
    int highLow(RvSeries& high, RvSeries& low) const;
};
