#pragma once
// The main window's toolbars and the zoom handler that carries out the zoom
// commands for the whole main window.

#include <wx/aui/auibar.h>
#include <wx/event.h>

class RvTopFrame;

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

private:
    explicit RvGraphicPropsToolbar(wxWindow* parent);
};

// Carries out the zoom commands 1018-1022 on the active chart.
class RvChartZoomEvtHandler : public wxEvtHandler {
public:
    RvChartZoomEvtHandler() = default;
};
