#pragma once
// The process-wide analysis lock. The idea finder's worker holds it for each
// security it evaluates; the GUI thread holds it whenever it reads
// calculators, their caches or the views they hand out. Calculators take it
// themselves around every cache access.
//
// The rule: a call that hands out a view (RvCalculator::prices and both
// RvCalculator::getDataSeries) must run inside an RvAnalysisGuard of the
// caller, held for as long as the view is read. Without one a discard
// reported meanwhile frees the view at once; debug builds assert it.
//
// Views (histories and series) handed out inside a section stay valid until
// the thread's outermost section ends: a discard or a last release made
// meanwhile only retires the cached data, which is freed when that section
// ends. A discard asked for by another thread while the lock is held never
// waits for it (a change can be reported by a thread that holds a database's
// own lock): it is queued and carried out by the holder before its outermost
// section ends, or by the next thread that takes the lock.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class RvAnalysisLock {
public:
    static RvAnalysisLock& instance();

    // Lockable and recursive, so std::lock_guard and std::unique_lock work.
    // Always lock through here, never a bare mutex: the depth it keeps is what
    // delays the freeing of retired data.
    void lock();
    void unlock();
    bool try_lock();

    // Keeps an object alive until the current outermost section ends. Only
    // while holding the lock.
    void retire(std::shared_ptr<void> object);

    // Runs the task now under the lock when no other thread holds it;
    // otherwise queues it for the holder (see above).
    void runWhenFree(std::function<void()> task);

    // Nesting depth of the calling thread's sections (0 when it does not
    // hold the lock).
    int depth() const;

private:
    RvAnalysisLock() = default;
    void runPending();
    void freeRetired();

    std::recursive_mutex m_mutex;
    std::vector<std::shared_ptr<void>> m_retired;  // touched only by the holder
    std::mutex m_pendingMutex;
    std::vector<std::function<void()>> m_pending;
};

// One section of the analysis lock on the calling thread.
class RvAnalysisGuard {
public:
    RvAnalysisGuard() { RvAnalysisLock::instance().lock(); }
    ~RvAnalysisGuard() { RvAnalysisLock::instance().unlock(); }
    RvAnalysisGuard(const RvAnalysisGuard&) = delete;
    RvAnalysisGuard& operator=(const RvAnalysisGuard&) = delete;
};

// The copy assignment of a model object that an evaluation may be reading on
// another thread: the members named are copied inside one section, so the
// evaluation never meets them half-copied. Assigning an object to itself
// changes nothing. Returns `to`.
template <class T, class... Members>
T& rvAssignUnderLock(T& to, const T& from, Members T::*... members)
{
    if (&to != &from) {
        RvAnalysisGuard guard;
        ((to.*members = from.*members), ...);
    }
    return to;
}
