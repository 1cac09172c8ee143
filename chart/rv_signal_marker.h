#pragma once
// Arrows on a chart where a trading system would have entered and left
// positions. Markers live only in the zone: they are never stored.

#include "chart/rv_pattern.h"
#include "analysis/rv_trading_system.h"
#include "core/rv_price_history.h"
#include "core/rv_types.h"

#include <wx/colour.h>

#include <map>
#include <vector>

struct RvSignalMarkerConfig {
    RvObjectSmartPtr<RvTradingSystem> system;  // may be empty
    std::map<int, wxColour> colors;            // mark colour per signal bit
    int flags = 0;                             // signal bits to mark
};

class RvSignalMarker : public RvPatternKind<RvSignalMarker>, public RvSignalMarkerConfig {
public:
    static constexpr const char* kName = "RvSignalMarker";

    explicit RvSignalMarker(RvCalculator* calculator);
    // Configuration (system shared), source calculator and computed marks;
    // not the zone's calculator.
    RvSignalMarker(const RvSignalMarker& other);

    wxString getDisplayText() const override;
    // Takes confirmed settings (system, all colours, flags). A new system or
    // new flags drop every computed mark; colours alone keep them.
    void applyConfig(const RvSignalMarkerConfig& config);
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
    wxXmlNode* toXml(wxXmlNode*) const override { return nullptr; }
    int fromXml(const wxXmlNode*) override { return 0; }
    int getMargins(unsigned int first, unsigned int last, const RvScale& xScale, const RvScale& yScale,
                   wxPoint& topLeft, wxPoint& bottomRight) const override;

    // The marked bars per signal bit at the source calculator's current
    // period, computed on first use.
    const std::map<int, std::vector<unsigned int>>& currentMarks() const;
    // +1: arrow below the bar pointing up; -1: above, pointing down.
    static int direction(int flag) { return (flag == Rv::eLongEntry || flag == Rv::eShortExit) ? 1 : -1; }
    // Arrow size: bar distance, at least 6 pixels.
    static int markerSize(const RvScale& xScale);

private:
    void computeSignals(RvCalculator* calculator) const;
    void scanPair(RvCalculator* calculator, unsigned int n, int entry, int exit,
                  std::map<int, std::vector<unsigned int>>& lists) const;

    RvObjectSmartPtr<RvCalculator> m_sourceCalculator;
    // Computed lazily while drawing; an entry holds the complete result for
    // the history it was computed from, which it holds: a period whose
    // history was replaced (edited or new bars) is computed again.
    struct PeriodMarks {
        RvObjectSmartPtr<const RvPriceHistory> history;
        std::map<int, std::vector<unsigned int>> lists;
    };
    mutable std::map<Rv::RvPeriod, PeriodMarks> m_marks;
};
