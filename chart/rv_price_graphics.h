#pragma once
// The price graphic of the main zone: OHLC bars, candlesticks or a line of
// the closes, coloured from the chart preferences of the time it was made.

#include "chart/rv_chart_configuration.h"
#include "analysis/rv_drawable.h"
#include "core/rv_types.h"

class RvSolidCurve;


// OHLC bars: a vertical line from low to high, the open tick to the left and
// the close tick to the right. The scheme is shared between copies.
class RvBar : public RvDrawable {
public:
    RvBar() = default;
    RvDrawable* clone() const override { return new RvBar(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
    // OPEN, HIGH, LOW, CLOSE: fixed price fields.
    const std::vector<RvDataInfo>& getParamInfos() const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
};

// Candlesticks: wicks from low and high, a body from open to close outlined
// in black and filled in the bar's colour. Needs a colour scheme.
class RvCandle : public RvDrawable {
public:
    RvCandle() = default;
    RvDrawable* clone() const override { return new RvCandle(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
    const std::vector<RvDataInfo>& getParamInfos() const override;
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
};

class RvPriceObj : public RvDrawable {
public:
    // Copies the current chart preferences; shows candles.
    RvPriceObj();
    // Copies the preferences and type; the three graphics are clones sharing
    // their sources' schemes.
    RvPriceObj(const RvPriceObj& other);
    RvPriceObj& operator=(const RvPriceObj&) = delete;
    ~RvPriceObj() override;

    RvDrawable* clone() const override { return new RvPriceObj(*this); }
    RvAtom getName() const override;
    const wxString& getDisplayText() const override;
    // The candle's list: the price graphic resolves all four price fields
    // itself, so its value range spans lows and highs whatever is drawn.
    const std::vector<RvDataInfo>& getParamInfos() const override;
    // The active graphic's display; 0 and nothing drawn without one.
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
    // Resolves the price fields, gives the active graphic the configured
    // colours of its kind and sets it up.
    int setup(const RvCalculator* calculator) override;

    // Points activeGraphic at the graphic of priceObjType (0 empties it; an
    // unknown type leaves it as it was).
    void updateActiveGraphic();

    RvPriceObjConfiguration config;
    int priceObjType = Rv::ePriceObjCandle;
    RvObjectSmartPtr<RvBar> bar;
    RvObjectSmartPtr<RvCandle> candle;
    RvObjectSmartPtr<RvSolidCurve> line;
    RvObjectSmartPtr<RvDrawable> activeGraphic;
};
