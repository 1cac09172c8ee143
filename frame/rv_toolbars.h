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

// New, Open, Save.
class RvChartGeneralToolbar : public wxAuiToolBar {
public:
    explicit RvChartGeneralToolbar(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxDefaultSize);
};

// Daily to yearly (radio tools; the main window forwards them to the chart).
class RvChartPeriodicityToolbar : public wxAuiToolBar {
public:
    explicit RvChartPeriodicityToolbar(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                                       const wxSize& size = wxDefaultSize);
};

// Price style, log scale and volume bars.
class RvChartOptionsToolbar : public wxAuiToolBar {
public:
    explicit RvChartOptionsToolbar(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxDefaultSize);
};

// Zoom out, zoom in and a drop-down of the other zoom commands.
class RvZoomHorzToolbar : public wxAuiToolBar {
public:
    explicit RvZoomHorzToolbar(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize);
    int dropDownId() const { return m_dropDownId; }

    void onZoomDropDown(wxAuiToolBarEvent& event);

private:
    int m_dropDownId;
};

// Indicators, templates, signal markers, copy and export.
class RvChartOperationsToolbar : public wxAuiToolBar {
public:
    explicit RvChartOperationsToolbar(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                                      const wxSize& size = wxDefaultSize);
};

// The four pattern detectors.
class RvPatternRecognitionToolbar : public wxAuiToolBar {
public:
    explicit RvPatternRecognitionToolbar(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                                         const wxSize& size = wxDefaultSize);
};

// System tester, idea finder and system manager.
class RvProToolsToolbar : public wxAuiToolBar {
public:
    explicit RvProToolsToolbar(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize);
};

// The annotation tools and snap to price.
class RvAnnotToolBar : public wxAuiToolBar {
public:
    explicit RvAnnotToolBar(wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);
};

// The pen of new annotations and of the selected one.
class RvGraphicPropsToolbar : public wxAuiToolBar {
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

// Carries out the zoom commands 1018-1022 on the active chart.
class RvChartZoomEvtHandler : public wxEvtHandler {
public:
    RvChartZoomEvtHandler() = default;

    // Applies a zoom width code to the active chart view and refreshes it.
    static void zoomActiveChart(unsigned int code);

private:
    void onZoomIn(wxCommandEvent& event);
    void onZoomOut(wxCommandEvent& event);
    void onZoomPreset(wxCommandEvent& event);
    void onUpdateZoomIn(wxUpdateUIEvent& event);
    void onUpdateZoomOut(wxUpdateUIEvent& event);

    wxDECLARE_EVENT_TABLE();
};
