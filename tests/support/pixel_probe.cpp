/*
 * Counting and bounding boxes scan the part of the area inside the image pixel by pixel and pass
 * each colour to a test; the colour variants wrap sameColour as that test, and the yes/no checks
 * compare the count with zero. Screen grabs and PNG files are the way in and out for bitmaps.
 */
#include "pixel_probe.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <algorithm>
#include <cstdlib>

namespace qtest {

namespace {

wxRect clipped(const wxImage& image, const wxRect& area)
{
    return area.Intersect(wholeImage(image));
}

}  // namespace

bool sameColour(const wxColour& a, const wxColour& b, int tolerance)
{
    // An invalid colour matches nothing, not even another invalid one, so a pixel read outside the
    // image never passes as a match.
    if (!a.IsOk() || !b.IsOk())
        return false;
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

wxColour pixelAt(const wxImage& image, int x, int y)
{
    if (!image.IsOk() || x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return wxColour();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxColour pixelAt(const wxBitmap& bitmap, int x, int y)
{
    // Converts the whole bitmap for one pixel; to read many, convert once and use the wxImage
    // overload.
    return pixelAt(bitmap.ConvertToImage(), x, y);
}

int countPixels(const wxImage& image, const wxRect& area, const ColourTest& test)
{
    if (!image.IsOk())
        return 0;
    // GetRight and GetBottom are inclusive, hence <= in the loops. An area outside the image is
    // cut to zero size, its bottom lies above its top, and nothing is scanned.
    const wxRect r = clipped(image, area);
    int count = 0;
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
        for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
            if (test(pixelAt(image, x, y)))
                ++count;
    return count;
}

int countColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance)
{
    return countPixels(image, area, [&](const wxColour& c) { return sameColour(c, colour, tolerance); });
}

bool containsColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance)
{
    return countColour(image, area, colour, tolerance) > 0;
}

bool lacksColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance)
{
    // Also true for an invalid image or an area outside it, as both count 0.
    return countColour(image, area, colour, tolerance) == 0;
}

wxRect boundingBox(const wxImage& image, const wxRect& area, const ColourTest& test)
{
    if (!image.IsOk())
        return wxRect();
    const wxRect r = clipped(image, area);
    // Each edge starts just past the opposite side, so the first hit sets all four. For columns 0
    // to 9, left starts at 10 and right at -1; hits at 3 and 7 give a box 5 wide, and no hit
    // leaves right < left.
    int left = r.GetRight() + 1, right = r.GetLeft() - 1, top = r.GetBottom() + 1, bottom = r.GetTop() - 1;
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
        for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
            if (test(pixelAt(image, x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left)
        return wxRect();
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

wxRect boundingBox(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance)
{
    return boundingBox(image, area, [&](const wxColour& c) { return sameColour(c, colour, tolerance); });
}

bool savePng(const wxBitmap& bitmap, const wxString& path)
{
    if (!bitmap.IsOk())
        return false;
    // Saving needs a registered PNG handler; wxImage owns the one added here.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
}

wxBitmap grabScreen(const wxRect& rect)
{
    wxBitmap picture(rect.GetSize());
    wxMemoryDC into(picture);
    wxScreenDC screen;
    into.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    // The bitmap must leave the memory DC before the caller can use it freely.
    into.SelectObject(wxNullBitmap);
    return picture;
}

}  // namespace qtest
