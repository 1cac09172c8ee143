/*
 * Shows the trading signals found by a background search as a coloured list that can be charted,
 * pruned and exported to HTML. startFinding collects the set-up, start opens the window, and the
 * view's constructor launches the worker once the list is ready. From then on the worker only
 * queues calls: setProgress and addRows while it searches, onFindingFinished at the end, so
 * m_rows, m_progress and m_running are touched on the GUI thread alone. The list stores no text of
 * its own but reads m_rows on demand, which means a change to m_rows must be followed by
 * SetItemCount and a refresh.
 */
#include "frame/rv_idea_finder_view.h"

#include "analysis/rv_back_test.h"
#include "core/rv_html.h"
#include "core/rv_error.h"
#include "core/rv_host.h"
#include "core/rv_safe_file.h"
#include "core/rv_utils.h"
#include "core/rv_xml_utils.h"
#include "dialogs/rv_idea_finder_dlg.h"
#include "dialogs/rv_system_dialogs.h"
#include "frame/top_frame.h"
#include "ui/rv_art_utils.h"
#include "ui/rv_caption.h"
#include "ui/rv_form.h"

#include <charconv>
#include <cmath>
#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// Formats a price with six decimals, hiding the noise of prices that were once stored as float.
// The float nearest 123.45 is 123.449997 as a double; its shortest text is "123.45", which is read
// back and printed as 123.450000.
wxString ideaReportPrice(double value)
{
    // The shortest text of the float when the value is one, which read as a
    // double is the decimal the data meant; else the double as it is.
    double decimal = value;
    const float narrow = static_cast<float>(value);
    // Only a double that survives the round trip through float is rewritten. The double 0.1 does
    // not, as its float differs, so it is printed as it stands. Infinity would pass the
    // comparison, hence the isfinite test.
    if (std::isfinite(value) && static_cast<double>(narrow) == value) {
        char shortest[32];
        const auto written = std::to_chars(shortest, shortest + sizeof shortest, narrow);
        std::from_chars(shortest, written.ptr, decimal);
    }
    char text[400];  // the largest double has 309 digits before the point
    // std::to_chars ignores the locale, so the decimal mark is a point everywhere. It writes no
    // terminating zero either, which is why the length below is taken from the returned pointer.
    const auto written = std::to_chars(text, text + sizeof text, decimal, std::chars_format::fixed, 6);
    return wxString::FromAscii(text, static_cast<size_t>(written.ptr - text));
}

// Counts worker objects rather than live threads: raised before the thread starts and lowered
// after it is joined, so running() stays true while a stopped worker is still winding down.
std::atomic<int> RvIdeaFindingThread::s_count{0};

namespace {

// Both tables are indexed by Row::kind, and the pictures enter the image list in this same order.
// Adding or moving an entry in one table means doing the same in the other.
const char* const kKindArt[] = {"RvART_stock_find_long_result", "RvART_stock_find_short_result",
                                "RvART_stock_find_mixed_result"};
const wxColour kKindColour[] = {wxColour(127, 255, 127), wxColour(255, 127, 127), wxColour(223, 223, 223)};

// Gives the colour in the form HTML expects: (127, 255, 127) becomes #7FFF7F.
wxString colourText(const wxColour& colour)
{
    return wxString::Format("#%02X%02X%02X", colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace

// ---- worker ------------------------------------------------------------------------

RvIdeaFindingThread::RvIdeaFindingThread(std::unique_ptr<RvIdeaFinderJob> job, wxEvtHandler* handler)
    : m_job(std::move(job)),
      m_handler(handler)
{
    ++s_count;
    // Started in the body, not in the initialiser list, so that the job, handler and stop flag are
    // all in place before entry() reads them.
    m_thread = std::thread([this] { entry(); });
}

RvIdeaFindingThread::~RvIdeaFindingThread()
{
    // The join has to come first: destroying a std::thread that is still joinable ends the
    // program.
    stopAndJoin();
    --s_count;
}

// May be called repeatedly, since after the first join the thread is no longer joinable;
// stopWorker and then the destructor do just that. It blocks the caller until the job returns, and
// it must not be called from the worker itself, which cannot join its own thread.
void RvIdeaFindingThread::stopAndJoin()
{
    m_stop.store(true, std::memory_order_release);
    if (m_thread.joinable())
        m_thread.join();
}

// Body of the worker thread. The cast is unchecked, so the handler given to the constructor has to
// be an RvIdeaFinderReportView.
void RvIdeaFindingThread::entry()
{
    // Only queued calls reach the window; its handlers run on the GUI thread.
    auto* view = static_cast<RvIdeaFinderReportView*>(m_handler);
    // Blocks here for the whole search. When run returns false, no end call is queued, so the
    // finished message and the saved list of security ids are both left out.
    const bool finished = m_job->run(
        m_stop,
        [view](size_t position, size_t count) {
            view->CallAfter([view, position, count] { view->setProgress(position, count); });
        },
        [view](std::vector<RvIdeaRow>&& rows) {
            // The queued call owns the rows, so the worker keeps no reference to them. It is
            // mutable because a const capture could not be moved on into addRows.
            view->CallAfter([view, rows = std::move(rows)]() mutable { view->addRows(std::move(rows)); });
        });
    if (finished)
        view->CallAfter([view] { view->onFindingFinished(); });
}

// ---- list ----------------------------------------------------------------------------

RvIdeaReportList::RvIdeaReportList(wxWindow* parent, RvIdeaFinderReportView* view)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_SORT_HEADER),
      m_view(view)
{
}

// Called by the list for each cell it draws. An index past the last result is the progress row,
// which shows a fixed text in the first column and the progress, such as "3/120", in the second.
wxString RvIdeaReportList::OnGetItemText(long item, long column) const
{
    const auto& rows = m_view->m_rows;
    if (item >= 0 && static_cast<size_t>(item) < rows.size())
        return column >= 0 && column < 5 ? rows[static_cast<size_t>(item)].cells[column] : wxString();
    if (column == 0)
        return "Still Processing...";
    return column == 1 ? m_view->m_progress : wxString();
}

// The kind doubles as the index into the image list. Returning -1 means no picture, as for the
// progress row and the columns after the first.
int RvIdeaReportList::OnGetItemColumnImage(long item, long column) const
{
    const auto& rows = m_view->m_rows;
    if (column != 0 || item < 0 || static_cast<size_t>(item) >= rows.size())
        return -1;
    return rows[static_cast<size_t>(item)].kind;
}

// The list receives a pointer, so the attribute lives in a member that outlasts the call. It is
// reset each time, or the colours and font of the row drawn before would carry over.
wxItemAttr* RvIdeaReportList::OnGetItemAttr(long item) const
{
    const auto& rows = m_view->m_rows;
    m_attr = wxItemAttr();
    if (item >= 0 && static_cast<size_t>(item) < rows.size()) {
        m_attr.SetBackgroundColour(kKindColour[rows[static_cast<size_t>(item)].kind]);
    } else {
        m_attr.SetTextColour(*wxBLUE);
        m_attr.SetFont(*wxITALIC_FONT);
    }
    return &m_attr;
}

// ---- view ----------------------------------------------------------------------------

RvIdeaFinderReportView::RvIdeaFinderReportView(const RvTradingSystem* system, const RvIdeaFinderSetup& setup)
    : m_from(setup.from),
      m_till(setup.till),
      m_period(setup.period)
{
    SetTitle(_("Idea Finder Report"));
    // A missing picture leaves the default icon.
    const wxIcon icon = getArtIcon("RvART_stock_idea", RvArtClient, wxDefaultSize);
    if (icon.IsOk())
        SetIcon(icon);
    SetMinSize(wxSize(100, 100));
    m_systemName = system ? system->getName().string() : wxString();
    SetTitle("Stock ideas generated by '" + m_systemName + "'");

    m_list = new RvIdeaReportList(this, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND);
    SetSizer(sizer);
    // Shares the width among the five columns but keeps each at 200 or more: a width of 1500 gives
    // 300 each, while 800 would give 160 and is raised to 200.
    const int w = std::max(m_list->GetClientSize().x, 0);
    const char* const titles[] = {"Symbol", "Signal Date", "Signal Date Closing Price", "Last Closing Price", "Signal"};
    for (int c = 0; c < 5; ++c)
        m_list->InsertColumn(c, wxGetTranslation(titles[c]), wxLIST_FORMAT_LEFT, std::max(w / 5, 200));
    auto* images = new wxImageList(16, 16);
    for (const char* art : kKindArt) {
        wxBitmap bitmap = getArtBitmap(art, RvArtClient, wxSize(16, 16));
        // A blank picture takes the place of a missing one; skipping it would shift the later
        // pictures to the wrong kinds.
        if (!bitmap.IsOk())
            bitmap = wxBitmap(16, 16);
        images->Add(bitmap);
    }
    // AssignImageList hands the image list over to the control, which deletes it.
    m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);

    // The ids are generated by the toolkit and kept, because the bindings below and onUpdateMenu
    // tell the entries apart by them.
    m_menu = std::make_unique<wxMenu>();
    m_openChartId = m_menu->Append(wxID_ANY, "&Open chart...")->GetId();
    m_menu->AppendSeparator();
    m_exportId = m_menu->Append(wxID_ANY, "E&xport as HTML")->GetId();
    m_removeId = m_menu->Append(wxID_ANY, "&Remove")->GetId();
    Bind(wxEVT_MENU, &RvIdeaFinderReportView::onOpenChart, this, m_openChartId);
    Bind(wxEVT_MENU, &RvIdeaFinderReportView::onExportHtml, this, m_exportId);
    Bind(wxEVT_MENU, &RvIdeaFinderReportView::onRemove, this, m_removeId);
    for (int id : {m_openChartId, m_exportId, m_removeId})
        Bind(wxEVT_UPDATE_UI, &RvIdeaFinderReportView::onUpdateMenu, this, id);
    m_list->Bind(wxEVT_CONTEXT_MENU, &RvIdeaFinderReportView::onContextMenu, this);
    m_list->Bind(wxEVT_LEFT_DCLICK, &RvIdeaFinderReportView::onListDoubleClick, this);
    Bind(wxEVT_CLOSE_WINDOW, &RvIdeaFinderReportView::onClose, this);

    // Set before itemCount() is used, which adds the progress row only while this is true. The
    // list therefore opens with one line, reading "0/120" for 120 securities.
    m_running = true;
    m_progress = wxString::Format("%d/%d", 0, static_cast<int>(setup.securityIds.size()));
    m_list->SetItemCount(itemCount());
    // Comes last, when the list and menu exist. Calls the worker queues at once still wait until
    // the GUI thread is back in its event loop.
    m_thread = std::make_unique<RvIdeaFindingThread>(
        std::make_unique<RvIdeaFinderJob>(system, setup, RvObjectSmartPtr<RvDatabase>(RvHost::database())), this);
}

RvIdeaFinderReportView::~RvIdeaFinderReportView()
{
    // Before any part of the window goes: the worker queues calls to it.
    stopWorker();
}

RvIdeaFinderReportView* RvIdeaFinderReportView::start(const RvTradingSystem* system, const RvIdeaFinderSetup& setup)
{
    auto* view = new RvIdeaFinderReportView(system, setup);
    view->Show();
    if (wxWindow* parent = view->GetParent()) {
        view->SetPosition(wxPoint(0, 0));
        view->SetSize(parent->GetClientSize());
    }
    return view;
}

int RvIdeaFinderReportView::startFinding(wxWindow* parent)
{
    RvIdeaFinderSetup setup;
    RvObjectSmartPtr<RvTradingSystem> system;
    {
        // The dialog lives only in this block, so it is gone before the report opens. What is
        // needed later is copied out, and the smart pointer keeps the chosen system alive until
        // start() has returned.
        DlgStockIdeaFinder finder(parent);
        if (finder.ShowModal() != wxID_OK)
            return Rv::eCancelledByUser;
        system = finder.m_system;
        setup.lookFor = finder.m_lookFor;
        setup.from = RvUtils::toTimestamp(finder.m_from);
        setup.till = RvUtils::toTimestamp(finder.m_till);
        setup.period = static_cast<Rv::RvPeriod>(finder.m_period);
        finder.getSecurityIds(setup.securityIds);
    }
    // The job copies the system: the store's object stays the user's to edit.
    start(system.get(), setup);
    return Rv::eNoError;
}

// Reached from closing, from a finished search and from the destructor; after the first call
// m_thread is null and the others do nothing.
void RvIdeaFinderReportView::stopWorker()
{
    if (m_thread)
        m_thread->stopAndJoin();
    m_thread.reset();
}

void RvIdeaFinderReportView::onClose(wxCloseEvent& event)
{
    // A stopped run shows no message and keeps the last report's list.
    stopWorker();
    m_running = false;
    // Passes the event on to the default handling, which destroys the window.
    event.Skip();
}

void RvIdeaFinderReportView::setProgress(size_t position, size_t count)
{
    // The position counts from zero, so the first of 120 securities shows as "1/120". Just the
    // progress row is redrawn, and its index equals the number of results.
    m_progress = wxString::Format("%d/%d", static_cast<int>(position + 1), static_cast<int>(count));
    if (m_running)
        m_list->RefreshItem(static_cast<long>(m_rows.size()));
}

void RvIdeaFinderReportView::addRows(std::vector<RvIdeaRow>&& rows)
{
    // Follow the end only when the user looks at it.
    const long count = itemCount();
    // Measured before the new rows change the count. With 31 lines and 20 to a page, a top line of
    // 10 gives 30 >= 30 and the list follows; a top line of 5 gives 25 and the user's place is
    // kept.
    const bool atEnd = m_list->GetTopItem() + m_list->GetCountPerPage() >= count - 1;
    for (RvIdeaRow& found : rows) {
        Row row;
        row.securityId = found.securityId;
        wxString text;
        // One call yields both the kind, which picks colour and picture, and the text of the last
        // column.
        row.kind = RvIdeaFinderJob::signalText(found.flags, text);
        row.cells[0] = wxString::FromUTF8(found.ticker);
        row.cells[1] = formatTimestamp(found.time, "%x");
        row.cells[2] = ideaReportPrice(found.signalClose);
        row.cells[3] = ideaReportPrice(found.lastClose);
        row.cells[4] = text;
        m_rows.push_back(std::move(row));
    }
    m_list->SetItemCount(itemCount());
    m_list->Refresh();
    if (atEnd && itemCount() > 0)
        m_list->EnsureVisible(itemCount() - 1);
}

// Queued after the worker's last rows, so m_rows is complete here, and the join is short because
// the worker has nothing left to do.
void RvIdeaFinderReportView::onFindingFinished()
{
    // Cleared before itemCount() is called below, which is what takes the progress row off the
    // list.
    m_running = false;
    stopWorker();
    m_list->SetItemCount(itemCount());
    m_list->Refresh();
    Activate();
    // Replaces the list of the previous report. It gets one id per row, so a security with several
    // signals appears several times.
    DlgStockIdeaFinder::s_lastReportSecurityIds.clear();
    DlgStockIdeaFinder::s_lastReportSecurityIds.reserve(m_rows.size());
    for (const Row& row : m_rows)
        DlgStockIdeaFinder::s_lastReportSecurityIds.push_back(row.securityId);
    // The box runs its own event loop while open, so it comes after all state has been settled.
    wxMessageBox(_("Finished finding stock ideas."), kRvCaption, wxOK | wxICON_INFORMATION, m_list);
}

std::vector<unsigned int> RvIdeaFinderReportView::selectedSecurityIds() const
{
    std::vector<unsigned int> ids;
    // The progress row can be selected too; its index equals m_rows.size(), so the range check
    // drops it. Ids repeat when several rows of one security are selected.
    for (const long item : rv::form::selectedRows(m_list))
        if (static_cast<size_t>(item) < m_rows.size())
            ids.push_back(m_rows[static_cast<size_t>(item)].securityId);
    return ids;
}

// Marks first and rebuilds afterwards, so the selected indexes stay valid throughout: of rows A,
// B, C, D with 1 and 3 selected, A and C remain in order.
void RvIdeaFinderReportView::removeSelected()
{
    std::vector<bool> drop(m_rows.size(), false);
    bool any = false;
    for (const long item : rv::form::selectedRows(m_list))
        if (static_cast<size_t>(item) < m_rows.size())
            any = drop[static_cast<size_t>(item)] = true;
    if (!any)
        return;
    std::vector<Row> kept;
    kept.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!drop[i])
            kept.push_back(std::move(m_rows[i]));
    m_rows.swap(kept);
    // A virtual list remembers selection by index, so without this the rows that move up would
    // appear selected. The -1 addresses all items.
    m_list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    m_list->SetItemCount(itemCount());
    m_list->Refresh();
}

// Builds the whole page in memory and writes it in one call. The title and cells are escaped
// because a system name or ticker may hold characters such as & or <. The progress row is not in
// m_rows and so is not exported.
int RvIdeaFinderReportView::exportHtml(const wxString& path, wxString* reason) const
{
    const auto escapeHtml = [](const wxString& text) { return wxString::FromUTF8(rvEscapeHtml(text.utf8_string())); };
    const wxString title = escapeHtml(GetTitle());
    wxString html;
    html << "<html>\n  <head><meta charset='utf-8'></head>\n  <title>" << title
         << "</title>\n  <style type='text/css'>\n     .center  { text-align: center; display: block; margin-left: "
            "auto; margin-right : auto; }\n  </style>\n  <body bgcolor='white' class='center'>\n     <h1>"
         << title << "</h1>\n     <h3>From " << formatTimestamp(m_from, "%x") << " to " << formatTimestamp(m_till, "%x")
         << "</h3>\n     <table align=center width='80%' border='1' cellpadding='5' cellspacing='0'>\n        <tr "
            "style='background-color:#31869B'>           <th>Symbol</th><th>Signal Date</th><th>Signal Date Closing "
            "Price</th><th>Last Closing Price</th><th>Signal</th>        </tr>\n";
    for (const Row& row : m_rows) {
        html << "        <tr style='background-color:" << colourText(kKindColour[row.kind]) << "'>";
        for (const wxString& cell : row.cells)
            html << "<td>" << escapeHtml(cell) << "</td>";
        html << "</tr>\n";
    }
    html << "     </table>\n  </body>\n</html>\n";
    const std::string bytes = html.utf8_string();
    return RvSafeFile::write(path, bytes.data(), bytes.size(), reason);
}

void RvIdeaFinderReportView::onContextMenu(wxContextMenuEvent& event)
{
    wxPoint at = event.GetPosition();
    // A menu opened from the keyboard carries no position, and the default is passed through for
    // PopupMenu to choose one. A mouse position is in screen coordinates and has to be converted.
    at = at == wxDefaultPosition ? wxDefaultPosition : m_list->ScreenToClient(at);
    m_list->PopupMenu(m_menu.get(), at);
}

void RvIdeaFinderReportView::onListDoubleClick(wxMouseEvent&)
{
    wxCommandEvent none;
    onOpenChart(none);
}

void RvIdeaFinderReportView::onOpenChart(wxCommandEvent&)
{
    // Up to five selected lines open without a question; the sixth brings up the confirmation.
    // Rows with a security id of 0 are passed over.
    const std::vector<unsigned int> ids = selectedSecurityIds();
    if (m_list->GetSelectedItemCount() > 5 &&
        wxMessageBox(
            _("You have selected too many securities.\nAre you sure you want to create chart for all of them?"),
            kRvCaption, wxYES_NO, m_list) != wxYES)
        return;
    for (unsigned int id : ids)
        if (id)
            rvRequestSecurityChart(id, Rv::eDaily);
}

void RvIdeaFinderReportView::onExportHtml(wxCommandEvent&)
{
    const wxString path = RvSystemDialogs::filePrompt()(m_list, _("Export Simple Test Report"),
                                                        _("HTML File (*.html)|*.html"), "IdeaFinderReport",
                                                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // An empty path means that the prompt was cancelled. The browser is opened only once the file
    // has been written.
    if (path.empty())
        return;
    wxString reason;
    if (exportHtml(path, &reason) != Rv::eNoError) {
        wxMessageBox(withReason(_("An error occurred while opening file for write."), reason), kRvCaption,
                     wxOK | wxICON_ERROR, m_list);
        return;
    }
    wxLaunchDefaultBrowser("file://" + path);
}

void RvIdeaFinderReportView::onRemove(wxCommandEvent&)
{
    removeSelected();
}

// Charts can be opened during the search, but export and removal wait until it ends, when the rows
// no longer grow and the progress row is gone.
void RvIdeaFinderReportView::onUpdateMenu(wxUpdateUIEvent& event)
{
    const int selected = m_list->GetSelectedItemCount();
    if (event.GetId() == m_openChartId)
        event.Enable(selected > 0);
    else if (event.GetId() == m_exportId)
        event.Enable(!m_running && m_list->GetItemCount() > 0);
    else
        event.Enable(!m_running && selected > 0);
}
