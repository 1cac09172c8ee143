#pragma once
// A short list of things made once and kept for the process, the last used
// first: a lookup moves what it finds to the front, and a new thing pushes
// out the one used least recently. Used on the GUI thread only.

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>

template <typename T>
class RvRecentlyUsed {
public:
    explicit RvRecentlyUsed(size_t capacity) : m_capacity(capacity) {}

    // The first thing kept that `matches` accepts, moved to the front; null
    // when there is none.
    template <typename Match>
    T* find(Match matches)
    {
        const auto found = std::find_if(m_items.begin(), m_items.end(), matches);
        if (found == m_items.end())
            return nullptr;
        if (found != m_items.begin()) {
            T item = std::move(*found);
            m_items.erase(found);
            m_items.push_front(std::move(item));
        }
        return &m_items.front();
    }
    // Keeps `item` first, letting go of the one used least recently when
    // the list is full.
    T& add(T item)
    {
        if (!m_items.empty() && m_items.size() >= m_capacity)
            m_items.pop_back();
        m_items.push_front(std::move(item));
        return m_items.front();
    }

    size_t size() const { return m_items.size(); }
    size_t capacity() const { return m_capacity; }
    // The things kept, the last used first.
    typename std::deque<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::deque<T>::const_iterator end() const { return m_items.end(); }

private:
    size_t m_capacity;
    std::deque<T> m_items;
};
