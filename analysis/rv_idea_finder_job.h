#pragma once
// The idea finder's search: one trading system evaluated bar by bar over the
// price histories of a list of securities, every bar at which a wanted signal
// fires giving one row. Headless; the report view runs it on its worker.
//
// Threads: the job owns a copy of the trading system, made when the job is
// built, so an edit of the store's system never reaches a running search.
// It holds the analysis lock for one security at a time and nothing between
// securities, so the GUI thread gets its turns.

#include "analysis/rv_trading_system.h"
#include "core/rv_database.h"
#include "core/rv_object.h"
#include "core/rv_types.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

struct RvIdeaRow {
    unsigned int securityId = 0;
    std::string ticker;      // UTF-8
    RvTimestamp time = 0;    // the signal bar
    double signalClose = 0;  // close of the signal bar
    double lastClose = 0;    // close of the history's last bar
    unsigned int flags = 0;  // the signal bits that fired
};

struct RvIdeaFinderSetup {
    unsigned int lookFor = 0;  // signal bits wanted
    RvTimestamp from = 0;      // dates of the range (midnight)
    RvTimestamp till = 0;
    Rv::RvPeriod period = Rv::eDaily;
    std::vector<unsigned int> securityIds;  // in list order, duplicates kept
};

class RvIdeaFinderJob {
public:
    // The job evaluates a copy of the system (null: nothing is found).
    RvIdeaFinderJob(const RvTradingSystem* system, const RvIdeaFinderSetup& setup,
                    RvObjectSmartPtr<RvDatabase> database);

    size_t size() const { return m_setup.securityIds.size(); }
    const RvIdeaFinderSetup& setup() const { return m_setup; }
    const RvTradingSystem* system() const { return m_system.get(); }

    // Evaluates the security at a list position and appends its rows in bar
    // order. A security the database lacks, without a history at the period,
    // or without bars in the range gives none.
    void runSecurity(size_t position, std::vector<RvIdeaRow>& rows) const;

    // Runs the whole list: before each security, stops when `stop` is set
    // (returning false) and otherwise tells `progress` the position; after
    // each, hands its rows, if any, to `found` as one batch. True when the
    // whole list was done.
    bool run(const std::atomic<bool>& stop, const std::function<void(size_t position, size_t count)>& progress,
             const std::function<void(std::vector<RvIdeaRow>&& rows)>& found) const;

    // The kind of a row's signals: 0 only buy signals (long entry, short
    // exit), 1 only sell signals (long exit, short entry), 2 both. Appends
    // the signals' names to text, joined by ", ", translated.
    static int signalText(unsigned int flags, wxString& text);

private:
    RvObjectSmartPtr<RvTradingSystem> m_system;
    RvIdeaFinderSetup m_setup;
    RvObjectSmartPtr<RvDatabase> m_database;
};

namespace RvCalendar {

// Whole calendar days from the date of `from` to the date of `to` (negative
// when `to` is earlier). Days, not 24-hour periods: a span across a
// daylight-saving change counts the same as any other.
long daysBetween(const wxDateTime& from, const wxDateTime& to);

// The date (midnight) a number of calendar days before `day`'s date.
wxDateTime daysBefore(const wxDateTime& day, long days);

}  // namespace RvCalendar
