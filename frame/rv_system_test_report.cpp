/*
 * Runs one trading system on one security and shows the outcome as an HTML report in a window.
 * runTest drives it: set-up dialog, back test, report text, then the view. The page is displayed
 * by a web view created through a module loaded at run time. Links in the page serve as buttons:
 * each request goes through allowed(), which blocks it and queues followLink to open a chart or
 * save the report.
 */
#include "frame/rv_system_test_report.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_back_test.h"
#include "analysis/rv_calculator.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "core/rv_safe_file.h"
#include "dialogs/rv_system_dialogs.h"
#include "frame/top_frame.h"
#include "dialogs/rv_system_tester_dlg.h"
#include "frame/rv_back_test_html.h"
#include "dialogs/webview/rv_report_web_view.h"
#include "ui/rv_art_utils.h"
#include "ui/rv_caption.h"

#include <dlfcn.h>

#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/utils.h>
// The class only: this library does not link the web view.
#include <wx/webview.h>

namespace {

// The web view module's entry, the module loaded on the first call and kept
// for the program's life (the toolkit's web view registers itself on
// loading); null, after the loader's message, when it cannot be loaded.
RvNewReportWebView reportWebViewFactory()
{
    // The static is initialised once, and its result is kept even when null, so a failed load is
    // not tried again until the program restarts.
    static RvNewReportWebView factory = [] {
        // Beside this library, wherever the program or a test runs from.
        Dl_info self{};
        // Asks the loader which file holds this very function; the module is then looked for in
        // the same directory.
        if (!dladdr(reinterpret_cast<void*>(&reportWebViewFactory), &self) || !self.dli_fname)
            return RvNewReportWebView(nullptr);
        const wxString path = wxFileName(wxString::FromUTF8(self.dli_fname)).GetPath(wxPATH_GET_SEPARATOR) +
                              kRvReportWebViewModule;
        // Never deleted on purpose: destroying the wxDynamicLibrary would unload the module and
        // leave the returned function pointer dangling.
        auto* module = new wxDynamicLibrary(path, wxDL_NOW);
        if (!module->IsLoaded())
            return RvNewReportWebView(nullptr);
        return reinterpret_cast<RvNewReportWebView>(module->GetSymbol(kRvNewReportWebView));
    }();
    return factory;
}

}  // namespace

RvSimpleSystemTestReportView::RvSimpleSystemTestReportView(std::string& html, unsigned int securityId,
                                                           Rv::RvPeriod period)
    : m_securityId(securityId),
      m_period(period)
{
    // Takes over the caller's text without copying it; the caller's string is empty afterwards.
    m_html.swap(html);
    SetTitle(_("Simple System Test Report"));
    // An empty handler that does not skip the event, so a context menu request arriving here goes
    // no further.
    Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
    // A missing picture leaves the default icon.
    const wxIcon icon = getArtIcon("RvArt_simple_system_test_report", RvArtClient, wxDefaultSize);
    if (icon.IsOk())
        SetIcon(icon);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Without the module the window stays empty, yet m_html still holds the report and exportHtml
    // works.
    if (RvNewReportWebView create = reportWebViewFactory())
        m_webView = create(this, wxString::FromUTF8(m_html),
                           [this](const wxString& address) { return allowed(address); });
    if (m_webView)
        sizer->Add(m_webView, 1, wxEXPAND);
    SetSizer(sizer);
}

RvSimpleSystemTestReportView::~RvSimpleSystemTestReportView() = default;

// Returns whether the address was one of the two known commands, not whether it succeeded: a
// cancelled or failed export also gives true.
bool RvSimpleSystemTestReportView::followLink(const wxString& address)
{
    if (address == "command:ShowChart") {
        if (m_securityId)
            rvRequestSecurityChart(m_securityId, m_period);
        return true;
    }
    if (address == "command:ExportHTML") {
        const wxString path = RvSystemDialogs::filePrompt()(this, _("Export Simple Test Report"),
                                                            _("HTML File (*.html)|*.html"), "Test Report",
                                                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        wxString reason;
        if (!path.empty() && exportHtml(path, &reason) != Rv::eNoError)
            wxMessageBox(withReason(_("An error occurred while opening file for write."), reason), kRvCaption,
                         wxOK | wxICON_ERROR, this);
        return true;
    }
    return false;
}

// Asked by the web view before it loads an address: true lets it load, false stops it. Command
// links are refused as pages in this way and carried out later.
bool RvSimpleSystemTestReportView::allowed(const wxString& address)
{
    // The document itself, as SetPage loads it, must load; everything else stays put.
    if (address.StartsWith("about:") || address.StartsWith("data:"))
        return true;
    // Handled after the web view's own handling of the request has returned.
    CallAfter([this, address] { followLink(address); });
    return false;
}

// Writes the same text that was given to the web view, byte for byte.
int RvSimpleSystemTestReportView::exportHtml(const wxString& path, wxString* reason) const
{
    return RvSafeFile::write(path, m_html.data(), m_html.size(), reason);
}

// Returns true only when a report window was opened. A cancelled set-up, missing prices and a
// failed run all give false, and none of them shows a message here.
bool RvSimpleSystemTestReportView::runTest(wxWindow* parent)
{
    RvSimpleSystemTesterDlg setup(parent);
    if (setup.ShowModal() != wxID_OK)
        return false;
    wxBusyCursor busy;
    const Rv::RvPeriod period = static_cast<Rv::RvPeriod>(setup.m_period);
    RvObjectSmartPtr<RvCalculator> calculator(new RvCalculator(setup.m_security.get(), Rv::eDaily));
    calculator->setCurrentTimeframe(period);
    RvBackTestSettings settings;
    settings.stopLoss = setup.m_stopLoss;
    settings.stopErosion = setup.m_stopErosion;
    settings.from = setup.m_from;
    settings.till = setup.m_till;
    std::string html;
    {
        // Lives to the end of this block, covering the price lookup, the run and the building of
        // the report, which all use the same history. The window is created after it has been
        // released.
        RvAnalysisGuard guard;
        const RvPriceHistory* history = calculator->prices(period);
        if (!history || !history->numBars())
            return false;
        RvBackTestResult result;
        if (RvBackTest::run(*setup.m_system, calculator, *history, settings, result) != Rv::eNoError)
            return false;
        // Built inside the block because it still reads the bars through history; only the
        // finished text leaves it.
        html = rvBackTestReportHtml(result, *history, settings, setup.m_system->getName().string(),
                                    wxString::FromUTF8(setup.m_security->getTicker()));
    }
    auto* view = new RvSimpleSystemTestReportView(html, setup.m_security->getId(), period);
    view->Maximize();
    view->Show();
    return true;
}
