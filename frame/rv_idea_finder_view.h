#pragma once
// The idea finder's report: a document window listing every bar at which a
// wanted signal fired, filled by a worker thread that the window owns.
//
// The worker is a joinable thread holding its own job (a copy of the trading
// system among it). It reaches the window only by events queued to the
// window; closing or destroying the window sets the worker's stop flag and
// joins it before anything of the window goes, and events still queued then
// are discarded with the window.

#include "analysis/rv_idea_finder_job.h"
#include "frame/rv_child_frame.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>
#include <wx/listctrl.h>

class wxMenu;

class RvIdeaFindingThread {
public:
    // Runs the job, sending its progress, rows and end to the handler.
    RvIdeaFindingThread(std::unique_ptr<RvIdeaFinderJob> job, wxEvtHandler* handler);
    // Stops and joins.
    ~RvIdeaFindingThread();
    RvIdeaFindingThread(const RvIdeaFindingThread&) = delete;
    RvIdeaFindingThread& operator=(const RvIdeaFindingThread&) = delete;

    // Asks the worker to stop before its next security and waits for its end.
    void stopAndJoin();
    bool stopRequested() const { return m_stop.load(); }
    // True while any worker object exists (one search at a time).
    static bool running() { return s_count.load() > 0; }

private:
    void entry();

    std::unique_ptr<RvIdeaFinderJob> m_job;
    wxEvtHandler* m_handler;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    static std::atomic<int> s_count;
};

class RvIdeaFinderReportView;

// The report list: a virtual list over the view's rows plus the progress row.
class RvIdeaReportList : public wxListCtrl {
public:
    RvIdeaReportList(wxWindow* parent, RvIdeaFinderReportView* view);

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    RvIdeaFinderReportView* m_view;
    mutable wxItemAttr m_attr;
};

class RvIdeaFinderReportView : public RvChildFrame {
public:
    struct Row {
        unsigned int securityId = 0;
        wxString cells[5];
        int kind = 0;
    };

    // Runs the set-up and, on OK, opens a report and starts its search:
    // 0, or eCancelledByUser (no window then).
    static int startFinding(wxWindow* parent);
    // Opens a report and starts the search of a set-up at once.
    static RvIdeaFinderReportView* start(const RvTradingSystem* system, const RvIdeaFinderSetup& setup);

    ~RvIdeaFinderReportView() override;

    void activated(RvChildFrame*) override {}
    void deactivated(RvChildFrame*) override {}

    bool isRunning() const { return m_running; }
    const std::vector<Row>& rows() const { return m_rows; }
    RvIdeaReportList* list() const { return m_list; }
    const wxString& progressText() const { return m_progress; }
    // The running worker, or null.
    RvIdeaFindingThread* worker() const { return m_thread.get(); }
    // Writes the report as an HTML file: 0 or eFailedToOpenFile, with the
    // system's reason in *reason (when given).
    int exportHtml(const wxString& path, wxString* reason = nullptr) const;
    // Deletes the selected result rows.
    void removeSelected();
    // Security ids of the selected rows, the progress row left out.
    std::vector<unsigned int> selectedSecurityIds() const;

private:
    friend class RvIdeaReportList;
    friend class RvIdeaFindingThread;
    RvIdeaFinderReportView(const RvTradingSystem* system, const RvIdeaFinderSetup& setup);

    void addRows(std::vector<RvIdeaRow>&& rows);
    void setProgress(size_t position, size_t count);
    void onFindingFinished();
    void stopWorker();
    void onClose(wxCloseEvent& event);
    void onContextMenu(wxContextMenuEvent& event);
    void onListDoubleClick(wxMouseEvent& event);
    void onOpenChart(wxCommandEvent& event);
    void onExportHtml(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);
    void onUpdateMenu(wxUpdateUIEvent& event);
    long itemCount() const { return static_cast<long>(m_rows.size()) + (m_running ? 1 : 0); }

    RvIdeaReportList* m_list = nullptr;
    std::unique_ptr<wxMenu> m_menu;
    int m_openChartId;
    int m_exportId;
    int m_removeId;
    std::vector<Row> m_rows;
    wxString m_progress;
    bool m_running = false;
    std::unique_ptr<RvIdeaFindingThread> m_thread;
    RvTimestamp m_from = 0;
    RvTimestamp m_till = 0;
    Rv::RvPeriod m_period = Rv::eDaily;
    wxString m_systemName;
};
