// Pieces drawn many at a time (bar lines and boxes, repeated grid lines) and
// labels placed from kept extents: on a memory context every pixel must be
// what drawing them one by one, or DrawLabel, gives.
#include "pixel_probe.h"

#include "chart/rv_batch_draw.h"
#include "chart/rv_text_extents.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const int kSize = 120;

// What `draw` paints on a 120 x 120 canvas of a pale colour.
wxImage paint(const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(kSize, kSize, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(250, 240, 200)));
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// The first pixel that differs by more than `tolerance` in a channel, as
// text; empty when none does.
std::string firstDifference(const wxImage& a, const wxImage& b, int tolerance = 0)
{
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (!qtest::sameColour(qtest::pixelAt(a, x, y), qtest::pixelAt(b, x, y), tolerance))
                return wxString::Format("(%d, %d): %s instead of %s", x, y,
                                        qtest::pixelAt(b, x, y).GetAsString(wxC2S_CSS_SYNTAX),
                                        qtest::pixelAt(a, x, y).GetAsString(wxC2S_CSS_SYNTAX))
                    .ToStdString();
    return std::string();
}

wxPen pen(const wxColour& colour, int width, wxPenStyle style = wxPENSTYLE_SOLID, wxPenCap cap = wxCAP_BUTT)
{
    wxPen p(colour, width, style);
    p.SetCap(cap);
    p.SetJoin(wxJOIN_MITER);
    return p;
}

TEST(BatchDraw, MemoryContextsDrawInBatches)
{
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    EXPECT_TRUE(rvDrawsInBatches(dc));
    // A scaled DC, or another function than a plain copy, goes piece by piece.
    dc.SetUserScale(2, 2);
    EXPECT_FALSE(rvDrawsInBatches(dc));
    dc.SetUserScale(1, 1);
    dc.SetLogicalFunction(wxXOR);
    EXPECT_FALSE(rvDrawsInBatches(dc));
}

TEST(BatchDraw, BoxesAsDrawRectangleDrawsThem)
{
    // Bars as the histogram and candles give them (one pixel wide or high,
    // a single pixel, wide) and one of negative height, which DrawRectangle
    // takes as well; none overlaps another.
    const std::vector<wxRect> boxes{{5, 5, 1, 30},   {10, 5, 1, 1},  {15, 5, 7, 1},    {25, 5, 2, 2},
                                    {30, 5, 3, 3},   {40, 5, 9, 40}, {55, 60, 12, 25}, {75, 90, 5, -20},
                                    {90, 10, 0, 10}, {95, 10, 5, 0}};
    struct Row {
        const char* name;
        wxPen pen;
        wxBrush brush;
    };
    const Row rows[] = {
        {"thin outline", pen(wxColour(0, 80, 0), 1), wxBrush(wxColour(0, 160, 0))},
        {"wide outline", pen(wxColour(80, 0, 0), 3), wxBrush(wxColour(160, 0, 0))},
        {"no outline", *wxTRANSPARENT_PEN, wxBrush(wxColour(0, 0, 160))},
        {"no fill", pen(wxColour(0, 0, 0), 1), *wxTRANSPARENT_BRUSH},
        {"see-through fill", pen(wxColour(0, 0, 0), 1), wxBrush(wxColour(0, 0, 255, 100))},
    };
    for (const Row& row : rows) {
        const auto setUp = [&row](wxDC& dc) {
            dc.SetPen(row.pen);
            dc.SetBrush(row.brush);
        };
        const wxImage single = paint([&](wxDC& dc) {
            setUp(dc);
            for (const wxRect& box : boxes)
                dc.DrawRectangle(box);
        });
        const wxImage batched = paint([&](wxDC& dc) {
            setUp(dc);
            rvDrawBoxes(dc, boxes);
            EXPECT_EQ(dc.GetPen(), row.pen) << row.name;
            EXPECT_EQ(dc.GetBrush(), row.brush) << row.name;
        });
        EXPECT_EQ(firstDifference(single, batched), "") << row.name;
    }
}

TEST(BatchDraw, LineSegmentsAsDrawLineDrawsThem)
{
    const std::vector<RvLineSegment> segments{{{5, 5}, {5, 50}},    {{10, 50}, {10, 5}},   {{15, 20}, {15, 20}},
                                              {{20, 60}, {80, 60}}, {{20, 70}, {90, 110}}, {{100, 5}, {100, 6}}};
    for (const wxPen& p :
         {pen(*wxBLACK, 1), pen(wxColour(0, 0, 200), 2), pen(*wxRED, 1, wxPENSTYLE_SOLID, wxCAP_ROUND)}) {
        const wxImage single = paint([&](wxDC& dc) {
            dc.SetPen(p);
            for (const RvLineSegment& s : segments)
                dc.DrawLine(s.from, s.to);
        });
        const wxImage batched = paint([&](wxDC& dc) {
            dc.SetPen(p);
            rvDrawLineSegments(dc, segments);
        });
        EXPECT_EQ(firstDifference(single, batched), "") << p.GetWidth();
    }
}

TEST(BatchDraw, RepeatedLinesAsDrawLineDrawsThemAndFollowThePen)
{
    // The grid's dotted pen (round dots, anti-aliased), a wide dashed and a
    // thin solid one; vertical lines crossed by horizontal ones.
    const wxPen pens[] = {pen(wxColour(0, 255, 255), 1, wxPENSTYLE_DOT, wxCAP_ROUND),
                          pen(wxColour(200, 0, 100), 3, wxPENSTYLE_LONG_DASH, wxCAP_ROUND), pen(*wxBLUE, 1)};
    const std::vector<int> columns{10, 31, 32, 70, 119};
    const std::vector<int> rows{3, 40, 41, 100};
    RvRepeatedLine vertical, horizontal;  // kept across the pens: a new pen must make a new stamp
    for (const wxPen& p : pens) {
        const wxImage single = paint([&](wxDC& dc) {
            dc.SetPen(p);
            for (int x : columns)
                dc.DrawLine(x, 5, x, 5 + 90);
            for (int y : rows)
                dc.DrawLine(2, y, 2 + 100, y);
        });
        for (int pass = 0; pass < 2; ++pass) {  // a fresh stamp, then the kept one
            const wxImage repeated = paint([&](wxDC& dc) {
                dc.SetPen(p);
                vertical.draw(dc, wxPoint(0, 5), 90, true, columns);
                horizontal.draw(dc, wxPoint(2, 0), 100, false, rows);
            });
            // The stamp holds the coverage in 8 bits with premultiplied
            // alpha: a partly covered pixel may come out one step off.
            EXPECT_EQ(firstDifference(single, repeated, 1), "") << p.GetWidth() << " pass " << pass;
        }
    }
    // Another length makes a new stamp as well.
    const wxImage single = paint([&](wxDC& dc) {
        dc.SetPen(pens[0]);
        for (int x : columns)
            dc.DrawLine(x, 5, x, 5 + 40);
    });
    const wxImage repeated = paint([&](wxDC& dc) {
        dc.SetPen(pens[0]);
        vertical.draw(dc, wxPoint(0, 5), 40, true, columns);
    });
    EXPECT_EQ(firstDifference(single, repeated, 1), "");
}

// Every repeated line of the process shares the stamps made: lines of other
// objects (other charts), drawn with other pens and lengths in between or
// made afresh, each come out as DrawLine draws them with their own pen.
TEST(BatchDraw, RepeatedLinesOfOtherObjectsShareOnlyStampsOfTheirPenAndLength)
{
    const wxPen pens[] = {pen(wxColour(0, 255, 255), 1, wxPENSTYLE_DOT, wxCAP_ROUND),
                          pen(wxColour(0, 255, 255), 1, wxPENSTYLE_SHORT_DASH, wxCAP_ROUND),
                          pen(wxColour(0, 250, 255), 1, wxPENSTYLE_DOT, wxCAP_ROUND),
                          pen(wxColour(0, 255, 255), 2, wxPENSTYLE_DOT, wxCAP_ROUND)};
    const std::vector<int> columns{10, 31, 70, 119};
    const auto byDrawLine = [&](const wxPen& p, int length) {
        return paint([&](wxDC& dc) {
            dc.SetPen(p);
            for (int x : columns)
                dc.DrawLine(x, 5, x, 5 + length);
        });
    };
    RvRepeatedLine first, second;
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(pens); ++i)
            for (int length : {90, 91}) {
                RvRepeatedLine fresh;
                for (RvRepeatedLine* line : {&first, &second, &fresh}) {
                    const wxPen& p = pens[line == &second ? std::size(pens) - 1 - i : i];
                    const wxImage repeated = paint([&](wxDC& dc) {
                        dc.SetPen(p);
                        line->draw(dc, wxPoint(0, 5), length, true, columns);
                    });
                    EXPECT_EQ(firstDifference(byDrawLine(p, length), repeated, 1), "")
                        << "round " << round << " pen " << i << " length " << length;
                }
            }
}

TEST(TextExtents, LabelsWhereDrawLabelPutsThemAndSizesPerFont)
{
    const int alignments[] = {wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL,
                              wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM};
    const wxFont font(wxFontInfo(9));
    for (const wxString text : {"+1.08M", " 125", "2001-07", "a&b"}) {
        for (int alignment : alignments) {
            const wxRect box(20, 30, 61, 31);
            const wxImage byToolkit = paint([&](wxDC& dc) {
                dc.SetFont(font);
                dc.DrawLabel(text, box, alignment);
            });
            const wxImage placed = paint([&](wxDC& dc) {
                dc.SetFont(font);
                RvTextExtents extents;
                RvTextExtents::drawLabel(dc, text, extents.extent(dc, text), box, alignment);
            });
            EXPECT_EQ(firstDifference(byToolkit, placed), "") << text << " " << alignment;
        }
    }

    // Sizes are those of the DC's current font, each font its own, and of
    // its scale; kept for the process, they are those of the DC at hand for
    // another object (another chart) and for one made afresh.
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    RvTextExtents extents;
    RvTextExtents other;
    const wxFont large(wxFontInfo(20));
    for (int round = 0; round < 2; ++round)
        for (double scale : {1.0, 2.0})
            for (const wxFont& f : {font, large}) {
                RvTextExtents fresh;
                for (RvTextExtents* e : {&extents, &other, &fresh}) {
                    dc.SetUserScale(scale, scale);
                    dc.SetFont(f);
                    EXPECT_EQ(e->extent(dc, "12345"), dc.GetTextExtent("12345")) << scale;
                    EXPECT_EQ(e->charHeight(dc), dc.GetCharHeight()) << scale;
                    EXPECT_EQ(e->charWidth(dc), dc.GetCharWidth()) << scale;
                }
            }
    dc.SetUserScale(1, 1);
    dc.SetFont(large);
    const wxSize big = extents.extent(dc, "12345");
    dc.SetFont(font);
    EXPECT_LT(extents.extent(dc, "12345").x, big.x);
}

}  // namespace
