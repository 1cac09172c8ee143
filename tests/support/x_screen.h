#pragma once
// What the display server shows, read through Xlib; kept apart from the
// tests: Xlib's macros clash with other headers. (The toolkit's screen
// device context keeps showing the first picture it took in a process.)
#include <vector>

namespace qtest {

// The pixels of the screen of the display the toolkit uses ($DISPLAY) in the
// rectangle (x, y, width, height), as red, green and blue bytes row by row;
// the part of the rectangle off the screen is black. False when the display
// cannot be opened or the rectangle is empty.
bool screenPixels(int x, int y, int width, int height, std::vector<unsigned char>& rgb);

}  // namespace qtest
