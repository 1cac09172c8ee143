#pragma once
// A small tmpfs mounted on a fresh folder while it lives, which fill() makes
// completely full: writes into it fail with ENOSPC, as on a full disk.
// Mounting needs root: `why` says what stopped it when mounted() is false,
// and the test then skips with that message.

#include "test_home.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace qtest {

class FullDisk {
public:
    explicit FullDisk(const char* size = "256k") : m_dir(makeTempDir("tmpfs"))
    {
        if (::geteuid() != 0) {
            why = "the full-disk test mounts a tmpfs and runs as root only";
            return;
        }
        if (::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0) {
            why = std::string("could not mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(m_dir.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& dir() const { return m_dir; }

    // Writes a filler file until the disk refuses; true when it is full.
    bool fill()
    {
        const int fd = ::open((m_dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::vector<char> block(4096, 'x');
        bool full = false;
        while (true) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n < 0) {
                full = errno == ENOSPC;
                break;
            }
        }
        // Small writes take the last partial block.
        while (::write(fd, block.data(), 1) == 1) {
        }
        ::close(fd);
        return full;
    }
    // Frees the disk again.
    void empty() { ::unlink((m_dir + "/filler").c_str()); }

    std::string why;

private:
    std::string m_dir;
    bool m_mounted = false;
};

}  // namespace qtest
