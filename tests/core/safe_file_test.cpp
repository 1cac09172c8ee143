// Files written through a temporary file: the names of our temporary files,
// stale ones of killed saves removed while a running save's stays, the mode
// of the replaced file kept, a full disk leaving the old file and nothing
// else, and an XML document that would not open again never written.
#include "core/rv_error.h"
#include "core/rv_safe_file.h"
#include "file_size_limit.h"
#include "full_disk.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string readAll(const std::string& path)
{
    wxFFile file(wxString::FromUTF8(path), "rb");
    wxString text;
    file.ReadAll(&text, wxConvISO8859_1);
    return text.ToStdString(wxConvISO8859_1);
}

void writeText(const std::string& path, const std::string& text)
{
    wxFFile file(wxString::FromUTF8(path), "wb");
    file.Write(text.data(), text.size());
}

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
    EXPECT_EQ(ourTemporary("chart.vrkc", 0x0123456789abcdefULL), ".chart.vrkc.quarvel-save-0123456789abcdef");
}

TEST(SafeFile, TheSweepRemovesOnlyStaleTemporariesOfTheProgram)
{
    const std::string dir = qtest::makeTempDir("sweep");
    const std::string stale = ourTemporary("chart.vrkc");
    const std::vector<std::string> users = {".notes.saving-backup", ".thesis.odt.saving-draft2",
                                            ".chart.vrkc.saving-Ab12Cd", "chart.vrkc.quarvel-save-0123456789abcdef"};
    for (const std::string& name : users)
        writeText(dir + "/" + name, "the user's own");
    writeText(dir + "/" + stale, "killed save");
    // Our name, but not a plain file of one name: never ours to remove.
    const std::string linked = ourTemporary("linked.vrkc");
    writeText(dir + "/" + linked, "the user's own");
    ASSERT_EQ(::link((dir + "/" + linked).c_str(), (dir + "/hard link").c_str()), 0);
    const std::string folder = ourTemporary("folder.vrkc");
    ASSERT_EQ(::mkdir((dir + "/" + folder).c_str(), 0700), 0);

    const std::string text = "saved";
    ASSERT_EQ(RvSafeFile::write(dir + "/chart.vrkc", text.data(), text.size()), 0);
    std::vector<std::string> expected = users;
    expected.insert(expected.end(), {"chart.vrkc", "hard link", linked});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(dir), expected) << "the stale temporary alone is gone";
    for (const std::string& name : users)
        EXPECT_EQ(readAll(dir + "/" + name), "the user's own") << name;
    EXPECT_TRUE(wxDirExists(dir + "/" + folder));
}

TEST(SafeFile, AKilledSaveLeavesAWholeFileAndItsTemporaryGoesLater)
{
    const std::string dir = qtest::makeTempDir("killed");
    writeText(dir + "/chart.vrkc", "old");
    writeText(dir + "/.notes.saving-backup", "the user's own");
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
    constexpr std::size_t kLarge = 16u << 20;  // the save runs for a while
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string large(kLarge, 'n');
        RvSafeFile::write(dir + "/chart.vrkc", large.data(), large.size());
        ::_exit(0);
    }
    // Killed as soon as its temporary file exists.
    pollfd created{watch, POLLIN, 0};
    EXPECT_EQ(::poll(&created, 1, 60 * 1000), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(watch);
    EXPECT_TRUE(WIFSIGNALED(status));
    struct stat info;
    ASSERT_EQ(::stat((dir + "/chart.vrkc").c_str(), &info), 0);
    if (info.st_size != static_cast<off_t>(kLarge)) {
        EXPECT_EQ(readAll(dir + "/chart.vrkc"), "old") << "the old file or the new one, whole";
    }

    const std::string text = "saved";
    ASSERT_EQ(RvSafeFile::write(dir + "/other.vrkt", text.data(), text.size()), 0);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{".notes.saving-backup", "chart.vrkc", "other.vrkt"}))
        << "the killed save's temporary file is gone, the user's file stays";
}

TEST(SafeFile, NamesUpToTheLimitAreSaved)
{
    // The temporary name is cut to the folder's limit of 255 bytes; a
    // multi-byte character is never cut in two.
    const std::string e = "\xC3\xA9";  // é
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
        for (const std::uint64_t random : {0ULL, ~0ULL}) {
            const std::string temp = RvSafeFile::temporaryName(name, random, 255);
            EXPECT_LE(temp.size(), 255u);
            EXPECT_TRUE(RvSafeFile::isTemporaryName(wxString::FromUTF8(temp))) << temp;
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
    const int running = ::open((dir + "/" + busy).c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

    const std::string text = "new text";
    ASSERT_EQ(RvSafeFile::write(dir + "/chart.vrkc", text.data(), text.size()), 0);
    EXPECT_EQ(readAll(dir + "/chart.vrkc"), text);
    struct stat info;
    ASSERT_EQ(::stat((dir + "/chart.vrkc").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{busy, "chart.vrkc", "chartAb12Cd"}));
    ::close(running);

    // Once that save is gone, its file is stale too; a new file gets the umask's mode.
    const mode_t mask = ::umask(027);
    EXPECT_EQ(RvSafeFile::write(dir + "/new.vrkt", text.data(), text.size()), 0);
    ::umask(mask);
    ASSERT_EQ(::stat((dir + "/new.vrkt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"chart.vrkc", "chartAb12Cd", "new.vrkt"}));
}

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
    if (::geteuid() != 0)  // root writes into any folder
        cases.push_back({"folder without write permission", dir + "/locked/x.vrkc", "Permission denied", false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxString reason;
        int rc;
        if (c.smallFileLimit) {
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

    // A document the loader would not read back is not written.
    wxXmlDocument doc;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Root");
    doc.SetRoot(root);
    root->AddAttribute("Text", wxString(L"bell \x07"));
    wxString why;
    EXPECT_EQ(RvSafeFile::writeXml(doc, dir + "/kept.xml", &why), Rv::eDataOutOfRange);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readAll(dir + "/kept.xml"), "old");
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"kept.xml"}));

    qtest::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why;
    const std::string path = disk.dir() + "/kept.vrkc";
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
    EXPECT_EQ(RvSafeFile::copy(dir + "/kept.xml", path, &reason), 0);
    EXPECT_EQ(readAll(path), "old");
}

}  // namespace
