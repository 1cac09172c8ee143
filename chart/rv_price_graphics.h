#pragma once
// The price graphic of the main zone: OHLC bars, candlesticks or a line of
// the closes, coloured from the chart preferences of the time it was made.

#include "chart/rv_chart_configuration.h"
#include "chart/rv_curve.h"
#include "chart/rv_drawable_kind.h"
#include "core/rv_types.h"

// What bars, candles and the price graphic share: OPEN, HIGH, LOW, CLOSE,
// fixed price fields.
class RvOhlcGraphic : public RvDrawable {
public:
    const std::vector<RvDataInfo>& getParamInfos() const override;
};

// OHLC bars: a vertical line from low to high, the open tick to the left and
// the close tick to the right. The scheme is shared between copies.
class RvBar : public RvDrawableKind<RvBar, RvOhlcGraphic> {
public:
    static constexpr const char* kName = "PRICE_BAR";
    static constexpr const char* kText = "Price Bar";
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
};

// Candlesticks: wicks from low and high, a body from open to close outlined
// in black and filled in the bar's colour. Needs a colour scheme.
class RvCandle : public RvDrawableKind<RvCandle, RvOhlcGraphic> {
public:
    static constexpr const char* kName = "PRICE_CANDLE";
    static constexpr const char* kText = "Price Candle";
    int display(wxDC& dc, unsigned int first, unsigned int last, const RvScale& xScale,
                const RvScale& yScale) const override;
};

// The candle's list of fields: the price graphic resolves all four itself,
// so its value range spans lows and highs whatever is drawn.
class RvPriceObj : public RvDrawableKind<RvPriceObj, RvOhlcGraphic> {
public:
    static constexpr const char* kName = "PRICEOBJ";
    static constexpr const char* kText = "Price Graphic";

    // Copies the current chart preferences; shows candles.
    RvPriceObj();
    // Copies the preferences and type; the three graphics are clones sharing
    // their sources' schemes.
    RvPriceObj(const RvPriceObj& other);
    RvPriceObj& operator=(const RvPriceObj&) = delete;
    ~RvPriceObj() override;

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
