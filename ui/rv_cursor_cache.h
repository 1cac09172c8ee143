#pragma once
// The chart view's mouse cursors, made once per code and kept for the run.
// Codes 1 to 5 are cursor files of the "artworks" folder beside the program;
// a missing file gives the stock cursor.

#include <wx/cursor.h>

typedef signed char RvCursorCode;

namespace Rv {
enum : signed char {
    eCursorDefault = 0,
    eCursorOpenHand = 1,
    eCursorClosedHand = 2,
    eCursorCross = 3,
    eCursorBlackArrow = 4,
    eCursorBlackPointer = 5,
    eCursorSizeNS = 6,
    eCursorSizeWE = 7,
    eCursorIBeam = 8,
};
}  // namespace Rv

class RvCursorCache {
public:
    // The cursor of the code; the null cursor (the window's default) for 0
    // and unknown codes.
    static const wxCursor& getCursor(RvCursorCode code);
};
