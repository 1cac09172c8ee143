#pragma once
// The chart-file commands of the main window: save a chart window's chart to
// a ".vrkc" file and open one as a new chartist (which the caller puts into a
// new chart window). The document itself is the chart model's
// (chart/rv_chart_document.h); here are the file dialogs and the messages,
// and the file dialog of the templates.

#include "core/rv_object.h"

#include <wx/string.h>

class RvChartist;
class wxWindow;

// Asks for the file ("<ticker>.vrkc" proposed) and writes the chart. 0,
// eCancelledByUser, or the save's error, which has been shown.
int saveChartFile(wxWindow* parent, const RvChartist& chartist);
// Writes the chart to `path`; a failure is shown with `parent` (which may be
// null) and returned.
int saveChartFileTo(wxWindow* parent, const RvChartist& chartist, const wxString& path);

// Asks for a chart file and opens it on the current database: the new
// chartist, or null (cancelled, or the reason has been shown).
RvObjectSmartPtr<RvChartist> openChartFile(wxWindow* parent);
// Opens `path` the same way without asking; a refusal is shown with the
// file's name and why.
RvObjectSmartPtr<RvChartist> openChartFileAt(const wxString& path);

// Asks for a template file (".vrkt") to open, or with `save` one to write (a
// name without extension gets ".vrkt"; an existing file is overwritten after
// asking): the path, empty when cancelled.
wxString askTemplateFile(wxWindow* parent, bool save);
