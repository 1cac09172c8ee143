/*
 * Opens its own connection to the display, grabs the part of the root window that the wanted
 * rectangle shares with the screen, and converts each pixel to three bytes through the image's
 * colour masks. The buffer starts out black, so only the shared part has to be written. The
 * holders release the image before the connection on every return path.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>

namespace qtest {

namespace {

// The 8-bit value of a colour channel of a pixel, given the channel's mask.
unsigned char channel(unsigned long pixel, unsigned long mask)
{
    // An empty mask has no set bit, and the loop below would never end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask & 1ul)) {
        mask >>= 1;
        ++shift;
    }
    // Scales to 0..255 whatever the channel's width: with mask 0xF800 the shift is 11 and the mask
    // becomes 31, so a channel value of 16 gives 16 * 255 / 31 = 131.
    return static_cast<unsigned char>(((pixel >> shift) & mask) * 255 / mask);
}

// Xutil's XDestroyImage is a macro, no function to hand to a holder.
struct ImageFree {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

}  // namespace

bool screenPixels(int x, int y, int width, int height, std::vector<unsigned char>& rgb)
{
    if (width <= 0 || height <= 0)
        return false;
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display.get());
    XWindowAttributes screen;
    if (!XGetWindowAttributes(display.get(), root, &screen))
        return false;
    rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    // XGetImage takes only a rectangle that lies on the screen.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, screen.width), bottom = std::min(y + height, screen.height);
    // A rectangle wholly off the screen is a success with a black picture.
    if (left >= right || top >= bottom)
        return true;
    const std::unique_ptr<XImage, ImageFree> image(XGetImage(display.get(), root, left, top,
                                                             static_cast<unsigned>(right - left),
                                                             static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap));
    if (!image)
        return false;
    for (int row = top; row < bottom; ++row) {
        for (int col = left; col < right; ++col) {
            const unsigned long pixel = XGetPixel(image.get(), col - left, row - top);
            // Image coordinates count from the clipped corner, output coordinates from the
            // requested one: with x = -10, image column 0 lands in output column 10.
            unsigned char* out = &rgb[(static_cast<size_t>(row - y) * static_cast<size_t>(width) + (col - x)) * 3];
            out[0] = channel(pixel, image->red_mask);
            out[1] = channel(pixel, image->green_mask);
            out[2] = channel(pixel, image->blue_mask);
        }
    }
    return true;
}

}  // namespace qtest
