#pragma once
// Helpers for the chart's drawing into any device context: keeping the
// context's state across a drawing call, and its resolution.

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

// Restores, when it goes, the pen, brush, font, text colours, background
// mode, raster operation and (rectangular) clipping the DC had when it came.
class RvDcStateSaver {
public:
    explicit RvDcStateSaver(wxDC& dc);
    ~RvDcStateSaver();
    RvDcStateSaver(const RvDcStateSaver&) = delete;
    RvDcStateSaver& operator=(const RvDcStateSaver&) = delete;

private:
    wxDC& m_dc;
    wxPen m_pen;
    wxBrush m_brush;
    wxFont m_font;
    wxColour m_textForeground;
    wxColour m_textBackground;
    int m_backgroundMode;
    wxRasterOperationMode m_function;
    wxRect m_clip;
    bool m_clipped = false;
};

// A solid pen with butt caps and mitred joins: lines end where they are
// told to.
wxPen rvSolidPen(const wxColour& colour, int width);

// While it lives the DC draws with a plain copy (the toolkit's cairo drawing
// draws nothing under wxAND, and other raster operations do not work on every
// platform); at the end the pen, brush and raster operation it had come back.
class RvPlainCopy {
public:
    explicit RvPlainCopy(wxDC& dc);
    ~RvPlainCopy();

    // The pen the DC had.
    const wxPen& pen() const { return m_pen; }

private:
    wxDECLARE_NO_COPY_CLASS(RvPlainCopy);
    wxDC& m_dc;
    wxRasterOperationMode m_function;
    wxPen m_pen;
    wxBrush m_brush;
};

// Pixels per millimetre of the DC across (horizontal) or down. A DC that
// reports no physical size (an unselected memory DC, some printers) falls
// back on its resolution in dots per inch, then on 96 dpi: never 0.
double rvPixelsPerMM(const wxDC& dc, bool horizontal);
