#include "core/rv_safe_file.h"

#include "core/rv_error.h"
#include "core/rv_xml_load.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RvSafeFile {

namespace {

const char kTag[] = ".saving-";
constexpr std::size_t kTagLength = sizeof kTag - 1;
constexpr std::size_t kRandomLength = 6;  // mkstemp's XXXXXX

// The process's umask, read without changing it (another thread may be
// creating files); the brief umask(0) round trip only where /proc is missing.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "Umask:") == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool isTemporary(const std::string& name)
{
    // "." + at least one character + ".saving-" + six characters.
    if (name.size() < 2 + kTagLength + kRandomLength || name[0] != '.')
        return false;
    const std::size_t tag = name.size() - kRandomLength - kTagLength;
    if (name.compare(tag, kTagLength, kTag) != 0)
        return false;
    for (std::size_t i = name.size() - kRandomLength; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new temporary file beside `target`, open and locked; -1 when the
// folder refuses. A stale-file sweep of another process may remove the name
// between its creation and the lock: then another name is taken.
int createTemporary(const std::string& folder, const std::string& name, std::string& temp)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string pattern = folder + "/." + name + kTag + "XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat info;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) {
            temp = buffer.data();
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

}  // namespace

bool isTemporaryName(const wxString& name) { return isTemporary(std::string(name.fn_str())); }

void removeStaleTemporaries(const wxString& folder)
{
    const std::string dir(folder.fn_str());
    DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!listing)
        return;
    const int dirFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporary(entry->d_name))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat info;
        // A lock we get is one no running save holds.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(listing);
}

int write(const wxString& path, const void* data, std::size_t size)
{
    wxFileName target(path);
    target.MakeAbsolute();
    const std::string full(target.GetFullPath().fn_str());
    const std::string folder(target.GetPath().fn_str());
    const std::string name(target.GetFullName().fn_str());
    if (name.empty())
        return Rv::eFailedToOpenFile;
    removeStaleTemporaries(target.GetPath());

    std::string temp;
    const int fd = createTemporary(folder, name, temp);
    if (fd < 0)
        return Rv::eFailedToOpenFile;
    // The temporary file is private: the written file keeps the mode of the
    // one it replaces, a new one gets what the umask allows.
    struct stat old;
    const mode_t mode = ::stat(full.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0 && ::fchmod(fd, mode) == 0 &&
              ::rename(temp.c_str(), full.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    // Closing releases the lock, after the name is gone or renamed.
    ok = ::close(fd) == 0 && ok;
    return ok ? Rv::eNoError : Rv::eFailedToOpenFile;
}

int writeXml(const wxXmlDocument& doc, const wxString& path, wxString* message)
{
    wxMemoryOutputStream memory;
    if (!doc.Save(memory, 2) || !memory.IsOk()) {
        if (message)
            *message = wxGetTranslation("The document could not be written.");
        return Rv::eDataOutOfRange;
    }
    const wxStreamBuffer* buffer = memory.GetOutputStreamBuffer();
    const void* bytes = buffer->GetBufferStart();
    const std::size_t size = memory.GetLength();
    wxXmlDocument check;
    wxString why;
    if (RvXml::loadBuffer(bytes, size, check, &why) != Rv::eNoError) {
        if (message)
            *message = why;
        return Rv::eDataOutOfRange;
    }
    return write(path, bytes, size);
}

}  // namespace RvSafeFile
