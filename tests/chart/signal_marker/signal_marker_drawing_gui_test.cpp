// Signal marker arrows on a real bitmap (needs the display).
#include "signal_fixture.h"

#include "chart/rv_signal_marker.h"
#include "analysis/rv_scale.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

using namespace qtest;

// Long entry at bar 5 (low 200), long exit at bar 12 (high 60); 10 px per
// bar (arrow size 10) and 1 px per price unit, 300 at pixel 0.
class SignalMarkerDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        x.setup(0, 0.0, 30.0, 300, false);
        y.setup(250, 50.0, 300.0, 0, false);
        marker.system = makeSystem(Rv::eLongOnly);
        marker.flags = 3;
        marker.colors = {{1, *wxGREEN}, {2, *wxRED}, {4, *wxBLUE}, {8, *wxCYAN}};
    }

    wxImage draw(unsigned int first, unsigned int last)
    {
        wxBitmap bitmap(320, 300, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            const wxPen pen(wxColour(1, 2, 3), 2);
            const wxBrush brush(wxColour(4, 5, 6));
            dc.SetPen(pen);
            dc.SetBrush(brush);
            EXPECT_EQ(marker.display(dc, first, last, x, y), 0);
            EXPECT_EQ(dc.GetPen().GetColour(), pen.GetColour());
            EXPECT_EQ(dc.GetPen().GetWidth(), 2);
            EXPECT_EQ(dc.GetBrush().GetColour(), brush.GetColour());
        }
        return bitmap.ConvertToImage();
    }

    static wxColour at(const wxImage& image, int px, int py)
    {
        return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
    }

    RvScale x, y;
    RvSignalMarker marker{calculatorWith({5}, {12}).get()};
};

TEST_F(SignalMarkerDrawing, ArrowsPointAtTheBarsInTheirColours)
{
    const wxImage image = draw(0, 29);
    // Up arrow under bar 5 (low at pixel 100): tip 105, head to 110, shaft to 125.
    EXPECT_EQ(at(image, 50, 108), *wxGREEN);  // head
    EXPECT_EQ(at(image, 50, 120), *wxGREEN);  // shaft
    EXPECT_EQ(at(image, 50, 102), *wxWHITE);  // clear of the bar
    EXPECT_EQ(at(image, 50, 130), *wxWHITE);  // past the shaft's end
    // Down arrow over bar 12 (high at pixel 240): tip 235, head to 230, shaft to 215.
    EXPECT_EQ(at(image, 120, 232), *wxRED);
    EXPECT_EQ(at(image, 120, 220), *wxRED);
    EXPECT_EQ(at(image, 120, 238), *wxWHITE);
    EXPECT_EQ(at(image, 120, 210), *wxWHITE);
}

TEST_F(SignalMarkerDrawing, OnlyVisibleBarsAndAskedFlags)
{
    wxImage image = draw(6, 29);
    EXPECT_EQ(at(image, 50, 120), *wxWHITE);
    EXPECT_EQ(at(image, 120, 220), *wxRED);

    marker.flags = 1;  // the exits are computed but not drawn
    image = draw(0, 29);
    EXPECT_EQ(at(image, 50, 120), *wxGREEN);
    EXPECT_EQ(at(image, 120, 220), *wxWHITE);
}

}  // namespace
