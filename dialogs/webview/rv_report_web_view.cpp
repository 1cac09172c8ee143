// The web view of the back test's report, in a module of its own: the web
// view's libraries are many, and the program loads them only when a report
// first needs one (see rvNewReportWebView in rv_system_test_report.cpp).
#include "dialogs/webview/rv_report_web_view.h"

#include <wx/webview.h>

extern "C" __attribute__((visibility("default"))) wxWebView* rvNewReportWebView(wxWindow* parent, const wxString& html,
                                                                                const RvReportLinkFilter& allow)
{
    wxWebView* view = wxWebView::New(parent, wxID_ANY);
    if (!view)
        return nullptr;
    view->Bind(wxEVT_WEBVIEW_NAVIGATING, [allow](wxWebViewEvent& event) {
        if (!allow(event.GetURL()))
            event.Veto();
    });
    view->SetPage(html, wxString());
    return view;
}
