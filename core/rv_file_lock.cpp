/*
 * Owns one file descriptor, with -1 standing for none, and hands it on by move so that a single
 * holder closes it and thereby ends its lock.
 */
#include "core/rv_file_lock.h"

#include <cerrno>
#include <utility>

#include <sys/file.h>
#include <unistd.h>

RvFileLock::RvFileLock(int folder, const char* path, int flags, mode_t mode) : m_fd(::openat(folder, path, flags, mode))
{
}

RvFileLock::RvFileLock(RvFileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1))
{
}

RvFileLock& RvFileLock::operator=(RvFileLock&& other) noexcept
{
    if (this != &other) {
        // The file held so far is closed first; overwriting its descriptor would leave it open and
        // locked.
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

RvFileLock::~RvFileLock()
{
    // Closing may change errno, and a caller returning after a failed step still needs that step's
    // reason.
    const int error = errno;
    close();
    errno = error;
}

bool RvFileLock::lock(Wait wait)
{
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    const int operation = wait == Wait::Block ? LOCK_EX : LOCK_EX | LOCK_NB;
    int result;
    // Only an interrupted wait is repeated; any other failure, EWOULDBLOCK included, ends the
    // loop.
    while ((result = ::flock(m_fd, operation)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

bool RvFileLock::close()
{
    if (m_fd < 0)
        return true;
    // The descriptor is gone whatever close says (Linux): it is not closed twice.
    return ::close(std::exchange(m_fd, -1)) == 0;
}
