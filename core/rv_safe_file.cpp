#include "core/rv_safe_file.h"

#include "core/rv_error.h"
#include "core/rv_file_lock.h"
#include "core/rv_xml_load.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RvSafeFile {

namespace {

// No other program names its files so: the word, and a random number of 16
// lowercase hexadecimal digits (no word of a language fills that).
const char kTag[] = ".quarvel-save-";
constexpr std::size_t kTagLength = sizeof kTag - 1;
constexpr std::size_t kRandomLength = 16;
const char kHexDigits[] = "0123456789abcdef";
// A folder whose file system does not say its name limit.
constexpr long kDefaultNameMax = 255;
// Names taken by another file before a free one is found.
constexpr int kCreateAttempts = 8;
// Symbolic links followed from a saved name to its file, as many as Linux
// follows in one path; a longer chain is taken for a loop.
constexpr int kMaxLinks = 40;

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

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isTemporary(const std::string& name)
{
    // "." + at least one character of the target's name + the tag + the number.
    if (name.size() < 2 + kTagLength + kRandomLength || name[0] != '.')
        return false;
    const std::size_t tag = name.size() - kRandomLength - kTagLength;
    if (name.compare(tag, kTagLength, kTag) != 0)
        return false;
    for (std::size_t i = name.size() - kRandomLength; i < name.size(); ++i) {
        if (!isHexDigit(name[i]))
            return false;
    }
    return true;
}

std::uint64_t randomNumber()
{
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The system's text for an error number.
void setReason(wxString* reason, int error)
{
    if (reason)
        *reason = wxSysErrorMsgStr(static_cast<unsigned long>(error));
}

int failure(wxString* reason, int error)
{
    setReason(reason, error);
    return Rv::eFailedToOpenFile;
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

// A new temporary file beside `target`, open and locked; none open, with
// errno set, when the folder refuses. A stale-file sweep of another process
// may remove the name between its creation and the lock: then another name
// is taken.
RvFileLock createTemporary(const std::string& folder, const std::string& name, std::string& temp)
{
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = kDefaultNameMax;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const std::string path = folder + "/" + temporaryName(name, randomNumber(), static_cast<std::size_t>(nameMax));
        RvFileLock file(AT_FDCWD, path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (!file.isOpen()) {
            if (errno == EEXIST)
                continue;
            return file;
        }
        struct stat info;
        if (file.lock(RvFileLock::Wait::Fail) && ::fstat(file.fd(), &info) == 0 && info.st_nlink > 0) {
            temp = path;
            return file;
        }
    }
    errno = EEXIST;
    return RvFileLock();
}

// The file a save of `path` writes: the end of its chain of symbolic links,
// so that a link stays and the file it names gets the bytes. A link whose
// target does not exist yet leads to that target, which the save makes.
// False with errno set (ELOOP for a loop) when the chain cannot be followed.
bool followLinks(std::filesystem::path& path)
{
    for (int links = 0;; ++links) {
        std::error_code error;
        // What cannot be looked at is written as named: the write says why it fails.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return true;
        if (links == kMaxLinks) {
            errno = ELOOP;
            return false;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            errno = error.value();
            return false;
        }
        // A relative target is read from the link's folder ("dir/.." is left
        // for the system: the folder may be a link itself).
        path = path.parent_path() / target;
    }
}

// Makes a rename in the folder last: without it a power cut may bring the
// old file back under the name. A file system that cannot flush a folder
// (EINVAL) has nothing to flush.
bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// removeStaleTemporaries() of a folder named by its bytes.
void sweep(const std::string& dir)
{
    DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!listing)
        return;
    const int dirFd = ::dirfd(listing);
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporary(entry->d_name))
            continue;
        RvFileLock file(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (!file.isOpen())
            continue;
        struct stat info;
        struct stat named;
        // A lock we get is one no running save holds; the name must still
        // be the file locked.
        if (::fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == user && info.st_nlink == 1 &&
            file.lock(RvFileLock::Wait::Fail) && ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == info.st_dev && named.st_ino == info.st_ino)
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(listing);
}

// The whole file, or false with errno set.
bool readAll(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char chunk[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return n == 0;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

bool isTemporaryName(const wxString& name)
{
    return isTemporary(std::string(name.fn_str()));
}

std::string temporaryName(const std::string& name, std::uint64_t random, std::size_t nameMax)
{
    std::string suffix(kTag);
    for (std::size_t i = 0; i < kRandomLength; ++i)
        suffix += kHexDigits[(random >> (4 * (kRandomLength - 1 - i))) & 0xF];
    // At least one character of the target's name stays.
    const std::size_t room = nameMax > 2 + suffix.size() ? nameMax - 1 - suffix.size() : 1;
    std::size_t cut = std::min(name.size(), room);
    // Not inside a UTF-8 character: its continuation bytes are 10xxxxxx.
    while (cut > 1 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return "." + name.substr(0, cut) + suffix;
}

void removeStaleTemporaries(const wxString& folder)
{
    sweep(std::string(folder.fn_str()));
}

int write(const wxString& path, const void* data, std::size_t size, wxString* reason)
{
    wxFileName absolute(path);
    absolute.MakeAbsolute();
    std::filesystem::path target(std::string(absolute.GetFullPath().fn_str()));
    if (!followLinks(target))
        return failure(reason, errno);
    const std::string full = target.string();
    const std::string folder = target.parent_path().string();
    const std::string name = target.filename().string();
    if (name.empty())
        return failure(reason, EISDIR);
    sweep(folder);

    std::string temp;
    RvFileLock file = createTemporary(folder, name, temp);
    if (!file.isOpen())
        return failure(reason, errno);
    // The temporary file is private: the written file keeps the mode of the
    // one it replaces, a new one gets what the umask allows.
    struct stat old;
    const mode_t mode = ::stat(full.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    int error = 0;
    const auto step = [&error](bool done) {
        if (!done && error == 0)
            error = errno != 0 ? errno : EIO;
        return done;
    };
    const int fd = file.fd();
    bool ok = step(writeAll(fd, static_cast<const char*>(data), size)) && step(::fsync(fd) == 0) &&
              step(::fchmod(fd, mode) == 0) && step(::rename(temp.c_str(), full.c_str()) == 0);
    if (!ok)
        ::unlink(temp.c_str());
    // Closing releases the lock, after the name is gone or renamed.
    ok = step(file.close()) && ok;
    ok = ok && step(syncFolder(folder));
    return ok ? Rv::eNoError : failure(reason, error);
}

int write(const wxString& path, const wxMemoryOutputStream& bytes, wxString* reason)
{
    return write(path, bytes.GetOutputStreamBuffer()->GetBufferStart(), bytes.GetLength(), reason);
}

int copy(const wxString& from, const wxString& to, wxString* reason)
{
    std::string bytes;
    if (!readAll(std::string(from.fn_str()), bytes))
        return failure(reason, errno);
    return write(to, bytes.data(), bytes.size(), reason);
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
    wxXmlDocument check;
    wxString why;
    if (RvXml::loadBuffer(buffer->GetBufferStart(), memory.GetLength(), check, &why) != Rv::eNoError) {
        if (message)
            *message = why;
        return Rv::eDataOutOfRange;
    }
    return write(path, memory, message);
}

}  // namespace RvSafeFile
