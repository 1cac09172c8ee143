/*
 * Turns mouse and key events on the chart into drawing, selecting, moving, editing and deleting
 * annotations. A press records what it hit in m_press; the first motion with the button down makes
 * it a drag through beginDrag. m_state says whether an annotation is being placed, moved or
 * reshaped. A new annotation lives only in m_activeAnnot, painted over a cached picture of the
 * zone, until finishPlacing or onLeftUp adds it to the zone's list. Text is typed in an in-place
 * editor that reports back through inplaceTextCommitted.
 */
#include "view/rv_chart_annot_handler.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_drawable.h"
#include "chart/rv_annot_line.h"
#include "chart/rv_annot_pitchfork.h"
#include "chart/rv_price_indicator.h"
#include "core/rv_error.h"
#include "view/rv_chart_view.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

// In pixels; zero or less turns the snapping in pointToChart off.
int snapToPriceDistance = 0;

const wchar_t* const RvChartAnnotHandler::kTextPrompt = L"Start typing to add text";

namespace {

// m_tool is compared with these ids and is 0 when no tool is armed, so 0 can't be used as an id.
enum {
    eToolTrendLine = 1028,
    eToolRay = 1029,
    eToolExtendedLine = 1030,
    eToolVertLine = 1031,
    eToolHorzLine = 1032,
    eToolParallelLines = 1033,
    eToolConnectedLines = 1034,
    eToolArrow = 1035,
    eToolBothWaysArrow = 1036,
    eToolPitchFork = 1037,
    eToolText = 1038,
};

}  // namespace

RvChartAnnotHandler::RvChartAnnotHandler(RvChartView* view) : m_view(view), m_chart(view->getChart())
{
}

RvChartAnnotHandler::~RvChartAnnotHandler()
{
    closeEditor();
}

// Returned by reference so that callers can install another provider. An empty one is allowed:
// createAnnotForTool then leaves the new annotation the pen it was made with.
std::function<wxPen()>& RvChartAnnotHandler::defaultPenProvider()
{
    static std::function<wxPen()> provider = [] { return wxPen(*wxRED, 1, wxPENSTYLE_SOLID); };
    return provider;
}

RvAnnot* RvChartAnnotHandler::createAnnotForTool(int tool)
{
    // The tools that draw straight lines, and the line each draws.
    static const std::pair<int, Rv::RvLineAnnotType> lineTools[] = {
        {eToolTrendLine, Rv::eLineAnnotTrend},         {eToolParallelLines, Rv::eLineAnnotTrend},
        {eToolConnectedLines, Rv::eLineAnnotTrend},    {eToolRay, Rv::eLineAnnotRay},
        {eToolExtendedLine, Rv::eLineAnnotExtended},   {eToolVertLine, Rv::eLineAnnotVertical},
        {eToolHorzLine, Rv::eLineAnnotHorizontal},     {eToolArrow, Rv::eLineAnnotArrow},
        {eToolBothWaysArrow, Rv::eLineAnnotBothArrow},
    };
    RvAnnot* annot = nullptr;
    for (const auto& [lineTool, type] : lineTools)
        if (lineTool == tool)
            annot = new RvLineAnnot(type);
    if (tool == eToolPitchFork)
        annot = new RvAndrewsPitchFork();
    if (tool == eToolText) {
        annot = new RvTextAnnot(wxString());
        annot->active = true;
    }
    if (!annot)
        return nullptr;
    const auto& provider = defaultPenProvider();
    if (provider)
        annot->pen = provider();
    return annot;
}

// Bars are rounded to the nearest whole one: 41.6 gives 42 and -0.7 gives -1. The value moves to a
// price of that bar only when snapping is on, the bar is visible, and the nearest of its prices
// lies within snap pixels of the pointer; otherwise the plain value stands.
RvChartPoint RvChartAnnotHandler::pointToChart(const RvZone* zone, const wxPoint& p, int snap)
{
    RvChartPoint point;
    if (!zone)
        return point;
    const RvScale dateScale = zone->getDateScale();
    const RvScale valueScale = zone->getValueScale();
    // Signed: left of bar 0 is a negative bar, never a wrapped one.
    point.x = std::floor(dateScale.pixelToValue(p.x) + 0.5);
    point.y = valueScale.pixelToValue(p.y);
    const RvRange<unsigned int>& visible = zone->getVisibleRange();
    if (snap <= 0 || point.x < visible.first || point.x > visible.second)
        return point;
    auto* price = const_cast<RvPrice*>(zone->findIndicator(0));
    if (!price)
        return point;
    RvDrawableList& drawables = price->getDrawables(false);
    if (drawables.empty() || !drawables[0])
        return point;
    const unsigned int bar = static_cast<unsigned int>(point.x);
    static const char* const names[] = {"OPEN", "HIGH", "LOW", "CLOSE"};
    std::array<std::pair<double, double>, 4> candidates;
    size_t found = 0;
    RvAnalysisGuard guard;
    for (const char* name : names) {
        RvSeries series;
        if (drawables[0]->getDataSeries(RvAtom(name), series) != 0 || !series.isValid())
            continue;
        if (static_cast<int>(bar) < series.begin || static_cast<int>(bar) > series.end)
            continue;
        const double price = *series.valueAt(static_cast<int>(bar));
        candidates[found++] = {std::fabs(price - point.y), price};
    }
    if (found == 0)
        return point;
    // Only the filled part is sorted. With prices 10, 12, 9 and 11 and a pointer at 11.2, CLOSE
    // comes first at a distance of 0.2; on a tie the order of the names decides.
    std::stable_sort(candidates.begin(), candidates.begin() + static_cast<long>(found),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const double candidate = candidates[0].second;
    if (std::abs(valueScale.valueToPixel(candidate) - p.y) <= snap)
        point.y = candidate;
    return point;
}

wxPoint RvChartAnnotHandler::chartToPoint(const RvZone* zone, const RvChartPoint& point)
{
    if (!zone)
        return wxPoint();
    return wxPoint(zone->getDateScale().valueToPixel(point.x), zone->getValueScale().valueToPixel(point.y));
}

Rv::RvPeriod RvChartAnnotHandler::currentPeriod() const
{
    RvCalculator* calc = m_chart ? m_chart->getCalc() : nullptr;
    return calc ? calc->currentTimeframe() : Rv::eDaily;
}

// Null without a zone. The steps of a placing or move rely on m_zone being set: onLeftDown sets it
// before m_state leaves eIdle, and dropUnseenWork resets both together.
RvZone::AnnotList* RvChartAnnotHandler::zoneAnnots() const
{
    return m_zone ? &m_zone->getAnnots(m_period) : nullptr;
}

void RvChartAnnotHandler::removeFromZone(RvAnnot* annot)
{
    RvZone::AnnotList* list = zoneAnnots();
    if (!list || !annot)
        return;
    list->erase(std::remove(list->begin(), list->end(), annot), list->end());
    m_zone->markChanged();
}

void RvChartAnnotHandler::refreshView()
{
    if (m_zone)
        m_zone->markChanged();
    m_view->refreshChart();
}

// Selecting the annotation already active returns without a refresh. With no editor open, a real
// change also forgets m_editTarget, which is why some callers put it back afterwards.
void RvChartAnnotHandler::setActiveAnnot(RvAnnot* annot)
{
    if (m_activeAnnot == annot)
        return;
    if (m_activeAnnot)
        m_activeAnnot->active = false;
    if (annot)
        annot->active = true;
    m_activeAnnot = annot;
    // An open editor keeps its annotation: its text goes there.
    if (!m_editor)
        m_editTarget = nullptr;
    refreshView();
}

void RvChartAnnotHandler::disarmTool()
{
    if (m_tool == 0)
        return;
    m_tool = 0;
    m_view->resetCursor();
}

bool RvChartAnnotHandler::onLeftDown(wxMouseEvent& event)
{
    // A press beside an open editor ends the editing first. The view takes
    // the keys either way (whatever the toolkit says has them now).
    if (m_editor)
        endTextEdit();
    else if (m_view->GetHandle())
        m_view->SetFocus();
    if (!m_chart)
        return false;
    const wxPoint p = m_view->adjustY(event.GetPosition());
    Rv::RvZoneHitTest hit = Rv::eZoneHitNone;
    const int zoneIndex = m_chart->zoneNearPoint(p, hit, 2);
    if (zoneIndex < 0) {
        // A press outside the zones ends an annotation under way cleanly;
        // it never starts a pan halfway through one.
        if (m_state != eIdle) {
            escape();
            return true;
        }
        return false;
    }
    // Later points of a placing are taken on release, in onLeftUp, so this press is only
    // swallowed.
    if (m_state != eIdle)
        return true;
    RvZone* zone = m_chart->zoneAt(static_cast<unsigned int>(zoneIndex));
    if (zone != m_zone) {
        // Zone and period are fixed together at this press. dropUnseenWork clears m_zone when it
        // finds the period changed, so the next press comes through here and takes both anew.
        m_zone = zone;
        m_period = currentPeriod();
        // The cached picture is checked against the chart's generation, not the zone, so a change
        // of zone must empty it.
        m_zoneBackBuffer = wxBitmap();
        setActiveAnnot(nullptr);
    }
    m_pressPos = p;
    if (m_tool) {
        RvObjectSmartPtr<RvAnnot> annot(createAnnotForTool(m_tool));
        if (!annot) {
            disarmTool();
            return false;
        }
        m_state = ePlacing;
        setActiveAnnot(annot.get());
        // Point 0 is not set yet: beginDrag sets it if the press becomes a drag, otherwise the
        // release does.
        m_pointIndex = 0;
        m_press = ePressNewAnnot;
        return true;
    }
    // The active annotation is tried first, so it wins where annotations overlap.
    std::vector<RvObjectSmartPtr<RvAnnot>> candidates;
    if (m_activeAnnot)
        candidates.push_back(m_activeAnnot);
    for (const auto& annot : m_zone->getAnnots(currentPeriod()))
        candidates.push_back(annot);
    const RvScale x = m_zone->getDateScale();
    const RvScale y = m_zone->getValueScale();
    for (const auto& annot : candidates) {
        int anchor = 0;
        const short result = annot->hitTest(p, x, y, &anchor, -1);
        if (result == Rv::eAnnotHitNone)
            continue;
        // Keep the edit target across the selection a click on it makes.
        RvObjectSmartPtr<RvTextAnnot> target = m_editTarget;
        setActiveAnnot(annot.get());
        m_editTarget = target;
        m_press = result == Rv::eAnnotHitAnchor ? ePressAnchor : ePressBody;
        m_pressAnchor = anchor;
        return true;
    }
    setActiveAnnot(nullptr);
    return false;
}

// Turns the recorded press into a running action at the first real motion. A new annotation gets
// its first point where the button went down, not where the pointer is now.
void RvChartAnnotHandler::beginDrag()
{
    switch (m_press) {
    case ePressNewAnnot:
        if (m_activeAnnot)
            m_activeAnnot->setPoint(0, pointToChart(m_zone.get(), m_pressPos, snapToPriceDistance));
        m_pointIndex = 1;
        break;
    case ePressAnchor:
        m_pointIndex = static_cast<unsigned int>(m_pressAnchor);
        m_state = eDraggingAnchor;
        break;
    case ePressBody:
        m_state = eMoving;
        m_lastPoint = m_pressPos;
        break;
    case eNoPress:
        break;
    }
    m_press = eNoPress;
}

bool RvChartAnnotHandler::onMotion(wxMouseEvent& event)
{
    if (!m_chart)
        return false;
    const wxPoint p = m_view->adjustY(event.GetPosition());
    if (m_press != eNoPress) {
        if (!event.LeftIsDown() || p == m_pressPos)
            return m_state != eIdle;
        beginDrag();
    }
    if (m_state != eIdle) {
        if (m_state == eMoving)
            moveActiveAnnot(p);
        else if (m_activeAnnot)
            m_activeAnnot->setPoint(m_pointIndex, pointToChart(m_zone.get(), p, snapToPriceDistance));
        drawActiveAnnot();
        return true;
    }
    // An armed tool keeps its cursor: hovering over annotations must not change it.
    if (m_tool)
        return false;
    Rv::RvZoneHitTest hit = Rv::eZoneHitNone;
    const int zoneIndex = m_chart->zoneNearPoint(p, hit, 2);
    if (zoneIndex < 0)
        return false;
    const RvZone* zone = m_chart->zoneAt(static_cast<unsigned int>(zoneIndex));
    const RvScale x = zone->getDateScale();
    const RvScale y = zone->getValueScale();
    for (const auto& annot : const_cast<RvZone*>(zone)->getAnnots(currentPeriod())) {
        const short result = annot->hitTest(p, x, y, nullptr, -1);
        if (result == Rv::eAnnotHitAnchor) {
            m_view->setCursor(Rv::eCursorBlackPointer);
            return true;
        }
        if (result == Rv::eAnnotHitBody) {
            m_view->setCursor(Rv::eCursorBlackArrow);
            return true;
        }
    }
    return false;
}

bool RvChartAnnotHandler::onLeftUp(wxMouseEvent& event)
{
    const wxPoint p = m_view->adjustY(event.GetPosition());
    const PressKind press = m_press;
    m_press = eNoPress;
    if (press == ePressAnchor || press == ePressBody) {
        // A click without a drag: a second click on a text opens its editor.
        auto* text = dynamic_cast<RvTextAnnot*>(m_activeAnnot.get());
        // The first click stores the text as m_editTarget; the second finds it there and opens the
        // editor. A click on an annotation that is no text stores null.
        if (press == ePressBody && text && text == m_editTarget.get())
            editTextAnnot(text, p);
        else
            m_editTarget = text;
        return true;
    }
    switch (m_state) {
    case eIdle:
        return false;
    case eMoving:
        moveActiveAnnot(p);
        // With the parallel tool each click fixes the moved copy in the list and goes on with a
        // new copy, so m_state stays eMoving.
        if (m_tool == eToolParallelLines && m_activeAnnot) {
            RvZone::AnnotList* list = zoneAnnots();
            RvObjectSmartPtr<RvAnnot> placed = m_activeAnnot;
            RvObjectSmartPtr<RvAnnot> copy(placed->clone());
            list->push_back(placed);
            setActiveAnnot(copy.get());
            m_lastPoint = p;
        } else {
            m_state = eIdle;
        }
        drawActiveAnnot();
        return true;
    default:
        return finishPlacing(p);
    }
}

// Takes the release that ends an anchor drag or sets a placing point. A line made by two clicks
// comes here twice: the first sets point 0 and raises m_pointIndex to 1, below the line's 2
// points, so the placing goes on; the second sets point 1 and stores the line. A drag has set
// point 0 already and comes once.
bool RvChartAnnotHandler::finishPlacing(const wxPoint& p)
{
    RvObjectSmartPtr<RvAnnot> annot = m_activeAnnot;
    if (!annot) {
        m_state = eIdle;
        return true;
    }
    auto* text = m_tool == eToolText ? dynamic_cast<RvTextAnnot*>(annot.get()) : nullptr;
    if (m_state == ePlacing && text) {
        const wxRect rect = calcTextEditorRect(text->font, p);
        text->setPoint(0, pointToChart(m_zone.get(), rect.GetTopLeft(), snapToPriceDistance));
        // The last pixel inside the box. A wxRect built from two corners counts both, so x from 20
        // to 119 is 100 wide again in editTextAnnot, apart from the rounding to bars.
        text->setPoint(1, pointToChart(m_zone.get(), wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1),
                                       snapToPriceDistance));
    } else {
        const int taken = annot->setPoint(m_pointIndex, pointToChart(m_zone.get(), p, snapToPriceDistance));
        // A point the annotation refuses (a pitch fork's handle right of
        // both tine points) is not taken: the placing goes on at that point.
        // (A one-point line placed by a drag has its point from the press.)
        if (taken != Rv::eNoError && m_state == ePlacing && m_pointIndex < annot->numPoints()) {
            drawActiveAnnot();
            return true;
        }
    }
    // A reshaped annotation is in the zone's list already, so it must not reach the push_back
    // below.
    if (m_state == eDraggingAnchor) {
        m_state = eIdle;
        refreshView();
        return true;
    }
    ++m_pointIndex;
    if (!text && m_pointIndex < annot->numPoints()) {
        drawActiveAnnot();
        return true;
    }
    // Only a complete annotation gets here. Before this the zone's list did not hold it, so escape
    // drops an unfinished one by clearing the selection.
    zoneAnnots()->push_back(annot);
    if (text) {
        m_state = eIdle;
        disarmTool();
        editTextAnnot(text, p);
    } else if (m_tool == eToolParallelLines) {
        m_state = eMoving;
        RvObjectSmartPtr<RvAnnot> copy(annot->clone());
        setActiveAnnot(copy.get());
        m_lastPoint = p;
        return true;
    } else if (m_tool == eToolConnectedLines) {
        RvObjectSmartPtr<RvAnnot> next(createAnnotForTool(eToolConnectedLines));
        const RvChartPoint at = pointToChart(m_zone.get(), p, snapToPriceDistance);
        // The next line starts where the last one ended, with both points equal until the pointer
        // moves. m_state stays ePlacing, so the chain goes on with the next click.
        next->setPoint(0, at);
        next->setPoint(1, at);
        setActiveAnnot(next.get());
        m_pointIndex = 1;
        return true;
    } else {
        m_state = eIdle;
        disarmTool();
    }
    refreshView();
    return true;
}

// Delete and Backspace remove the active annotation when nothing is under way, and otherwise act
// like Escape. False means the key was not used.
bool RvChartAnnotHandler::onKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_BACK || key == WXK_DELETE) {
        if (m_state == eIdle && m_press == eNoPress) {
            if (!m_activeAnnot)
                return false;
            RvObjectSmartPtr<RvAnnot> annot = m_activeAnnot;
            removeFromZone(annot.get());
            setActiveAnnot(nullptr);
            return true;
        }
        escape();
        return true;
    }
    if (key == WXK_ESCAPE) {
        escape();
        return true;
    }
    return false;
}

// An unfinished new annotation goes with the selection; one from the zone's list stays in it, at
// the points it was last dragged to.
void RvChartAnnotHandler::escape()
{
    m_press = eNoPress;
    m_state = eIdle;
    setActiveAnnot(nullptr);
    disarmTool();
}

// Keeps one cut of the chart bitmap per chart generation. The result is invalid without a zone or
// chart bitmap, or when the zone's body does not lie wholly inside the bitmap; paintActiveAnnot
// then draws nothing.
const wxBitmap& RvChartAnnotHandler::getZoneBackBuffer()
{
    if (m_backBufferGenIndex == m_view->getChartGenIndex() && m_zoneBackBuffer.IsOk())
        return m_zoneBackBuffer;
    m_backBufferGenIndex = m_view->getChartGenIndex();
    m_zoneBackBuffer = wxBitmap();
    const wxBitmap& chartBitmap = m_view->getChartBitmap();
    if (!m_zone || !chartBitmap.IsOk())
        return m_zoneBackBuffer;
    const wxRect body(m_zone->getOrigin().x, m_zone->getBodyTop(), m_zone->getWidth(), m_zone->getBodyHeight());
    const wxRect cut = body.Intersect(wxRect(0, 0, chartBitmap.GetWidth(), chartBitmap.GetHeight()));
    if (!cut.IsEmpty() && cut == body)
        m_zoneBackBuffer = chartBitmap.GetSubBitmap(cut);
    return m_zoneBackBuffer;
}

void RvChartAnnotHandler::drawActiveAnnot()
{
    if (!m_activeAnnot || !m_zone || !m_view->GetHandle())
        return;
    const int vpos = m_view->vertScrollPos();
    m_view->RefreshRect(wxRect(m_zone->getOrigin().x, m_zone->getBodyTop() - vpos, m_zone->getWidth(),
                               m_zone->getBodyHeight()),
                        false);
}

// Composes background and annotation off screen and copies them in one step, so that a dragged
// annotation leaves no trail and does not flicker.
void RvChartAnnotHandler::paintActiveAnnot(wxDC& dc)
{
    if (!m_activeAnnot || !m_zone || !m_chart)
        return;
    const wxBitmap& back = getZoneBackBuffer();
    if (!back.IsOk())
        return;
    wxBitmap composed(back.GetWidth(), back.GetHeight(), 24);
    {
        // The inner block ends the memory DC before the bitmap is drawn: it must not still be
        // selected into one then.
        wxMemoryDC mem(composed);
        mem.DrawBitmap(back, 0, 0);
        // Annotations draw in chart coordinates: with the body's top at 300, chart y 310 lands on
        // row 10 of the bitmap.
        mem.SetDeviceOrigin(-m_zone->getOrigin().x, -m_zone->getBodyTop());
        const RvRange<unsigned int>& visible = m_zone->getVisibleRange();
        m_activeAnnot->display(mem, visible.first, visible.second, m_zone->getDateScale(), m_zone->getValueScale());
    }
    dc.DrawBitmap(composed, m_zone->getOrigin().x, m_zone->getBodyTop() - m_view->vertScrollPos());
}

// Shifts each point by the difference between the pointer's old and new chart positions. Both are
// rounded to bars the same way, so small steps add up without drift: with 10 pixels to a bar,
// pixels 100, 104 and 108 give bars 10, 10 and 11, hence shifts of 0 and 1.
void RvChartAnnotHandler::moveActiveAnnot(const wxPoint& p)
{
    if (!m_activeAnnot)
        return;
    const RvChartPoint to = pointToChart(m_zone.get(), p, snapToPriceDistance);
    const RvChartPoint from = pointToChart(m_zone.get(), m_lastPoint, snapToPriceDistance);
    for (unsigned int i = 0; i < m_activeAnnot->numPoints(); ++i) {
        RvChartPoint point = m_activeAnnot->getPoint(i);
        point.x += to.x - from.x;
        point.y += to.y - from.y;
        m_activeAnnot->setPoint(i, point);
    }
    m_lastPoint = p;
}

// The prompt's size sets the room for typing. With a prompt 140 wide and a final height of 20, a
// click at (200, 100) gives a box at (197, 90), 158 wide, so the text begins about where the click
// was.
wxRect RvChartAnnotHandler::calcTextEditorRect(const wxFont& font, const wxPoint& p) const
{
    wxClientDC dc(m_view);
    dc.SetFont(font.IsOk() ? font : *wxNORMAL_FONT);
    wxCoord width = 0, height = 0, descent = 0, leading = 0;
    dc.GetTextExtent(kTextPrompt, &width, &height, &descent, &leading);
    // The native field's inset before the first character.
    const int inset = 3;
    width += 6 * inset;
    height = std::max<wxCoord>(height + descent + leading, dc.GetCharHeight() + 2 * inset);
    return wxRect(p.x - inset, p.y - height / 2, width, height);
}

// One text is edited at a time: the former target loses its editing flag, and closeEditor drops a
// former editor before the new one is made.
void RvChartAnnotHandler::editTextAnnot(RvTextAnnot* annot, const wxPoint& click)
{
    if (m_editTarget && m_editTarget.get() != annot)
        m_editTarget->editing = false;
    m_editTarget = annot;
    if (!annot || !m_zone)
        return;
    const int vpos = m_view->vertScrollPos();
    wxPoint a = chartToPoint(m_zone.get(), annot->getPoint(0));
    wxPoint b = chartToPoint(m_zone.get(), annot->getPoint(1));
    const wxRect rect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y) - vpos),
                      wxPoint(std::max(a.x, b.x), std::max(a.y, b.y) - vpos));
    const bool prompt = annot->text.empty();
    closeEditor();
    m_editor = new RvInplaceTextCtrl(m_view, prompt ? wxString(kTextPrompt) : annot->text, rect.GetTopLeft(),
                                     rect.GetSize(), this);
    m_editor->SetForegroundColour(annot->pen.GetColour());
    if (annot->font.IsOk())
        m_editor->SetFont(annot->font);
    annot->editing = true;
    if (prompt) {
        m_editor->SelectAll();
    } else {
        long position = 0;
        // The click goes from chart to window and then to editor coordinates, so the caret lands
        // at the character clicked.
        if (m_editor->HitTest(wxPoint(click.x, click.y - vpos) - rect.GetTopLeft(), &position) != wxTE_HT_UNKNOWN)
            m_editor->SetInsertionPoint(position);
    }
    m_editor->SetFocus();
    m_editor->SetCursor(RvCursorCache::getCursor(Rv::eCursorIBeam));
    refreshView();
}

// Discards what was typed. The editor is detached before Destroy(), so that it does not call back
// into this handler, which may be in its destructor.
void RvChartAnnotHandler::closeEditor()
{
    if (!m_editor)
        return;
    RvInplaceTextCtrl* editor = m_editor;
    m_editor = nullptr;
    editor->detachOwner();
    editor->Destroy();
}

void RvChartAnnotHandler::inplaceTextCommitted(const wxString& text)
{
    RvObjectSmartPtr<RvTextAnnot> target = m_editTarget;
    RvInplaceTextCtrl* editor = m_editor;
    // Cleared first, so that nothing called below takes the editor for open. setActiveAnnot may
    // then forget m_editTarget, which is why it is set again at the end.
    m_editor = nullptr;
    if (!target)
        return;
    target->editing = false;
    if (text.empty()) {
        // The annotation being edited goes, whichever one is selected.
        removeFromZone(target.get());
        if (m_activeAnnot == target.get())
            setActiveAnnot(nullptr);
        m_editTarget = nullptr;
        refreshView();
        return;
    }
    if (editor) {
        const int vpos = m_view->vertScrollPos();
        const wxRect rect = editor->GetRect();
        const wxPoint topLeft(rect.x, rect.y + vpos);
        const wxPoint bottomRight(rect.x + rect.width - 1, rect.y + rect.height - 1 + vpos);
        target->setPoint(0, pointToChart(m_zone.get(), topLeft, snapToPriceDistance));
        target->setPoint(1, pointToChart(m_zone.get(), bottomRight, snapToPriceDistance));
    }
    target->text = text;
    setActiveAnnot(target.get());
    m_editTarget = target;
    refreshView();
    drawActiveAnnot();
}

void RvChartAnnotHandler::inplaceTextEscaped()
{
    // Escape keeps what was typed: the editing ends through the commit.
    endTextEdit();
}

// Lets go of the zone when it is no longer in the chart, is not shown, or the period has changed;
// otherwise it changes nothing. Annotations already in the zone's list stay there, unfinished ones
// are dropped, and an armed tool stays armed.
void RvChartAnnotHandler::dropUnseenWork()
{
    if (!m_zone || !m_chart)
        return;
    if (currentPeriod() == m_period) {
        for (unsigned int i = 0; i < m_chart->numZones(); ++i)
            if (m_chart->zoneAt(i) == m_zone.get() && m_chart->isZoneShown(m_zone.get()))
                return;
    }
    // No refresh from here: the caller lays the chart out anew. What was
    // typed is kept, as every end of the editing keeps it.
    if (m_editor) {
        RvInplaceTextCtrl* editor = m_editor;
        m_editor = nullptr;
        // The work of inplaceTextCommitted is done by hand here, without the refreshes that method
        // makes.
        editor->detachOwner();
        const wxString text = editor->GetValue();
        editor->commit();
        if (m_editTarget && text.empty())
            removeFromZone(m_editTarget.get());
        else if (m_editTarget)
            m_editTarget->text = text;
    }
    if (m_editTarget)
        m_editTarget->editing = false;
    m_editTarget = nullptr;
    // Set directly, as setActiveAnnot would refresh the view.
    if (m_activeAnnot)
        m_activeAnnot->active = false;
    m_activeAnnot = nullptr;
    m_press = eNoPress;
    m_state = eIdle;
    m_zone = nullptr;
    m_zoneBackBuffer = wxBitmap();
}

// The text comes back through inplaceTextCommitted, which clears m_editor and stores it.
void RvChartAnnotHandler::endTextEdit()
{
    if (m_editor)
        m_editor->commitAndFocusParent();
}
