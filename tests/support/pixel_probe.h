#pragma once
// Reading what a drawing test drew: single pixels, and whether a rectangle
// of the image holds pixels of a colour (or of a kind of colour). Rectangles
// are cut to the image; colours match channel by channel within a tolerance.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/string.h>

#include <functional>

namespace qtest {

// Red, green and blue each within `tolerance` (alpha is not compared).
bool sameColour(const wxColour& a, const wxColour& b, int tolerance = 0);

// The pixel at (x, y); an invalid colour outside the image.
wxColour pixelAt(const wxImage& image, int x, int y);
wxColour pixelAt(const wxBitmap& bitmap, int x, int y);

typedef std::function<bool(const wxColour&)> ColourTest;

// Pixels of `area` that pass the test / have the colour.
int countPixels(const wxImage& image, const wxRect& area, const ColourTest& test);
int countColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance = 0);
bool containsColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance = 0);
bool lacksColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance = 0);

// The smallest rectangle holding every pixel of `area` that passes the
// test; empty when none does.
wxRect boundingBox(const wxImage& image, const wxRect& area, const ColourTest& test);
wxRect boundingBox(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance = 0);

// The whole image as a rectangle.
inline wxRect wholeImage(const wxImage& image)
{
    return wxRect(0, 0, image.GetWidth(), image.GetHeight());
}

// What the screen shows in a rectangle (screen coordinates): a window with
// its frame, as a person sees it.
wxBitmap grabScreen(const wxRect& rect);

// Writes the bitmap as PNG (to look at after a run); false when it fails.
bool savePng(const wxBitmap& bitmap, const wxString& path);

}  // namespace qtest
