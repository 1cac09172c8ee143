#pragma once
// What the date axis and the value axes share when they draw: one drawn
// tick (its label box and its mark), the DC set up for ticks and labels, and
// drawing the placed ticks.

#include "analysis/rv_scale.h"
#include "chart/rv_chart_configuration.h"
#include "chart/rv_dc_state.h"
#include "chart/rv_text_extents.h"
#include "core/rv_object.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

class wxDC;

struct RvAxisMark {
    size_t tick = 0;  // index into the axis's ticks and labels
    wxRect labelBox;
    wxPoint markFrom;
    wxPoint markTo;
};

// A one-pixel butt-capped pen in the tick colour, the label colour and font,
// and a transparent text background. The caller keeps the DC's old state.
void rvSetUpAxisDrawing(wxDC& dc, const RvAxisConfiguration& configuration);

// Each mark's line, and its label aligned in its box.
void rvDrawAxisMarks(wxDC& dc, RvTextExtents& extents, const std::vector<wxString>& labels,
                     const std::vector<RvAxisMark>& marks, int alignment);

// What the date axis and the value axes hold alike: the settings, the
// scale, the ticks (bars or values) and their labels.
template <class Tick>
class RvAxis : public RvObject {
public:
    // One drawn tick: its label box and its mark.
    using Mark = RvAxisMark;

    // Axis settings of the current chart preferences.
    RvAxis() : RvAxis(getCurrentChartAllConfig().axisConfig) {}
    explicit RvAxis(const RvAxisConfiguration& configuration) : m_configuration(configuration) {}

    const RvAxisConfiguration& getConfig() const { return m_configuration; }
    const RvScale& scale() const { return m_scale; }
    const std::vector<Tick>& ticks() const { return m_ticks; }
    const std::vector<wxString>& labels() const { return m_labels; }

protected:
    // Sets the DC up for the axis, then draws the marks `place` gives (it
    // measures in the label font) with their labels aligned by `alignment`;
    // the DC's state comes back.
    template <class Place>
    void drawMarks(wxDC& dc, int alignment, const Place& place) const
    {
        const RvDcStateSaver saved(dc);
        rvSetUpAxisDrawing(dc, m_configuration);
        rvDrawAxisMarks(dc, m_textExtents, m_labels, place(), alignment);
    }

    RvAxisConfiguration m_configuration;
    RvScale m_scale;
    std::vector<Tick> m_ticks;
    std::vector<wxString> m_labels;
    int m_tickLength = 0;
    mutable RvTextExtents m_textExtents;
};
