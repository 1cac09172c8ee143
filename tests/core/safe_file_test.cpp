// Files written through a temporary file: the names of our temporary files,
// stale ones of killed saves removed while a running save's stays, the mode
// of the replaced file kept, a full disk leaving the old file and nothing
// else, and an XML document that would not open again never written; a
// symbolic link saved through stays a link, and what fsync finds on disk.
#include "core/rv_error.h"
#include "core/rv_file_lock.h"
#include "core/rv_safe_file.h"
#include "file_size_limit.h"
#include "full_disk.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Called with each descriptor fsync is given in this program, before the
// real fsync runs; empty when no test watches.
std::function<void(int)> g_onFsync;

}  // namespace

// Stands in for the C library's fsync in this program (the library's calls
// resolve here first): shows the descriptor to the watching test, then syncs.
extern "C" int fsync(int fd)
{
    // An empty std::function throws when it is called, so most of this program's flushes pass
    // straight by the hook. The hook runs first, so a test sees the file as it was when the flush
    // was asked for.
    if (g_onFsync)
        g_onFsync(fd);
    // RTLD_NEXT finds the definition after this one in the search order. A plain call to fsync
    // here would come back to this function without end. The lookup is done once, at the first
    // call.
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

// Latin-1 maps every byte to one character and back, so the bytes come through unchanged whatever
// they are. That lets the tests compare binary content, and also read a file through its
// /proc/self/fd name.
std::string readAll(const std::string& path)
{
    wxFFile file(wxString::FromUTF8(path), "rb");
    wxString text;
    file.ReadAll(&text, wxConvISO8859_1);
    return text.ToStdString(wxConvISO8859_1);
}

// Creates the file or cuts an old one to nothing first. The bytes are out once the function
// returns, as the wxFFile closes in its destructor.
void writeText(const std::string& path, const std::string& text)
{
    wxFFile file(wxString::FromUTF8(path), "wb");
    file.Write(text.data(), text.size());
}

// Lists plain names, not paths. Hidden files are asked for because our temporary names begin with
// a dot. Without wxDIR_DIRS, folders are neither listed nor entered, so a test that makes a folder
// has to check it separately. The names are sorted because a directory gives its entries in no
// fixed order.
std::vector<std::string> filesIn(const std::string& dir)
{
    wxArrayString found;
    wxDir::GetAllFiles(dir, &found, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    std::vector<std::string> names;
    for (const wxString& f : found)
        names.push_back(f.AfterLast('/').utf8_string());
    std::sort(names.begin(), names.end());
    return names;
}

// A temporary file's name as a killed save of this program leaves it.
std::string ourTemporary(const std::string& target, std::uint64_t random = 0x0123456789abcdefULL)
{
    // 255 is the longest name, in bytes, that the result may have; targets as short as the ones
    // used here are not cut.
    return RvSafeFile::temporaryName(target, random, 255);
}

TEST(SafeFile, TemporaryNames)
{
    // The generator's digits run over 0-9 and a-f: each end of each range is
    // ours, the characters beside them are not.
    struct Case {
        std::string name;
        bool ours;
    };
    // In ASCII '/' and ':' stand just before '0' and just after '9', and '`' and 'g' just before
    // 'a' and just after 'f'. Capital hex digits are refused too. The other refused names lack the
    // leading dot or the target's name, or have 15 or 17 digits instead of 16.
    const std::vector<Case> cases = {
        {ourTemporary("chart.vrkc", 0), true},
        {ourTemporary("chart.vrkc", 0x9999999999999999ULL), true},
        {ourTemporary("chart.vrkc", 0xaaaaaaaaaaaaaaaaULL), true},
        {ourTemporary("chart.vrkc", 0xffffffffffffffffULL), true},
        {ourTemporary("x", 0x09af09af09af09afULL), true},
        {".chart.vrkc.quarvel-save-0000000000000000", true},
        {".chart.vrkc.quarvel-save-9999999999999999", true},
        {".chart.vrkc.quarvel-save-aaaaaaaaaaaaaaaa", true},
        {".chart.vrkc.quarvel-save-ffffffffffffffff", true},
        {".chart.vrkc.quarvel-save-000000000000000/", false},
        {".chart.vrkc.quarvel-save-000000000000000:", false},
        {".chart.vrkc.quarvel-save-000000000000000`", false},
        {".chart.vrkc.quarvel-save-000000000000000g", false},
        {".chart.vrkc.quarvel-save-000000000000000A", false},
        {".chart.vrkc.quarvel-save-000000000000000F", false},
        {"/hart.vrkc.quarvel-save-0000000000000000", false},
        {"chart.vrkc.quarvel-save-0123456789abcdef", false},
        {".quarvel-save-0123456789abcdef", false},
        {".chart.vrkc.quarvel-save-0123456789abcde", false},
        {".chart.vrkc.quarvel-save-0123456789abcdef0", false},
        {".chart.vrkc.quarvel-save-backupdraft2notes", false},
        // Names a user gives: the program's former six-letter form too.
        {".notes.saving-backup", false},
        {".thesis.odt.saving-draft2", false},
        {".chart.vrkc.saving-Ab12Cd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RvSafeFile::isTemporaryName(c.name), c.ours) << c.name;
    // Pins the exact layout: a dot, the target's name, ".quarvel-save-" and 16 lower-case hex
    // digits. The number is padded, so 0x0123456789abcdef keeps its leading zero.
    EXPECT_EQ(ourTemporary("chart.vrkc", 0x0123456789abcdefULL), ".chart.vrkc.quarvel-save-0123456789abcdef");
}

// The sweep is part of write(): saving chart.vrkc also clears its folder of leftovers. A file goes
// only if its name has our form, it is a plain file with a single name, and no save holds its
// lock.
TEST(SafeFile, TheSweepRemovesOnlyStaleTemporariesOfTheProgram)
{
    const std::string dir = qtest::makeTempDir("sweep");
    const std::string stale = ourTemporary("chart.vrkc");
    // The last of these has our ending and 16 good digits, and differs from a temporary name by
    // the leading dot alone.
    const std::vector<std::string> users = {".notes.saving-backup", ".thesis.odt.saving-draft2",
                                            ".chart.vrkc.saving-Ab12Cd", "chart.vrkc.quarvel-save-0123456789abcdef"};
    for (const std::string& name : users)
        writeText(dir + "/" + name, "the user's own");
    // Nobody holds a lock on this file, which is what makes it stale; its age plays no part here,
    // as it was made a moment ago.
    writeText(dir + "/" + stale, "killed save");
    // Our name, but not a plain file of one name: never ours to remove.
    const std::string linked = ourTemporary("linked.vrkc");
    writeText(dir + "/" + linked, "the user's own");
    // The second name raises the file's link count to 2, which is how it differs from the stale
    // file above.
    ASSERT_EQ(::link((dir + "/" + linked).c_str(), (dir + "/hard link").c_str()), 0);
    const std::string folder = ourTemporary("folder.vrkc");
    ASSERT_EQ(::mkdir((dir + "/" + folder).c_str(), 0700), 0);

    const std::string text = "saved";
    ASSERT_EQ(RvSafeFile::write(dir + "/chart.vrkc", text.data(), text.size()), 0);
    std::vector<std::string> expected = users;
    // The folder is not in this list because filesIn() leaves folders out; it is checked by itself
    // at the end.
    expected.insert(expected.end(), {"chart.vrkc", "hard link", linked});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(dir), expected) << "the stale temporary alone is gone";
    for (const std::string& name : users)
        EXPECT_EQ(readAll(dir + "/" + name), "the user's own") << name;
    EXPECT_TRUE(wxDirExists(dir + "/" + folder));
}

// Root may delete any file here, so the system would not stop the sweep. The file has our name
// form, one link and no lock, which leaves its owner as the one thing that can save it.
TEST(SafeFile, TheSweepLeavesTemporariesOfOtherUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    // In a folder shared with another user, that user's save may have been
    // killed: its file is not ours to remove.
    const std::string dir = qtest::makeTempDir("shared");
    const std::string theirs = dir + "/" + ourTemporary("chart.vrkc");
    writeText(theirs, "another user's save");
    ASSERT_EQ(::chown(theirs.c_str(), 4242, 4242), 0);
    const std::string text = "saved";
    ASSERT_EQ(RvSafeFile::write(dir + "/other.vrkc", text.data(), text.size()), 0);
    EXPECT_EQ(readAll(theirs), "another user's save");
}

// Each case saves through link.vrkc and expects the bytes in the file at the end of the links, the
// links themselves unchanged, and the temporary file gone from both folders.
TEST(SafeFile, ALinkStaysALinkAndTheFileItNamesIsWritten)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // A target starting with '@' is absolute: the '@' is replaced by the test's folder, whose
        // path is not known until the test runs. A relative target counts from the folder of its
        // own link, so "real.vrkc" in sync/middle means sync/real.vrkc.
        std::vector<std::pair<std::string, std::string>> links;  // name, target: the saved name comes first
        std::string written;                                     // the file that gets the bytes
    };
    const std::vector<Case> cases = {
        {"into a synced folder", {{"link.vrkc", "sync/real.vrkc"}}, "sync/real.vrkc"},
        {"a chain of links", {{"link.vrkc", "sync/middle"}, {"sync/middle", "real.vrkc"}}, "sync/real.vrkc"},
        {"up and down again", {{"link.vrkc", "../d/sync/real.vrkc"}}, "sync/real.vrkc"},
        {"an absolute target", {{"link.vrkc", "@/sync/real.vrkc"}}, "sync/real.vrkc"},
        {"a target not made yet", {{"link.vrkc", "sync/new.vrkc"}}, "sync/new.vrkc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra level "d" gives "../d/sync/real.vrkc" a known folder to climb out of and come
        // back into.
        const std::string dir = qtest::makeTempDir("links") + "/d";
        ASSERT_TRUE(fs::create_directories(dir + "/sync"));
        writeText(dir + "/sync/real.vrkc", "old chart");
        ::chmod((dir + "/sync/real.vrkc").c_str(), 0640);
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target[0] == '@' ? dir + target.substr(1) : target, dir + "/" + name);

        // The folder flushed is the written file's, after the rename.
        std::vector<std::string> syncedFolders;
        // Notes each folder flushed together with what the written file holds at that moment. A
        // flush before the rename would record "old chart", or nothing for a file not made yet,
        // and so fail the comparison below.
        g_onFsync = [&](int fd) {
            struct stat info;
            if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
                syncedFolders.push_back(fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string() + " " +
                                        readAll(dir + "/" + c.written));
        };
        const std::string text = "new chart";
        wxString reason;
        EXPECT_EQ(RvSafeFile::write(dir + "/link.vrkc", text.data(), text.size(), &reason), 0) << reason;
        // The hook refers to locals of this loop, so it has to be cleared before they go, and
        // before a failed ASSERT can leave the test.
        g_onFsync = nullptr;

        EXPECT_EQ(readAll(dir + "/" + c.written), text);
        for (const auto& [name, target] : c.links) {
            // With an error_code, read_symlink gives an empty path for a name that is no longer a
            // link. The comparison then fails for that name instead of an exception ending the
            // test.
            std::error_code notALink;
            EXPECT_EQ(fs::read_symlink(dir + "/" + name, notALink).string(),
                      target[0] == '@' ? dir + target.substr(1) : target)
                << name << " stays a link";
        }
        // A file that did not exist before has no permissions to keep, so that case is left out.
        if (c.written == "sync/real.vrkc") {
            struct stat info;
            ASSERT_EQ(::stat((dir + "/sync/real.vrkc").c_str(), &info), 0);
            // The mask drops the file type bits: a regular file's st_mode of 0100640 becomes 0640.
            EXPECT_EQ(info.st_mode & 07777, 0640u) << "the file keeps its permissions";
        }
        // Exactly one folder flush is expected. The path is made canonical because the /proc link
        // read in the hook gives the resolved path.
        EXPECT_EQ(syncedFolders, std::vector<std::string>{fs::canonical(dir + "/sync").string() + " " + text});
        // Looks in the link's folder and in sync, since a temporary could be left beside either
        // name.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
            EXPECT_FALSE(RvSafeFile::isTemporaryName(entry.path().filename().string())) << entry.path();
    }
}

// Following the links must end with an error instead of running on. Both a loop of two links and a
// link to itself are tried, and the reason is the system's own text for the condition.
TEST(SafeFile, ALoopOfLinksIsAClearError)
{
    namespace fs = std::filesystem;
    const std::string dir = qtest::makeTempDir("loop");
    fs::create_symlink("b.vrkc", dir + "/a.vrkc");
    fs::create_symlink("a.vrkc", dir + "/b.vrkc");
    fs::create_symlink("self.vrkc", dir + "/self.vrkc");
    for (const char* name : {"a.vrkc", "self.vrkc"}) {
        SCOPED_TRACE(name);
        const std::string text = "chart";
        wxString reason;
        EXPECT_EQ(RvSafeFile::write(dir + "/" + name, text.data(), text.size(), &reason), Rv::eFailedToOpenFile);
        EXPECT_EQ(reason, "Too many levels of symbolic links");
    }
    std::error_code notALink;
    EXPECT_EQ(fs::read_symlink(dir + "/a.vrkc", notALink), "b.vrkc");
    EXPECT_EQ(fs::read_symlink(dir + "/self.vrkc", notALink), "self.vrkc");
    // The links lead nowhere but are still listed as files, so this shows both that they survived
    // and that no temporary was left beside them.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"a.vrkc", "b.vrkc", "self.vrkc"}));
}

// Looks at the save from inside its own flush: by then the file must hold all the bytes, still
// have its temporary name, and be locked so that another save's sweep leaves it alone.
TEST(SafeFile, TheBytesAreOnDiskAndTheTemporaryLockedWhenItIsFlushed)
{
    const std::string dir = qtest::makeTempDir("flushed");
    writeText(dir + "/chart.vrkc", "old");
    struct Flush {
        std::string name;
        std::string bytes;
        bool lockedByTheSave;
    };
    std::vector<Flush> files;
    g_onFsync = [&](int fd) {
        struct stat info;
        // The folder is flushed through the same function, so anything that is not a regular file
        // is passed over.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
            return;
        const std::string open = "/proc/self/fd/" + std::to_string(fd);
        // A second open of the file takes its own lock: it fails while the save holds one.
        const int other = ::open(open.c_str(), O_RDONLY | O_CLOEXEC);
        // An flock belongs to one opening of a file, not to the process, so this second opening
        // competes with the save even though both are in one process. LOCK_NB makes it fail at
        // once; without it the test would wait for a lock that its own caller holds.
        const bool locked = other >= 0 && ::flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (other >= 0)
            ::close(other);
        // The /proc link gives the name the file has right now. Reading it through another
        // descriptor shows what was really handed to the system, not what still waits in a buffer
        // of the program.
        files.push_back({std::filesystem::read_symlink(open).filename().string(), readAll(open), locked});
    };
    // 204800 bytes, so that a last part not yet written out would show as a shorter file.
    const std::string text(200 * 1024, 'n');
    const int rc = RvSafeFile::write(dir + "/chart.vrkc", text.data(), text.size());
    g_onFsync = nullptr;
    // The result is kept and checked after the hook is cleared, because a failed ASSERT returns at
    // once and would leave the hook pointing at dead locals.
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(files.size(), 1u) << "the file is flushed once";
    EXPECT_TRUE(RvSafeFile::isTemporaryName(files[0].name)) << files[0].name << ": flushed before it takes the name";
    // Compared by hand so that a failure prints the size and not 200 KB of text.
    EXPECT_TRUE(files[0].bytes == text) << "complete: " << files[0].bytes.size() << " bytes";
    EXPECT_TRUE(files[0].lockedByTheSave);
    EXPECT_EQ(readAll(dir + "/chart.vrkc"), text);
}

// A child process saves a large file and is killed in the middle. The old or the new file must be
// there whole, and the next save in the folder must clear what the child left.
TEST(SafeFile, AKilledSaveLeavesAWholeFileAndItsTemporaryGoesLater)
{
    const std::string dir = qtest::makeTempDir("killed");
    writeText(dir + "/chart.vrkc", "old");
    writeText(dir + "/.notes.saving-backup", "the user's own");
    // The watch is set before the fork, so the creation of the temporary file cannot be missed
    // however fast the child runs.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
    constexpr std::size_t kLarge = 16u << 20;  // the save runs for a while
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves by _exit below, so the test program's own exit handlers and buffered
        // output are not run a second time.
        const std::string large(kLarge, 'n');
        RvSafeFile::write(dir + "/chart.vrkc", large.data(), large.size());
        ::_exit(0);
    }
    // Killed as soon as its temporary file exists.
    pollfd created{watch, POLLIN, 0};
    // Any name created in the folder wakes this, and the child's first one is its temporary file.
    // The wait ends after 60 seconds if nothing comes.
    EXPECT_EQ(::poll(&created, 1, 60 * 1000), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(watch);
    // A child that had finished its save and left by itself would show an exit status instead of a
    // signal.
    EXPECT_TRUE(WIFSIGNALED(status));
    struct stat info;
    ASSERT_EQ(::stat((dir + "/chart.vrkc").c_str(), &info), 0);
    // The kill may land after the rename and before the child's exit. Then the file already has
    // its full 16777216 bytes, which is a good outcome too; at any other size it must still be the
    // old one.
    if (info.st_size != static_cast<off_t>(kLarge)) {
        EXPECT_EQ(readAll(dir + "/chart.vrkc"), "old") << "the old file or the new one, whole";
    }

    const std::string text = "saved";
    // Another target in the same folder is enough, as the sweep is not tied to the name being
    // saved. The system dropped the child's lock when it died, so the file now counts as stale.
    ASSERT_EQ(RvSafeFile::write(dir + "/other.vrkt", text.data(), text.size()), 0);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{".notes.saving-backup", "chart.vrkc", "other.vrkt"}))
        << "the killed save's temporary file is gone, the user's file stays";
}

TEST(SafeFile, NamesUpToTheLimitAreSaved)
{
    // The temporary name is cut to the folder's limit of 255 bytes; a
    // multi-byte character is never cut in two.
    const std::string e = "\xC3\xA9";  // é
    // The fixed parts take 31 bytes: the dot, 14 for ".quarvel-save-" and 16 digits. That leaves
    // 224 of 255 for the target's name. In the last name (1 + 125 * 2 + 4 = 255 bytes) the leading
    // "a" puts each two-byte character at an odd offset, so a cut at exactly 224 would fall inside
    // one.
    const std::vector<std::pair<const char*, std::string>> names = {
        {"240 bytes", std::string(236, 'a') + ".xml"},
        {"241 bytes", std::string(237, 'a') + ".xml"},
        {"254 bytes", std::string(250, 'a') + ".xml"},
        {"255 bytes", std::string(251, 'a') + ".xml"},
        {"255 bytes of two-byte characters", "a" +
                                                 [&] {
                                                     std::string s;
                                                     for (int i = 0; i < 125; ++i)
                                                         s += e;
                                                     return s;
                                                 }() +
                                                 ".xml"},
    };
    const std::string dir = qtest::makeTempDir("long");
    for (const auto& [what, name] : names) {
        SCOPED_TRACE(what);
        // The two ends of the random number's range: all digits 0 and all digits f.
        for (const std::uint64_t random : {0ULL, ~0ULL}) {
            const std::string temp = RvSafeFile::temporaryName(name, random, 255);
            EXPECT_LE(temp.size(), 255u);
            EXPECT_TRUE(RvSafeFile::isTemporaryName(wxString::FromUTF8(temp))) << temp;
            // FromUTF8 returns an empty string for bytes that are not valid UTF-8, which is how
            // half a character would show.
            EXPECT_FALSE(wxString::FromUTF8(temp).empty()) << "valid UTF-8: " << temp;
        }
        const std::string text = "saved";
        wxString reason;
        ASSERT_EQ(RvSafeFile::write(wxString::FromUTF8(dir + "/" + name), text.data(), text.size(), &reason), 0)
            << reason;
        EXPECT_EQ(readAll(dir + "/" + name), text);
        EXPECT_EQ(filesIn(dir), std::vector<std::string>{name});
        ::unlink((dir + "/" + name).c_str());
    }
}

TEST(SafeFile, WriteRemovesStaleTemporariesAndKeepsTheMode)
{
    const std::string dir = qtest::makeTempDir("safe");
    writeText(dir + "/chart.vrkc", "old");
    ::chmod((dir + "/chart.vrkc").c_str(), 0640);
    writeText(dir + "/" + ourTemporary("chart.vrkc"), "killed save");
    writeText(dir + "/" + ourTemporary("other.vrkt", 0xffffffffffffffffULL), "killed save");
    writeText(dir + "/chartAb12Cd", "the user's own");
    // A save running in another process holds its lock.
    const std::string busy = ourTemporary("busy.vrkc");
    writeText(dir + "/" + busy, "running save");
    // An open descriptor is all flock needs, read-only or not. Held through a separate opening,
    // the lock blocks the save in this process just as one from another process would.
    const int running = ::open((dir + "/" + busy).c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

    const std::string text = "new text";
    ASSERT_EQ(RvSafeFile::write(dir + "/chart.vrkc", text.data(), text.size()), 0);
    EXPECT_EQ(readAll(dir + "/chart.vrkc"), text);
    struct stat info;
    ASSERT_EQ(::stat((dir + "/chart.vrkc").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Both stale files are gone, including the one of another target, while the locked one stays.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{busy, "chart.vrkc", "chartAb12Cd"}));
    ::close(running);

    // Once that save is gone, its file is stale too; a new file gets the umask's mode.
    const mode_t mask = ::umask(027);
    // EXPECT and not ASSERT: a return from here would leave the changed umask in force for the
    // tests that follow.
    EXPECT_EQ(RvSafeFile::write(dir + "/new.vrkt", text.data(), text.size()), 0);
    ::umask(mask);
    ASSERT_EQ(::stat((dir + "/new.vrkt").c_str(), &info), 0);
    // A new file starts from 0666, and 0666 without the bits of 027 is 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"chart.vrkc", "chartAb12Cd", "new.vrkt"}));
}

// A file's lock is held by one holder at a time, until it closes the file or
// goes; what the system refused is left in errno for the caller's message.
TEST(FileLock, OneHolderAtATimeUntilItGoes)
{
    const std::string dir = qtest::makeTempDir("lock");
    const std::string path = dir + "/lock";
    writeText(path, "");
    // Kept by pointer so that the test can destroy this holder at a chosen moment.
    auto holder = std::make_unique<RvFileLock>(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_TRUE(holder->lock(RvFileLock::Wait::Block));
    RvFileLock other(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_TRUE(other.isOpen());
    // Cleared so that the value checked below can only come from the refused lock.
    errno = 0;
    EXPECT_FALSE(other.lock(RvFileLock::Wait::Fail));
    EXPECT_EQ(errno, EWOULDBLOCK);

    // Moved, the lock stays held; the holder left behind has no file.
    RvFileLock moved(std::move(*holder));
    // If the emptied holder still had the descriptor, its destructor would close it here and the
    // next lock() would succeed.
    holder.reset();
    EXPECT_FALSE(other.lock(RvFileLock::Wait::Fail)) << "still held by the holder it moved to";
    EXPECT_TRUE(moved.close());
    EXPECT_FALSE(moved.isOpen());
    EXPECT_TRUE(other.lock(RvFileLock::Wait::Fail)) << "released by close()";
    EXPECT_TRUE(other.close());
    {
        // Never closed by hand: the end of the block must release it.
        RvFileLock scoped(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_TRUE(scoped.lock(RvFileLock::Wait::Fail));
    }
    RvFileLock after(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_TRUE(after.lock(RvFileLock::Wait::Fail)) << "released as its holder went";

    const RvFileLock missing(AT_FDCWD, (dir + "/missing").c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(errno, ENOENT);
    // A holder made without a file refuses the lock and reports EBADF, the system's error for a
    // bad descriptor.
    RvFileLock none;
    EXPECT_FALSE(none.lock(RvFileLock::Wait::Fail));
    EXPECT_EQ(errno, EBADF);
}

// Whatever goes wrong, the old file keeps its content, no temporary is left and the reason is the
// system's own text.
TEST(SafeFile, FailedWritesLeaveTheOldFileAndNoTemporaryAndSayWhy)
{
    const std::string dir = qtest::makeTempDir("safe");
    writeText(dir + "/kept.xml", "old");
    ::mkdir((dir + "/folder.vrkc").c_str(), 0700);
    ::mkdir((dir + "/locked").c_str(), 0500);
    const std::string text(100, 'n');  // past the small file limit
    struct Case {
        const char* what;
        std::string path;
        const char* reason;  // the system's text
        bool smallFileLimit;
    };
    std::vector<Case> cases = {
        {"missing folder", dir + "/none/x.vrkc", "No such file or directory", false},
        {"a folder in the way", dir + "/folder.vrkc", "Is a directory", false},
        {"file size limit", dir + "/kept.xml", "File too large", true},
    };
    // Mode 0500 lets the folder be entered and listed but takes no new names, except from root.
    if (::geteuid() != 0)  // root writes into any folder
        cases.push_back({"folder without write permission", dir + "/locked/x.vrkc", "Permission denied", false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxString reason;
        int rc;
        if (c.smallFileLimit) {
            // Lives in this branch alone, so the limit is off again before the checks run.
            qtest::TinyFileLimit limit;
            rc = RvSafeFile::write(c.path, text.data(), text.size(), &reason);
        } else {
            rc = RvSafeFile::write(c.path, text.data(), text.size(), &reason);
        }
        EXPECT_EQ(rc, Rv::eFailedToOpenFile);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(readAll(dir + "/kept.xml"), "old");
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"kept.xml"}));
    }

    // A source that cannot be read is no empty copy.
    wxString readReason;
    // On Linux a folder can be opened for reading and fails at the first read. Taking that failure
    // for the end of the file would give an empty copy.
    EXPECT_EQ(RvSafeFile::copy(dir + "/folder.vrkc", dir + "/copy.xml", &readReason), Rv::eFailedToOpenFile);
    EXPECT_EQ(readReason, "Is a directory");
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"kept.xml"}));

    // A document the loader would not read back is not written.
    wxXmlDocument doc;
    // The document takes ownership of the node, so it is not deleted here.
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Root");
    doc.SetRoot(root);
    // XML 1.0 does not allow the character U+0007, so a parser would refuse a file containing it.
    root->AddAttribute("Text", wxString(L"bell \x07"));
    wxString why;
    // The code differs from that of a failed write, as the fault is in the data and not on the
    // disk.
    EXPECT_EQ(RvSafeFile::writeXml(doc, dir + "/kept.xml", &why), Rv::eDataOutOfRange);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readAll(dir + "/kept.xml"), "old");
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"kept.xml"}));

    qtest::FullDisk disk;
    // Skipping ends the test here, after the checks above have already run.
    if (!disk.mounted())
        GTEST_SKIP() << disk.why;
    const std::string path = disk.dir() + "/kept.vrkc";
    // Written while there is still room, as the test needs an old file to lose.
    writeText(path, "old");
    ASSERT_TRUE(disk.fill());
    const std::string large(64 * 1024, 'n');
    wxString reason;
    EXPECT_EQ(RvSafeFile::write(path, large.data(), large.size(), &reason), Rv::eFailedToOpenFile);
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(filesIn(disk.dir()), (std::vector<std::string>{"filler", "kept.vrkc"}));
    // The copy of a file says why too.
    EXPECT_EQ(RvSafeFile::copy(dir + "/kept.xml", path, &reason), Rv::eFailedToOpenFile);
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(RvSafeFile::copy(dir + "/missing.xml", dir + "/copy.xml", &reason), Rv::eFailedToOpenFile);
    EXPECT_EQ(reason, "No such file or directory");
    disk.empty();
    // The very copy that failed above works once there is room, so the earlier failure left
    // nothing in its way.
    EXPECT_EQ(RvSafeFile::copy(dir + "/kept.xml", path, &reason), 0);
    EXPECT_EQ(readAll(path), "old");
}

}  // namespace
