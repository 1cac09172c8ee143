#pragma once
// The fonts text notes are drawn in, kept for the process. The toolkit keeps
// the fonts it loads in a cache of a few hundred, the least recently used
// dropped first: a chart whose notes use more fonts than that loads every one
// of them again at each redraw, and each load asks fontconfig. So one drawing
// uses at most kMaxFonts fonts: a note whose font would be one more is drawn
// in the nearest font the drawing already uses (same face, nearest size). The
// fonts kept are the last used; a new one takes the place of the one used
// least recently, never of one the drawing in progress uses.
// Used on the GUI thread only.

#include <cstddef>
#include <wx/font.h>
#include <wx/string.h>

class RvNoteFonts {
public:
    static constexpr std::size_t kMaxFonts = 48;

    // A font as notes ask for it: what tells it from another.
    struct Wanted {
        wxFont font;
        wxString description;  // the toolkit's description, underline and strike-through
        wxString face;         // the same without the size
        double points = 0;
    };
    static Wanted describe(const wxFont& font);

    // One drawing: a chart's, or a note's drawn on its own. A drawing begun
    // inside another is part of it.
    class Drawing {
    public:
        Drawing();
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
    };

    // The font to draw a note asking for `wanted` in (its description through
    // `description`): `wanted` itself, or the nearest the drawing uses when it
    // uses kMaxFonts already.
    static wxFont fontFor(const Wanted& wanted, wxString* description);

    // How many fonts were taken in so far (never fewer than are kept).
    static std::size_t taken();
};
