#include "pixel_probe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace qtest {

namespace {

wxRect clipped(const wxImage& image, const wxRect& area)
{
    return area.Intersect(wholeImage(image));
}

}  // namespace

bool sameColour(const wxColour& a, const wxColour& b, int tolerance)
{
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
    return pixelAt(bitmap.ConvertToImage(), x, y);
}

int countPixels(const wxImage& image, const wxRect& area, const ColourTest& test)
{
    if (!image.IsOk())
        return 0;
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
    return countColour(image, area, colour, tolerance) == 0;
}

wxRect boundingBox(const wxImage& image, const wxRect& area, const ColourTest& test)
{
    if (!image.IsOk())
        return wxRect();
    const wxRect r = clipped(image, area);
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
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
}

wxBitmap grabScreen(const wxRect& rect)
{
    // Read from the display server each time: the toolkit's screen context
    // keeps the picture of its first read and gives it again after.
    wxImage picture(std::max(rect.width, 1), std::max(rect.height, 1));
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display || rect.width < 1 || rect.height < 1)
        return wxBitmap(picture);
    XImage* image = XGetImage(display.get(), DefaultRootWindow(display.get()), rect.x, rect.y,
                              static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height), AllPlanes,
                              ZPixmap);
    if (!image)
        return wxBitmap(picture);
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        if (!mask)
            return static_cast<unsigned char>(0);
        while (!(mask & 1)) {
            mask >>= 1;
            pixel >>= 1;
        }
        return static_cast<unsigned char>((pixel & mask) * 255 / mask);
    };
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.SetRGB(x, y, channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                           channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return wxBitmap(picture);
}

}  // namespace qtest
