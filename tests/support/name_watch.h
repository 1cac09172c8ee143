#pragma once
// Watches, while it lives, whether a file's name in a folder ever goes
// missing (removed, or renamed away). A save through a temporary file renames
// the new file over the old one: the name is never missing, so a kill at any
// moment leaves the old file or the new one.

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace qtest {

class NameWatch {
public:
    NameWatch(const std::string& folder, const std::string& name)
        : m_name(name),
          m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_watching = m_fd >= 0 && ::inotify_add_watch(m_fd, folder.c_str(), IN_DELETE | IN_MOVED_FROM) >= 0;
    }
    ~NameWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NameWatch(const NameWatch&) = delete;
    NameWatch& operator=(const NameWatch&) = delete;

    bool watching() const { return m_watching; }

    // Whether the name went missing since the watch began.
    bool wentMissing()
    {
        alignas(inotify_event) char buffer[16 * 1024];
        ssize_t got;
        while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && m_name == event->name)
                    m_missing = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_missing;
    }

private:
    std::string m_name;
    int m_fd;
    bool m_watching = false;
    bool m_missing = false;
};

}  // namespace qtest
