#pragma once
// Objects of the plug-in that are shown to reactors before their caller has
// taken a reference. The change hub takes no reference to what it reports,
// but a reactor may take and drop one, which would delete an object that
// nobody holds yet; and additions reported on a worker thread are handed to
// the GUI thread only for objects that someone holds. Such an object
// therefore holds a reference to itself while reactors see it, and keeps that
// reference pending afterwards: the first release by a holder that leaves
// references drops it, so the object still goes when its last holder lets
// go, as if it had been handed out with none. Until a holder's first release
// numRefs() therefore reads one more than the holders: 1 where a plain new
// object would read 0.

#include "core/rv_object.h"

#include <atomic>

template <class Base>
class VrkSelfReferenced : public Base {
protected:
    // Calls notify() with the object kept alive; a reactor may take and drop
    // references to it meanwhile.
    template <class F>
    void withSelfReference(F&& notify)
    {
        if (this->numRefs() > 0) {
            RvObjectSmartPtr<Base> hold(this);
            notify();
            return;
        }
        this->addRef();
        m_notifying.fetch_add(1);
        notify();
        m_notifying.fetch_sub(1);
        m_pending.fetch_add(1);
    }

    void teardown() const override
    {
        if (m_notifying.load() > 0)
            return;
        // Inside teardown a release only counts down; the caller's release
        // then deletes the object when nothing else holds it.
        for (int n = m_pending.exchange(0); n > 0; --n)
            this->release();
    }

private:
    mutable std::atomic<int> m_pending{0};
    std::atomic<int> m_notifying{0};
};
