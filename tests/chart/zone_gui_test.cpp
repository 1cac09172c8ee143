// Zones on their own: heights, hit tests, objects, and the "Zone" element
// they are stored as (which must give back the same zone, height included,
// however often it is saved and read).
#include "chart_fixture.h"

#include "analysis/rv_analysis_lock.h"
#include "chart/rv_price_indicator.h"
#include "chart/rv_annot_line.h"
#include "chart/rv_zone.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace {

using qtest::makeIndicator;

// Every field has a value of its own, so the XML round trip would reveal one that is lost or
// swapped. The font must be valid, because set-up removes the title strip otherwise.
RvZoneConfiguration titled()
{
    RvZoneConfiguration c;
    c.hasTitleStrip = true;
    c.titleBgColor = wxColour(10, 20, 30);
    c.titleTextColor = wxColour(200, 210, 220);
    c.titleFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    c.titleAlignment = wxALIGN_CENTER;
    return c;
}

// Sets the zone up on a memory DC as the chart does.
void setUp(RvZone& zone)
{
    // The height of the title is measured on a DC, so tests that use it call this first. The small
    // bitmap only gives the DC something to work on.
    wxBitmap bitmap(50, 50, 24);
    wxMemoryDC dc(bitmap);
    RvAnalysisGuard guard;
    zone.markChanged();
    zone.setup(dc, nullptr);
}

TEST(Zone, HeightIsTitlePlusBodyAndCapped)
{
    RvZone zone(titled(), 80);
    setUp(zone);
    const int title = zone.getTitleHeight();
    ASSERT_GT(title, 1);
    zone.setHeight(100);
    EXPECT_EQ(zone.getBodyHeight(), 100 - title);
    EXPECT_EQ(zone.getHeight(), 100);
    // A total below the title height does not give an empty or negative body: the distance counts,
    // here |(title - 5) - title| = 5.
    zone.setHeight(title - 5);
    EXPECT_EQ(zone.getBodyHeight(), 5) << "the distance from the title height";
    zone.setHeight(99999999);
    EXPECT_EQ(zone.getBodyHeight(), RvZone::kMaxBodyHeight);
    // The constructor has the same cap as setHeight, but it turns a negative height into 0 instead
    // of taking the distance.
    EXPECT_EQ(RvZone(titled(), 99999999).getBodyHeight(), RvZone::kMaxBodyHeight);
    EXPECT_EQ(RvZone(titled(), -5).getBodyHeight(), 0);
}

TEST(Zone, InvalidTitleFontDropsTheStrip)
{
    RvZoneConfiguration c = titled();
    // A default wxFont is not valid, so no title height can be measured from it.
    c.titleFont = wxFont();
    RvZone zone(c, 80);
    setUp(zone);
    // Set-up changes the zone's own configuration, and without the strip the whole height of 80
    // belongs to the body.
    EXPECT_FALSE(zone.getConfig().hasTitleStrip);
    EXPECT_EQ(zone.getTitleHeight(), 0);
    EXPECT_EQ(zone.getHeight(), 80);
}

TEST(Zone, HitTestTable)
{
    RvZone zone(titled(), 100);
    setUp(zone);
    // The zone now covers x from 10 to 210 and y from 20 to bottom; the points below are chosen by
    // their distance from these edges.
    zone.setOrigin(wxPoint(10, 20));
    zone.setWidth(200);
    const int title = zone.getTitleHeight();
    const int bottom = 20 + zone.getHeight();
    struct Case {
        wxPoint p;
        int hit;
    };
    // With a tolerance of 3, x = 212 is 2 pixels past the right edge and still a hit, while x = 5
    // is 5 pixels before the left edge and is not. An edge is found from both sides: bottom - 2
    // counts as the bottom, bottom - 10 as inside.
    const Case cases[] = {
        {{12, 22}, Rv::eZoneHitTitle},  // within the tolerance of the top-left corner too
        {{8, 18}, Rv::eZoneHitTopLeft},
        {{210, 20 + title}, Rv::eZoneHitTopRight},
        {{211, bottom + 1}, Rv::eZoneHitBottomRight},
        {{10, bottom + 2}, Rv::eZoneHitBottomLeft},
        {{9, 20 + title + 30}, Rv::eZoneHitLeft},
        {{212, 20 + title + 30}, Rv::eZoneHitRight},
        {{100, 18}, Rv::eZoneHitTop},
        {{100, bottom - 2}, Rv::eZoneHitBottom},
        {{100, bottom - 10}, Rv::eZoneHitInside},
        {{100, bottom + 10}, Rv::eZoneHitNone},
        {{5, 20 + title + 30}, Rv::eZoneHitNone},
        {{300, 50}, Rv::eZoneHitNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zone.hitTest(c.p, 3), c.hit) << c.p.x << "," << c.p.y;
}

TEST(Zone, IndicatorsAreClonesRemovedByIdentity)
{
    RvZone zone(titled(), 80);
    RvObjectSmartPtr<RvIndicator> rsi = makeIndicator("RSI");
    ASSERT_TRUE(rsi);
    EXPECT_EQ(zone.addIndicator(nullptr), Rv::eInvalidObject);
    ASSERT_EQ(zone.addIndicator(rsi.get()), 0);
    // Adding the same indicator twice is allowed and gives two separate clones.
    ASSERT_EQ(zone.addIndicator(rsi.get()), 0);
    ASSERT_EQ(zone.numIndicator(), 2u);
    EXPECT_NE(zone.indicatorAt(0), rsi.get());
    EXPECT_NE(zone.indicatorAt(0), zone.indicatorAt(1));
    EXPECT_EQ(zone.indicatorAt(2), nullptr);
    // The caller's object was never put into the zone, so it is not found even though equal clones
    // are. Removal needs the pointer that indicatorAt() returns.
    EXPECT_EQ(zone.removeIndicator(rsi.get()), Rv::eObjectNotFound);
    EXPECT_EQ(zone.removeIndicator(zone.indicatorAt(1)), 0);
    // One indicator is left, so index 1 is no longer valid.
    EXPECT_EQ(zone.removeIndicatorAt(1), Rv::eInvalidIndex);
    EXPECT_EQ(zone.findIndicator(0), nullptr);
    RvObjectSmartPtr<RvPrice> price(new RvPrice);
    zone.addIndicator(price.get());
    // The price is found under 0 although it stands at index 1, and the RSI before it was not, so
    // the argument is not a position in the list.
    EXPECT_EQ(zone.findIndicator(0), zone.indicatorAt(1));
    EXPECT_EQ(zone.findIndicator(2), nullptr);
}

wxString xmlText(const RvZone& zone)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "Root");
    zone.toXML(&root);
    wxXmlDocument doc;
    // The document deletes the root it is given, while the child still belongs to the local node.
    // It therefore gets a copy, which avoids a double deletion.
    doc.SetRoot(new wxXmlNode(*root.GetChildren()));
    wxStringOutputStream out;
    doc.Save(out);
    return out.GetString();
}

TEST(Zone, XmlRoundTripKeepsEverythingAndTheHeight)
{
    RvZone zone(titled(), 120);
    zone.setTitle(L"RSI (14)");
    zone.addIndicator(makeIndicator("RSI").get());
    zone.addIndicator(makeIndicator("SMA").get());
    RvObjectSmartPtr<RvLineAnnot> line(new RvLineAnnot(Rv::eLineAnnotTrend));
    line->setPoint(0, RvChartPoint{1, 50});
    line->setPoint(1, RvChartPoint{5, 70});
    zone.addAnnot(line.get(), Rv::eWeekly);
    zone.getAnnots(Rv::eMonthly);  // an empty list is not written
    setUp(zone);
    const int height = zone.getHeight();

    // Saved and read ten times, set up in between or not: the height stays.
    RvObjectSmartPtr<RvZone> current(new RvZone(zone));
    std::string firstText;
    for (int round = 0; round < 10; ++round) {
        wxXmlNode root(wxXML_ELEMENT_NODE, "Root");
        wxXmlNode* element = current->toXML(&root);
        ASSERT_EQ(root.GetChildren(), element);
        // The reading zone starts with a plain configuration and height 10, so whatever matches
        // afterwards must have come from the element.
        RvZoneConfiguration plain;
        RvObjectSmartPtr<RvZone> next(new RvZone(plain, 10));
        ASSERT_EQ(next->fromXML(element), 0);
        // Only the even rounds measure the title. In the odd ones the zone is saved again without
        // that, and the stored height must not lose or gain the title strip on the way.
        if (round % 2 == 0)
            setUp(*next);
        EXPECT_EQ(next->getHeight(), height) << "round " << round;
        current = next;
        // The text of the first reading is the reference; the zone after ten rounds must still
        // write exactly the same.
        if (round == 0)
            firstText = xmlText(*current).ToStdString();
    }
    setUp(*current);
    EXPECT_EQ(current->getHeight(), height);
    EXPECT_EQ(current->getConfig(), zone.getConfig());
    EXPECT_EQ(wxString(current->getTitle()), "RSI (14)");
    ASSERT_EQ(current->numIndicator(), 2u);
    EXPECT_EQ(current->indicatorAt(0)->getName(), RvAtom("RSI"));
    EXPECT_EQ(current->indicatorAt(1)->getName(), RvAtom("SMA"));
    ASSERT_EQ(current->getAnnots(Rv::eWeekly).size(), 1u);
    EXPECT_EQ(current->getAnnots(Rv::eWeekly)[0]->getPoint(1).y, 70);
    // The colour scheme writes (0, 255, 0) as "green", which reads back as
    // CSS green: compared from the first reading on.
    EXPECT_EQ(xmlText(*current).ToStdString(), firstText);
    // The monthly list was asked for above but holds nothing, so no element for that period may
    // appear.
    EXPECT_EQ(xmlText(zone).Find("Periodicity=\"2629800\""), wxNOT_FOUND);
}

TEST(Zone, XmlReadingCapsHeightAndAddsToWhatIsThere)
{
    wxXmlNode element(wxXML_ELEMENT_NODE, "Zone");
    // Without the strip the total height is the body height alone, so it can be compared with the
    // cap directly.
    element.AddAttribute("HasTitleStrip", "false");
    element.AddAttribute("Height", "99999999");
    RvZone zone(titled(), 50);
    zone.addIndicator(makeIndicator("RSI").get());
    ASSERT_EQ(zone.fromXML(&element), 0);
    setUp(zone);
    EXPECT_FALSE(zone.getConfig().hasTitleStrip);
    EXPECT_EQ(zone.getHeight(), RvZone::kMaxBodyHeight);
    // Reading an element does not clear the zone first.
    EXPECT_EQ(zone.numIndicator(), 1u) << "no children: the objects stay";

    // A repeated index: the reader's error and nothing added.
    wxXmlNode* list = new wxXmlNode(&element, wxXML_ELEMENT_NODE, "INDICATORS");
    // Both indicators get index 0. The first would be acceptable by itself, so the unchanged count
    // below shows that nothing is added unless the whole list can be read.
    for (int i = 0; i < 2; ++i) {
        wxXmlNode* rsi = makeIndicator("RSI")->toXml(list, 7);
        rsi->AddAttribute("Index", "0");
    }
    EXPECT_EQ(zone.fromXML(&element), Rv::eInconsistentData);
    EXPECT_EQ(zone.numIndicator(), 1u);
}

TEST(Zone, CopyObjectsClones)
{
    RvZone zone(titled(), 50);
    zone.addIndicator(makeIndicator("RSI").get());
    RvObjectSmartPtr<RvLineAnnot> line(new RvLineAnnot(Rv::eLineAnnotTrend));
    zone.addAnnot(line.get(), Rv::eDaily);
    RvZone copy(titled(), 50);
    // The null source is refused before anything is copied, and the zone can still be filled by
    // the next call.
    EXPECT_EQ(copy.copyObjectsFrom(nullptr), Rv::eInvalidInputObject);
    ASSERT_EQ(copy.copyObjectsFrom(&zone), 0);
    ASSERT_EQ(copy.numIndicator(), 1u);
    // Each zone has its own indicator, so changing or deleting one leaves the other as it is.
    EXPECT_NE(copy.indicatorAt(0), zone.indicatorAt(0));
    ASSERT_EQ(copy.getAnnots(Rv::eDaily).size(), 1u);
    EXPECT_NE(copy.getAnnots(Rv::eDaily)[0].get(), line.get());
}

TEST(Zone, ContrastColour)
{
    EXPECT_EQ(RvZone::getContrastColour(*wxWHITE), *wxBLACK);
    // Normally each channel is inverted: 255 - 10 = 245, 255 - 20 = 235, 255 - 30 = 225.
    EXPECT_EQ(RvZone::getContrastColour(wxColour(10, 20, 30)), wxColour(245, 235, 225));
    // Near the middle the inverse is almost the same grey, here (127, 128, 127), and text in it
    // could not be read. Such colours get black if they are on the lighter side and white if they
    // are on the darker one.
    EXPECT_EQ(RvZone::getContrastColour(wxColour(128, 127, 128)), *wxBLACK);
    EXPECT_EQ(RvZone::getContrastColour(wxColour(126, 127, 127)), *wxWHITE);
}

}  // namespace
