#pragma once
#include <string>
#include <vector>

// The name of the window manager that frames the windows on the display the
// toolkit uses ($DISPLAY), or "" without one.
std::string windowManager();

// What the screen shows in a rectangle of the root window, as rows of RGB
// bytes (empty when it cannot be read): read from the display server, so
// every window over the root is in it, its frame included.
std::vector<unsigned char> screenPixels(int x, int y, int width, int height);
