// Files written through a temporary file: the names of our temporary files,
// stale ones of killed saves removed while a running save's stays, the mode
// of the replaced file kept, a full disk leaving the old file and nothing
// else, and an XML document that would not open again never written.
#include "core/rv_error.h"
#include "core/rv_safe_file.h"
#include "full_disk.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string readAll(const std::string& path)
{
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text, wxConvISO8859_1);
    return text.ToStdString(wxConvISO8859_1);
}

void writeText(const std::string& path, const std::string& text)
{
    wxFFile file(path, "wb");
    file.Write(text.data(), text.size());
}

std::vector<std::string> filesIn(const std::string& dir)
{
    wxArrayString found;
    wxDir::GetAllFiles(dir, &found, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    std::vector<std::string> names;
    for (const wxString& f : found)
        names.push_back(f.AfterLast('/').ToStdString());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeFile, TemporaryNames)
{
    struct Case {
        const char* name;
        bool ours;
    };
    for (const Case& c : {Case{".chart.vrkc.saving-Ab12Cd", true}, Case{".x.saving-000000", true},
                          Case{"chart.vrkc.saving-Ab12Cd", false}, Case{".saving-Ab12Cd", false},
                          Case{"chartAb12Cd", false}, Case{".chart.vrkc.saving-Ab12C", false},
                          Case{".chart.vrkc.saving-Ab12C!", false}, Case{".chart.vrkc.saving-Ab12Cde", false}}) {
        EXPECT_EQ(RvSafeFile::isTemporaryName(c.name), c.ours) << c.name;
    }
}

TEST(SafeFile, WriteRemovesStaleTemporariesAndKeepsTheMode)
{
    const std::string dir = qtest::makeTempDir("safe");
    writeText(dir + "/chart.vrkc", "old");
    ::chmod((dir + "/chart.vrkc").c_str(), 0640);
    writeText(dir + "/.chart.vrkc.saving-Ab12Cd", "killed save");
    writeText(dir + "/.other.vrkt.saving-zzzzzz", "killed save");
    writeText(dir + "/chartAb12Cd", "the user's own");
    // A save running in another process holds its lock.
    writeText(dir + "/.busy.vrkc.saving-Qq11Qq", "running save");
    const int running = ::open((dir + "/.busy.vrkc.saving-Qq11Qq").c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

    const std::string text = "new text";
    ASSERT_EQ(RvSafeFile::write(dir + "/chart.vrkc", text.data(), text.size()), 0);
    EXPECT_EQ(readAll(dir + "/chart.vrkc"), text);
    struct stat info;
    ASSERT_EQ(::stat((dir + "/chart.vrkc").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{".busy.vrkc.saving-Qq11Qq", "chart.vrkc", "chartAb12Cd"}));
    ::close(running);

    // Once that save is gone, its file is stale too; a new file gets the umask's mode.
    const mode_t mask = ::umask(027);
    EXPECT_EQ(RvSafeFile::write(dir + "/new.vrkt", text.data(), text.size()), 0);
    ::umask(mask);
    ASSERT_EQ(::stat((dir + "/new.vrkt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"chart.vrkc", "chartAb12Cd", "new.vrkt"}));
}

TEST(SafeFile, FailedWritesLeaveTheOldFileAndNoTemporary)
{
    const std::string dir = qtest::makeTempDir("safe");
    const std::string text = "new text";
    EXPECT_EQ(RvSafeFile::write(dir + "/none/x.vrkc", text.data(), text.size()), Rv::eFailedToOpenFile);

    // A document the loader would not read back is not written.
    writeText(dir + "/kept.xml", "old");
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
    EXPECT_EQ(RvSafeFile::write(path, large.data(), large.size()), Rv::eFailedToOpenFile);
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(filesIn(disk.dir()), (std::vector<std::string>{"filler", "kept.vrkc"}));
}

}  // namespace
