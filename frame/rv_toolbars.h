#pragma once
// The main window's toolbars and the zoom handler that carries out the zoom
// commands for the whole main window.

#include <wx/aui/auibar.h>
#include <wx/clrpicker.h>
#include <wx/event.h>
#include <wx/pen.h>

class RvAnnot;
class RvChartView;
class RvTopFrame;
class wxPenPicker;

// The main window's plain tool bars, made from one table of tools.
enum class RvToolbar {
    General,      // New, Open, Save
    Periodicity,  // daily to yearly (radio tools; the main window forwards them to the chart)
    Options,      // price style, log scale and volume bars
    Zoom,         // zoom out and zoom in (RvZoomHorzToolbar adds its drop-down)
    Operations,   // indicators, templates, signal markers, copy and export
    Patterns,     // the four pattern detectors
    ProTools,     // system tester, idea finder and system manager
    Annotations,  // the annotation tools and snap to price
};

// A tool bar of the main window. It lays its tools out in a row or a column:
// docked, the one of the side it is on; floated, whatever it had, which the
// main window gives it again when it restores a floating tool bar.
class RvMainToolbar : public wxAuiToolBar {
public:
    using wxAuiToolBar::wxAuiToolBar;
    // Lays the tools out in a row (wxHORIZONTAL) or a column (wxVERTICAL);
    // a style that fixes the orientation keeps it.
    void orient(wxOrientation orientation);
};

// A realized tool bar of `which` tools.
RvMainToolbar* rvMakeToolbar(wxWindow* parent, RvToolbar which);

// Zoom out, zoom in and a drop-down of the other zoom commands.
class RvZoomHorzToolbar : public RvMainToolbar {
public:
    explicit RvZoomHorzToolbar(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize);
    int dropDownId() const { return m_dropDownId; }

    void onZoomDropDown(wxAuiToolBarEvent& event);

private:
    int m_dropDownId;
};

// The pen of new annotations and of the selected one.
class RvGraphicPropsToolbar : public RvMainToolbar {
public:
    // The one instance, made on first use with the top window as parent.
    static RvGraphicPropsToolbar* getInstance();
    ~RvGraphicPropsToolbar() override;

    // The pen the pen picker shows.
    wxPen getPen() const;
    wxPenPicker* penPicker() const { return m_penPicker; }
    wxColourPickerCtrl* colourPicker() const { return m_colourPicker; }
    const wxPen& defaultPen() const { return pen; }

    void onPenSelected(wxCommandEvent& event);
    void onColourChanged(wxColourPickerEvent& event);
    void onUpdatePenPicker(wxUpdateUIEvent& event);
    void onUpdateColourPicker(wxUpdateUIEvent& event);

private:
    explicit RvGraphicPropsToolbar(wxWindow* parent);
    // The annotation selected in the active chart window, or null; the view
    // to refresh after changing it.
    RvAnnot* selectedAnnot(RvChartView** view) const;

    wxPen pen;  // the default annotation pen
    wxPenPicker* m_penPicker = nullptr;
    wxColourPickerCtrl* m_colourPicker = nullptr;
    static RvGraphicPropsToolbar* s_instance;
};

// Carries out the zoom commands (ID_ZOOM_IN to ID_ZOOM_MAX_IN) and their keys
// on the active chart.
class RvChartZoomEvtHandler : public wxEvtHandler {
public:
    RvChartZoomEvtHandler() = default;

    // Applies a zoom width code to the active chart view and refreshes it.
    static void zoomActiveChart(unsigned int code);
    // The zoom command a key press asks for, 0 for none: Ctrl with "+" (or
    // "="), "-" or the keypad's ones zooms a step, Ctrl+Shift with them to
    // the end.
    static int zoomCommandOfKey(const wxKeyEvent& event);

private:
    void onZoomIn(wxCommandEvent& event);
    void onZoomOut(wxCommandEvent& event);
    void onZoomPreset(wxCommandEvent& event);
    void onUpdateZoomIn(wxUpdateUIEvent& event);
    void onUpdateZoomOut(wxUpdateUIEvent& event);
    // The zoom keys, taken before the menus' accelerators: the toolkit gives
    // the shifted keys other characters ("_" and "+"), so Ctrl+Shift+- and
    // Ctrl+Shift++ never reach their menu items, and the keypad's keys are
    // other keys than the accelerators name.
    void onCharHook(wxKeyEvent& event);

    wxDECLARE_EVENT_TABLE();
};
