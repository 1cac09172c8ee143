#pragma once
// A drop-down of indicator outputs: those of one indicator, then those of the
// indicator feeding its first bound real input, if any. Converts between its
// items and series ids.
#include "analysis/rv_indicator.h"
#include "analysis/rv_series.h"

#include <wx/choice.h>

#include <vector>

class RvIndicSeriesSelector : public wxChoice {
public:
    RvIndicSeriesSelector(wxWindow* parent, RvIndicator* indicator, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, const wxValidator& validator = wxDefaultValidator,
                          const wxString& name = wxChoiceNameStr);

    // Lists the indicator's outputs after the items there are (null: nothing).
    void addIndicator(RvIndicator* indicator);
    // Selects the item of a listed indicator's output (by object identity);
    // any other id changes nothing.
    void selectSeries(const RvSeriesId& id);
    // The selected item's series; the null id when nothing is selected.
    RvSeriesId selectedSeries() const;

    // Client data of an item: listed indicator k in the low 16 bits, output j
    // in the high 16 bits.
    static unsigned int itemCode(unsigned int k, unsigned int j) { return k | j << 16; }
    unsigned int itemCodeAt(unsigned int item) const;

private:
    std::vector<RvObjectSmartPtr<RvIndicator>> m_indicators;
};
