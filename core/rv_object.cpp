/*
 * Counts references with compare-and-swap loops, so that a change made by another thread in
 * between leads to a retry. A negative count marks an object whose deletion has begun, and
 * addRef() and release() then leave it alone.
 */
#include "core/rv_object.h"

RvObject::~RvObject() = default;

void RvObject::addRef() const
{
    int count = m_refCount.load(std::memory_order_relaxed);
    while (count >= 0 && !m_refCount.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) {
    }
}

void RvObject::release() const
{
    int count = m_refCount.load(std::memory_order_acquire);
    int left = 0;
    for (;;) {
        if (count < 0)
            return;  // already being deleted
        // A count of 0 stays 0, so releasing an object that was never held deletes it.
        left = count > 0 ? count - 1 : 0;
        if (m_refCount.compare_exchange_weak(count, left, std::memory_order_acq_rel))
            break;
    }
    // A release that arrives while the object tears itself down only counts down.
    if (m_inTeardown.load(std::memory_order_acquire))
        return;
    // With two references, one of them held through a cycle, 1 is left here; if teardown() drops
    // that one, the count of 0 goes on to deletion.
    if (left > 0) {
        doTeardown();
        if (m_refCount.load(std::memory_order_acquire) > 0)
            return;
    }
    int expected = 0;
    if (!m_refCount.compare_exchange_strong(expected, -1, std::memory_order_acq_rel))
        return;  // another holder appeared meanwhile
    delete this;
}

void RvObject::releaseKeepAlive() const
{
    int count = m_refCount.load(std::memory_order_acquire);
    while (count > 0 && !m_refCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel)) {
    }
}

void RvObject::doTeardown() const
{
    m_inTeardown.store(true, std::memory_order_release);
    teardown();
    m_inTeardown.store(false, std::memory_order_release);
}
