// Value to pixel and back, linear and logarithmic.
#include <gtest/gtest.h>

#include "analysis/rv_scale.h"

#include <cmath>
#include <limits>

namespace {

// pixelFrom belongs to valueFrom and pixelTo to valueTo, and either pair may run downward. The two
// flags differ where a logarithmic scale is asked for but the range does not allow one.
struct MappingCase {
    const char* name;
    int pixelFrom;
    double valueFrom;
    double valueTo;
    int pixelTo;
    bool logarithmic;
    bool expectLogarithmic;
    double value;
    int expectPixel;
};

TEST(RvScale, MapsValuesToPixelsAndBack)
{
    // Linear: 300 - 3 * 25 = 225, and 10 + 80 * 3 = 250. Logarithmic: two decades over 200 pixels
    // are 100 pixels each, so 100 lies at 100 and 1 at 300. An end at or below 0, or equal ends,
    // fall back to linear: 200 - 500 * 0.2 = 100.
    const MappingCase cases[] = {
        {"linear, y grows downward", 300, 0, 100, 0, false, false, 25, 225},
        {"linear, bars to x", 10, 0, 9, 730, false, false, 3, 250},
        {"linear, outside the range: -149.5 truncates to -149", 300, 0, 100, 0, false, false, 150, -149},
        {"log, decade midpoint", 200, 10, 1000, 0, true, true, 100, 100},
        {"log, below the range", 200, 10, 1000, 0, true, true, 1, 300},
        {"log asked, lower end 0", 200, 0, 1000, 0, true, false, 500, 100},
        {"log asked, negative end", 200, -10, 10, 0, true, false, 0, 100},
        {"log asked, equal ends", 200, 5, 5, 0, true, false, 7, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RvScale scale;
        scale.setup(c.pixelFrom, c.valueFrom, c.valueTo, c.pixelTo, c.logarithmic);
        EXPECT_EQ(c.expectLogarithmic, scale.isLogarithmic());
        EXPECT_EQ(c.valueFrom, scale.getRangeFrom());
        EXPECT_EQ(c.valueTo, scale.getRangeTo());
        EXPECT_EQ(c.expectPixel, scale.valueToPixel(c.value));
        // With equal ends the factor is 0 and every value shares one pixel, so there is no way
        // back to check.
        if (scale.getFactor() != 0) {
            // A pixel stands for a span of values. On the logarithmic cases it is about 2.3 %, so
            // rounding to the nearest pixel costs about half of that.
            EXPECT_NEAR(c.value, scale.pixelToValue(c.expectPixel), std::fabs(c.value) * 0.02 + 0.5);
            EXPECT_EQ(c.pixelFrom, scale.valueToPixel(c.valueFrom));
            EXPECT_EQ(c.pixelTo, scale.valueToPixel(c.valueTo));
        }
    }
}

TEST(RvScale, EqualValuesMapEverythingToPixelFromAndEveryPixelToZero)
{
    RvScale scale;
    // A range without extent gives the factor 0 instead of a division by 0.
    scale.setup(40, 7, 7, 90, false);
    EXPECT_EQ(0, scale.getFactor());
    for (double v : {-1e9, 0.0, 7.0, 1e300})
        EXPECT_EQ(40, scale.valueToPixel(v)) << v;
    EXPECT_EQ(0, scale.pixelToValue(40));
    EXPECT_EQ(0, scale.pixelToValue(-3));
}

TEST(RvScale, RoundsByTruncatingTowardZeroAfterAddingAHalf)
{
    RvScale scale;
    scale.setup(0, 0, 10, 10, false);  // one pixel per unit
    const struct {
        double value;
        int pixel;
    } cases[] = {{-0.7, 0}, {-1.2, 0}, {-1.6, -1}, {0.4, 0}, {0.5, 1}, {2.49, 2}};
    // Traced: -1.2 + 0.5 = -0.7 becomes 0, -1.6 + 0.5 = -1.1 becomes -1, and 2.49 + 0.5 = 2.99
    // becomes 2. Pixel 0 thus collects everything between -1.5 and 0.5, twice as much as its
    // neighbours.
    for (const auto& c : cases)
        EXPECT_EQ(c.pixel, scale.valueToPixel(c.value)) << c.value;
}

TEST(RvScale, OriginMovesResultsAndIsKeptBySetup)
{
    RvScale scale;
    // Set before setup on purpose, since setup must leave the origin alone. It is added to each
    // pixel and taken off again on the way back: (250 - 100 - 300) / -3 = 50.
    scale.setOrigin(100);
    scale.setup(300, 0, 100, 0, false);
    EXPECT_EQ(100, scale.getOrigin());
    EXPECT_EQ(400, scale.valueToPixel(0));
    EXPECT_EQ(100, scale.valueToPixel(100));
    EXPECT_DOUBLE_EQ(50, scale.pixelToValue(250));
}

// On a logarithmic scale 0 and negative values lie infinitely far below the
// range; they must come out as a far but usable pixel, not as undefined
// conversions of -inf or NaN.
TEST(RvScale, ValuesOutsideTheLogDomainGiveALimitedPixel)
{
    RvScale scale;
    scale.setup(200, 10, 1000, 0, true);
    ASSERT_TRUE(scale.isLogarithmic());
    for (double v : {0.0, -5.0, -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(RvScale::kPixelLimit, scale.valueToPixel(v));  // below the bottom, y grows downward
    }
    // NaN has no side on which it could be limited, so it gets pixel 0.
    EXPECT_EQ(0, scale.valueToPixel(std::nan("")));
    EXPECT_GT(scale.pixelToValue(-100000), 1e300);  // e^x overflows to a large value, not a fault

    RvScale linear;
    linear.setup(0, 0, 1, 1000, false);
    // The products are far beyond the range of int, so they are limited before the conversion,
    // with the same distance in both directions.
    EXPECT_EQ(RvScale::kPixelLimit, linear.valueToPixel(1e200));
    EXPECT_EQ(-RvScale::kPixelLimit, linear.valueToPixel(-1e200));
}

}  // namespace
