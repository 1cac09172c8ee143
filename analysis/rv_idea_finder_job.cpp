/*
 * Searches a list of securities for bars at which a copied trading system gives a wanted signal.
 * run walks the list and calls runSecurity for one security at a time, which builds a calculator,
 * finds the bars of the date range and evaluates the system on them. The analysis lock lives
 * inside runSecurity, so the progress and found callbacks are called without the job holding it.
 * The remaining functions turn signal bits into text and count calendar days.
 */
#include "analysis/rv_idea_finder_job.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_back_test.h"
#include "analysis/rv_calculator.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include <algorithm>
#include <thread>
#include <wx/translation.h>

RvIdeaFinderJob::RvIdeaFinderJob(const RvTradingSystem* system, const RvIdeaFinderSetup& setup,
                                 RvObjectSmartPtr<RvDatabase> database)
    : m_system(system ? new RvTradingSystem(*system) : nullptr),
      m_setup(setup),
      m_database(std::move(database))
{
}

void RvIdeaFinderJob::runSecurity(size_t position, std::vector<RvIdeaRow>& rows) const
{
    if (!m_system || !m_database || position >= m_setup.securityIds.size())
        return;
    const unsigned int id = m_setup.securityIds[position];
    // One security's work under the lock; released before the next, so the
    // GUI thread waits at most for one security.
    RvAnalysisGuard guard;
    RvObjectSmartPtr<RvSecurity> security(m_database->getSecurity(id));
    if (!security)
        return;
    RvObjectSmartPtr<RvCalculator> calculator(new RvCalculator(security.get(), Rv::eDaily));
    calculator->setCurrentTimeframe(m_setup.period);
    const RvPriceHistory* history = calculator->prices(m_setup.period);
    if (!history || !history->numBars())
        return;
    const unsigned int n = history->numBars();
    const RvTimestamp* t = history->timestamp();
    const double* c = RvBackTest::closes(*history);
    // The binary search needs timestamps in ascending order and gives the first bar at or after
    // the start date.
    const unsigned int first = static_cast<unsigned int>(std::lower_bound(t, t + n, m_setup.from) - t);
    // The first bar at or after the end date is evaluated too.
    unsigned int last = static_cast<unsigned int>(std::lower_bound(t, t + n, m_setup.till) - t) + 1;
    // Also catches a start date far enough past the end date to leave no bars.
    if (first >= n || first >= last)
        return;
    // With bars on days 1, 2, 3 and 6 and an end date of day 4, the search stops at index 3 and
    // last is 4, so day 6 is evaluated. An end date past the history gives n + 1, which is cut to
    // n here.
    last = std::min(last, n);
    const std::string ticker = security->getTicker() ? security->getTicker() : "";
    // Declared after the guard, so it is destroyed while the lock is still held; what it resolved
    // depends on that section.
    const RvResolvedSystem signals(*m_system, calculator, m_setup.lookFor);
    for (unsigned int bar = first; bar < last; ++bar) {
        const unsigned int flags = signals.evaluate(m_setup.lookFor, bar);
        if (!flags)
            continue;
        RvIdeaRow row;
        row.securityId = id;
        row.ticker = ticker;
        row.time = t[bar];
        // Without a close array the row is still reported, with both closes 0.
        row.signalClose = c ? c[bar] : 0;
        row.lastClose = c ? c[n - 1] : 0;
        row.flags = flags;
        rows.push_back(std::move(row));
    }
}

bool RvIdeaFinderJob::run(const std::atomic<bool>& stop,
                          const std::function<void(size_t position, size_t count)>& progress,
                          const std::function<void(std::vector<RvIdeaRow>&& rows)>& found) const
{
    const size_t count = size();
    for (size_t i = 0; i < count; ++i) {
        // The flag is looked at between securities only, so a stop lets the current one finish.
        if (stop.load(std::memory_order_acquire))
            return false;
        if (progress)
            progress(i, count);
        std::vector<RvIdeaRow> rows;
        runSecurity(i, rows);
        if (!rows.empty() && found)
            found(std::move(rows));
        // The lock was free again after the security; let a waiting GUI thread in.
        std::this_thread::yield();
    }
    return true;
}

int RvIdeaFinderJob::signalText(unsigned int flags, wxString& text)
{
    static const char* const names[] = {"Long Entry", "Long Exit", "Short Entry", "Short Exit"};
    // The separator is part of the translated string, so these are catalogue keys of their own.
    // Both tables are indexed by bit number: flags 5 (bits 0 and 2) append "Long Entry, Short
    // Entry".
    static const char* const joined[] = {", Long Entry", ", Long Exit", ", Short Entry", ", Short Exit"};
    bool any = false;
    for (unsigned int bit = 0; bit < 4; ++bit) {
        if (!(flags & (1u << bit)))
            continue;
        text += wxGetTranslation(any ? joined[bit] : names[bit]);
        any = true;
    }
    const bool buy = flags & (Rv::eLongEntry | Rv::eShortExit);
    const bool sell = flags & (Rv::eLongExit | Rv::eShortEntry);
    if (buy && sell)
        return 2;
    // Flags without a signal bit also end up as 0.
    return sell ? 1 : 0;
}

namespace RvCalendar {

long daysBetween(const wxDateTime& from, const wxDateTime& to)
{
    return static_cast<long>(RvUtils::dayNumber(RvUtils::toTimestamp(to)) -
                             RvUtils::dayNumber(RvUtils::toTimestamp(from)));
}

wxDateTime daysBefore(const wxDateTime& day, long days)
{
    // The time of day is dropped before stepping back by calendar days: 10 March 14:30 less 3 days
    // gives 7 March 00:00.
    wxDateTime date = day.GetDateOnly();
    date -= wxDateSpan::Days(static_cast<int>(days));
    return date.GetDateOnly();
}

}  // namespace RvCalendar
