#include "analysis/rv_analysis_lock.h"

namespace {

// Per thread, so a thread that does not hold the lock reads 0 for itself.
thread_local int t_depth = 0;

}  // namespace

RvAnalysisLock& RvAnalysisLock::instance()
{
    // Never destroyed: calculators may still take it while statics go away at exit.
    static RvAnalysisLock* lock = new RvAnalysisLock;
    return *lock;
}

void RvAnalysisLock::lock()
{
    m_mutex.lock();
    if (++t_depth == 1)
        runPending();
}

bool RvAnalysisLock::try_lock()
{
    if (!m_mutex.try_lock())
        return false;
    if (++t_depth == 1)
        runPending();
    return true;
}

void RvAnalysisLock::unlock()
{
    if (t_depth == 1) {
        // Still the outermost section: what was queued or retired meanwhile is
        // dealt with before another thread can see the cache.
        runPending();
        freeRetired();
    }
    --t_depth;
    m_mutex.unlock();
}

int RvAnalysisLock::depth() const
{
    return t_depth;
}

void RvAnalysisLock::retire(std::shared_ptr<void> object)
{
    if (object)
        m_retired.push_back(std::move(object));
}

void RvAnalysisLock::runWhenFree(std::function<void()> task)
{
    if (try_lock()) {
        task();
        unlock();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(m_pendingMutex);
        m_pending.push_back(std::move(task));
    }
    // The holder may have finished meanwhile; then carry the task out now.
    if (try_lock())
        unlock();
}

void RvAnalysisLock::runPending()
{
    for (;;) {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard<std::mutex> guard(m_pendingMutex);
            tasks.swap(m_pending);
        }
        if (tasks.empty())
            return;
        for (auto& task : tasks)
            task();
    }
}

void RvAnalysisLock::freeRetired()
{
    // Freeing can release objects whose destructors take the lock again and
    // retire more; loop until nothing is left.
    while (!m_retired.empty()) {
        std::vector<std::shared_ptr<void>> retired;
        retired.swap(m_retired);
        retired.clear();
    }
}
