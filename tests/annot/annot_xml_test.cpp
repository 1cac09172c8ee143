// Stored annotations: round trips, tolerated foreign content and refused
// coordinates. (Text annotations need the GUI toolkit's fonts: gui_annot.)
#include "chart/rv_annot_line.h"
#include "chart/rv_annot_pitchfork.h"
#include "chart/rv_annot_text.h"
#include "core/rv_xml_utils.h"

#include <clocale>
#include <string>
#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace {

// Parses `xml` and returns the annotation made from its root.
RvObjectSmartPtr<RvAnnot> readAnnot(const char* xml)
{
    // The document is local, so it is gone when the tests look at the annotation; nothing they
    // check may depend on a live XML node.
    wxStringInputStream in(xml);
    wxXmlDocument doc;
    // Malformed XML comes back as null, just as a refused element does. A test that expects null
    // must therefore use well-formed text, or it passes without reaching createFromXml.
    if (!doc.Load(in))
        return nullptr;
    return RvAnnot::createFromXml(doc.GetRoot());
}

// Gives null both for an empty pointer and for an annotation of another class, so one ASSERT_NE on
// the result checks that something was read and that it is a line. The raw pointer is borrowed and
// lasts only as long as the smart pointer passed in.
RvLineAnnot* asLine(const RvObjectSmartPtr<RvAnnot>& a)
{
    return dynamic_cast<RvLineAnnot*>(a.get());
}

// Checks the stored text first and the reloaded object second, so that a mistake shared by writer
// and reader, which would cancel out in a plain round trip, still shows.
TEST(RvAnnotXmlTest, LineRoundTrip)
{
    RvLineAnnot l(6);
    l.pen = wxPen(wxColour(0, 0, 255), 3, wxPENSTYLE_SHORT_DASH);
    l.setPoint(0, {120, 25.5});
    l.setPoint(1, {-5, -3.25});  // left of the first bar: stays negative
    // toXml hangs the new node below this parent, which deletes its children when it goes out of
    // scope. The node pointers used below must not be deleted by hand or kept past the test.
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Annots");
    wxXmlNode* node = l.toXml(&parent);
    EXPECT_EQ("RvLineAnnot", node->GetName());
    EXPECT_EQ("6", node->GetAttribute("Type"));
    EXPECT_EQ(penToString(l.pen), node->GetAttribute("Pen"));
    EXPECT_FALSE(node->HasAttribute("Font"));
    const wxXmlNode* points = node->GetChildren();
    ASSERT_NE(nullptr, points);
    const wxXmlNode* first = points->GetChildren();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("0", first->GetAttribute("Index"));
    // x is stored as a whole bar number and y with six decimals, so 25.5 becomes "25.500000".
    EXPECT_EQ("120", first->GetAttribute("x"));
    EXPECT_EQ("25.500000", first->GetAttribute("y"));
    ASSERT_NE(nullptr, first->GetNext());
    EXPECT_EQ("-5", first->GetNext()->GetAttribute("x"));

    RvObjectSmartPtr<RvAnnot> back(RvAnnot::createFromXml(node));
    ASSERT_NE(nullptr, asLine(back));
    EXPECT_EQ(6u, asLine(back)->type);
    EXPECT_EQ(penToString(l.pen), penToString(back->pen));
    // Exact comparison is sound here because 25.5 and -3.25 are exact both in binary and in six
    // decimals.
    EXPECT_EQ(120.0, back->getPoint(0).x);
    EXPECT_EQ(25.5, back->getPoint(0).y);
    EXPECT_EQ(-5.0, back->getPoint(1).x);
    EXPECT_EQ(-3.25, back->getPoint(1).y);
}

// Only point 0 is set, and exactly one point element may come out.
TEST(RvAnnotXmlTest, OnePointLineWritesOnePoint)
{
    RvLineAnnot l(5);
    l.setPoint(0, {7, 1});
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Annots");
    const wxXmlNode* points = l.toXml(&parent)->GetChildren();
    ASSERT_NE(nullptr, points);
    ASSERT_NE(nullptr, points->GetChildren());
    EXPECT_EQ(nullptr, points->GetChildren()->GetNext());
}

TEST(RvAnnotXmlTest, ForeignContentIgnoredAndNamesInAnyCase)
{
    // Colour 65280 is 255 * 256, which is full green with no red or blue. The point with index 1
    // stands first and has another element name: the Index attribute alone decides the slot, so y
    // 4.5 must land in point 1.
    auto a = readAnnot(
        "<rvlineANNOT Pen='Color:65280;Width:2;Style:100' Type='3' Colour='x'>"
        "<Unknown a='1'/>"
        "<creationpoints><Other Index='1' x='30' y='4.5'/><Point Index='0' x='10' y='2' z='9'/></creationpoints>"
        "</rvlineANNOT>");
    ASSERT_NE(nullptr, asLine(a));
    EXPECT_EQ(3u, asLine(a)->type);
    EXPECT_EQ(wxColour(0, 255, 0), a->getColor());
    EXPECT_EQ(2, a->pen.GetWidth());
    EXPECT_EQ(10.0, a->getPoint(0).x);
    EXPECT_EQ(4.5, a->getPoint(1).y);

    // The temporary smart pointer lives until the end of the whole statement, so the cast looks at
    // a live object. The handle, point 2, is at x 1, left of the tine points at 5 and 6, which the
    // reader requires.
    EXPECT_NE(nullptr, dynamic_cast<RvAndrewsPitchFork*>(
                           readAnnot("<RVANDREWSPITCHFORK><CREATIONPOINTS><Point Index='0' x='5' y='1'/>"
                                     "<Point Index='1' x='6' y='1'/><Point Index='2' x='1' y='1'/>"
                                     "</CREATIONPOINTS></RVANDREWSPITCHFORK>")
                               .get()));
    EXPECT_EQ(nullptr, readAnnot("<RvCircleAnnot/>").get());
    EXPECT_EQ(nullptr, RvAnnot::createFromXml(nullptr));
}

// A bad coordinate costs only itself: it stays 0 while its partner is still read, and the line is
// created all the same. For x 12.7 and y 3 the point becomes (0, 3), as x is not cut to 12.
TEST(RvAnnotXmlTest, BadCoordinatesRefused)
{
    const struct {
        const char* point;
        double x, y;
    } cases[] = {
        {"<P Index='0' x='12.7' y='3'/>", 0, 3},  // only whole bars read
        {"<P Index='0' x='12' y='abc'/>", 12, 0},
        {"<P Index='0' x='12' y='nan'/>", 12, 0},
        {"<P Index='0' x='12' y='inf'/>", 12, 0},
        {"<P Index='0' x='12' y='3,5'/>", 12, 0},        // no decimal comma
        {"<P Index='0' x='99999999999' y='1'/>", 0, 1},  // beyond any bar
        {"<P Index='0' x=' 12' y='1e400'/>", 0, 0},
        {"<P Index='0'/>", 0, 0},
        {"<P Index='-1' x='5' y='5'/>", 0, 0},  // no such index
        {"<P Index='0.0' x='5' y='5'/>", 0, 0},
        {"<P Index='0' x='5' y='5'/><P Index='0' y='6'/>", 5, 6},  // a later point overwrites what it reads
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        const std::string xml = std::string("<RvLineAnnot Type='1'><CreationPoints>") + c.point +
                                "</CreationPoints></RvLineAnnot>";
        auto a = readAnnot(xml.c_str());
        ASSERT_NE(nullptr, asLine(a));
        EXPECT_EQ(c.x, a->getPoint(0).x);
        EXPECT_EQ(c.y, a->getPoint(0).y);
    }
}

TEST(RvAnnotXmlTest, TypeAndPenReading)
{
    // Neither value can be read, yet the line is still made, with type 0 and the default red pen.
    auto untyped = readAnnot("<RvLineAnnot Pen='garbage' Type='two'/>");
    ASSERT_NE(nullptr, asLine(untyped));
    EXPECT_EQ(0u, asLine(untyped)->type);  // draws as a segment
    EXPECT_EQ(wxColour(255, 0, 0), untyped->getColor());

    // A width past what the pen picker offers keeps the default pen, whose
    // width the hit test and arrow heads then use.
    auto wide = readAnnot("<RvLineAnnot Pen='Color:65280;Width:2147483647;Style:100' Type='1'/>");
    ASSERT_NE(nullptr, asLine(wide));
    EXPECT_EQ(1, wide->pen.GetWidth());
    // The stored colour is green, so red here shows that the pen is refused as a whole and not
    // just its width.
    EXPECT_EQ(wxColour(255, 0, 0), wide->getColor());

    wxStringInputStream in("<RvLineAnnot Type='5'/>");
    wxXmlDocument doc(in);
    // fromXml runs on an object that already has a type. The stored 5 must not replace the 2,
    // unlike in createFromXml, where the stored type is taken over.
    RvLineAnnot typed(2);
    EXPECT_EQ(0, typed.fromXml(doc.GetRoot()));
    EXPECT_EQ(2u, typed.type);  // a set type is kept
}

TEST(RvAnnotXmlTest, PitchForkRoundTrip)
{
    // Points 0 and 1 are the tine points and point 2 is the handle. It sits at x 10, left of both
    // at 50, or the fork would not be read back.
    RvAndrewsPitchFork fork;
    fork.setPoint(0, {50, 80});
    fork.setPoint(1, {50, 20});
    fork.setPoint(2, {10, 50});
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Annots");
    wxXmlNode* node = fork.toXml(&parent);
    EXPECT_TRUE(node->HasAttribute("Pen"));
    EXPECT_FALSE(node->HasAttribute("Type"));
    RvObjectSmartPtr<RvAnnot> back(RvAnnot::createFromXml(node));
    auto* f = dynamic_cast<RvAndrewsPitchFork*>(back.get());
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->p0Set && f->p1Set && f->p2Set);
    EXPECT_EQ(10.0, f->p2.x);
    EXPECT_EQ(80.0, f->p0.y);

    // Unset points are not written: they would come back as set. A fork is
    // read only whole: one without its handle, or with the handle at or right
    // of both tine points (as placing once let through), is left out.
    RvAndrewsPitchFork half;
    half.setPoint(0, {50, 80});
    EXPECT_EQ(nullptr, RvAnnot::createFromXml(half.toXml(&parent)));
    // With tine points at 5 and 6, a handle at 9 is right of both and one at 6 is level with the
    // farther one.
    for (const char* handleX : {"9", "6"})
        EXPECT_EQ(nullptr, readAnnot(wxString::Format("<RvAndrewsPitchFork><CreationPoints>"
                                                      "<Point Index='0' x='5' y='1'/><Point Index='1' x='6' y='1'/>"
                                                      "<Point Index='2' x='%s' y='1'/></CreationPoints>"
                                                      "</RvAndrewsPitchFork>",
                                                      handleX)
                                         .utf8_str())
                               .get())
            << handleX;
}

TEST(RvAnnotXmlTest, TextAnnotationWithoutDisplay)
{
    // Charts are read by console tools too: a text annotation needs no display.
    auto a = readAnnot("<RvTextAnnot Text='note' Color='rgb(0, 0, 255)'/>");
    auto* t = dynamic_cast<RvTextAnnot*>(a.get());
    ASSERT_NE(nullptr, t);
    EXPECT_EQ("note", t->text);
    EXPECT_TRUE(t->font.IsOk());
    // No font is stored in this element, so the size is the default one.
    EXPECT_EQ(12, t->font.GetPointSize());
    EXPECT_EQ(wxColour(0, 0, 255), t->getColor());
}

TEST(RvAnnotXmlTest, NumbersIgnoreTheUserLocale)
{
    // The text is copied because a later setlocale call may overwrite the buffer the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 not available: run through ctest, which sets LOCPATH";
    RvLineAnnot l(1);
    l.setPoint(0, {3, 2.25});
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Annots");
    // Writing and reading both happen under the German locale, where the decimal sign is a comma.
    // Either side following the locale would give "2,250000" or lose the fraction.
    RvObjectSmartPtr<RvAnnot> back(RvAnnot::createFromXml(l.toXml(&parent)));
    const wxString y = parent.GetChildren()->GetChildren()->GetChildren()->GetAttribute("y");
    // The locale belongs to the whole process and is put back before the checks. Put no ASSERT
    // between the switch and this line, since its early return would leave later tests with the
    // German setting.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ("2.250000", y);
    EXPECT_EQ(2.25, back->getPoint(0).y);
}

}  // namespace

TEST(RvAnnotXmlTest, PropertiesByClassKeptByCopies)
{
    // The properties decide which of "Font", "Pen" and "Color" are stored.
    struct Case {
        // The smart pointer keeps each object alive for as long as the table.
        RvObjectSmartPtr<RvAnnot> annot;
        bool font, pen, colour;
    } cases[] = {
        {RvObjectSmartPtr<RvAnnot>(new RvLineAnnot(Rv::eLineAnnotTrend)), false, true, true},
        {RvObjectSmartPtr<RvAnnot>(new RvAndrewsPitchFork), false, true, true},
        {RvObjectSmartPtr<RvAnnot>(new RvTextAnnot("note")), true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.annot->getName().string().ToStdString());
        RvObjectSmartPtr<RvAnnot> copy(c.annot->clone());
        for (const RvAnnot* a : {c.annot.get(), copy.get()}) {
            EXPECT_EQ(c.font, a->hasProperty(Rv::eAnnotPropFont));
            EXPECT_EQ(c.pen, a->hasProperty(Rv::eAnnotPropPen));
            EXPECT_EQ(c.colour, a->hasProperty(Rv::eAnnotPropColour));
            // None of these numbers is a property of the three classes, so the answer must be
            // false and not the result of a stray bit or index.
            for (const short other : {-1, 0, 4, 40})
                EXPECT_FALSE(a->hasProperty(other)) << other;
        }
    }
}
