// Marks of the candlestick detector on a real memory DC (needs the display).
#include "analysis/rv_calculator.h"
#include "chart/rv_candlestick_pattern.h"
#include "analysis/talib/ta_libc.h"
#include "analysis/rv_scale.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include "candle_fixture.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <array>
#include <vector>

namespace {

using qtest::Bar;
using qtest::calculatorOver;
using qtest::info;

// The fixture holds twelve bars with one engulfing pattern and two fixed scales, so a test can
// work out by hand where the mark must land. Members are destroyed in reverse order, so the
// calculator outlives the pattern that was given its bare pointer.
class CandleDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ten equal bars lead in, then the body of bar 11 (9.5 to 11.5) encloses the body of bar
        // 10 (11.0 down to 10.0).
        std::vector<Bar> bars(10, Bar{12.6, 13.0, 12.4, 12.8});
        bars.push_back({11.0, 11.2, 9.8, 10.0});  // black
        bars.push_back({9.5, 12.0, 9.4, 11.5});   // white engulfing: bullish at bar 11
        calculator = calculatorOver(bars);
        pattern.setCalculator(calculator.get());
        pattern.detectors = {info("CDLENGULFING")};
        pattern.bullColor = wxColour(0, 200, 0);
        xScale.setup(0, 0.0, 11.0, 110, false);  // 10 px per bar
        yScale.setup(0, 13.0, 9.0, 100, false);  // 25 px per unit, 13 at the top
    }

    // Draws bars first..last on a white bitmap; the marked pixels' bounds.
    int draw(unsigned int first, unsigned int last, wxRect& marked)
    {
        // Larger than the 110 by 100 pixels of the scales, so a mark centred on column 110 is not
        // cut off at the right.
        wxBitmap bitmap(140, 120);
        int rc;
        {
            // The inner block ends the DC, which releases the bitmap before its pixels are read.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            // An unusual pen and brush, so the checks after display() show that the caller's own
            // were put back.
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
        // The bull colour (0, 200, 0) passes this filter; the white ground fails on red and the
        // dark pen and brush fail on green.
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
    // The range stops one bar short of the pattern at bar 11.
    wxRect marked;
    EXPECT_EQ(draw(0, 10, marked), 0);
    EXPECT_TRUE(marked.IsEmpty());
    // The output does not reach bar 40: the detector reports it.
    EXPECT_EQ(draw(40, 50, marked), Rv::eInvalidIndex);
    EXPECT_TRUE(marked.IsEmpty());
}

TEST_F(CandleDrawing, MissingColourDrawsInTheStockColour)
{
    // The stock colour has to pass the green filter in draw() too: with no pixel found the
    // rectangle stays at 0 and both edge checks fail.
    pattern.bullColor = wxNullColour;
    wxRect marked;
    ASSERT_EQ(draw(0, 11, marked), 0);
    EXPECT_NEAR(marked.GetLeft(), 105, 1);
    EXPECT_NEAR(marked.GetRight(), 115, 1);
}

}  // namespace
