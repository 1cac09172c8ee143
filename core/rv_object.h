#pragma once
// Reference-counted base of the model objects and the owning pointer over it.

#include <atomic>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

class RvObject {
public:
    virtual ~RvObject() = 0;

    // Increments the count unless the object is already being deleted.
    void addRef() const;

    // Drops one reference. When references remain, teardown() gets the chance
    // to drop references the object holds to itself (cycles); when none
    // remain, the object is deleted.
    void release() const;
    // Drops one reference and never deletes: ends a hold an object took on
    // itself while it might otherwise lose its last reference (it keeps the
    // count it had before the hold, possibly 0).
    void releaseKeepAlive() const;

    int numRefs() const { return m_refCount.load(std::memory_order_acquire); }

    // A count belongs to one object and is never copied.
    RvObject& operator=(const RvObject&) { return *this; }

protected:
    RvObject() = default;
    RvObject(const RvObject&) : RvObject() {}

    virtual void teardown() const {}

private:
    void doTeardown() const;

    // Counts are atomic because the idea finder's worker shares model objects
    // with the GUI thread.
    mutable std::atomic<int> m_refCount{0};
    mutable std::atomic<bool> m_inTeardown{false};
};

// Owning pointer that holds one reference of an RvObject-derived object.
template <class T>
class RvObjectSmartPtr {
public:
    RvObjectSmartPtr() noexcept = default;
    RvObjectSmartPtr(std::nullptr_t) noexcept {}
    RvObjectSmartPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->addRef();
    }
    RvObjectSmartPtr(const RvObjectSmartPtr& other) : RvObjectSmartPtr(other.m_p) {}
    RvObjectSmartPtr(RvObjectSmartPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    RvObjectSmartPtr(const RvObjectSmartPtr<U>& other) : RvObjectSmartPtr(other.get())
    {
    }

    ~RvObjectSmartPtr() { reset(); }

    // The new object gets its reference before the old one is released, so
    // assigning the held object to itself keeps it alive.
    RvObjectSmartPtr& operator=(T* p)
    {
        if (p)
            p->addRef();
        T* old = m_p;
        m_p = p;
        if (old)
            old->release();
        return *this;
    }
    RvObjectSmartPtr& operator=(const RvObjectSmartPtr& other) { return *this = other.m_p; }
    RvObjectSmartPtr& operator=(RvObjectSmartPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = m_p;
            m_p = other.m_p;
            other.m_p = nullptr;
            if (old)
                old->release();
        }
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    RvObjectSmartPtr& operator=(const RvObjectSmartPtr<U>& other)
    {
        return *this = other.get();
    }

    void reset() { *this = static_cast<T*>(nullptr); }

    T* get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    bool operator!() const noexcept { return m_p == nullptr; }

private:
    T* m_p = nullptr;
};

template <class T, class U>
bool operator==(const RvObjectSmartPtr<T>& a, const RvObjectSmartPtr<U>& b)
{
    return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const RvObjectSmartPtr<T>& a, const RvObjectSmartPtr<U>& b)
{
    return a.get() != b.get();
}
template <class T, class U>
bool operator==(const RvObjectSmartPtr<T>& a, const U* b)
{
    return a.get() == b;
}
template <class T, class U>
bool operator!=(const RvObjectSmartPtr<T>& a, const U* b)
{
    return a.get() != b;
}
template <class T, class U>
bool operator==(const U* a, const RvObjectSmartPtr<T>& b)
{
    return a == b.get();
}
template <class T, class U>
bool operator!=(const U* a, const RvObjectSmartPtr<T>& b)
{
    return a != b.get();
}
template <class T>
bool operator==(const RvObjectSmartPtr<T>& a, std::nullptr_t)
{
    return !a;
}
template <class T>
bool operator!=(const RvObjectSmartPtr<T>& a, std::nullptr_t)
{
    return !!a;
}
template <class T>
bool operator<(const RvObjectSmartPtr<T>& a, const RvObjectSmartPtr<T>& b)
{
    return std::less<T*>()(a.get(), b.get());
}
