/*
 * Marks the bars where chosen TA-Lib functions report a formation, with an ellipse over the bar's
 * high-low range whose colour shows the sign of the result and whose hatch shows its strength.
 * Drawing, hit testing and tooltips get their numbers from computeDetector, which runs a function
 * over the whole price history once and leaves the output with the calculator, so later calls for
 * the same function only look it up. Without a calculator there are no outputs, and drawing
 * reports invalid data. The detectors are pointers to TA-Lib's function descriptions; XML stores
 * them by name and reading looks the names up again.
 */
#include "chart/rv_candlestick_pattern.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_pattern_registry.h"
#include "analysis/talib/ta_libc.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "platform/tolv_alloc/tolv_alloc.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>

namespace {

// Announces the prototype to the registry.
const struct RvCandlestickPatternRegistration {
    // Runs during static initialisation. Only a maker function is handed over, so no pattern is
    // built until that function is called.
    RvCandlestickPatternRegistration()
    {
        RvPatternRegistry::addPrototypeMaker([] { return new RvCandlestickPattern; });
    }
} registration;

// The address of the function description identifies the output, so patterns sharing a calculator
// also share results. The const_cast only suits the key's type; nothing is written through it.
void* cacheKey(const TA_FuncInfo* function)
{
    return const_cast<TA_FuncInfo*>(function);
}

bool covers(const RvSeries& series, unsigned int bar)
{
    // Compared as long long because an empty output ends at -1, which would become a huge number
    // if converted to the bar's unsigned type.
    return series.isValid() && static_cast<long long>(bar) >= series.begin && static_cast<long long>(bar) <= series.end;
}

wxBrushStyle hatchOf(double m)
{
    // The limits sit just beside the multiples of 100: 200 gives the backward diagonal, 100
    // horizontal, -100 vertical, -200 the forward diagonal, and anything lower solid. Small values
    // fall in the vertical band too, for example 50.
    if (m > 199)
        return wxBRUSHSTYLE_BDIAGONAL_HATCH;
    if (m > 99)
        return wxBRUSHSTYLE_HORIZONTAL_HATCH;
    if (m > -101)
        return wxBRUSHSTYLE_VERTICAL_HATCH;
    if (m > -201)
        return wxBRUSHSTYLE_FDIAGONAL_HATCH;
    return wxBRUSHSTYLE_SOLID;
}

}  // namespace

RvCandlestickPattern::RvCandlestickPattern() : bullColor(0, 255, 0), bearColor(255, 0, 0)
{
}

// The base is default-constructed, so nothing it holds is taken over from the other pattern; only
// the detectors and the two colours are.
RvCandlestickPattern::RvCandlestickPattern(const RvCandlestickPattern& other)
    : RvPatternKind<RvCandlestickPattern>(),
      detectors(other.detectors),
      bullColor(other.bullColor),
      bearColor(other.bearColor)
{
}

RvSeries RvCandlestickPattern::computeDetector(const TA_FuncInfo* function) const
{
    RvSeries series;
    if (!function || !m_calculator)
        return series;
    // The drawing, hit test and tooltip methods already hold a guard when they call this, so
    // guards must be able to nest.
    RvAnalysisGuard guard;
    if (m_calculator->getDataSeries(cacheKey(function), series) == 0)
        return series;
    // Starts again from a blank series, whatever the failed lookup left in it.
    series = RvSeries();
    const RvPriceHistory* history = m_calculator->prices();
    if (!history || history->numBars() == 0 || function->nbOutput == 0)
        return series;
    const int n = static_cast<int>(history->numBars());

    TA_ParamHolder* holder = nullptr;
    if (TA_ParamHolderAlloc(function->handle, &holder) != TA_SUCCESS || !holder)
        return series;
    for (unsigned int i = 0; i < function->nbInput; ++i) {
        const TA_InputParameterInfo* info = nullptr;
        if (TA_GetInputParameterInfo(function->handle, i, &info) != TA_SUCCESS || !info)
            continue;
        const int flags = static_cast<int>(info->flags);
        // Hands over a price column only if the function's flags ask for it, and null otherwise.
        // Flags of 15 (1 + 2 + 4 + 8) pass open, high, low and close, and leave volume and open
        // interest null.
        auto column = [flags](int bit, const double* data) { return (flags & bit) ? data : nullptr; };
        TA_SetInputParamPricePtr(holder, i, column(1, history->open()), column(2, history->high()),
                                 column(4, history->low()), column(8, history->close()), column(16, history->volume()),
                                 column(32, history->openInterest()));
    }
    // Each output gets a buffer; the series views the first (the
    // formation functions have exactly one).
    std::vector<double*> buffers;
    for (unsigned int i = 0; i < function->nbOutput; ++i) {
        auto* buffer = static_cast<double*>(TolvMalloc(sizeof(double) * static_cast<size_t>(n)));
        buffers.push_back(buffer);
        TA_SetOutputParamRealPtr(holder, i, buffer);
    }
    TA_Integer outBegIdx = 0;
    TA_Integer outNbElement = 0;
    // A failed call leaves the indices undefined: it gives an empty output
    // rather than reading them.
    const TA_RetCode rc = TA_CallFunc(holder, 0, n - 1, &outBegIdx, &outNbElement);
    TA_ParamHolderFree(holder);
    // Starts at 1 because the series goes on using buffer 0, which therefore must not be freed
    // here.
    for (size_t i = 1; i < buffers.size(); ++i)
        TolvFree(buffers[i]);
    if (rc != TA_SUCCESS || outBegIdx < 0 || outNbElement < 0 || outBegIdx + outNbElement > n)
        outBegIdx = outNbElement = 0;

    series.data = buffers.front();
    // TA-Lib packs its results from the start of the buffer, so the offset ties bar numbers to
    // positions. With 100 bars, a first index of 12 and 88 results, the series covers bars 12 to
    // 99 and bar 12 is at position 0. With no results it runs from 0 to -1, and is handed to the
    // calculator all the same.
    series.begin = series.offset = outBegIdx;
    series.end = outBegIdx + outNbElement - 1;
    m_calculator->setDataSeries(cacheKey(function), series);
    return series;
}

wxString RvCandlestickPattern::getDisplayText() const
{
    return "Candlestick pattern detector";
}

int RvCandlestickPattern::highLow(RvSeries& high, RvSeries& low) const
{
    if (!m_calculator)
        return Rv::eInvalidData;
    int rc = m_calculator->getDataSeries(RvSeriesId::priceField(RvSeriesId::eHigh), high);
    if (rc != 0)
        return rc;
    rc = m_calculator->getDataSeries(RvSeriesId::priceField(RvSeriesId::eLow), low);
    if (rc != 0)
        return rc;
    if (!high.isValid() || !low.isValid())
        return Rv::eInvalidData;
    return 0;
}

int RvCandlestickPattern::display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                                  const RvScale& yScale) const
{
    RvAnalysisGuard guard;
    RvSeries high, low;
    const int rc = highLow(high, low);
    if (rc != 0)
        return rc;
    // Half the bar spacing, rounded up for odd steps: 8 pixels give 9 / 2 = 4 and an ellipse 8
    // wide, while 1 pixel gives 1, so a mark keeps some width when zoomed far out.
    const int hw = (xScale.valueToPixel(1) - xScale.valueToPixel(0) + 1) / 2;

    for (const TA_FuncInfo* function : detectors) {
        const RvSeries out = computeDetector(function);
        if (!out.isValid())
            continue;
        // Marks need the bar's high and low too.
        const long long j0 = std::max({static_cast<long long>(first), static_cast<long long>(out.begin),
                                       static_cast<long long>(high.begin), static_cast<long long>(low.begin)});
        const long long j1 = std::min({static_cast<long long>(last), static_cast<long long>(out.end),
                                       static_cast<long long>(high.end), static_cast<long long>(low.end)});
        if (j0 > j1)
            return Rv::eInvalidIndex;

        const wxPen savedPen = dc.GetPen();
        const wxBrush savedBrush = dc.GetBrush();
        wxColour outline = savedPen.GetColour();
        for (long long j = j0; j <= j1; ++j) {
            const int bar = static_cast<int>(j);
            const double m = *out.valueAt(bar);
            if (m == 0 || std::isnan(m))
                continue;
            // A colour missing from the stored chart would make an unusable
            // pen: the stock colours stand in for drawing.
            const wxColour& chosen = m > 0 ? bullColor : bearColor;
            const wxColour colour = chosen.IsOk() ? chosen : (m > 0 ? wxColour(0, 255, 0) : wxColour(255, 0, 0));
            // The variable follows the colour of the pen now on the DC, so a run of marks in one
            // colour does not build a new pen each time. The brush is made per mark because its
            // hatch depends on the value.
            if (colour != outline) {
                wxPen pen(colour, 1, wxPENSTYLE_SOLID);
                pen.SetCap(wxCAP_BUTT);
                pen.SetJoin(wxJOIN_MITER);
                dc.SetPen(pen);
                outline = colour;
            }
            dc.SetBrush(wxBrush(colour, hatchOf(m)));
            const int top = yScale.valueToPixel(*high.valueAt(bar));
            const int bottom = yScale.valueToPixel(*low.valueAt(bar));
            dc.DrawEllipse(xScale.valueToPixel(static_cast<double>(j)) - hw, top, 2 * hw, bottom - top);
        }
        dc.SetPen(savedPen);
        dc.SetBrush(savedBrush);
    }
    return 0;
}

bool RvCandlestickPattern::hitTest(unsigned int bar, double value) const
{
    RvAnalysisGuard guard;
    RvSeries high, low;
    if (highLow(high, low) != 0 || !covers(high, bar) || !covers(low, bar))
        return false;
    const int b = static_cast<int>(bar);
    // Both ends of the range count as hits. Written as a negated test so that a NaN in the value,
    // high or low is a miss.
    if (!(*low.valueAt(b) <= value && value <= *high.valueAt(b)))
        return false;
    for (const TA_FuncInfo* function : detectors) {
        const RvSeries out = computeDetector(function);
        if (covers(out, bar) && *out.valueAt(b) != 0)
            return true;
    }
    return false;
}

wxString RvCandlestickPattern::getTooltipText(unsigned int bar) const
{
    RvAnalysisGuard guard;
    wxString text;
    for (const TA_FuncInfo* function : detectors) {
        const RvSeries out = computeDetector(function);
        if (!covers(out, bar))
            continue;
        const double m = *out.valueAt(static_cast<int>(bar));
        if (m == 0)
            continue;
        if (!text.empty())
            text += "\n";
        text += wxString::FromUTF8(function->hint ? function->hint : "");
        text += ":\n\t";
        // Exact comparison works because these whole numbers have exact double forms. Any other
        // non-zero value leaves the text after the tab empty.
        if (m == -200)
            text += "Very Bearish";
        else if (m == -100)
            text += "Bearish";
        else if (m == 100)
            text += "Bullish";
        else if (m == 200)
            text += "Very Bullish";
    }
    return text;
}

wxXmlNode* RvCandlestickPattern::toXml(wxXmlNode* parent) const
{
    wxXmlNode* node = newElement(parent);
    // Names are joined by single spaces, the separator fromXml splits on, so the order of the
    // detectors survives a round trip.
    wxString names;
    for (const TA_FuncInfo* function : detectors) {
        if (!names.empty())
            names += ' ';
        names += wxString::FromUTF8(function->name);
    }
    node->AddAttribute("Detectors", names);
    node->AddAttribute("BullColor", wxToString(bullColor));
    node->AddAttribute("BearColor", wxToString(bearColor));
    return node;
}

int RvCandlestickPattern::fromXml(const wxXmlNode* node)
{
    if (!node)
        return 0;
    wxStringTokenizer pieces(node->GetAttribute("Detectors", wxString()), " ", wxTOKEN_RET_EMPTY_ALL);
    while (pieces.HasMoreTokens()) {
        const wxString piece = pieces.GetNextToken();
        if (piece.empty())
            continue;
        const TA_FuncHandle* handle = nullptr;
        const TA_FuncInfo* info = nullptr;
        // A name TA-Lib does not know is dropped without an error and the rest are still read.
        // Those found are appended to the detectors already held.
        if (TA_GetFuncHandle(piece.utf8_str(), &handle) == TA_SUCCESS && handle &&
            TA_GetFuncInfo(handle, &info) == TA_SUCCESS && info)
            detectors.push_back(info);
    }
    auto readColour = [node](const char* name, wxColour& colour) {
        const wxString text = node->GetAttribute(name, wxString());
        // A missing or unreadable attribute ends as the null colour instead of keeping the
        // previous one; display then draws with stock green or red.
        colour = wxNullColour;
        if (!text.empty() && !wxFromString(text, &colour))
            colour = wxNullColour;
    };
    readColour("BullColor", bullColor);
    readColour("BearColor", bearColor);
    return 0;
}
