// The axes measured and drawn with real fonts: set-up sizes come from the
// DC, display draws marks in the tick colour where placeMarks says and
// leaves the DC's pen and font as they were.
#include <gtest/gtest.h>

#include "chart/rv_date_axis.h"
#include "chart/rv_value_axis.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// Ticks are pure red and labels pure blue so that the pixel tests can tell them apart. The 9 point
// bold font differs from the DC's 8 point one, so a font left selected by display would show.
RvAxisConfiguration axisConfig()
{
    RvAxisConfiguration c;
    c.tickColor = wxColour(255, 0, 0);
    c.labelColor = wxColour(0, 0, 255);
    c.labelFont = wxFont(wxFontInfo(9).FaceName("DejaVu Sans").Bold());
    return c;
}

// The limits accept a slightly blended red, but neither the white background nor the blue labels.
bool isTickColour(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

// One blue pixel is enough, since the exact shape of the text depends on the font. The limit on
// red is what excludes the white background, whose blue is 255 as well.
bool hasLabelInk(const wxImage& image, const wxRect& box)
{
    // Clipping keeps the reads inside the image. A box entirely outside it becomes empty, so the
    // loops do not run and the result is false.
    const wxRect r = box.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
        for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
            if (image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 120)
                return true;
    return false;
}

class AxisDrawing : public ::testing::Test {
protected:
    // The wide green pen and the small font are unlike anything the axes use, so
    // expectDcUnchanged() notices if one of them is not put back.
    AxisDrawing() : m_bitmap(900, 400)
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
        m_dc.SetFont(wxFont(wxFontInfo(8).FaceName("DejaVu Sans")));
        m_dc.SetPen(wxPen(wxColour(0, 128, 0), 3));
    }

    // The bitmap is taken out of the DC before its pixels are read. Afterwards the DC has nothing
    // to draw on, so all measuring and drawing must be done before this call.
    wxImage finish()
    {
        m_dc.SelectObject(wxNullBitmap);
        return m_bitmap.ConvertToImage();
    }

    // Compares with the values set in the constructor, so it belongs directly after display and
    // before a test selects a font of its own.
    void expectDcUnchanged()
    {
        EXPECT_EQ(8, m_dc.GetFont().GetPointSize());
        EXPECT_EQ(wxColour(0, 128, 0), m_dc.GetPen().GetColour());
        EXPECT_EQ(3, m_dc.GetPen().GetWidth());
    }

    // Declared before the DC so that it is destroyed after it; the DC may still have the bitmap
    // selected when a test ends early.
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

TEST_F(AxisDrawing, DateAxisDrawsMarksAndLabelsBelowTheLine)
{
    RvObjectSmartPtr<RvPriceHistory> history(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
    history->resize(10);
    for (int i = 0; i < 10; ++i)
        history->timestamp()[i] = RvUtils::makeTimestamp(2013, 6, 10 + i, 0, 0, 0);

    RvDateAxis axis(axisConfig());
    // Bar 0 lies at x = 20 and bar 9 at 830, which is 90 pixels from one bar to the next.
    axis.setup(m_dc, RvRange<unsigned int>(0, 9), history.get(), 20, 20 + 9 * 90);
    ASSERT_EQ(9u, axis.ticks().size());  // 90 pixels hold a full date in a small font
    const int cw = m_dc.GetCharWidth();
    const int x = m_dc.GetTextExtent("X").GetWidth();
    // The expected height is measured in the DC's own 8 point font, which is still selected here;
    // the label font comes in only further down.
    EXPECT_EQ(m_dc.GetCharHeight() + 3 * cw + x, axis.minHeight());

    const wxPoint origin(0, 100);
    axis.display(m_dc, origin, Rv::eAxisRightOrBottom);
    expectDcUnchanged();

    m_dc.SetFont(axis.getConfig().labelFont);
    // Called with the same origin and side as display, and with the label font selected for the
    // text sizes, so it names the places that should have been painted. The character width is the
    // one taken earlier in the DC's own font.
    const auto marks = axis.placeMarks(origin, Rv::eAxisRightOrBottom, cw,
                                       [&](const wxString& s) { return m_dc.GetTextExtent(s); });
    m_dc.SetFont(wxFont(wxFontInfo(8).FaceName("DejaVu Sans")));
    ASSERT_FALSE(marks.empty());
    const wxImage image = finish();
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.tick);
        // The mark runs down from the axis line, so the pixel one below its start is surely part
        // of it.
        EXPECT_TRUE(isTickColour(image, mark.markFrom.x, mark.markFrom.y + 1));
        EXPECT_TRUE(hasLabelInk(image, mark.labelBox));
    }
    // Two pixels to the side there must be no red, which shows that the mark is a thin line and
    // not a filled area.
    EXPECT_FALSE(isTickColour(image, marks[0].markFrom.x + 2, marks[0].markFrom.y + 1));
}

TEST_F(AxisDrawing, ValueAxisMeasuresItsLabelsAndDrawsRightOfTheZone)
{
    RvValueAxis axis(axisConfig());
    axis.setup(m_dc, RvRange<double>(0, 100), 300, 0);
    ASSERT_FALSE(axis.ticks().empty());
    // From 0 to 100 the longest text is at one of the ends, so the first and last labels are
    // enough to find the widest.
    const int widest = std::max(m_dc.GetTextExtent(axis.labels().front()).GetWidth(),
                                m_dc.GetTextExtent(axis.labels().back()).GetWidth());
    EXPECT_EQ(3 * m_dc.GetCharWidth() + m_dc.GetTextExtent("X").GetWidth() + widest, axis.minWidth());

    // The labels go to the right of x = 600, which leaves 300 pixels of the bitmap for them.
    const wxPoint origin(600, 50);
    axis.display(m_dc, origin, Rv::eAxisRightOrBottom);
    expectDcUnchanged();

    m_dc.SetFont(axis.getConfig().labelFont);
    const auto marks = axis.placeMarks(origin, Rv::eAxisRightOrBottom, m_dc.GetCharWidth(), m_dc.GetCharHeight(),
                                       [&](const wxString& s) { return m_dc.GetTextExtent(s).GetHeight(); });
    ASSERT_FALSE(marks.empty());
    const wxImage image = finish();
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.tick);
        // These marks run to the right, so the step into the mark is along x here and not along y
        // as for the date axis.
        EXPECT_TRUE(isTickColour(image, mark.markFrom.x + 1, mark.markFrom.y));
        EXPECT_TRUE(hasLabelInk(image, mark.labelBox));
    }
}

TEST(AxisDefaults, NewAxesTakeTheCurrentAxisSettings)
{
    const RvAxisConfiguration& current = getCurrentChartAllConfig().axisConfig;
    EXPECT_EQ(current, RvDateAxis().getConfig());
    EXPECT_EQ(current, RvValueAxis().getConfig());
    const RvValueAxis axis;
    EXPECT_EQ(0.0, axis.valueRange().first);
    // Before any setup the range ends below its start, which makes it empty. The date axis does
    // the same with unsigned bars, where -1 is 0xFFFFFFFF.
    EXPECT_EQ(-1.0, axis.valueRange().second);
    EXPECT_EQ(0xFFFFFFFFu, RvDateAxis().bars().second);
}

}  // namespace
