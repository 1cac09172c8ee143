/*
 * Fills a drop-down with indicator outputs and translates between items and series ids. Each item
 * carries a code made of its indicator's position in m_indicators and its output index; selecting
 * a series searches for that code, and reading the selection unpacks it. The codes stay valid
 * because m_indicators only ever grows at its end.
 */
#include "ui/rv_indic_series_selector.h"

#include <algorithm>
#include <cstdint>

RvIndicSeriesSelector::RvIndicSeriesSelector(wxWindow* parent, RvIndicator* indicator, const wxPoint& pos,
                                             const wxSize& size, const wxValidator& validator, const wxString& name)
    : wxChoice(parent, wxID_ANY, pos, size, 0, nullptr, 0, validator, name)
{
    addIndicator(indicator);
    if (!indicator)
        return;
    // The indicator feeding the first bound real input follows; a price field
    // or a constant there adds nothing.
    const std::vector<unsigned int>& types = indicator->getInputTypes();
    // Unbound inputs are passed over, but the first bound one ends the search whatever it holds.
    // With input 0 unbound, input 1 a price field and input 2 an indicator, nothing is added.
    for (unsigned int i = 0; i < types.size(); ++i) {
        if (types[i] != RvSeriesId::eIndicatorOutput)
            continue;
        const RvSeriesId& input = indicator->getInput(i);
        if (!input.isValid())
            continue;
        if (input.type == RvSeriesId::eIndicatorOutput)
            addIndicator(input.indicator.get());
        break;
    }
}

void RvIndicSeriesSelector::addIndicator(RvIndicator* indicator)
{
    if (!indicator)
        return;
    // Taken before the append, so it is the new entry's index. It must stay below 65536 or it
    // would run into the output bits of the code.
    const auto k = static_cast<unsigned int>(m_indicators.size());
    m_indicators.emplace_back(indicator);
    const auto outputs = static_cast<unsigned int>(indicator->getOutputNames().size());
    for (unsigned int j = 0; j < outputs; ++j) {
        wxString text;
        indicator->getOutputText(j, text);
        // The code itself is stored in the pointer, which is never dereferenced: k = 1 and j = 2
        // give 0x20001. The very first output has code 0, so a null pointer here is a proper item.
        Append(text, reinterpret_cast<void*>(static_cast<std::uintptr_t>(itemCode(k, j))));
    }
}

unsigned int RvIndicSeriesSelector::itemCodeAt(unsigned int item) const
{
    // Meaningful only for items that addIndicator() appended.
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(GetClientData(item)));
}

void RvIndicSeriesSelector::selectSeries(const RvSeriesId& id)
{
    // Price fields and constants name no indicator and are never listed.
    if (!id.isValid() || !id.indicator)
        return;
    const auto listed = std::find_if(m_indicators.begin(), m_indicators.end(),
                                     [&](const RvObjectSmartPtr<RvIndicator>& p) {
                                         return p.get() == id.indicator.get();
                                     });
    // An indicator listed twice is found at its first position.
    if (listed == m_indicators.end())
        return;
    const unsigned int wanted = itemCode(static_cast<unsigned int>(listed - m_indicators.begin()),
                                         static_cast<unsigned int>(id.outputIndex));
    // An item's position differs from its code: after an indicator with three outputs, k = 1 and j
    // = 0 is item 3. An output index that was not listed matches nothing and leaves the selection
    // alone.
    for (unsigned int item = 0; item < GetCount(); ++item) {
        if (itemCodeAt(item) == wanted) {
            SetSelection(static_cast<int>(item));
            return;
        }
    }
}

RvSeriesId RvIndicSeriesSelector::selectedSeries() const
{
    const int item = GetSelection();
    if (item == wxNOT_FOUND)
        return RvSeriesId::nullId();
    // Undoes itemCode(): 0x20001 gives k = 1 and j = 2. The index k needs no range check, as
    // entries are not removed.
    const unsigned int code = itemCodeAt(static_cast<unsigned int>(item));
    const unsigned int k = code & 0xFFFF;
    const unsigned int j = code >> 16;
    // The constructor of the id drops an output index beyond the outputs.
    return RvSeriesId(m_indicators[k].get(), j);
}
