/*
 * Draws a copied chart over a chosen date range into a bitmap, shows it in a scrolling view and
 * writes it to an image file. Opening the dialog or pressing the update button runs updatePreview,
 * which turns the dates into bar indexes, measures the chart, checks the size and then draws it.
 * The preview window owns the result, and saving takes the picture from there, so it writes what
 * was last drawn and not what the date pickers say now. The price history is read under
 * RvAnalysisGuard, held just long enough to find the dates or bars.
 */
#include "frame/rv_chart_export_dlg.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "chart/rv_chart.h"
#include "chart/rv_chartist.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_host.h"
#include "core/rv_price_history.h"
#include "core/rv_safe_file.h"
#include "core/rv_utils.h"
#include "ui/rv_caption.h"
#include "ui/rv_dialog_size.h"
#include "ui/rv_help.h"
#include "ui/rv_save_path.h"

#include <wx/confbase.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/imagbmp.h>
#include <wx/imagjpeg.h>
#include <wx/imagpcx.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Looks for a handler first so that exporting the same type again doesn't add a second one.
// wxImage owns the handler it is given and deletes it.
template <class Handler>
void registerHandler(wxBitmapType type)
{
    if (!wxImage::FindHandler(type))
        wxImage::AddHandler(new Handler);
}

// Midnight of the given day. wxDateTime counts months from 0 and makeTimestamp from 1, so March
// goes from 2 to 3.
RvTimestamp dayStamp(const wxDateTime& date)
{
    return RvUtils::makeTimestamp(date.GetYear(), date.GetMonth() + 1, date.GetDay(), 0, 0, 0);
}

wxDateTime dateOf(RvTimestamp timestamp)
{
    const RvTimestampParts parts = RvUtils::splitTimestamp(timestamp);
    return wxDateTime(parts.day, static_cast<wxDateTime::Month>(parts.month - 1), parts.year);
}

}  // namespace

wxBitmapType imageTypeFromExtension(const wxString& ext)
{
    // Each image format by its extensions, with the handler it needs.
    struct Format {
        const char* extension;
        const char* alias;
        wxBitmapType type;
        void (*addHandler)(wxBitmapType);
    };
    static const Format formats[] = {
        {"bmp", nullptr, wxBITMAP_TYPE_BMP, &registerHandler<wxBMPHandler>},
        {"png", nullptr, wxBITMAP_TYPE_PNG, &registerHandler<wxPNGHandler>},
        {"tif", "tiff", wxBITMAP_TYPE_TIFF, &registerHandler<wxTIFFHandler>},
        {"pcx", nullptr, wxBITMAP_TYPE_PCX, &registerHandler<wxPCXHandler>},
        {"jpg", "jpeg", wxBITMAP_TYPE_JPEG, &registerHandler<wxJPEGHandler>},
    };
    const wxString e = ext.Lower();
    for (const Format& format : formats) {
        // The extension is already in lower case here. Formats with one spelling have a null
        // alias, which must be tested before the comparison.
        if (e == format.extension || (format.alias && e == format.alias)) {
            format.addHandler(format.type);
            return format.type;
        }
    }
    return wxBITMAP_TYPE_ANY;
}

bool exportBarRange(const RvTimestamp* timestamps, unsigned int count, RvTimestamp start, RvTimestamp end,
                    unsigned int& first, unsigned int& last)
{
    const RvTimestamp* stop = timestamps + count;
    // Both searches are binary and need ascending timestamps. With bars on days 1, 2, 3, 6 and 7,
    // start 2 and end 5 give first 1 and last 3, the bar of day 6. An end of day 9 gives last 5,
    // which equals count and is no valid index. Start and end both on day 3 give 2 and 2, hence
    // false.
    first = static_cast<unsigned int>(std::lower_bound(timestamps, stop, start) - timestamps);
    last = static_cast<unsigned int>(std::lower_bound(timestamps, stop, end) - timestamps);
    return first < last;
}

bool exportSizeAllowed(int width, int height, wxString* message)
{
    // The sides are tested before the area. A 10000 x 6000 image passes with 60,000,000 pixels,
    // while 10000 x 7000 is refused: 70,000,000 is over the limit of 67,108,864.
    const bool ok = width > 0 && height > 0 && width <= kMaxExportSide && height <= kMaxExportSide &&
                    static_cast<long long>(width) * height <= kMaxExportPixels;
    if (!ok && message)
        *message = wxString::Format(_("The image would be %d x %d pixels, more than can be exported (at most %d "
                                      "pixels a side and %lld pixels in all).\nChoose a shorter date range or "
                                      "zoom out."),
                                    width, height, kMaxExportSide, kMaxExportPixels);
    return ok;
}

bool saveExportImage(const wxImage& image, const wxString& path, wxString* message)
{
    const wxBitmapType type = imageTypeFromExtension(wxFileName(path).GetExt());
    if (type == wxBITMAP_TYPE_ANY) {
        if (message)
            *message = _("Failed to recognise image type");
        return false;
    }
    // A deep copy, since wxImage objects share their pixels and the write through GetAlpha below
    // would otherwise reach the caller's image.
    wxImage opaque = image.Copy();
    if (!opaque.HasAlpha())
        opaque.InitAlpha();
    if (opaque.HasAlpha())
        std::memset(opaque.GetAlpha(), 255, static_cast<size_t>(opaque.GetWidth()) * opaque.GetHeight());
    // Encoded in memory first (the TIFF writer closes the stream it writes
    // to), then written beside the target and renamed over it: a failed write
    // leaves an existing image whole.
    bool saved = false;
    wxString reason;
    {
        wxLogNull quiet;  // the failure is reported below, once
        wxMemoryOutputStream encoded;
        // The file is written only if encoding worked. When encoding fails, reason stays empty, as
        // only the write fills it.
        saved = opaque.SaveFile(encoded, type) && RvSafeFile::write(path, encoded, &reason) == Rv::eNoError;
    }
    if (!saved && message)
        *message = withReason(wxString::Format(_("The image could not be saved to '%s'."), path), reason);
    return saved;
}

// ---- WndBitmapView ----------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(WndBitmapView, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(WndBitmapView, wxScrolledWindow) EVT_PAINT(WndBitmapView::onPaint) wxEND_EVENT_TABLE()

    WndBitmapView::WndBitmapView(wxWindow* parent, wxWindowID id)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER | wxALWAYS_SHOW_SB)
{
}

WndBitmapView::~WndBitmapView()
{
    delete m_bitmap;
}

void WndBitmapView::setBitmap(wxBitmap* bitmap)
{
    // Passing the bitmap already shown must not delete it. Any other one is owned by the view from
    // here on, so it has to come from new.
    if (bitmap != m_bitmap)
        delete m_bitmap;
    m_bitmap = bitmap;
    const wxSize size = m_bitmap ? m_bitmap->GetSize() : wxSize(0, 0);
    SetScrollbars(1, 1, size.x, size.y, 0, 0);
    Refresh();
}

wxSize WndBitmapView::DoGetBestSize() const
{
    return m_bitmap ? m_bitmap->GetSize() : wxScrolledWindow::DoGetBestSize();
}

void WndBitmapView::onPaint(wxPaintEvent&)
{
    // A paint handler must create its wxPaintDC even with nothing to draw, or some platforms keep
    // sending paint events. DoPrepareDC moves the origin by the scroll position, so drawing at 0,
    // 0 shows the right part.
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    if (m_bitmap)
        dc.DrawBitmap(*m_bitmap, 0, 0);
}

// ---- RvChartExportDlg -------------------------------------------------------

RvChartExportDlg::RvChartExportDlg(const RvChartist* chartist, wxWindow* parent)
    : FBChartExportDlg(parent, _("Export Chart as Image"), wxSize(756, 512)),
      m_chartist(chartist ? new RvChartist(*chartist) : nullptr)
{
    m_handlers.bind(this, wxEVT_INIT_DIALOG, &RvChartExportDlg::onInitDialog);
    m_handlers.bind(m_updateButton, wxEVT_BUTTON, &RvChartExportDlg::onUpdatePreview);
    m_preview = new WndBitmapView(this);
    m_mainSizer->Add(m_preview, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    m_saveButton = new wxButton(this, wxID_SAVE, _("&Save..."));
    buttons->AddButton(m_saveButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    m_helpButton = new wxButton(this, wxID_HELP);
    buttons->AddButton(m_helpButton);
    buttons->Realize();
    m_mainSizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
    rvGrowToSizer(this);
    // The size it was left with (a client size, as written), else the
    // designed size. Set before the dialog is shown, as the frame the window
    // manager adds then keeps the client size.
    wxSize size = GetClientSize();
    if (wxConfigBase* config = RvHost::settings()) {
        // The current size is the default of each read, so a side never stored keeps its designed
        // value.
        size.x = static_cast<int>(config->ReadLong("dlg/export/width", size.x));
        size.y = static_cast<int>(config->ReadLong("dlg/export/height", size.y));
    }
    if (size != GetClientSize())
        SetClientSize(size);
    Layout();
    m_handlers.bind(m_saveButton, wxEVT_BUTTON, &RvChartExportDlg::onSave);
    rv::form::helpButton(m_helpButton, "topics/export_chart.htm");
}

RvChartExportDlg::~RvChartExportDlg()
{
    if (wxConfigBase* config = RvHost::settings()) {
        // A client size: the outer size counts a frame that the window
        // manager may already have taken off the hidden dialog.
        const wxSize size = GetClientSize();
        config->Write("dlg/export/width", size.x);
        config->Write("dlg/export/height", size.y);
    }
}

void RvChartExportDlg::setRange(const wxDateTime& start, const wxDateTime& end)
{
    // Only sets the pickers; the picture changes at the next updatePreview.
    m_startDate->SetValue(start);
    m_endDate->SetValue(end);
}

void RvChartExportDlg::onInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    if (m_chartist && m_chartist->getChart() && m_chartist->getChart()->getCalc()) {
        RvAnalysisGuard guard;
        const RvPriceHistory* prices = m_chartist->getChart()->getCalc()->prices();
        if (prices && prices->numBars() > 0) {
            const wxDateTime end = dateOf(prices->timestamp()[prices->numBars() - 1]);
            // Starts with the last year of data: a final bar on 14 June 2024 gives 14 June 2023 to
            // 14 June 2024. Without bars the pickers keep their dates.
            setRange(end - wxDateSpan::Year(), end);
        }
    }
    updatePreview();
}

void RvChartExportDlg::onUpdatePreview(wxCommandEvent&)
{
    updatePreview();
}

bool RvChartExportDlg::updatePreview()
{
    wxWindowUpdateLocker freeze(this);
    const RvTimestamp start = dayStamp(m_startDate->GetValue());
    const RvTimestamp end = dayStamp(m_endDate->GetValue());
    if (start > end) {
        wxMessageBox(_("Invalid date range."), kRvCaption, wxOK | wxICON_ERROR);
        return false;
    }
    RvChart* chart = m_chartist ? m_chartist->getChart() : nullptr;
    if (!chart || !chart->getCalc())
        return false;
    unsigned int first = 0;
    unsigned int last = 0;
    unsigned int count = 0;
    {
        // The guard covers only the lookup; first and last are plain indexes that are used after
        // it is released.
        RvAnalysisGuard guard;
        const RvPriceHistory* prices = chart->getCalc()->prices();
        if (!prices)
            return false;
        count = prices->numBars();
        if (!exportBarRange(prices->timestamp(), count, start, end, first, last))
            return false;
    }
    int width = 0;
    int height = 0;
    {
        // A measuring pass: setup needs a device context, so the chart is laid out on a scratch
        // bitmap 1000 pixels wide, and only then are the width of the range and the height asked
        // for. The real bitmap isn't made until that size has been checked.
        wxBitmap layout(1000, 1000);
        wxMemoryDC dc(layout);
        chart->setChartWidth(1000);
        chart->setup(dc);
        width = chart->calcWidth(first, last);
        height = chart->chartHeight();
    }
    wxString message;
    if (!exportSizeAllowed(width, height, &message)) {
        wxMessageBox(message, kRvCaption, wxOK | wxICON_ERROR);
        return false;
    }
    chart->setChartWidth(width);
    chart->setLastVisibleBar(last);
    auto bitmap = std::make_unique<wxBitmap>(width, height);
    {
        // The DC lives in its own block because the bitmap must be deselected before anything else
        // uses it. The white fill is needed as a new bitmap's content is undefined.
        wxMemoryDC dc(*bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        chart->display(dc, m_chartist->showLegend());
    }
    // The preview scrolls the new picture in the room the dialog has: the
    // dialog keeps its size.
    m_preview->setBitmap(bitmap.release());
    Layout();
    return true;
}

bool RvChartExportDlg::saveTo(const wxString& path)
{
    const wxBitmap* bitmap = m_preview->getBitmap();
    if (!bitmap || !bitmap->IsOk())
        return false;
    wxString message;
    if (!saveExportImage(bitmap->ConvertToImage(), path, &message)) {
        if (!message.empty())
            wxMessageBox(message, kRvCaption, wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

void RvChartExportDlg::onSave(wxCommandEvent&)
{
    wxString ticker;
    RvChart* chart = m_chartist ? m_chartist->getChart() : nullptr;
    // Each link may be missing; the proposed file name is then empty.
    if (chart && chart->getCalc() && chart->getCalc()->getSecurity())
        ticker = wxString::FromUTF8(chart->getCalc()->getSecurity()->getTicker());
    wxFileDialog dialog(this, _("Export chart as"), wxEmptyString, ticker,
                        _("PNG Image (*.png)|*.png|PCX Image (*.pcx)|*.pcx|JPG Image (*.jpg)|*.jpg|BMP Image "
                          "(*.bmp)|*.bmp|TIF Image (*.tif)|*.tif"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A name typed without an extension gets the one of the type chosen.
    const wxString path = rvChosenSavePath(dialog);
    // An empty path saves nothing. The result is ignored because saveTo itself shows why a write
    // failed.
    if (!path.empty())
        saveTo(path);
}
