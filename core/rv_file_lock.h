#pragma once
// A file held open, and locked with flock once lock() succeeds, while its
// holder lives: the holder closes the file as it goes, which releases the
// lock. Copies of the program take turns through such locks (a folder's
// lock), and a save's temporary file is locked while the save runs.
//
// Each step that fails says so and leaves errno as the system set it, so
// that the caller can give the system's reason.

#include <fcntl.h>
#include <sys/types.h>

class RvFileLock {
public:
    // Whether lock() waits for a lock another holds, or fails at once (EWOULDBLOCK).
    enum class Wait { Block, Fail };

    // No file.
    RvFileLock() = default;
    // The file `path` opened with open(2)'s `flags` (and `mode` where it is
    // created), relative to the folder open as `folder` (AT_FDCWD: the
    // working folder); isOpen() tells whether the system opened it.
    RvFileLock(int folder, const char* path, int flags, mode_t mode = 0);
    RvFileLock(RvFileLock&& other) noexcept;
    RvFileLock& operator=(RvFileLock&& other) noexcept;
    RvFileLock(const RvFileLock&) = delete;
    RvFileLock& operator=(const RvFileLock&) = delete;
    ~RvFileLock();

    bool isOpen() const { return m_fd >= 0; }
    // The open file's descriptor, -1 when none is open.
    int fd() const { return m_fd; }

    // Takes the file's exclusive lock; a wait the system interrupts is taken
    // up again. False when no file is open (EBADF) or the system refuses.
    bool lock(Wait wait);

    // Closes the file now, releasing its lock; false when the system
    // reports the close failed (the file is closed all the same).
    bool close();

private:
    int m_fd = -1;
};
