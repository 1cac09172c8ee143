// Annotations drawn on a memory context with real fonts: what is drawn where,
// the context's pen, brush, font and text colour kept, and text annotations'
// reading, writing and hit tests (their font needs the GUI toolkit).
#include "chart/rv_annot_line.h"
#include "chart/rv_annot_pitchfork.h"
#include "chart/rv_annot_text.h"
#include "chart/rv_note_fonts.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <functional>
#include <memory>
#include <set>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

namespace {

// 10 pixels per bar (0..100), 5 per value (0..100 over y 500..0); white 1000 x 500 canvas.
class AnnotCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        x.setup(0, 0.0, 100.0, 1000, false);
        y.setup(500, 0.0, 100.0, 0, false);
        bitmap.Create(1000, 500, 24);
        dc.SelectObject(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(wxColour(1, 2, 3), 2, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(wxColour(4, 5, 6), wxBRUSHSTYLE_SOLID));
        dc.SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)));
        dc.SetTextForeground(wxColour(7, 8, 9));
    }
    void TearDown() override { dc.SelectObject(wxNullBitmap); }

    // Draws and checks that the context comes back as it was.
    int draw(const RvAnnot& annot)
    {
        const wxPen pen = dc.GetPen();
        const wxBrush brush = dc.GetBrush();
        const wxFont font = dc.GetFont();
        const wxColour text = dc.GetTextForeground();
        const wxRasterOperationMode function = dc.GetLogicalFunction();
        const int rc = annot.display(dc, 0, 100, x, y);
        EXPECT_EQ(function, dc.GetLogicalFunction());
        EXPECT_TRUE(dc.GetPen() == pen);
        EXPECT_TRUE(dc.GetBrush() == brush);
        EXPECT_TRUE(dc.GetFont() == font);
        EXPECT_EQ(text, dc.GetTextForeground());
        return rc;
    }
    wxImage image()
    {
        dc.SelectObject(wxNullBitmap);
        wxImage img = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        return img;
    }
    static bool isRed(const wxImage& img, int px, int py)
    {
        return img.GetRed(px, py) > 200 && img.GetGreen(px, py) < 80 && img.GetBlue(px, py) < 80;
    }
    static int countRed(const wxImage& img, const wxRect& r)
    {
        int n = 0;
        for (int i = r.x; i < r.GetRight(); ++i)
            for (int j = r.y; j < r.GetBottom(); ++j)
                n += isRed(img, i, j);
        return n;
    }

    RvScale x, y;
    wxBitmap bitmap;
    wxMemoryDC dc;
};

TEST_F(AnnotCanvas, EveryKindKeepsTheContext)
{
    std::vector<RvObjectSmartPtr<RvAnnot>> annots;
    for (unsigned int type = 0; type <= 7; ++type) {
        RvObjectSmartPtr<RvLineAnnot> l(new RvLineAnnot(type));
        l->p0 = {10, 50};
        l->p1 = {20, 60};
        l->active = type % 2 == 1;
        annots.emplace_back(l);
    }
    RvObjectSmartPtr<RvAndrewsPitchFork> fork(new RvAndrewsPitchFork);
    fork->setPoint(0, {50, 80});
    fork->setPoint(1, {50, 20});
    fork->setPoint(2, {10, 50});
    fork->active = true;
    annots.emplace_back(fork);
    for (int mode = 0; mode < 3; ++mode) {
        RvObjectSmartPtr<RvTextAnnot> t(new RvTextAnnot("Some words to wrap"));
        t->p0 = {60, 90};
        t->p1 = {70, 70};
        t->active = mode > 0;
        t->editing = mode == 2;
        annots.emplace_back(t);
    }
    for (const auto& a : annots) {
        SCOPED_TRACE(static_cast<const char*>(wxString(a->getName()).utf8_str()));
        EXPECT_EQ(0, draw(*a));
    }
}

TEST_F(AnnotCanvas, DrawsByCopyingWhateverTheContextsFunction)
{
    RvLineAnnot trend(1);
    trend.p0 = {10, 50};
    trend.p1 = {20, 50};
    dc.SetLogicalFunction(wxXOR);
    draw(trend);
    dc.SetLogicalFunction(wxCOPY);
    EXPECT_TRUE(isRed(image(), 150, 250));
}

TEST_F(AnnotCanvas, LinesAndArrowHeads)
{
    RvLineAnnot trend(1), arrow(6);
    trend.p0 = {10, 50};  // (100, 250)
    trend.p1 = {20, 50};  // (200, 250)
    arrow.p0 = {10, 30};  // (100, 350)
    arrow.p1 = {20, 30};  // (200, 350)
    draw(trend);
    draw(arrow);
    const wxImage img = image();
    EXPECT_TRUE(isRed(img, 150, 250));
    EXPECT_FALSE(isRed(img, 150, 253));
    EXPECT_FALSE(isRed(img, 230, 250));  // a trend line ends at p1
    // Head of side 16 and half-angle 0.2618: back corners near (185, 346) and (185, 354).
    EXPECT_TRUE(isRed(img, 190, 351));
    EXPECT_TRUE(isRed(img, 190, 349));
    EXPECT_FALSE(isRed(img, 180, 353));
    EXPECT_FALSE(isRed(img, 190, 251));  // none on the trend line
}

TEST_F(AnnotCanvas, RayAndHorizontalReachTheEdge)
{
    RvLineAnnot ray(2), horizontal(5);
    ray.p0 = {50, 50};
    ray.p1 = {40, 50};  // right to left
    horizontal.p0 = {30, 20};
    draw(ray);
    draw(horizontal);
    const wxImage img = image();
    EXPECT_TRUE(isRed(img, 10, 250));
    EXPECT_FALSE(isRed(img, 600, 250));
    EXPECT_TRUE(isRed(img, 5, 400));
    EXPECT_TRUE(isRed(img, 990, 400));
}

TEST_F(AnnotCanvas, PitchForkNeedsItsTinePoints)
{
    RvAndrewsPitchFork fork;
    EXPECT_EQ(Rv::eNotAllParamsValid, draw(fork));
    fork.setPoint(0, {50, 80});
    EXPECT_EQ(Rv::eNotAllParamsValid, draw(fork));
    EXPECT_EQ(0, countRed(image(), wxRect(0, 0, 1000, 500)));

    fork.setPoint(1, {50, 20});
    EXPECT_EQ(0, draw(fork));  // the segment between them only
    wxImage img = image();
    EXPECT_TRUE(isRed(img, 500, 250));
    EXPECT_FALSE(isRed(img, 700, 100));

    fork.setPoint(2, {10, 50});
    draw(fork);
    img = image();
    EXPECT_TRUE(isRed(img, 700, 100));  // upper tine
    EXPECT_TRUE(isRed(img, 700, 400));  // lower tine
    EXPECT_TRUE(isRed(img, 300, 250));  // median
}

TEST_F(AnnotCanvas, TextWrapsInsideItsRectangle)
{
    RvTextAnnot t("lorem ipsum dolor sit amet consectetur adipiscing elit");
    t.p0 = {10, 90};  // (100, 50)
    t.p1 = {22, 40};  // (220, 300): 120 pixels wide
    EXPECT_EQ(0, draw(t));
    const wxImage img = image();
    EXPECT_EQ(0, countRed(img, wxRect(225, 0, 775, 500)));  // nothing right of the rectangle
    EXPECT_EQ(0, countRed(img, wxRect(0, 0, 98, 500)));
    const int lineHeight = [&] {
        wxFont font = t.font;
        dc.SetFont(font);
        return dc.GetCharHeight();
    }();
    EXPECT_GT(countRed(img, wxRect(100, 50, 120, lineHeight)), 0);
    EXPECT_GT(countRed(img, wxRect(100, 50 + 2 * lineHeight, 120, lineHeight)), 0);  // a third line

    dc.SetFont(t.font);
    for (const wxString& line : wrapAnnotText(t.text, 120, [this](const wxString& s) { return dc.GetTextExtent(s).x; }))
        EXPECT_LE(dc.GetTextExtent(line).x, 120) << line;

    // Corners given the other way round draw the same.
    dc.Clear();
    std::swap(t.p0, t.p1);
    draw(t);
    EXPECT_EQ(0, countRed(image(), wxRect(225, 0, 775, 500)));
    EXPECT_GT(countRed(image(), wxRect(100, 50, 120, lineHeight)), 0);

    // While the editor is open the text is its business.
    dc.Clear();
    t.editing = true;
    draw(t);
    EXPECT_EQ(0, countRed(image(), wxRect(0, 0, 1000, 500)));
}

// A note makes the lines its box shows and no more; notes of the same text
// drawn alike share their lines, and a note made wider is wrapped again.
TEST_F(AnnotCanvas, NoteLinesBoundedByTheBoxAndShared)
{
    const wxFont noteFont = RvTextAnnot("").font;
    dc.SetFont(noteFont);
    const int lineHeight = dc.GetCharHeight();
    dc.SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)));
    // Top at y 50, bottom in the middle of the third line: 1 pixel wide.
    const double bottom = (500.0 - (50 + 2 * lineHeight + lineHeight / 2)) / 5;
    const auto note = [&](const wxString& text, double right) {
        RvObjectSmartPtr<RvTextAnnot> t(new RvTextAnnot(text));
        t->p0 = {10, 90};
        t->p1 = {right, bottom};
        return t;
    };
    const wxString word('W', 10000);
    const auto narrow = note(word, 10);
    const auto twin = note(word, 10);
    draw(*narrow);
    draw(*twin);
    ASSERT_TRUE(narrow->layout());
    EXPECT_EQ(3u, narrow->layout()->lines.size());
    EXPECT_FALSE(narrow->layout()->complete);
    EXPECT_EQ(narrow->layout(), twin->layout());
    EXPECT_GT(countRed(image(), wxRect(95, 50 + 2 * lineHeight, 30, lineHeight)), 0);  // the third line drawn

    const wxString words = "lorem ipsum dolor sit amet consectetur adipiscing elit";
    const auto wide = note(words, 22);  // 121 pixels
    const auto same = note(words, 22);
    draw(*wide);
    draw(*same);
    const std::shared_ptr<const RvNoteLayout> at121 = wide->layout();
    EXPECT_EQ(at121, same->layout());
    wide->p1.x = 60;  // 501 pixels
    draw(*wide);
    ASSERT_NE(at121, wide->layout());
    EXPECT_LT(wide->layout()->lines.size(), at121->lines.size());
    EXPECT_GT(wide->layout()->line(0).length(), at121->line(0).length());
    EXPECT_EQ(at121, same->layout());
}

// One drawing uses at most RvNoteFonts::kMaxFonts fonts, the same ones at
// every redraw; a font new to a drawing takes the place of one font only.
TEST_F(AnnotCanvas, NoteFontsBoundedPerDrawing)
{
    std::vector<RvObjectSmartPtr<RvTextAnnot>> notes;
    for (int i = 0; i < 200; ++i) {
        RvObjectSmartPtr<RvTextAnnot> t(new RvTextAnnot("note"));
        t->font.SetFractionalPointSize(6.1 + i * 0.25);
        t->p0 = {static_cast<double>(i % 90), 90};
        t->p1 = {static_cast<double>(i % 90 + 10), 10};
        notes.push_back(t);
    }
    const auto drawAll = [&](size_t count) {
        const RvNoteFonts::Drawing drawing;
        for (size_t i = 0; i < count; ++i)
            draw(*notes[i]);
        return RvNoteFonts::taken();
    };
    const size_t before = RvNoteFonts::taken();
    EXPECT_EQ(before + RvNoteFonts::kMaxFonts, drawAll(notes.size()));
    EXPECT_EQ(before + RvNoteFonts::kMaxFonts, drawAll(notes.size()));
    // The notes' lines, all alike, are shared by the notes drawn in one font.
    std::set<const RvNoteLayout*> fonts;
    for (const auto& t : notes)
        fonts.insert(t->layout().get());
    EXPECT_EQ(RvNoteFonts::kMaxFonts, fonts.size());

    // The fonts of the last drawing but one, and one more: one font taken.
    const size_t last = RvNoteFonts::kMaxFonts - 1;
    std::swap(notes[last], notes[last + 1]);
    EXPECT_EQ(before + RvNoteFonts::kMaxFonts + 1, drawAll(last + 1));
    std::swap(notes[last], notes[last + 1]);
    EXPECT_EQ(before + RvNoteFonts::kMaxFonts + 2, drawAll(last + 1));
}

TEST(RvTextAnnotTest, XmlRoundTrip)
{
    RvTextAnnot t("two\nlines & \"quotes\"");
    t.font.SetWeight(wxFONTWEIGHT_BOLD);
    t.pen.SetColour(wxColour(0, 128, 255));
    t.setPoint(0, {3, 1.5});
    t.setPoint(1, {9, -2});
    EXPECT_EQ(12, t.font.GetPointSize());
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Annots");
    wxXmlNode* node = t.toXml(&parent);
    EXPECT_TRUE(node->HasAttribute("Font"));
    EXPECT_TRUE(node->HasAttribute("Color"));
    EXPECT_FALSE(node->HasAttribute("Pen"));
    EXPECT_FALSE(node->HasAttribute("Type"));

    RvObjectSmartPtr<RvAnnot> back(RvAnnot::createFromXml(node));
    auto* b = dynamic_cast<RvTextAnnot*>(back.get());
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(t.text, b->text);
    EXPECT_EQ(wxColour(0, 128, 255), b->getColor());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, b->font.GetWeight());
    EXPECT_EQ(12, b->font.GetPointSize());
    EXPECT_EQ(9.0, b->p1.x);
    EXPECT_EQ(-2.0, b->p1.y);

    // Unreadable font and colour keep the defaults; no "Text" is empty text.
    wxXmlNode bad(wxXML_ELEMENT_NODE, "RVTEXTANNOT");
    bad.AddAttribute("Font", "\x01");
    bad.AddAttribute("Color", "no colour");
    RvObjectSmartPtr<RvAnnot> fallback(RvAnnot::createFromXml(&bad));
    auto* f = dynamic_cast<RvTextAnnot*>(fallback.get());
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->text.empty());
    EXPECT_TRUE(f->font.IsOk());
    EXPECT_EQ(wxColour(255, 0, 0), f->getColor());
}

TEST(RvTextAnnotTest, HitTableAndClone)
{
    RvScale x, y;
    x.setup(0, 0.0, 100.0, 1000, false);
    y.setup(500, 0.0, 100.0, 0, false);
    RvTextAnnot t("x");
    t.p0 = {10, 90};  // (100, 50)
    t.p1 = {20, 60};  // (200, 200); tolerance 3 with pen width 1
    const struct {
        wxPoint at;
        bool askAnchor;
        short hit;
        int anchor;
    } cases[] = {
        {{150, 100}, true, 2, -1}, {{203, 120}, true, 2, -1}, {{204, 120}, true, 0, -1},
        {{97, 47}, true, 1, 0},    {{199, 202}, true, 1, 1},  {{199, 202}, false, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x);
        int anchor = -1;
        EXPECT_EQ(c.hit, t.hitTest(c.at, x, y, c.askAnchor ? &anchor : nullptr, -1));
        EXPECT_EQ(c.anchor, anchor);
    }
    t.pen.SetWidth(2);  // tolerance 6
    EXPECT_EQ(2, t.hitTest({206, 120}, x, y, nullptr, -1));
    EXPECT_EQ(Rv::eInvalidIndex, t.setPoint(2, {}));

    t.active = t.editing = true;
    RvObjectSmartPtr<RvAnnot> copy(t.clone());
    auto* c = dynamic_cast<RvTextAnnot*>(copy.get());
    ASSERT_NE(nullptr, c);
    EXPECT_FALSE(c->active);
    EXPECT_FALSE(c->editing);
    EXPECT_EQ("x", c->text);
    EXPECT_EQ(2, c->pen.GetWidth());
}

}  // namespace
