// Said on the error stream when the toolkit cannot start, before a test
// program gives up: the display it was pointed at (or that it had none).
#pragma once

#include <cstdio>
#include <cstdlib>

namespace qtest {
inline void reportNoDisplay()
{
    if (const char* display = std::getenv("DISPLAY"))
        std::fprintf(stderr, "the toolkit did not start: cannot open display \"%s\"\n", display);
    else
        std::fprintf(stderr, "the toolkit did not start: DISPLAY is not set\n");
}
}  // namespace qtest
