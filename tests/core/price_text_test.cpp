// Prices as the program writes them for a person: four decimals, and a float
// of a single-precision file read as the decimal it stands for.
#include "core/rv_price_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PriceText, PricesReadAsStored)
{
    const struct {
        double stored;
        const char* shown;
    } cases[] = {
        {double(79.85f), "79.8500"},  // a float of a chart-data folder
        {double(0.1f), "0.1000"},
        {double(2.675f), "2.6750"},
        {double(16777217.0f), "16777216.0000"},
        {double(1234.56f), "1234.5600"},
        {double(12345.67f), "12345.6700"},
        {double(38123.45f), "38123.4500"},
        {79.85, "79.8500"},  // a double prints as it is
        {12.3456789, "12.3457"},
        {-0.004, "-0.0040"},
        {0, "0.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rvPriceText(c.stored).ToStdString(), c.shown) << c.stored;
}

}  // namespace
