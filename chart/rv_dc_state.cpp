#include "chart/rv_dc_state.h"

RvDcStateSaver::RvDcStateSaver(wxDC& dc)
    : m_dc(dc),
      m_pen(dc.GetPen()),
      m_brush(dc.GetBrush()),
      m_font(dc.GetFont()),
      m_textForeground(dc.GetTextForeground()),
      m_textBackground(dc.GetTextBackground()),
      m_backgroundMode(dc.GetBackgroundMode()),
      m_function(dc.GetLogicalFunction())
{
    // The toolkit reports the whole DC as the box when nothing clips;
    // restoring that box is the same as no clipping.
    m_clipped = dc.GetClippingBox(m_clip);
}

RvDcStateSaver::~RvDcStateSaver()
{
    // What is as it was is left alone: a graphics-context DC builds its own
    // pen, brush, font or clip anew for each one set, and a raster
    // operation set resets its anti-aliasing.
    wxRect clip;
    const bool clipped = m_dc.GetClippingBox(clip);
    if (clipped != m_clipped || clip != m_clip) {
        m_dc.DestroyClippingRegion();
        if (m_clipped && m_clip != wxRect(wxPoint(0, 0), m_dc.GetSize()))
            m_dc.SetClippingRegion(m_clip);
    }
    if (m_dc.GetLogicalFunction() != m_function)
        m_dc.SetLogicalFunction(m_function);
    m_dc.SetBackgroundMode(m_backgroundMode);
    m_dc.SetTextBackground(m_textBackground);
    m_dc.SetTextForeground(m_textForeground);
    // The very objects the DC had (comparing fonts by value asks the
    // toolkit for their sizes).
    if (!m_dc.GetFont().IsSameAs(m_font))
        m_dc.SetFont(m_font);
    if (!m_dc.GetBrush().IsSameAs(m_brush))
        m_dc.SetBrush(m_brush);
    if (!m_dc.GetPen().IsSameAs(m_pen))
        m_dc.SetPen(m_pen);
}

wxPen rvSolidPen(const wxColour& colour, int width)
{
    wxPen pen(colour, width, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    pen.SetJoin(wxJOIN_MITER);
    return pen;
}

RvPlainCopy::RvPlainCopy(wxDC& dc)
    : m_dc(dc),
      m_function(dc.GetLogicalFunction()),
      m_pen(dc.GetPen()),
      m_brush(dc.GetBrush())
{
    dc.SetLogicalFunction(wxCOPY);
}

RvPlainCopy::~RvPlainCopy()
{
    m_dc.SetPen(m_pen);
    m_dc.SetBrush(m_brush);
    m_dc.SetLogicalFunction(m_function);
}

double rvPixelsPerMM(const wxDC& dc, bool horizontal)
{
    const wxSize pixels = dc.GetSize();
    const wxSize mm = dc.GetSizeMM();
    const int p = horizontal ? pixels.GetWidth() : pixels.GetHeight();
    const int m = horizontal ? mm.GetWidth() : mm.GetHeight();
    if (p > 0 && m > 0)
        return static_cast<double>(p) / m;
    const wxSize ppi = dc.GetPPI();
    const int dpi = horizontal ? ppi.GetWidth() : ppi.GetHeight();
    return (dpi > 0 ? dpi : 96) / 25.4;
}
