#include "core/rv_price_text.h"

#include <charconv>
#include <cmath>

wxString rvPriceText(double price)
{
    // A price that is a float widened (read from a single-precision file) is
    // the decimal of the float's shortest text: 12345.67f is 12345.669921875
    // as a double, whose fourth decimal is noise.
    double decimal = price;
    const float narrow = static_cast<float>(price);
    if (std::isfinite(price) && static_cast<double>(narrow) == price) {
        char shortest[32];
        const auto written = std::to_chars(shortest, shortest + sizeof shortest, narrow);
        std::from_chars(shortest, written.ptr, decimal);
    }
    char text[400];  // the largest double has 309 digits before the point
    const auto written = std::to_chars(text, text + sizeof text, decimal, std::chars_format::fixed, 4);
    return wxString::FromAscii(text, static_cast<size_t>(written.ptr - text));
}
