#pragma once
// The entry of the report's web view module (libquarvel_webview.so, beside
// the user interface library), found by name when the module is loaded.

#include <functional>
#include <wx/string.h>

class wxWebView;
class wxWindow;

// Asked before the web view loads an address: true lets it load, false
// vetoes the navigation.
typedef std::function<bool(const wxString& address)> RvReportLinkFilter;

// A web view in `parent` showing the HTML document; null when the toolkit
// has no web view.
typedef wxWebView* (*RvNewReportWebView)(wxWindow* parent, const wxString& html, const RvReportLinkFilter& allow);
constexpr const char* kRvNewReportWebView = "rvNewReportWebView";
constexpr const char* kRvReportWebViewModule = "libquarvel_webview.so";
