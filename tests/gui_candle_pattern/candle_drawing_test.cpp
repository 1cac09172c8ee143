// Marks of the candlestick detector on a real memory DC (needs the display).
#include "analysis/rv_calculator.h"
#include "chart/rv_candlestick_pattern.h"
#include "analysis/talib/ta_libc.h"
#include "analysis/rv_scale.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <array>
#include <vector>

namespace {

using Bar = std::array<double, 4>;  // open, high, low, close

class OhlcSecurity : public RvSecurity {
public:
    OhlcSecurity(unsigned int id, std::vector<Bar> bars) : m_id(id), m_bars(std::move(bars)) {}
    unsigned int getId() override { return m_id; }
    RvCategory* getCategory() override { return nullptr; }
    const char* getTicker() override { return "CDL"; }
    const char* getName() override { return "Candles"; }
    RvPriceHistory* getPriceHistory(Rv::RvPeriod, const RvTimestamp&, const RvTimestamp&) override
    {
        if (m_bars.empty())
            return nullptr;
        auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
        history->resize(static_cast<unsigned int>(m_bars.size()));
        for (size_t i = 0; i < m_bars.size(); ++i) {
            history->timestamp()[i] = RvUtils::makeTimestamp(2021, 1 + int(i) / 28, 1 + int(i) % 28, 0, 0, 0);
            history->open()[i] = m_bars[i][0];
            history->high()[i] = m_bars[i][1];
            history->low()[i] = m_bars[i][2];
            history->close()[i] = m_bars[i][3];
            history->volume()[i] = 1000;
        }
        return history;
    }
    int getQuote(const RvTimestamp&, RvQuote&) override { return Rv::eNotImplemented; }
    int savePriceHistory(const RvPriceHistory*) override { return Rv::eNotImplemented; }
    int deleteQuotes(const RvTimestamp&, const RvTimestamp&) override { return Rv::eNotImplemented; }
    int remove() override { return Rv::eNotImplemented; }

private:
    unsigned int m_id;
    std::vector<Bar> m_bars;
};

RvObjectSmartPtr<RvCalculator> calculatorOver(std::vector<Bar> bars)
{
    static unsigned int nextId = 0x7C001;
    RvObjectSmartPtr<RvSecurity> security(new OhlcSecurity(nextId++, std::move(bars)));
    return RvObjectSmartPtr<RvCalculator>(new RvCalculator(security.get(), Rv::eDaily));
}

const TA_FuncInfo* info(const char* name)
{
    const TA_FuncHandle* handle = nullptr;
    const TA_FuncInfo* record = nullptr;
    if (TA_GetFuncHandle(name, &handle) != TA_SUCCESS || TA_GetFuncInfo(handle, &record) != TA_SUCCESS)
        return nullptr;
    return record;
}

class CandleDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<Bar> bars(10, Bar{12.6, 13.0, 12.4, 12.8});
        bars.push_back({11.0, 11.2, 9.8, 10.0});  // black
        bars.push_back({9.5, 12.0, 9.4, 11.5});   // white engulfing: bullish at bar 11
        calculator = calculatorOver(bars);
        pattern.setCalculator(calculator.get());
        pattern.detectors = {info("CDLENGULFING")};
        pattern.bullColor = wxColour(0, 200, 0);
        xScale.setup(0, 0.0, 11.0, 110, false);     // 10 px per bar
        yScale.setup(0, 13.0, 9.0, 100, false);     // 25 px per unit, 13 at the top
    }

    // Draws bars first..last on a white bitmap; the marked pixels' bounds.
    int draw(unsigned int first, unsigned int last, wxRect& marked)
    {
        wxBitmap bitmap(140, 120);
        int rc;
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            const wxPen pen(wxColour(1, 2, 3), 3);
            const wxBrush brush(wxColour(4, 5, 6));
            dc.SetPen(pen);
            dc.SetBrush(brush);
            rc = pattern.display(dc, first, last, xScale, yScale);
            EXPECT_EQ(dc.GetPen().GetColour(), pen.GetColour());
            EXPECT_EQ(dc.GetPen().GetWidth(), 3);
            EXPECT_EQ(dc.GetBrush().GetColour(), brush.GetColour());
        }
        const wxImage image = bitmap.ConvertToImage();
        marked = wxRect();
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetGreen(x, y) > 100 && image.GetRed(x, y) < 100 && image.GetBlue(x, y) < 100)
                    marked = marked.IsEmpty() ? wxRect(x, y, 1, 1) : marked.Union(wxRect(x, y, 1, 1));
        return rc;
    }

    RvObjectSmartPtr<RvCalculator> calculator;
    RvCandlestickPattern pattern;
    RvScale xScale;
    RvScale yScale;
};

TEST_F(CandleDrawing, EllipseSpansTheBarsHighLowAndOnePitch)
{
    wxRect marked;
    ASSERT_EQ(draw(0, 11, marked), 0);
    ASSERT_FALSE(marked.IsEmpty());
    // High 12 -> row 25, low 9.4 -> row 90; bar 11 at column 110, half pitch 5.
    EXPECT_NEAR(marked.GetTop(), 25, 1);
    EXPECT_NEAR(marked.GetBottom(), 90, 1);
    EXPECT_NEAR(marked.GetLeft(), 105, 1);
    EXPECT_NEAR(marked.GetRight(), 115, 1);
}

TEST_F(CandleDrawing, NothingOutsideTheVisibleBars)
{
    wxRect marked;
    EXPECT_EQ(draw(0, 10, marked), 0);
    EXPECT_TRUE(marked.IsEmpty());
    // The output does not reach bar 40: the detector reports it.
    EXPECT_EQ(draw(40, 50, marked), Rv::eInvalidIndex);
    EXPECT_TRUE(marked.IsEmpty());
}

TEST_F(CandleDrawing, MissingColourDrawsInTheStockColour)
{
    pattern.bullColor = wxNullColour;
    wxRect marked;
    ASSERT_EQ(draw(0, 11, marked), 0);
    EXPECT_NEAR(marked.GetLeft(), 105, 1);
    EXPECT_NEAR(marked.GetRight(), 115, 1);
}

}  // namespace
