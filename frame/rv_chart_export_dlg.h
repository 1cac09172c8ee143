#pragma once
// Exporting a chart as an image: the dialog draws its own copy of the chart
// over a date range into a bitmap, previews it and saves it as PNG, PCX,
// JPEG, BMP or TIFF. The chart window's chart is never touched.

#include "core/rv_object.h"
#include "core/rv_types.h"
#include "frame/forms/fb_chart_forms.h"
#include "ui/rv_form.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

class RvChartist;

// The image type of a file extension (any case): bmp, png, tif/tiff, pcx,
// jpg/jpeg; wxBITMAP_TYPE_ANY for anything else. The image handler of a
// recognised type is registered on first use.
wxBitmapType imageTypeFromExtension(const wxString& ext);

// The bars to export among `count` ascending timestamps: first = the first
// bar dated at or after start, last = the first at or after end (count when
// none). False, with nothing to draw, when first is not before last.
bool exportBarRange(const RvTimestamp* timestamps, unsigned int count, RvTimestamp start, RvTimestamp end,
                    unsigned int& first, unsigned int& last);

// Largest exported image: each side and the whole area. A long history at
// the largest zoom would otherwise ask for hundreds of thousands of pixels.
constexpr int kMaxExportSide = 32000;
constexpr long long kMaxExportPixels = 64LL * 1024 * 1024;
// Whether an image of that size may be made; the message says why not.
bool exportSizeAllowed(int width, int height, wxString* message = nullptr);

// Saves the image, made fully opaque, with the type of the path's
// extension, through a temporary file in the same folder renamed over the
// target. False with a message for an unknown extension or a failed write
// (an existing file then stays as it was).
bool saveExportImage(const wxImage& image, const wxString& path, wxString* message = nullptr);

// A scrolled window that shows one bitmap at its full size.
class WndBitmapView : public wxScrolledWindow {
public:
    WndBitmapView() = default;
    WndBitmapView(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~WndBitmapView() override;

    // Takes the bitmap (null for none), deletes the one shown before and
    // scrolls to the top left, one pixel per scroll unit.
    void setBitmap(wxBitmap* bitmap);
    const wxBitmap* getBitmap() const { return m_bitmap; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void onPaint(wxPaintEvent& event);

    wxBitmap* m_bitmap = nullptr;

    wxDECLARE_DYNAMIC_CLASS(WndBitmapView);
    wxDECLARE_EVENT_TABLE();
};

class RvChartExportDlg : public FBChartExportDlg {
public:
    RvChartExportDlg(const RvChartist* chartist, wxWindow* parent);
    ~RvChartExportDlg() override;

    // Draws the range of the two date pickers into the preview. False when
    // nothing new is shown (bad range, no bar in it, image too large: the
    // first and last with a message).
    bool updatePreview();
    // Saves the preview to `path`; the type comes from its extension.
    bool saveTo(const wxString& path);
    void setRange(const wxDateTime& start, const wxDateTime& end);
    WndBitmapView* preview() const { return m_preview; }

protected:
    void onInitDialog(wxInitDialogEvent& event);
    void onUpdatePreview(wxCommandEvent& event);
    void onSave(wxCommandEvent& event);

private:
    RvObjectSmartPtr<RvChartist> m_chartist;
    WndBitmapView* m_preview;
    wxButton* m_saveButton;
    wxButton* m_helpButton;
    rv::form::Handlers<RvChartExportDlg> m_handlers{this};
};
