#pragma once
// The chart view's mouse cursors, made once per code and kept for the run.
#include <wx/cursor.h>
#include <wx/string.h>

// 1 open hand, 2 closed hand, 3 cross, 4 black arrow, 5 black pointer (files
// in "artworks" beside the program), 6 vertical and 7 horizontal resize,
// 8 text I-beam; any other code the default cursor.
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
    static const wxCursor& getCursor(RvCursorCode code);

    // The cursor of the code with its files read from `artDir`. A cursor file
    // that is missing or unreadable gives the toolkit's nearest stock cursor.
    static wxCursor makeCursor(RvCursorCode code, const wxString& artDir);

    // The folder "artworks" beside the program.
    static wxString artFolder();
};
