#pragma once
// The simple system tester's report: a document window showing the back
// test's HTML document in a web view. Its two links open a chart of the
// tested security and save the document; every other navigation is refused.
// The web view comes from a module loaded when the first report opens.

#include "core/rv_types.h"
#include "frame/rv_child_frame.h"

#include <string>

class wxWebView;

class RvSimpleSystemTestReportView : public RvChildFrame {
public:
    // Set-up, back test and report: true when a report window was opened.
    static bool runTest(wxWindow* parent);

    // Takes over the document (the caller's string is left empty).
    RvSimpleSystemTestReportView(std::string& html, unsigned int securityId, Rv::RvPeriod period);
    ~RvSimpleSystemTestReportView() override;

    void activated(RvChildFrame*) override {}
    void deactivated(RvChildFrame*) override {}

    const std::string& html() const { return m_html; }
    wxWebView* webView() const { return m_webView; }
    // Writes the document's bytes: 0 or eFailedToOpenFile, with the
    // system's reason in *reason (when given).
    int exportHtml(const wxString& path, wxString* reason = nullptr) const;
    // What a navigation to the address does: true when it was one of the links.
    bool followLink(const wxString& address);

private:
    // Whether the web view may load the address; links are followed instead.
    bool allowed(const wxString& address);

    std::string m_html;
    unsigned int m_securityId;
    Rv::RvPeriod m_period;
    wxWebView* m_webView = nullptr;
};
