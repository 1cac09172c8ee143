// Mouse, keys and cursors of the chart view: panning, zone height drag,
// cross-hair, the cursor stack.
#include "pixel_probe.h"
#include "view_fixture.h"

#include "chart/rv_annot_line.h"

#include <algorithm>

namespace qtest {
namespace {

// Feeds made-up mouse, key and scroll events to a chart view and checks the state it reports
// afterwards: scroll position, zone heights, cursor code, cross-hair and active annotation. Each
// view test opens its view first, takes client points from the zone layout, then sends press,
// motion and release in that order, the last argument of a mouse event telling whether the left
// button is held. Points go stale when a zone changes size, so they are looked up again after a
// height drag. The last test needs no view and asks the cursor cache directly.
class ViewInput : public ViewTest {
protected:
    // A client point on the bottom edge of zone z (x in its middle).
    wxPoint bottomEdge(unsigned int z) const
    {
        const RvZone* zone = view->getChart()->zoneAt(z);
        const int x = zone->getOrigin().x + zone->getWidth() / 2;
        // Zone origins count from the top of the chart, mouse points from the top of the window,
        // so the vertical scroll position is taken off.
        const int bottom = zone->getOrigin().y + zone->getHeight() - view->vertScrollPos();
        // The view's own hit test decides which row is the edge. With bottom at 200 the rows 197
        // to 203 are tried and the first hit is returned.
        for (int y = bottom - 3; y <= bottom + 3; ++y) {
            Rv::RvZoneHitTest hit = 0;
            if (view->zoneAtClientPoint(wxPoint(x, y), hit) == static_cast<int>(z) && hit == Rv::eZoneHitBottom)
                return wxPoint(x, y);
        }
        // This records a failure without leaving the function, so the caller still gets a point
        // and its test runs on.
        ADD_FAILURE() << "no bottom edge found for zone " << z;
        return wxPoint(x, bottom);
    }
};

TEST_F(ViewInput, DraggingTheChartPansByScrollUnits)
{
    openView(600);
    const int start = view->horzScrollPos();
    const unsigned int last = view->getChart()->lastVisibleBar();
    const wxPoint a = bodyPoint(0, 0.3, 0.5);
    sendMouse(view, wxEVT_LEFT_DOWN, a, true);
    EXPECT_TRUE(view->isPanning());
    EXPECT_EQ(view->cursorCode(), Rv::eCursorClosedHand);
    sendMouse(view, wxEVT_MOTION, a + wxPoint(50, 0), true);
    sendMouse(view, wxEVT_LEFT_UP, a + wxPoint(50, 0), false);
    EXPECT_FALSE(view->isPanning());
    EXPECT_EQ(view->cursorCode(), Rv::eCursorOpenHand);
    // 50 pixels to the right: 50 scroll units to the left, on a whole bar.
    const double perBar = 1.0 / view->getBarsPerScrollUnit();
    // The pan ends on a whole bar, so it may miss the 50 units by half a bar, plus half a unit for
    // rounding. At 0.125 bars per unit a bar is 8 units wide and the tolerance is 4.5.
    EXPECT_NEAR(view->horzScrollPos(), start - 50, perBar / 2 + 0.5);
    EXPECT_LT(view->getChart()->lastVisibleBar(), last) << "older bars";

    // A release outside the window ends the pan at the next motion.
    sendMouse(view, wxEVT_LEFT_DOWN, a, true);
    sendMouse(view, wxEVT_MOTION, a + wxPoint(-20, 0), false);
    EXPECT_FALSE(view->isPanning());
}

TEST_F(ViewInput, DraggingAZoneEdgeChangesItsHeightBySignedDistance)
{
    openView(300, wxSize(900, 700), nullptr, "RSI");
    RvZone* main = view->getChart()->getMainZone();

    const wxPoint edge = bottomEdge(0);
    sendMouse(view, wxEVT_MOTION, edge, false);
    EXPECT_EQ(view->cursorCode(), Rv::eCursorSizeNS) << "hovering the bottom edge";
    view->setAnnotTool(1028);
    sendMouse(view, wxEVT_MOTION, edge + wxPoint(1, 0), false);
    EXPECT_NE(view->cursorCode(), Rv::eCursorSizeNS) << "not with a tool armed";
    // The tool is put away before the press below, which has to start a height drag.
    view->setAnnotTool(0);

    const int before = main->getHeight();
    sendMouse(view, wxEVT_LEFT_DOWN, edge, true);
    ASSERT_TRUE(view->isDraggingZone());
    sendMouse(view, wxEVT_MOTION, edge + wxPoint(0, 30), true);
    sendMouse(view, wxEVT_LEFT_UP, edge + wxPoint(0, 30), false);
    EXPECT_FALSE(view->isDraggingZone());
    EXPECT_EQ(main->getHeight(), before + 30);

    // Far up: the body shrinks to nothing, it never grows again.
    const wxPoint edge2 = bottomEdge(0);
    sendMouse(view, wxEVT_LEFT_DOWN, edge2, true);
    // No motion comes between press and release, so the release itself has to apply the distance.
    sendMouse(view, wxEVT_LEFT_UP, edge2 - wxPoint(0, 2000), false);
    EXPECT_EQ(main->getBodyHeight(), 0);
    EXPECT_EQ(main->getHeight(), main->getTitleHeight());
}

TEST_F(ViewInput, CrossHairOnlyOverZoneBodies)
{
    openView(300);
    const wxPoint at = bodyPoint(0, 0.5, 0.5);
    sendMouse(view, wxEVT_MOTION, at, false);
    EXPECT_TRUE(view->crossHairShown());
    EXPECT_EQ(view->zoneUnderMouse(), 0);
    // Drawn over the cached picture: the window shows both lines, the
    // cached bitmap stays as rendered.
    view->Update();
    // Read after the forced repaint, so that only renderings caused by the cross-hair would change
    // it.
    const unsigned int rendered = view->getChartGenIndex();
    const wxImage shot = grabWindow(view).ConvertToImage();
    const wxColour line = RvZone::getContrastColour(view->getChart()->getConfig().bg);
    const wxRect box = view->getChart()->getInnerBox();
    // Each strip is one pixel thick and lies along a line. In a box 400 high more than 300 pixels
    // must match here, but fewer than 200 in the cached bitmap below.
    EXPECT_GT(countColour(shot, wxRect(at.x, box.y, 1, box.height), line, 8), box.height * 3 / 4);
    EXPECT_GT(countColour(shot, wxRect(box.x, at.y, box.width, 1), line, 8), box.width * 3 / 4);
    EXPECT_LT(countColour(view->getChartBitmap().ConvertToImage(), wxRect(at.x, box.y, 1, box.height), line, 8),
              box.height / 2);
    EXPECT_EQ(view->getChartGenIndex(), rendered) << "the cross-hair renders nothing";
    const RvZone* main = view->getChart()->getMainZone();
    // Half the title height must fall inside the strip for the next motion: a height of 3 gives
    // row 1.
    ASSERT_GT(main->getTitleHeight(), 2);
    sendMouse(view, wxEVT_MOTION, wxPoint(main->getOrigin().x + 50, main->getOrigin().y + main->getTitleHeight() / 2),
              false);
    EXPECT_FALSE(view->crossHairShown()) << "on the title strip";
    // The cross-hair has to be back before the scroll, or its erasure would prove nothing.
    sendMouse(view, wxEVT_MOTION, bodyPoint(1, 0.5, 0.5), false);
    EXPECT_TRUE(view->crossHairShown());
    sendScroll(view, wxEVT_SCROLLWIN_LINEUP);
    EXPECT_FALSE(view->crossHairShown()) << "a scroll erases it";
}

TEST_F(ViewInput, KeysGoToTheAnnotationToolsFirst)
{
    openView(300);
    RvZone* main = view->getChart()->getMainZone();
    const wxPoint middle = bodyPoint(0, 0.5, 0.5);
    // The value scale works in chart pixels, so the scroll position is added back. The line then
    // runs through the middle point, where the later press must hit it.
    const double value = main->getValueScale().pixelToValue(middle.y + view->vertScrollPos());
    RvObjectSmartPtr<RvLineAnnot> line(new RvLineAnnot(Rv::eLineAnnotHorizontal));
    line->setPoint(0, RvChartPoint{100, value});
    main->addAnnot(line.get(), Rv::eDaily);
    view->annotHandler().setActiveAnnot(nullptr);

    // Without a selection Delete passes on.
    sendKey(view, WXK_DELETE);
    EXPECT_EQ(main->getAnnots(Rv::eDaily).size(), 1u);

    // A press on the line selects it; Delete removes it.
    const wxPoint onLine = middle;
    sendMouse(view, wxEVT_LEFT_DOWN, onLine, true);
    sendMouse(view, wxEVT_LEFT_UP, onLine, false);
    EXPECT_EQ(view->getActiveAnnot(), line.get());
    EXPECT_FALSE(view->isPanning()) << "a press on an annotation does not pan";
    sendKey(view, WXK_DELETE);
    EXPECT_TRUE(main->getAnnots(Rv::eDaily).empty());
    EXPECT_EQ(view->getActiveAnnot(), nullptr);

    // Escape disarms a tool and the cursor goes back.
    view->setAnnotTool(1031);
    EXPECT_EQ(view->cursorCode(), Rv::eCursorCross);
    sendKey(view, WXK_ESCAPE);
    EXPECT_EQ(view->getAnnotTool(), 0);
    EXPECT_EQ(view->cursorCode(), Rv::eCursorOpenHand);
}

TEST_F(ViewInput, CursorStackReturnsAndIsBounded)
{
    openView(50);
    EXPECT_EQ(view->cursorCode(), Rv::eCursorOpenHand);
    const size_t depth = view->cursorStackDepth();
    view->setCursor(Rv::eCursorClosedHand);
    view->setCursor(Rv::eCursorOpenHand);
    EXPECT_EQ(view->cursorCode(), Rv::eCursorOpenHand);
    EXPECT_EQ(view->cursorStackDepth(), depth) << "a return pops instead of pushing";
    // The codes run from 2 to 8 and start over, so none equals the one set two steps before. The
    // pop on return seen above thus cannot keep the stack short here; only the bound can.
    for (int i = 0; i < 1000; ++i)
        view->setCursor(static_cast<RvCursorCode>(2 + i % 7));
    EXPECT_LE(view->cursorStackDepth(), RvChartView::kMaxCursorStack);
    // Resets that find nothing left to pop must stay on the default cursor.
    for (int i = 0; i < 1000; ++i)
        view->resetCursor();
    EXPECT_EQ(view->cursorCode(), Rv::eCursorDefault);
}

TEST(CursorCache, CodesGiveTheirCursors)
{
    EXPECT_FALSE(RvCursorCache::getCursor(0).IsOk()) << "the default cursor";
    // A code past the last one tested below gives an invalid cursor too, not a neighbour's.
    EXPECT_FALSE(RvCursorCache::getCursor(9).IsOk());
    for (RvCursorCode code : {6, 7, 8})
        EXPECT_TRUE(RvCursorCache::getCursor(code).IsOk()) << int(code);
    // The same object on every request.
    EXPECT_EQ(&RvCursorCache::getCursor(6), &RvCursorCache::getCursor(6));
}

}  // namespace
}  // namespace qtest
