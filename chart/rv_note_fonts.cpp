/*
 * Answers each request for a note font with the kept font of the same description, a newly kept
 * one, or the closest in use. A Drawing object advances a process-wide number, and fontFor stamps
 * that number on the font it returns. The stamp tells fonts of the current drawing from those that
 * may be replaced.
 */
#include "chart/rv_note_fonts.h"

#include "chart/rv_recently_used.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace {

struct Kept {
    RvNoteFonts::Wanted font;
    unsigned long drawing = 0;  // the last drawing that used it
};

struct State {
    RvRecentlyUsed<Kept> fonts{RvNoteFonts::kMaxFonts};
    unsigned long drawing = 0;
    int depth = 0;
    std::size_t taken = 0;
};

// Never destroyed: notes are drawn until the process ends.
State& state()
{
    static auto* s = new State;
    return *s;
}

wxString withLines(const wxString& description, const wxFont& font)
{
    // Two flag digits keep fonts apart that differ just in their lines: an underlined font without
    // strike-through ends in "|10".
    return wxString::Format("%s|%d%d", description, font.GetUnderlined() ? 1 : 0, font.GetStrikethrough() ? 1 : 0);
}

}  // namespace

RvNoteFonts::Wanted RvNoteFonts::describe(const wxFont& font)
{
    Wanted wanted;
    wanted.font = font;
    wanted.description = withLines(font.GetNativeFontInfoDesc(), font);
    wanted.points = font.GetFractionalPointSize();
    wxFont sized(font);
    // One common size for every font makes the face texts of 9 and 14 points compare equal.
    sized.SetFractionalPointSize(12);
    wanted.face = withLines(sized.GetNativeFontInfoDesc(), font);
    return wanted;
}

RvNoteFonts::Drawing::Drawing()
{
    State& s = state();
    // Nested drawings keep the outer number, so fonts stamped before them still count as in use.
    if (s.depth++ == 0)
        ++s.drawing;
}

RvNoteFonts::Drawing::~Drawing()
{
    --state().depth;
}

wxFont RvNoteFonts::fontFor(const Wanted& wanted, wxString* description)
{
    State& s = state();
    const auto use = [&](Kept& kept) {
        kept.drawing = s.drawing;
        if (description)
            *description = kept.font.description;
        return kept.font.font;
    };
    if (Kept* kept = s.fonts.find([&](const Kept& k) { return k.font.description == wanted.description; }))
        return use(*kept);
    // The fonts are kept the last used first: when the one used least
    // recently is in this drawing's use, all are.
    const bool full = s.fonts.size() >= s.fonts.capacity();
    if (!full || std::prev(s.fonts.end())->drawing != s.drawing) {
        ++s.taken;
        return use(s.fonts.add(Kept{wanted, s.drawing}));
    }
    const Kept* nearest = nullptr;
    const auto distance = [&](const Kept& k) {
        // Pairs compare the face first: for 10 points of face A, A at 14 (false, 4) beats B at 10
        // (true, 0).
        return std::make_pair(k.font.face != wanted.face, std::fabs(k.font.points - wanted.points));
    };
    for (const Kept& k : s.fonts)
        if (!nearest || distance(k) < distance(*nearest))
            nearest = &k;
    const wxString chosen = nearest->font.description;
    return use(*s.fonts.find([&](const Kept& k) { return k.font.description == chosen; }));
}

std::size_t RvNoteFonts::taken()
{
    return state().taken;
}
