// Curves, histogram, horizontal line and marks without drawing: the registry,
// the stored element and the room asked at the zone's edges.
#include "analysis/rv_drawable_registry.h"
#include "analysis/rv_scale.h"
#include "curves_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <wx/xml/xml.h>

namespace {

using qcurves::OutputsIndicator;
using qcurves::Resolved;
using qcurves::view;

// Checks chart drawables through their common base, without painting. Prototypes come from the
// registry and are cloned before use; clones get a series binding and a colour, go to XML and come
// back through the same owner. The margin tests skip the registry and put data directly into
// Resolved drawables, then ask how many pixels beyond the zone the drawing needs. Two small scales
// turn values and bars into pixels for them.
const RvAtom kData("DATA");

TEST(RvDrawableRegistryTest, PrototypesInRegistrationOrder)
{
    struct Row {
        const char* name;
        const char* text;
        const char* param;
        unsigned int type;
        int penStyle;  // curves and the horizontal line; -1 otherwise
    };
    const Row rows[] = {
        {"SOLIDLINE", "Solid Line", "DATA", 0x4000, 100},
        {"DOTTEDLINE", "Dotted Line", "DATA", 0x4000, 101},
        {"LONGDASHLINE", "LongDash Line", "DATA", 0x4000, 102},
        {"SHORTDASHLINE", "ShortDash Line", "DATA", 0x4000, 103},
        {"DASHDOTLINE", "DashDot Line", "DATA", 0x4000, 104},
        {"HISTOGRAM", "Histogram", "DATA", 0x4000, -1},
        {"HORZLINE", "Horizontal Line", "YOffset", 0x8000, 101},
        {"MARKS", "Marks", "DATA", 0x4000, -1},
    };
    RvDrawableRegistry* registry = RvDrawableRegistry::instance();
    std::vector<RvAtom> ours;
    // The registry may hold other drawables as well, so the names are filtered against the table
    // while their registration order is kept.
    for (const RvAtom& name : registry->getNames())
        for (const Row& row : rows)
            if (name == RvAtom(row.name))
                ours.push_back(name);
    // Has to stop the test on a mismatch, since the loop below indexes both lists together.
    ASSERT_EQ(ours.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ours[i], RvAtom(row.name));
        RvDrawable* prototype = registry->getPrototype(RvAtom(row.name));
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->getName(), RvAtom(row.name));
        EXPECT_EQ(prototype->getDisplayText(), row.text);
        EXPECT_EQ(prototype->getColorScheme(false), nullptr);
        EXPECT_TRUE(prototype->getSeriesIds().empty());
        ASSERT_EQ(prototype->getParamInfos().size(), 1u);
        EXPECT_EQ(prototype->getParamInfos()[0].name, RvAtom(row.param));
        EXPECT_EQ(prototype->getParamInfos()[0].type, row.type);

        RvObjectSmartPtr<RvDrawable> copy(prototype->clone());
        EXPECT_EQ(copy->getName(), prototype->getName());
        // The type of the clone decides which pen checks apply. Histogram and marks must be
        // neither curve nor horizontal line, which the -1 in their rows confirms.
        if (auto* curve = dynamic_cast<RvCurve*>(copy.get())) {
            EXPECT_EQ(curve->getPenStyle(), row.penStyle);
            EXPECT_EQ(curve->getPenWidth(), 2);
        } else if (auto* line = dynamic_cast<RvHorzLine*>(copy.get())) {
            EXPECT_EQ(line->getPenStyle(), row.penStyle);
        } else {
            EXPECT_EQ(row.penStyle, -1);
        }
    }
}

TEST(RvCurveXmlTest, EveryKindComesBackWithBindingsAndColour)
{
    RvObjectSmartPtr<OutputsIndicator> owner(new OutputsIndicator(3));
    for (const char* name : {"SOLIDLINE", "DOTTEDLINE", "LONGDASHLINE", "SHORTDASHLINE", "DASHDOTLINE", "HISTOGRAM",
                             "HORZLINE", "MARKS"}) {
        SCOPED_TRACE(name);
        // A clone is changed, not the prototype: that one is shared through the registry and is
        // expected to have no bindings and no colour scheme.
        RvObjectSmartPtr<RvDrawable> drawable(RvDrawableRegistry::instance()->getPrototype(RvAtom(name))->clone());
        const RvAtom param = drawable->getParamInfos()[0].name;
        // Both kinds of binding are covered: DATA refers to series 2 of the owner, whereas the
        // horizontal line's YOffset takes the constant 70.5.
        const RvSeriesId id = param == kData ? RvSeriesId(owner.get(), 2) : RvSeriesId::constant(70.5);
        drawable->setSeries(param, id);
        drawable->getColorScheme(true)->setColor(RvAtom("COLOR"), wxColour(10, 20, 30));

        wxXmlNode root(wxXML_ELEMENT_NODE, "Drawables");
        wxXmlNode* element = drawable->toXml(owner.get(), &root);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetName(), name);

        // The same owner is passed for writing and reading, so the restored series id can equal
        // the one that was set.
        RvObjectSmartPtr<RvDrawable> back(RvDrawable::createFromXml(element, owner.get()));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getName(), RvAtom(name));
        // Compares the concrete classes, as a matching name alone would not show that the right
        // kind was created.
        EXPECT_EQ(typeid(*back), typeid(*drawable));
        EXPECT_TRUE(back->getSeries(param) == id);
        ASSERT_NE(back->getColorScheme(false), nullptr);
        EXPECT_EQ(back->getColorScheme(false)->getBarColor(0), wxColour(10, 20, 30));
    }
}

// Value scale 0 .. 59 over rows 59 .. 0: a value's row is 59 - value.
RvScale valueScale()
{
    RvScale scale;
    scale.setup(59, 0.0, 59.0, 0, false);
    scale.setOrigin(100);  // rows are compared without it
    return scale;
}

RvScale barScale(int spacing)
{
    RvScale scale;
    // Ten bars are spread over 10 * spacing pixels: with spacing 7, bar 3 lies at pixel 21.
    scale.setup(0, 0.0, 10.0, 10 * spacing, false);
    return scale;
}

TEST(RvCurveTest, MarginsAskForThePenOrTheMarkAtTheEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        bool marks;
        std::vector<double> values;
        int top;
        int bottom;
    };
    // The margin is the room needed at an edge less the distance to it, and not below 0. A curve
    // needs 2 pixels: value 1 lies 1 above the bottom, which leaves 1. A mark needs 8: value 5
    // leaves 3 at the bottom, and value 50, 9 pixels from the top, leaves 0.
    const Row rows[] = {
        {false, {0.0, 30.0}, 0, 2},                                  // lowest value on the bottom edge: the pen width
        {false, {2.0, 30.0}, 0, 0},                                  // 2 pixels above it: nothing
        {false, {1.0, 58.5, nan}, 1, 1},                             // NaN ignored; half a pen each side
        {false, {10.0, 59.0}, 2, 0},     {true, {0.0, 59.0}, 8, 8},  // spacing 7: mark 6 + 2
        {true, {5.0, 50.0}, 0, 3},
    };
    for (const Row& row : rows) {
        // The view points into this vector, so it must outlive the getMargins call; the copy is
        // needed because view() takes a vector it may modify.
        std::vector<double> values = row.values;
        RvObjectSmartPtr<RvDrawable> drawable;
        if (row.marks) {
            auto* marks = new Resolved<RvMarks>;
            // Called through the Resolved type, where setDataSeries is public, before the object
            // is handed to the base class pointer.
            marks->setDataSeries(kData, view(values, 0));
            drawable = marks;
        } else {
            auto* curve = new Resolved<RvSolidCurve>;
            curve->setDataSeries(kData, view(values, 0));
            drawable = curve;
        }
        // Starting at -1 shows that margins of 0 are really written.
        wxPoint topLeft(-1, -1), bottomRight(-1, -1);
        // Bars 0 to 2 are requested although most rows hold just bars 0 and 1, so the scan has to
        // stop at the end of the series.
        ASSERT_EQ(drawable->getMargins(0, 2, barScale(7), valueScale(), topLeft, bottomRight), Rv::eNoError);
        EXPECT_EQ(topLeft, wxPoint(0, row.top)) << row.marks << " " << row.values[0];
        EXPECT_EQ(bottomRight, wxPoint(0, row.bottom)) << row.marks << " " << row.values[0];
    }
}

TEST(RvCurveTest, MarginsRefuseNoDataAndAnEmptyScale)
{
    std::vector<double> values{1, 2, 3};
    wxPoint a, b;
    Resolved<RvSolidCurve> curve;
    Resolved<RvMarks> marks;
    RvHistogram histogram;
    RvHorzLine line;
    // These calls must stay ahead of setDataSeries below, as they check the answer for drawables
    // without data.
    EXPECT_EQ(curve.getMargins(0, 2, barScale(7), valueScale(), a, b), Rv::eSetupNotCalled);
    EXPECT_EQ(marks.getMargins(0, 2, barScale(7), valueScale(), a, b), Rv::eSetupNotCalled);
    EXPECT_EQ(histogram.getMargins(0, 2, barScale(7), valueScale(), a, b), Rv::eNotImplemented);
    EXPECT_EQ(line.getMargins(0, 2, barScale(7), valueScale(), a, b), Rv::eNotImplemented);
    curve.setDataSeries(kData, view(values, 0));
    marks.setDataSeries(kData, view(values, 0));
    // Data is set now, but it covers bars 0 to 2; a range of 5 to 9 misses it and is answered like
    // no data.
    EXPECT_EQ(curve.getMargins(5, 9, barScale(7), valueScale(), a, b), Rv::eSetupNotCalled);
    RvScale empty;
    // The upper value 5 lies below the lower value 10, so the scale has no range to map values
    // with.
    empty.setup(59, 10.0, 5.0, 0, false);
    EXPECT_EQ(curve.getMargins(0, 2, barScale(7), empty, a, b), Rv::eInvalidInput);
    EXPECT_EQ(marks.getMargins(0, 2, barScale(7), empty, a, b), Rv::eInvalidInput);
}

}  // namespace
