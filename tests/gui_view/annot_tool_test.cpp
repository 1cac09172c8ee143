// The annotation tools driven by press, move and release events sent to the
// window, and the in-place text editor.
#include "view_fixture.h"

#include "chart/rv_annot_line.h"
#include "chart/rv_annot_pitchfork.h"
#include "chart/rv_annot_text.h"
#include "ui/rv_inplace_text_ctrl.h"

#include <wx/app.h>

#include <cmath>

namespace qtest {
namespace {

// Points from bodyPoint() are in window coordinates, while pointToChart() takes them with the
// vertical scroll position added. The expected chart points are therefore computed through
// adjustY(), with a snap distance of 0.
class AnnotTools : public ViewTest {
protected:
    void SetUp() override { openView(300); }
    RvZone* main() const { return view->getChart()->getMainZone(); }
    const RvZone::AnnotList& annots() const { return main()->getAnnots(Rv::eDaily); }
    RvChartPoint chartPoint(const wxPoint& client) const
    {
        return RvChartAnnotHandler::pointToChart(main(), view->adjustY(client), 0);
    }
    // The last argument of sendMouse() is true while the button is held and false for a release or
    // a plain hover.
    void click(const wxPoint& p)
    {
        sendMouse(view, wxEVT_LEFT_DOWN, p, true);
        sendMouse(view, wxEVT_LEFT_UP, p, false);
    }
    // Moves through the midpoint first, so the tool sees the point on its way before it arrives at
    // b.
    void drag(const wxPoint& a, const wxPoint& b)
    {
        sendMouse(view, wxEVT_LEFT_DOWN, a, true);
        sendMouse(view, wxEVT_MOTION, (a + b) / 2, true);
        sendMouse(view, wxEVT_MOTION, b, true);
        sendMouse(view, wxEVT_LEFT_UP, b, false);
    }
    // The bar position may differ only by a few units in the last place, while the price is
    // allowed an absolute error of 1e-9.
    static void expectPoint(const RvChartPoint& actual, const RvChartPoint& expected, const char* what)
    {
        EXPECT_DOUBLE_EQ(actual.x, expected.x) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    }
};

// Every line tool draws its annotation by press-drag-release; the tool is
// disarmed afterwards.
TEST_F(AnnotTools, LineToolsByPressDragRelease)
{
    struct Case {
        int tool;
        unsigned int type;
    };
    // Tools 1033, 1034, 1037 and 1038 are absent because one drag does not finish them; they have
    // tests of their own below.
    const Case cases[] = {{1028, Rv::eLineAnnotTrend},      {1029, Rv::eLineAnnotRay},
                          {1030, Rv::eLineAnnotExtended},   {1031, Rv::eLineAnnotVertical},
                          {1032, Rv::eLineAnnotHorizontal}, {1035, Rv::eLineAnnotArrow},
                          {1036, Rv::eLineAnnotBothArrow}};
    const wxPoint a = bodyPoint(0, 0.3, 0.3);
    const wxPoint b = bodyPoint(0, 0.6, 0.7);
    // All cases draw into the same chart, so the list must grow by one each time and the newest
    // annotation is the last.
    size_t expected = 0;
    for (const Case& c : cases) {
        view->setAnnotTool(c.tool);
        drag(a, b);
        ASSERT_EQ(annots().size(), ++expected) << c.tool;
        auto* line = dynamic_cast<RvLineAnnot*>(annots().back().get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->type, c.type);
        EXPECT_EQ(view->getAnnotTool(), 0) << "disarmed";
        EXPECT_EQ(line->pen.GetColour(), *wxRED) << "the default pen";
        expectPoint(line->getPoint(0), chartPoint(a), "point 0 at the press");
        // Types with a single point have no second one to compare.
        if (line->numPoints() == 2)
            expectPoint(line->getPoint(1), chartPoint(b), "point 1 at the release");
        // The handler must be idle again, or the next case would start from a half-finished state.
        EXPECT_EQ(view->annotHandler().getState(), RvChartAnnotHandler::eIdle);
    }
}

TEST_F(AnnotTools, TrendLineByTwoClicksAndVerticalByOne)
{
    const wxPoint a = bodyPoint(0, 0.2, 0.4);
    const wxPoint b = bodyPoint(0, 0.7, 0.6);
    view->setAnnotTool(1028);
    // Press and release at the same spot set only the first point, whereas a release elsewhere, as
    // in drag(), completes the line.
    click(a);
    EXPECT_TRUE(annots().empty()) << "one point placed";
    sendMouse(view, wxEVT_MOTION, b, false);
    // The line being placed is reachable as the active annotation although the zone's list is
    // still empty; it joins the list only when complete.
    ASSERT_NE(view->getActiveAnnot(), nullptr);
    expectPoint(view->getActiveAnnot()->getPoint(1), chartPoint(b), "point 1 follows the mouse");
    click(b);
    ASSERT_EQ(annots().size(), 1u);
    expectPoint(annots()[0]->getPoint(0), chartPoint(a), "first click");
    expectPoint(annots()[0]->getPoint(1), chartPoint(b), "second click");

    view->setAnnotTool(1031);
    click(a);
    // Two in total: the trend line from above and this one, which needed a single click.
    EXPECT_EQ(annots().size(), 2u) << "a vertical line is complete at the release";
}

TEST_F(AnnotTools, PitchForkConnectedAndParallelLines)
{
    // Pitch fork: two tine points right of the handle, then the handle.
    view->setAnnotTool(1037);
    // These two clicks set the tines at the same bar, above and below the handle's height. The
    // list stays empty until the third click.
    click(bodyPoint(0, 0.7, 0.3));
    click(bodyPoint(0, 0.7, 0.7));
    EXPECT_TRUE(annots().empty());
    click(bodyPoint(0, 0.3, 0.5));
    ASSERT_EQ(annots().size(), 1u);
    auto* fork = dynamic_cast<RvAndrewsPitchFork*>(annots()[0].get());
    ASSERT_NE(fork, nullptr);
    EXPECT_TRUE(fork->p0Set && fork->p1Set && fork->p2Set);

    // Connected lines: each release fixes a segment and starts the next;
    // Escape drops the unfinished one.
    view->setAnnotTool(1034);
    // Three clicks give two finished segments, p[0] to p[1] and p[1] to p[2], and leave a third
    // one open at p[2].
    const wxPoint p[] = {bodyPoint(0, 0.1, 0.5), bodyPoint(0, 0.3, 0.2), bodyPoint(0, 0.5, 0.6)};
    for (const wxPoint& q : p)
        click(q);
    // Stretches the open segment away from p[2], so Escape has a visible piece to drop.
    sendMouse(view, wxEVT_MOTION, bodyPoint(0, 0.8, 0.5), false);
    sendKey(view, WXK_ESCAPE);
    // The fork plus two segments make three; the open segment is not counted.
    ASSERT_EQ(annots().size(), 3u);
    expectPoint(annots()[2]->getPoint(0), chartPoint(p[1]), "the second segment starts at the first's end");
    expectPoint(annots()[2]->getPoint(1), chartPoint(p[2]), "");
    EXPECT_EQ(view->getAnnotTool(), 0);

    // Parallel lines: after the first line a copy hangs at the mouse; each
    // release drops it and takes another.
    view->setAnnotTool(1033);
    // The drag finishes the first parallel line, the fourth annotation. The copy that now hangs at
    // the mouse is not in the list yet.
    drag(bodyPoint(0, 0.2, 0.5), bodyPoint(0, 0.4, 0.5));
    EXPECT_EQ(annots().size(), 4u);
    sendMouse(view, wxEVT_MOTION, bodyPoint(0, 0.2, 0.7), false);
    // Drops the hanging copy as the fifth annotation and takes another, which Escape then
    // discards, so the count stays at five.
    click(bodyPoint(0, 0.2, 0.7));
    EXPECT_EQ(annots().size(), 5u);
    sendKey(view, WXK_ESCAPE);
    EXPECT_EQ(annots().size(), 5u) << "the hanging copy is dropped";
    EXPECT_EQ(view->getAnnotTool(), 0);
}

// A press outside every zone while a line is being placed ends it cleanly:
// no half-made annotation, no pan.
TEST_F(AnnotTools, PressOutsideTheZonesEndsThePlacing)
{
    view->setAnnotTool(1028);
    click(bodyPoint(0, 0.3, 0.3));
    ASSERT_EQ(view->annotHandler().getState(), RvChartAnnotHandler::ePlacing);
    const wxRect box = view->getChart()->getInnerBox();
    // 40 pixels below the chart's inner box. The box is in scrolled coordinates, so the scroll
    // position is subtracted to get a window position for the mouse event.
    const wxPoint outside(box.x + box.width / 2, box.y + box.height + 40 - view->vertScrollPos());
    Rv::RvZoneHitTest hit = 0;
    // Checks the precondition: a negative index means that no zone lies within 2 pixels of the
    // point.
    ASSERT_LT(view->getChart()->zoneNearPoint(view->adjustY(outside), hit, 2), 0);
    sendMouse(view, wxEVT_LEFT_DOWN, outside, true);
    EXPECT_FALSE(view->isPanning());
    EXPECT_EQ(view->annotHandler().getState(), RvChartAnnotHandler::eIdle);
    EXPECT_EQ(view->getActiveAnnot(), nullptr);
    // The release that belongs to the press must not add anything either, although the placing has
    // already ended.
    sendMouse(view, wxEVT_LEFT_UP, outside, false);
    EXPECT_TRUE(annots().empty());
}

TEST_F(AnnotTools, PointsLeftOfBarZeroAreNegativeAndSnapToPrices)
{
    const RvScale dates = main()->getDateScale();
    // Scroll position added by hand, because the points below go straight to pointToChart() and
    // not through a mouse event.
    const int y = bodyPoint(0, 0.5, 0.5).y + view->vertScrollPos();
    // The round trip from bar to pixel and back must give exactly -3, neither clamped to bar 0 nor
    // left with a fraction. The same holds five bars beyond the last visible one.
    EXPECT_EQ(RvChartAnnotHandler::pointToChart(main(), wxPoint(dates.valueToPixel(-3), y), 0).x, -3.0);
    const unsigned int last = view->getChart()->lastVisibleBar();
    EXPECT_EQ(RvChartAnnotHandler::pointToChart(main(), wxPoint(dates.valueToPixel(last + 5.0), y), 0).x, last + 5.0);

    // Snap: within 4 pixels of the bar's high the exact high.
    const unsigned int bar = last - 3;
    // Repeats the rule of the test prices: the high is 1 above the larger of two values. For even
    // bars that is 103 + bar, for odd ones 101 + bar, so bar 10 gives 113 and bar 11 gives 112.
    const double high = std::max(100.0 + bar, bar % 2 ? 98.0 + bar : 102.0 + bar) + 1;
    const RvScale values = main()->getValueScale();
    // Three pixels off the high, so the distances tried below lie on both sides of the limit: 4
    // and 3 snap, 2 and 0 do not.
    const wxPoint nearHigh(dates.valueToPixel(bar), values.valueToPixel(high) - 3);
    EXPECT_DOUBLE_EQ(RvChartAnnotHandler::pointToChart(main(), nearHigh, 4).y, high);
    EXPECT_DOUBLE_EQ(RvChartAnnotHandler::pointToChart(main(), nearHigh, 3).y, high) << "exactly at the distance";
    EXPECT_NE(RvChartAnnotHandler::pointToChart(main(), nearHigh, 2).y, high);
    EXPECT_NE(RvChartAnnotHandler::pointToChart(main(), nearHigh, 0).y, high);
}

TEST_F(AnnotTools, TextTypedInPlaceAndCommitted)
{
    view->setAnnotTool(1038);
    const wxPoint at = bodyPoint(0, 0.4, 0.4);
    click(at);
    // The annotation is in the list as soon as the click ends, before any text has been typed.
    ASSERT_EQ(annots().size(), 1u);
    auto* text = dynamic_cast<RvTextAnnot*>(annots()[0].get());
    ASSERT_NE(text, nullptr);
    RvInplaceTextCtrl* editor = view->annotHandler().getEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "Start typing to add text");
    // With everything selected, the first key typed replaces the prompt.
    EXPECT_EQ(editor->GetStringSelection(), "Start typing to add text") << "all selected";
    EXPECT_TRUE(text->editing);
    EXPECT_EQ(view->getAnnotTool(), 0);

    editor->SetValue("Breakout");
    // The loss of focus is sent by hand, so the commit does not depend on the window manager
    // really moving the focus.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, editor->GetId());
    lost.SetEventObject(editor);
    editor->GetEventHandler()->ProcessEvent(lost);
    settle(nullptr);
    EXPECT_EQ(view->annotHandler().getEditor(), nullptr);
    EXPECT_EQ(text->text, "Breakout");
    EXPECT_FALSE(text->editing);
    // After the commit the text annotation is the selected one.
    EXPECT_EQ(view->getActiveAnnot(), text);
    // Rules out the largest double, infinity and NaN as the height of the text.
    EXPECT_LT(text->getPoint(0).y, std::numeric_limits<double>::max());
}

// Committing empty text removes the annotation being edited, not another
// one that happens to be selected.
TEST_F(AnnotTools, EmptyTextRemovesTheEditedAnnotation)
{
    // The smart pointer keeps the line alive for the comparison at the end, even if the chart were
    // to drop it.
    RvObjectSmartPtr<RvLineAnnot> line(new RvLineAnnot(Rv::eLineAnnotVertical));
    line->setPoint(0, RvChartPoint{view->getChart()->lastVisibleBar() - 2.0, 0});
    main()->addAnnot(line.get(), Rv::eDaily);
    view->setAnnotTool(1038);
    click(bodyPoint(0, 0.4, 0.4));
    ASSERT_EQ(annots().size(), 2u);
    RvInplaceTextCtrl* editor = view->annotHandler().getEditor();
    ASSERT_NE(editor, nullptr);
    // Selects the line while the editor still belongs to the text. A commit that removed the
    // active annotation would delete the wrong one.
    view->annotHandler().setActiveAnnot(line.get());
    editor->SetValue("");
    wxFocusEvent lost(wxEVT_KILL_FOCUS, editor->GetId());
    lost.SetEventObject(editor);
    editor->GetEventHandler()->ProcessEvent(lost);
    settle(nullptr);
    ASSERT_EQ(annots().size(), 1u);
    EXPECT_EQ(annots()[0].get(), line.get()) << "the selected line stays";
}

// Escape keeps what was typed; closing the chart with the editor open is safe.
TEST_F(AnnotTools, EscapeKeepsTheTextAndClosingWhileEditingIsSafe)
{
    view->setAnnotTool(1038);
    click(bodyPoint(0, 0.4, 0.4));
    RvInplaceTextCtrl* editor = view->annotHandler().getEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->owner(), &view->annotHandler());
    auto* text = dynamic_cast<RvTextAnnot*>(annots().back().get());
    ASSERT_NE(text, nullptr);
    // Escape commits the text and hands the focus back to the chart.
    editor->SetValue("Typed");
    // Sent as a character event straight to the editor, so no keyboard focus is needed.
    wxKeyEvent escape(wxEVT_CHAR);
    escape.m_keyCode = WXK_ESCAPE;
    editor->GetEventHandler()->ProcessEvent(escape);
    // The control is read after Escape has been handled, while the handler already reports no
    // editor, so its deletion must come later than the end of the editing.
    EXPECT_EQ(editor->GetValue(), "Typed") << "Escape does not change the text";
    EXPECT_EQ(view->annotHandler().getEditor(), nullptr) << "Escape ends the editing";
    settle(nullptr);
    EXPECT_EQ(text->text, "Typed");

    // A new editor that has the focus when its chart closes.
    view->setAnnotTool(1038);
    click(bodyPoint(0, 0.6, 0.6));
    editor = view->annotHandler().getEditor();
    ASSERT_NE(editor, nullptr);
    // Real focus is wanted here, unlike in the tests above, because destroying a focused control
    // can itself trigger a loss of focus while the chart is being torn down.
    frame->Raise();
    editor->SetFocus();
    settle(nullptr);
    // Deleted directly and not through Destroy(), so the view and its open editor go at once.
    delete frame;
    // Cleared so that the deleted frame is not used again.
    frame = nullptr;
    // Handles whatever events the closing left queued. Nothing is compared afterwards; the test
    // passes if this point is reached without a crash.
    settle(nullptr);
}

}  // namespace
}  // namespace qtest
