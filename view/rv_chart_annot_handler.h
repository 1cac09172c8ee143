#pragma once
// The annotation tools of one chart view: drawing new annotations, selecting,
// moving and reshaping them, deleting them, and typing the text of text
// annotations in place. The view hands mouse and key events here first.
//
// The annotation being worked on is "active": its zone leaves it out of the
// cached chart bitmap, and it is drawn alone over a copy of the zone's
// pixels, so a drag costs one small blit per mouse move.
//
// Whether a press becomes a click or a drag is decided by the events that
// follow it: a release at the press position is a click, a move while the
// button is down is a drag.

#include "chart/rv_annot.h"
#include "chart/rv_annot_text.h"
#include "chart/rv_chart.h"
#include "chart/rv_zone.h"
#include "core/rv_object.h"
#include "ui/rv_inplace_text_ctrl.h"

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/pen.h>

#include <functional>

class RvChartView;
class RvInplaceTextCtrl;

// Snap distance in pixels for anchor points (0: off); the chart window's
// snap-to-price command sets it.
extern int snapToPriceDistance;

class RvChartAnnotHandler : public RvInplaceTextCtrlOwner {
public:
    enum State { eIdle = 0, ePlacing = 1, eDraggingAnchor = 2, eMoving = 3 };

    explicit RvChartAnnotHandler(RvChartView* view);
    ~RvChartAnnotHandler();
    RvChartAnnotHandler(const RvChartAnnotHandler&) = delete;
    RvChartAnnotHandler& operator=(const RvChartAnnotHandler&) = delete;

    // True when the event was handled here.
    bool onLeftDown(wxMouseEvent& event);
    bool onMotion(wxMouseEvent& event);
    bool onLeftUp(wxMouseEvent& event);
    bool onKeyDown(wxKeyEvent& event);

    // Draws the active annotation over the view's window.
    void drawActiveAnnot();
    // Paints the active annotation over its zone (client coordinates); the
    // view's paint calls it after the cached bitmap.
    void paintActiveAnnot(wxDC& dc);
    void setActiveAnnot(RvAnnot* annot);
    RvAnnot* getActiveAnnot() const { return m_activeAnnot.get(); }
    RvTextAnnot* getEditTarget() const { return m_editTarget.get(); }
    RvInplaceTextCtrl* getEditor() const { return m_editor; }
    RvZone* getZone() const { return m_zone.get(); }
    int getState() const { return m_state; }

    void setTool(int tool) { m_tool = tool; }
    int getTool() const { return m_tool; }

    void inplaceTextCommitted(const wxString& text) override;
    void inplaceTextEscaped() override;

    // A new annotation for a tool id (1028 to 1038) with the default pen; null
    // for any other id.
    static RvAnnot* createAnnotForTool(int tool);
    // Where new annotations take their pen from (the main window's graphics
    // toolbar installs its own); a red pen by default.
    static std::function<wxPen()>& defaultPenProvider();

    // The anchor point under a chart-coordinate position: the bar as a signed
    // number (left of bar 0 is negative), the value on the zone's scale,
    // snapped to a price of the bar within `snap` pixels.
    static RvChartPoint pointToChart(const RvZone* zone, const wxPoint& p, int snap);
    static wxPoint chartToPoint(const RvZone* zone, const RvChartPoint& point);

    // The in-place editor is closed without telling this handler (the view
    // is going away).
    void closeEditor();
    // The open in-place editor commits its text now (the focus-out that
    // would do it does not always come); the view takes the keyboard focus
    // once the editor is gone.
    void endTextEdit();
    // The chart's zones or its period may have changed: when the zone worked
    // in is no longer shown (removed, or the hidden volume zone) or the chart
    // shows another period, whose annotations are others, the operation
    // under way, the selection and an open editor go with it (an annotation
    // being placed is dropped, a typed text kept); the tool stays armed.
    void dropUnseenWork();

    static const wchar_t* const kTextPrompt;

private:
    enum PressKind { eNoPress, ePressNewAnnot, ePressAnchor, ePressBody };

    // Drops what is being placed or moved and disarms the tool.
    void escape();
    void disarmTool();
    void removeFromZone(RvAnnot* annot);
    RvZone::AnnotList* zoneAnnots() const;
    Rv::RvPeriod currentPeriod() const;
    void refreshView();
    const wxBitmap& getZoneBackBuffer();
    void moveActiveAnnot(const wxPoint& p);
    // The press turned into a drag.
    void beginDrag();
    bool finishPlacing(const wxPoint& p);
    void editTextAnnot(RvTextAnnot* annot, const wxPoint& click);
    // The editor rectangle of a new text annotation whose first character
    // sits at p (chart coordinates).
    wxRect calcTextEditorRect(const wxFont& font, const wxPoint& p) const;

    RvChartView* m_view;
    RvObjectSmartPtr<RvChart> m_chart;
    RvObjectSmartPtr<RvAnnot> m_activeAnnot;
    RvObjectSmartPtr<RvTextAnnot> m_editTarget;
    RvInplaceTextCtrl* m_editor = nullptr;
    int m_tool = 0;
    RvObjectSmartPtr<RvZone> m_zone;
    // The period whose annotations of the zone are worked on.
    Rv::RvPeriod m_period = Rv::eDaily;
    int m_state = eIdle;
    unsigned int m_pointIndex = 0;
    wxBitmap m_zoneBackBuffer;
    unsigned int m_backBufferGenIndex = 0;
    wxPoint m_lastPoint;
    // A press whose click-or-drag outcome is still open.
    PressKind m_press = eNoPress;
    wxPoint m_pressPos;
    int m_pressAnchor = 0;
};
