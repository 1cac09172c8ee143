#pragma once
#include <string>

// The name of the window manager that frames the windows on the display the
// toolkit uses ($DISPLAY), or "" without one.
std::string windowManager();
