#pragma once
// The simple system tester's report document, written from a back test's
// result.

#include "analysis/rv_back_test.h"

#include <wx/string.h>

#include <string>

class RvPriceHistory;

// The report document (UTF-8). Every text from data or the user is escaped.
std::string rvBackTestReportHtml(const RvBackTestResult& result, const RvPriceHistory& history,
                                 const RvBackTestSettings& settings, const wxString& systemName,
                                 const wxString& ticker);
