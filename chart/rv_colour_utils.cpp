/*
 * Blends a colour toward white, channel by channel.
 */
#include "chart/rv_colour_utils.h"

#include <algorithm>

wxColour lightenColour(const wxColour& colour, double fraction)
{
    if (!colour.IsOk())
        return colour;  // nothing to lighten
    const auto channel = [fraction](unsigned char c) {
        // Adding 0.5 rounds to nearest: 100 at fraction 0.5 gives 100 + 77.5 + 0.5 = 178.
        const int v = static_cast<int>(c + fraction * (255 - c) + 0.5);
        return static_cast<unsigned char>(std::clamp(v, 0, 255));  // fractions outside 0..1 stay in range
    };
    return wxColour(channel(colour.Red()), channel(colour.Green()), channel(colour.Blue()), 255);
}
