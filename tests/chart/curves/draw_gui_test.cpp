// Curves, histogram, horizontal line and marks drawn on a memory context:
// only the visible bars inside the series, NaN gaps left empty, the DC's
// pen, brush and logical function kept.
#include "curves_fixture.h"
#include "analysis/rv_scale.h"
#include "chart/rv_dash_phase.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace {

using qcurves::Resolved;
using qcurves::view;

const RvAtom kData("DATA");
// Marks a bar without a number, which the drawables are expected to leave empty rather than report
// as an error.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A white 100 x 60 canvas; bars 7 pixels apart from x 10; value v on row 59 - v.
struct Canvas {
    // Declared before the DC: members are built in this order and destroyed in reverse, so the DC
    // never outlives the bitmap it draws on.
    wxBitmap bitmap{100, 60, 24};
    wxMemoryDC dc{bitmap};
    RvScale x;
    RvScale y;
    // A distinctive pen and brush, set on the DC by the constructor, so that image() notices a
    // display call that does not put them back.
    wxPen pen{wxColour(1, 2, 3), 5, wxPENSTYLE_DOT};
    wxBrush brush{wxColour(4, 5, 6), wxBRUSHSTYLE_CROSS_HATCH};

    explicit Canvas(int spacing = 7)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(pen);
        dc.SetBrush(brush);
        // Bar b lands on x = 10 + b * spacing: with spacing 7, bar 2 is at 24 and bar 10 at 80.
        // The y scale runs upwards, so value 20 is on row 39.
        x.setup(10, 0.0, 10.0, 10 + 10 * spacing, false);
        y.setup(59, 0.0, 59.0, 0, false);
    }
    // Ends the drawing: checks that the DC state is as the constructor left it, then takes the
    // bitmap out of the DC so its pixels can be read. Drawing on dc afterwards no longer reaches
    // the bitmap, so call this once, last.
    wxImage image()
    {
        EXPECT_EQ(dc.GetPen(), pen);
        EXPECT_EQ(dc.GetBrush(), brush);
        EXPECT_EQ(dc.GetLogicalFunction(), wxCOPY);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
};

wxColour at(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Anti-aliased edges are light; the strokes themselves are dark.
bool isDark(const wxImage& image, int x, int y)
{
    // Red alone decides: black and pure blue strokes have red 0 and white has 255. A pure red
    // stroke would not count as dark.
    return image.GetRed(x, y) < 128;
}

// The comparison is exact, so even the faintest anti-aliased shade counts as ink.
bool isWhite(const wxImage& image, int x, int y)
{
    return at(image, x, y) == *wxWHITE;
}

// Sets one colour through the COLOR entry of the drawable's scheme. A test that leaves this out
// sees the default colour, which is black for a solid curve.
RvColorScheme* uniform(RvDrawable& drawable, const wxColour& colour)
{
    RvColorScheme* scheme = drawable.getColorScheme(true);
    scheme->setColor(RvAtom("COLOR"), colour);
    return scheme;
}

TEST(RvCurveDrawTest, RunsOfNumbersWithinTheSeries)
{
    // Bars 2..6; bar 4 has no number.
    std::vector<double> values{10, 20, kNaN, 20, 10};
    Resolved<RvSolidCurve> curve;
    Canvas canvas;
    // Without a series the call is refused before the window matters. The next two windows, 7..9
    // and 0..1, lie wholly after and wholly before bars 2..6, while 0..9 overlaps them and is cut
    // down to the series.
    EXPECT_EQ(curve.display(canvas.dc, 0, 9, canvas.x, canvas.y), Rv::eSeriesNotAvailable);
    curve.setDataSeries(kData, view(values, 2));
    EXPECT_EQ(curve.display(canvas.dc, 7, 9, canvas.x, canvas.y), Rv::eInvalidIndex);
    EXPECT_EQ(curve.display(canvas.dc, 0, 1, canvas.x, canvas.y), Rv::eInvalidIndex);
    EXPECT_EQ(curve.display(canvas.dc, 0, 9, canvas.x, canvas.y), Rv::eNoError);
    const wxImage image = canvas.image();
    // Black without scheme, on the segment from bar 2 (x 24, row 49) to bar 3 (x 31, row 39).
    EXPECT_LT(at(image, 27, 44).Red(), 128);
    // Bar 5 is at x 45, row 39 and bar 6 at x 52, row 49, so three pixels along the segment is
    // near row 43.
    EXPECT_LT(at(image, 48, 44).Red(), 128);  // bar 5 to bar 6
    // Nothing into or out of the gap at bar 4 (x 38), nothing before bar 2 or after bar 6.
    for (int x = 33; x <= 43; ++x)
        for (int y = 0; y < 60; ++y)
            EXPECT_TRUE(isWhite(image, x, y)) << x << "," << y;
    // Columns 20 and 56 are four pixels outside the end bars at 24 and 52, far enough to miss
    // their anti-aliased edges.
    for (int y = 0; y < 60; ++y) {
        EXPECT_TRUE(isWhite(image, 20, y));
        EXPECT_TRUE(isWhite(image, 56, y));
    }
}

// Bars a pixel apart (the largest zoom out) are drawn without anti-aliasing:
// every pixel is the stroke's colour or the background; wider spacing keeps
// the anti-aliased edges. The context's own mode comes back either way.
TEST(RvCurveDrawTest, DenseBarsDrawnWithoutAntiAliasing)
{
    std::vector<double> values;
    // A zigzag between 5 and 54 (5, 42, 29, ...) gives steep segments that would show shaded edges
    // if smoothed, and stays within the canvas rows.
    for (int i = 0; i <= 60; ++i)
        values.push_back(5 + (i * 37) % 50);
    for (const int spacing : {1, 7}) {
        SCOPED_TRACE(spacing);
        Resolved<RvSolidCurve> curve;
        curve.setDataSeries(kData, view(values, 0));
        Canvas canvas(spacing);
        // Not every DC has a graphics context, so the mode is read and later compared only when
        // there is one. It must be read before display, which may switch it.
        const wxAntialiasMode before = canvas.dc.GetGraphicsContext()
                                           ? canvas.dc.GetGraphicsContext()->GetAntialiasMode()
                                           : wxANTIALIAS_DEFAULT;
        // At spacing 1 all 61 bars fit, from x 10 to 70. At spacing 7 bar 10 is already at x 80,
        // so the window stops there.
        ASSERT_EQ(curve.display(canvas.dc, 0, spacing == 1 ? 60 : 10, canvas.x, canvas.y), Rv::eNoError);
        if (canvas.dc.GetGraphicsContext()) {
            EXPECT_EQ(canvas.dc.GetGraphicsContext()->GetAntialiasMode(), before);
        }
        const wxImage image = canvas.image();
        // The curve has no scheme and draws in black, so a pixel that is neither white nor black
        // can only come from smoothing.
        int shades = 0;
        for (int x = 0; x < image.GetWidth(); ++x) {
            for (int y = 0; y < image.GetHeight(); ++y) {
                const wxColour c = at(image, x, y);
                shades += c != *wxWHITE && c != *wxBLACK;
            }
        }
        if (spacing == 1) {
            EXPECT_EQ(shades, 0);
        } else {
            EXPECT_GT(shades, 0);
        }
    }
}

// Makes the drawable, gives it a series from bar 0 and returns it as the base type, so different
// curves fit in one vector. The series has to be set through the Resolved pointer, where
// setDataSeries is public.
template <class T>
RvObjectSmartPtr<RvDrawable> resolved(std::vector<double>& values)
{
    auto* drawable = new Resolved<T>;
    drawable->setDataSeries(kData, view(values, 0));
    return RvObjectSmartPtr<RvDrawable>(drawable);
}

TEST(RvCurveDrawTest, FivePenStylesDrawFiveDifferentLines)
{
    // A level line from x 10 to 80 makes each column show the pen's dash pattern alone, with no
    // slope mixed in.
    std::vector<double> values(11, 30.0);  // row 29
    const std::vector<RvObjectSmartPtr<RvDrawable>> curves{resolved<RvSolidCurve>(values),
                                                           resolved<RvDottedCurve>(values),
                                                           resolved<RvLongDashCurve>(values),
                                                           resolved<RvShortDashCurve>(values),
                                                           resolved<RvDashDotCurve>(values)};
    std::vector<std::vector<bool>> patterns;
    for (const RvObjectSmartPtr<RvDrawable>& drawable : curves) {
        SCOPED_TRACE(drawable->getName().string());
        uniform(*drawable, wxColour(0, 0, 255));
        Canvas canvas;
        ASSERT_EQ(drawable->display(canvas.dc, 0, 10, canvas.x, canvas.y), Rv::eNoError);
        const wxImage image = canvas.image();
        std::vector<bool> inked;
        // Columns 12..77 keep clear of the line's ends. Ink on either row 28 or 29 counts, because
        // a one-pixel stroke may be rasterised on one or the other or spread over both.
        for (int x = 12; x < 78; ++x)
            inked.push_back(!isWhite(image, x, 28) || !isWhite(image, x, 29));
        patterns.push_back(inked);
    }
    EXPECT_EQ(std::count(patterns[0].begin(), patterns[0].end(), false), 0);  // solid
    // Each broken style must have at least one gap and differ from all those before it, so the
    // five patterns are compared in all ten pairs.
    for (size_t i = 1; i < patterns.size(); ++i) {
        EXPECT_GT(std::count(patterns[i].begin(), patterns[i].end(), false), 0) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(patterns[i], patterns[j]) << i << " vs " << j;
    }
}

TEST(RvCurveDrawTest, PriceSchemeColoursTheSegmentIntoARisingBar)
{
    // A scheme that is not uniform: rising bars green, falling red, by the bar.
    class Alternating : public RvColorScheme {
    public:
        RvColorScheme* clone() const override { return new Alternating(*this); }
        RvAtom getName() const override { return RvAtom("Alternating"); }
        const wxString& getDisplayText() const override { return m_text; }
        const std::vector<RvDataInfo>& getParamInfos() const override { return m_params; }
        const std::vector<RvColorInfo>& getColorInfos() const override { return m_colors; }
        // The colour depends only on whether the bar number is odd or even, not on the values. It
        // is returned by reference, so the colours have to be members rather than temporaries.
        const wxColour& getBarColor(unsigned int bar) const override { return bar % 2 ? m_green : m_red; }

    private:
        wxString m_text = "Alt";
        std::vector<RvDataInfo> m_params;
        std::vector<RvColorInfo> m_colors;
        wxColour m_green{0, 255, 0};
        wxColour m_red{255, 0, 0};
    };
    // Equal values keep both segments on row 29: bar 0 to 1 covers x 10..17 and bar 1 to 2 covers
    // x 17..24.
    std::vector<double> values{30, 30, 30};
    Resolved<RvSolidCurve> curve;
    curve.setDataSeries(kData, view(values, 0));
    curve.setColorScheme(new Alternating);
    Canvas canvas;
    ASSERT_EQ(curve.display(canvas.dc, 0, 2, canvas.x, canvas.y), Rv::eNoError);
    const wxImage image = canvas.image();
    // A segment takes the colour of the bar it ends at. Bar 1 is odd and gives green; taking the
    // starting bar instead would give red here and green in the next check.
    EXPECT_EQ(at(image, 13, 29), wxColour(0, 255, 0));  // into bar 1
    EXPECT_EQ(at(image, 21, 29), wxColour(255, 0, 0));  // into bar 2
}

TEST(RvHistogramDrawTest, BarsOnTheZeroLineOrTheScaleEdge)
{
    struct Row {
        int spacing;
        double scaleFrom;
        double value;
        int left, width, top, bottom;  // expected filled box of bar 1
    };
    // Scale from `scaleFrom` to scaleFrom + 59 over rows 59..0.
    const Row rows[] = {
        {7, 0.0, 20.0, 10 + 7 - 3, 6, 39, 59},  // spacing 7: 6 wide, 3 left of the column
        {1, 0.0, 20.0, 11, 1, 39, 59},          // spacing 1: 1 wide at the column
        {7, 10.0, 20.0, 14, 6, 49, 59},         // zero below the scale: down to the bottom edge
        {7, -30.0, -10.0, 14, 6, 29, 39},       // negative: from its row up to the zero line
    };
    for (const Row& row : rows) {
        // The sum serves only as a label and is different for each row: 27, 21, 37 and -33.
        SCOPED_TRACE(row.value + row.scaleFrom + row.spacing);
        // The series starts at bar 1, so these are bars 1, 2 and 3. Bar 2 at spacing 7 fills
        // columns 21..26, which leaves column 20 between it and bar 1's box at 14..19.
        std::vector<double> values{row.value, row.value, kNaN};
        Resolved<RvHistogram> histogram;
        histogram.setDataSeries(kData, view(values, 1));
        uniform(histogram, wxColour(255, 0, 0));
        Canvas canvas(row.spacing);
        // Replaces the canvas's own y scale before drawing. With a scale from 10, value 20 is on
        // row 59 - (20 - 10) = 49, and zero would be on row 69, so the box stops at row 59.
        canvas.y.setup(59, row.scaleFrom, row.scaleFrom + 59, 0, false);
        // Bar 2 is drawn too and bar 3 (NaN) is not; the window runs past the series.
        ASSERT_EQ(histogram.display(canvas.dc, 1, 9, canvas.x, canvas.y), Rv::eNoError);
        const wxImage image = canvas.image();
        // Probing halfway down keeps the left and right checks away from the top and bottom
        // outline: rows 39 to 59 are probed at 49.
        const int mid = (row.top + row.bottom) / 2;
        EXPECT_TRUE(isWhite(image, row.left - 1, mid));
        EXPECT_FALSE(isWhite(image, row.left, mid));
        EXPECT_FALSE(isWhite(image, row.left + row.width - 1, mid));
        EXPECT_TRUE(isWhite(image, row.left, row.top - 1));
        EXPECT_FALSE(isWhite(image, row.left, row.top));
        // Only a box wider than two pixels has an inside that can be told from its outline, so the
        // one-pixel bar skips these checks.
        if (row.width > 2) {
            EXPECT_EQ(at(image, row.left, mid), wxColour(128, 0, 0));      // outline
            EXPECT_EQ(at(image, row.left + 2, mid), wxColour(255, 0, 0));  // fill
            const int bar3 = 10 + 3 * row.spacing;
            for (int y = 0; y < 60; ++y)
                EXPECT_TRUE(isWhite(image, bar3, y)) << y;
        }
    }
    Resolved<RvHistogram> unresolved;
    Canvas canvas;
    EXPECT_EQ(unresolved.display(canvas.dc, 0, 9, canvas.x, canvas.y), Rv::eSeriesNotAvailable);
    // Called for its checks alone: a refused display must leave the pen, brush and logical
    // function untouched too.
    canvas.image();
}

// The level is a constant bound to YOffset. Both ends of the scale 0..59 decide the outcome: 59
// itself is drawn on row 0, while -1, 70 and NaN are refused with nothing drawn.
TEST(RvHorzLineDrawTest, LevelInsideTheScaleOnly)
{
    struct Row {
        bool bound;
        double level;
        int rc;
        int row;  // -1: nothing drawn
    };
    const Row rows[] = {
        {false, 0, Rv::eHorzLineOffsetNotSet, -1},
        {true, 70, Rv::eDataOutOfRange, -1},
        {true, -1, Rv::eDataOutOfRange, -1},
        {true, kNaN, Rv::eDataOutOfRange, -1},
        {true, 59, Rv::eNoError, 0},
        {true, 29, Rv::eNoError, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        RvHorzLine line;
        if (row.bound)
            line.setSeries(RvAtom("YOffset"), RvSeriesId::constant(row.level));
        Canvas canvas;
        // The window of bars 1..9 spans x 17 to 73, so a line without gaps would ink 57 columns.
        EXPECT_EQ(line.display(canvas.dc, 1, 9, canvas.x, canvas.y), row.rc);
        const wxImage image = canvas.image();
        int inked = 0, grey = 0;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 60; ++y)
                if (!isWhite(image, x, y)) {
                    ++inked;
                    // Where row is -1 no pixel can match, so stray ink after a refused call fails
                    // here as well as in the count below.
                    EXPECT_EQ(y, row.row);
                    EXPECT_GE(x, 17);
                    EXPECT_LE(x, 73);
                    const wxColour c = at(image, x, y);
                    // No colour scheme is set, so the default colour shows: equal channels of at
                    // least 0xc0, a light grey.
                    grey += c.Red() == c.Green() && c.Green() == c.Blue() && c.Red() >= 0xc0;
                }
        if (row.row < 0) {
            EXPECT_EQ(inked, 0);
        } else {
            EXPECT_GT(inked, 10);
            EXPECT_LT(inked, 57);  // dotted
            EXPECT_EQ(grey, inked);
        }
    }
}

TEST(RvMarksDrawTest, CrossesOfHalfTheSpacing)
{
    // Bar 2 has a mark and bar 3, at x 31, has none; a mark drawn there would push maxX beyond 27.
    std::vector<double> values{30, kNaN};
    Resolved<RvMarks> marks;
    marks.setDataSeries(kData, view(values, 2));
    uniform(marks, wxColour(0, 0, 255));
    Canvas canvas;
    ASSERT_EQ(marks.display(canvas.dc, 0, 9, canvas.x, canvas.y), Rv::eNoError);
    const wxImage image = canvas.image();
    // Bar 2 at (24, 29): an X of half size 3.
    int minX = 100, maxX = -1, minY = 100, maxY = -1;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 60; ++y)
            if (isDark(image, x, y)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_NEAR(minX, 21, 1);
    EXPECT_NEAR(maxX, 27, 1);
    EXPECT_NEAR(minY, 26, 1);
    EXPECT_NEAR(maxY, 32, 1);
    // The top middle of the box is empty in an X but inked in a plus; the centre and the top left
    // corner complete the shape.
    EXPECT_FALSE(isDark(image, 24, 26));  // an X, not a plus
    EXPECT_TRUE(isDark(image, 24, 29));
    EXPECT_TRUE(isDark(image, 21, 26));
}

TEST(RvCurveLegendTest, SampleStrokeAndTextInTheirPlaces)
{
    RvObjectSmartPtr<qcurves::OutputsIndicator> owner(new qcurves::OutputsIndicator(2));
    Resolved<RvSolidCurve> curve;
    const wxFont font(wxFontInfo(10));
    // With no series bound there is no text to show, so the legend is an invalid bitmap.
    EXPECT_FALSE(curve.getLegend(font, *wxBLACK, *wxWHITE, 20).IsOk());
    // The legend needs only the bound series id, from which its text comes. No data values are set
    // in this test.
    curve.setSeries(kData, RvSeriesId(owner.get(), 1));
    uniform(curve, wxColour(0, 0, 255));
    const wxBitmap legend = curve.getLegend(font, *wxBLACK, *wxWHITE, 20);
    ASSERT_TRUE(legend.IsOk());
    wxString text;
    ASSERT_TRUE(RvSeriesId(owner.get(), 1).getDisplayText(text));
    wxMemoryDC measure;
    measure.SetFont(font);
    // The width is the sample's 20 pixels, 6 more and the text, measured here in the same font.
    EXPECT_EQ(legend.GetWidth(), 20 + 6 + measure.GetTextExtent(text).x);
    EXPECT_EQ(legend.GetHeight(), 15);
    const wxImage image = legend.ConvertToImage();
    // Row 6 carries the stroke. Columns 0 and 23 and the pixel high above it at (12, 1) must stay
    // background, so the sample neither fills its box nor runs into the text.
    EXPECT_TRUE(isWhite(image, 0, 6));
    for (int x = 3; x <= 20; ++x)
        EXPECT_EQ(at(image, x, 6), wxColour(0, 0, 255)) << x;
    EXPECT_TRUE(isWhite(image, 23, 6));
    EXPECT_TRUE(isWhite(image, 12, 1));
    // Unbinding the series must take effect at once, although a legend for the old one was already
    // made.
    curve.setSeries(kData, RvSeriesId());
    EXPECT_FALSE(curve.getLegend(font, *wxBLACK, *wxWHITE, 20).IsOk());
}

TEST(RvCurveLegendTest, KeptUntilWhatItShowsChanges)
{
    RvObjectSmartPtr<qcurves::OutputsIndicator> owner(new qcurves::OutputsIndicator(2));
    Resolved<RvSolidCurve> curve;
    curve.setSeries(kData, RvSeriesId(owner.get(), 0));
    uniform(curve, wxColour(0, 0, 255));
    const wxFont font(wxFontInfo(10));
    const wxBitmap first = curve.getLegend(font, *wxBLACK, *wxWHITE, 20);
    ASSERT_TRUE(first.IsOk());
    // IsSameAs compares the shared bitmap data, not the pixels, so it tells a kept legend from an
    // equal one drawn again. The font is a new object on purpose: equal fonts must count as the
    // same.
    EXPECT_TRUE(curve.getLegend(wxFont(wxFontInfo(10)), *wxBLACK, *wxWHITE, 20).IsSameAs(first));

    // Each thing the legend shows makes a new one.
    uniform(curve, wxColour(255, 0, 0));
    const wxBitmap recoloured = curve.getLegend(font, *wxBLACK, *wxWHITE, 20);
    EXPECT_FALSE(recoloured.IsSameAs(first));
    EXPECT_EQ(at(recoloured.ConvertToImage(), 10, 6), wxColour(255, 0, 0));
    // Pixel (0, 6) lies left of the stroke and therefore shows the background colour.
    EXPECT_EQ(at(curve.getLegend(font, *wxBLACK, *wxBLUE, 20).ConvertToImage(), 0, 6), *wxBLUE);
    EXPECT_EQ(curve.getLegend(font, *wxBLACK, *wxWHITE, 30).GetWidth(), recoloured.GetWidth() + 10);
    EXPECT_GT(curve.getLegend(wxFont(wxFontInfo(14)), *wxBLACK, *wxWHITE, 20).GetHeight(), recoloured.GetHeight());
    wxString firstText, secondText;
    ASSERT_TRUE(RvSeriesId(owner.get(), 0).getDisplayText(firstText));
    ASSERT_TRUE(RvSeriesId(owner.get(), 1).getDisplayText(secondText));
    // If both outputs had the same text, the rebinding below would change nothing visible and the
    // check would say nothing.
    ASSERT_NE(firstText, secondText);
    curve.setSeries(kData, RvSeriesId(owner.get(), 1));
    const wxBitmap renamed = curve.getLegend(font, *wxBLACK, *wxWHITE, 20);
    EXPECT_FALSE(renamed.IsSameAs(recoloured));
    wxMemoryDC measure;
    measure.SetFont(font);
    EXPECT_EQ(renamed.GetWidth(), 20 + 6 + measure.GetTextExtent(secondText).x);
}

// Curves of other charts that show the same legend share the one made; a
// curve that shows another gets its own, the shared one left as it was.
TEST(RvCurveLegendTest, SharedByCurvesThatShowTheSame)
{
    RvObjectSmartPtr<qcurves::OutputsIndicator> owner(new qcurves::OutputsIndicator(2));
    Resolved<RvSolidCurve> curve, other, red;
    Resolved<RvDottedCurve> dotted;
    const wxColour green(0, 128, 0);
    // The loop goes through the base pointer because the dotted curve is of another type. All four
    // start with the same series and colour, so each later difference has one cause.
    for (RvCurve* c : std::initializer_list<RvCurve*>{&curve, &other, &red, &dotted}) {
        c->setSeries(kData, RvSeriesId(owner.get(), 0));
        uniform(*c, green);
    }
    uniform(red, wxColour(255, 0, 0));
    const wxFont font(wxFontInfo(10));
    const wxBitmap first = curve.getLegend(font, *wxBLACK, *wxWHITE, 20);
    ASSERT_TRUE(first.IsOk());
    EXPECT_TRUE(other.getLegend(wxFont(wxFontInfo(10)), *wxBLACK, *wxWHITE, 20).IsSameAs(first));
    const wxBitmap ownColour = red.getLegend(font, *wxBLACK, *wxWHITE, 20);
    EXPECT_FALSE(ownColour.IsSameAs(first));
    EXPECT_EQ(at(ownColour.ConvertToImage(), 10, 6), wxColour(255, 0, 0));
    // Series, colour, font and width match the first legend, so only the pen style can keep the
    // two apart.
    const wxBitmap ownStyle = dotted.getLegend(font, *wxBLACK, *wxWHITE, 20);
    EXPECT_FALSE(ownStyle.IsSameAs(first));
    EXPECT_FALSE(other.getLegend(font, *wxBLACK, *wxWHITE, 21).IsSameAs(first));
    // Asked for again after the red and dotted legends were made, the shared one must still show
    // green.
    EXPECT_EQ(at(curve.getLegend(font, *wxBLACK, *wxWHITE, 20).ConvertToImage(), 10, 6), green);
}

// A horizontal line whose dashes are tied to an anchor, started anywhere left
// or right of it: its pattern starts on the anchor's lattice at or left of
// the start, and from the start on the line is the toolkit's own line drawn
// from a lattice point far left, first partial dash included.
TEST(RvDashPhaseTest, AnchoredLineKeepsTheAnchorsPhaseFromAnyStart)
{
    const wxPen pens[] = {wxPen(*wxBLACK, 1, wxPENSTYLE_DOT),       wxPen(*wxBLACK, 2, wxPENSTYLE_DOT),
                          wxPen(*wxBLACK, 3, wxPENSTYLE_DOT),       wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH),
                          wxPen(*wxBLACK, 1, wxPENSTYLE_LONG_DASH), wxPen(*wxBLACK, 1, wxPENSTYLE_DOT_DASH)};
    const int anchor = 150;
    const int end = 280;
    const int row = 20;
    for (const wxPen& pen : pens) {
        const int period = rvDashPeriod(pen);
        // The period divides below, so the test stops here if it is zero.
        ASSERT_GT(period, 0);
        // The starts lie up to two periods either side of the anchor and right next to it, where
        // rounding a negative offset the wrong way would show.
        for (int start : {anchor - 2 * period - 1, anchor - period - 1, anchor - period + 1, anchor - period / 2,
                          anchor - 2, anchor - 1, anchor, anchor + 1, anchor + period / 2, anchor + 2 * period + 3}) {
            SCOPED_TRACE(wxString::Format("pen %d wide, style %d, period %d, from %d", pen.GetWidth(),
                                          static_cast<int>(pen.GetStyle()), period, start)
                             .ToStdString());
            // This must be the last lattice point not beyond the start. With a period of 6 and the
            // anchor at 150, a start of 148 gives 144 and a start of 151 gives 150.
            const int first = rvDashStart(start, anchor, period);
            EXPECT_LE(first, start);
            EXPECT_GT(first, start - period);
            // The remainder of a negative offset is negative or zero in C++, so the period is
            // added to bring it into 0..period - 1.
            EXPECT_EQ(((first - anchor) % period + period) % period, 0);

            const auto drawn = [&](const std::function<void(wxDC&)>& draw) {
                // Both lines go through the same steps on a new bitmap with the same pen, so only
                // the draw call can make them differ. The inner scope releases the bitmap before
                // it is converted.
                wxBitmap bitmap(300, 40, 24);
                {
                    wxMemoryDC dc(bitmap);
                    dc.SetBackground(*wxWHITE_BRUSH);
                    dc.Clear();
                    dc.SetPen(pen);
                    draw(dc);
                }
                return bitmap.ConvertToImage();
            };
            const wxImage anchored = drawn([&](wxDC& dc) { rvDrawAnchoredHorzLine(dc, start, end, row, anchor); });
            const wxImage plain = drawn([&](wxDC& dc) {
                // The clip cuts off everything left of the start without shifting the dashes,
                // which run on from a point eight whole periods left of the anchor. The + 1 keeps
                // column end inside.
                dc.SetClippingRegion(wxRect(start, 0, end - start + 1, 40));
                dc.DrawLine(anchor - 8 * period, row, end, row);
            });
            // Counting first gives one failure per start instead of one for each of up to 12000
            // pixels.
            int differing = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 300; ++x)
                    differing += at(anchored, x, y) != at(plain, x, y);
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace
