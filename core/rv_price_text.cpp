#include "core/rv_price_text.h"

#include <charconv>

wxString rvPriceText(double price)
{
    char text[400];  // the largest double has 309 digits before the point
    const auto written = std::to_chars(text, text + sizeof text, price, std::chars_format::fixed, 4);
    return wxString::FromAscii(text, static_cast<size_t>(written.ptr - text));
}
