// The settings file read back: garbage in it is one text for the user, not
// a log line per faulty line, and what can be read is still read.
#include "core/rv_settings.h"
#include "file_size_limit.h"
#include "name_watch.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps the bare text of each message in order and passes nothing on. Overriding DoLogRecord
// catches messages before wxLog adds a time stamp or a prefix for the level.
class LogRecorder : public wxLog {
public:
    std::vector<wxString> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        messages.push_back(message);
    }
};

TEST(SettingsFile, GarbageIsOneTextForTheUser)
{
    // The path is worked out here the same way as for wxConfigEx, so the test can place a file
    // there before the store opens it.
    const wxString path = wxFileConfig::GetLocalFileName("Quarvel Pro 2012", wxCONFIG_USE_LOCAL_FILE);
    struct Case {
        const char* what;
        std::string content;
        wxString problemStart;  // empty: read cleanly
        long width;             // /frame/width, -1 when absent
    };
    // Three lines are neither a section, a comment nor key=value: the first two and "noise". The
    // row of 100 '#' is a comment, and width=900 between the faults must still be read.
    const std::string garbage = "\x01\x02 binary\n\xff\xfe\n" + std::string(100, '#') + "\n[frame]\nwidth=900\nnoise\n";
    const std::vector<Case> cases = {
        {"clean", "[frame]\nwidth=900\n", "", 900},
        {"garbage around a good line", garbage,
         "The settings in \"" + path + "\" could not be read in full: 3 faults, the first: ", 900},
        {"no file", "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxRemoveFile(path);
        // Empty content stands for no file at all, not for an empty file.
        if (!c.content.empty()) {
            wxFFile file(path, "wb");
            file.Write(c.content.data(), c.content.size());
        }
        auto* recorder = new LogRecorder;
        // SetActiveTarget returns the old target without deleting it, so the test owns both until
        // it puts the old one back.
        wxLog* previous = wxLog::SetActiveTarget(recorder);
        {
            wxConfigEx config;
            EXPECT_EQ(wxLog::GetActiveTarget(), recorder) << "the log target is put back";
            // For a clean case the expected start is empty and this holds for any text, so the
            // next check is the one that demands no problem.
            EXPECT_EQ(config.readProblem().Left(c.problemStart.length()), c.problemStart);
            EXPECT_EQ(config.readProblem().empty(), c.problemStart.empty()) << config.readProblem();
            if (!c.problemStart.empty()) {
                EXPECT_TRUE(
                    config.readProblem().EndsWith(".\nThe program uses the defaults for what could not be read."));
            }
            EXPECT_EQ(config.ReadLong("/frame/width", -1), c.width);
        }
        // Put back after the store has gone, so that a message logged by its destructor would be
        // recorded too.
        wxLog::SetActiveTarget(previous);
        EXPECT_EQ(recorder->messages, std::vector<wxString>{}) << "nothing logged";
        delete recorder;
    }
    wxRemoveFile(path);
}

std::string contents(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    return text.utf8_string();
}

// One store goes through an unchanged flush, a failed one, a successful one, a repeat and the
// flush of its destructor, and the file is looked at after each.
TEST(SettingsFile, WrittenByRenamingOverTheOldFileOnlyWhenChanged)
{
    const wxString path = wxFileConfig::GetLocalFileName("Quarvel Pro 2012", wxCONFIG_USE_LOCAL_FILE);
    const wxFileName file(path);
    {
        wxFFile old(path, "wb");
        old.Write(wxString("[frame]\nwidth=900\n"));
    }
    ::chmod(path.fn_str(), 0640);
    // The folder may hold other files, so it is compared with itself at the end and not with a
    // fixed list.
    wxArrayString before;
    wxDir::GetAllFiles(file.GetPath(), &before, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    struct stat first;
    ASSERT_EQ(::stat(path.fn_str(), &first), 0);
    {
        wxConfigEx config;
        // Nothing changed: nothing written.
        EXPECT_TRUE(config.Flush());
        struct stat info;
        ASSERT_EQ(::stat(path.fn_str(), &info), 0);
        // A file renamed over the old one has another inode number, as both exist at the moment of
        // the rename. The same number means no new file took the name.
        EXPECT_EQ(info.st_ino, first.st_ino);

        // A failed write leaves the file as it was, and says why.
        config.Write("/frame/title", wxString(200, 'x'));
        auto* recorder = new LogRecorder;
        wxLog* previous = wxLog::SetActiveTarget(recorder);
        {
            // The limit ends with this block, so it does not touch the later writes.
            qtest::TinyFileLimit limit;
            EXPECT_FALSE(config.Flush());
        }
        wxLog::SetActiveTarget(previous);
        EXPECT_EQ(recorder->messages,
                  std::vector<wxString>{"The settings could not be saved to \"" + path + "\".\nFile too large"});
        delete recorder;
        EXPECT_EQ(contents(path), "[frame]\nwidth=900\n");

        // A change is renamed over the old file: its name never goes missing.
        qtest::NameWatch watch(file.GetPath().ToStdString(), file.GetFullName().ToStdString());
        ASSERT_TRUE(watch.watching());
        config.Write("/frame/width", 1000L);
        EXPECT_TRUE(config.Flush());
        // The title set before the failed flush is still in memory and goes out now with the new
        // width. The known key keeps its place in the group and the new one follows it.
        EXPECT_EQ(contents(path), "[frame]\nwidth=1000\ntitle=" + std::string(200, 'x') + "\n");
        EXPECT_FALSE(watch.wentMissing());
        ASSERT_EQ(::stat(path.fn_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << "the file keeps its permissions";
        // What was written is remembered: flushed again unchanged, the file stays.
        EXPECT_TRUE(config.Flush());
        struct stat again;
        ASSERT_EQ(::stat(path.fn_str(), &again), 0);
        EXPECT_EQ(again.st_ino, info.st_ino);
        // The inode rules out another rename, and the time stamps rule out writing into the same
        // file.
        EXPECT_EQ(again.st_mtim.tv_nsec, info.st_mtim.tv_nsec);
        EXPECT_EQ(again.st_mtim.tv_sec, info.st_mtim.tv_sec);
        // What changes last is written when the store goes.
        config.Write("/frame/width", 1100L);
    }
    EXPECT_EQ(contents(path), "[frame]\nwidth=1100\ntitle=" + std::string(200, 'x') + "\n");
    wxArrayString after;
    wxDir::GetAllFiles(file.GetPath(), &after, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(after, before) << "no temporary file left";
    wxRemoveFile(path);
}

TEST(SettingsFile, AFailureIsLoggedOnceUntilAWriteWorks)
{
    // The program flushes its settings at several places as it ends: on a
    // full disk the user reads of it once.
    const wxString path = wxFileConfig::GetLocalFileName("Quarvel Pro 2012", wxCONFIG_USE_LOCAL_FILE);
    ::unlink(path.fn_str());
    const wxString failure = "The settings could not be saved to \"" + path + "\".\nFile too large";
    auto* recorder = new LogRecorder;
    wxLog* previous = wxLog::SetActiveTarget(recorder);
    // Optional, so the limit can be switched on and off at chosen points. It is declared outside
    // the store's block so that it is still in force when the store's destructor flushes.
    std::optional<qtest::TinyFileLimit> fullDisk;
    {
        wxConfigEx config;
        config.Write("/frame/title", wxString(200, 'x'));
        fullDisk.emplace();
        EXPECT_FALSE(config.Flush());
        config.Write("/frame/width", 900L);
        // The result is false at every failed flush; it is the message that is given once, even
        // though another value changed in between.
        EXPECT_FALSE(config.Flush());
        EXPECT_FALSE(config.Flush());
        fullDisk.reset();
        EXPECT_EQ(recorder->messages, std::vector<wxString>{failure});

        // Once a write worked, a new failure is told again.
        EXPECT_TRUE(config.Flush());
        config.Write("/frame/width", 1000L);
        fullDisk.emplace();
        EXPECT_FALSE(config.Flush());
        EXPECT_EQ(recorder->messages, (std::vector<wxString>{failure, failure}));
    }  // and not again by the flush as the store goes
    fullDisk.reset();
    wxLog::SetActiveTarget(previous);
    // Checked again now that the destructor's flush has failed too: still two messages, one for
    // each run of failures.
    EXPECT_EQ(recorder->messages, (std::vector<wxString>{failure, failure}));
    delete recorder;
    wxRemoveFile(path);
}

// A store told to keep the file unchanged still works in memory, and neither its Flush() nor its
// destructor may write.
TEST(SettingsFile, ACopyBesideAnotherLeavesTheFileAsTheOtherWrites)
{
    const wxString path = wxFileConfig::GetLocalFileName("Quarvel Pro 2012", wxCONFIG_USE_LOCAL_FILE);
    wxRemoveFile(path);
    {
        wxConfigEx first;
        first.Write("/frame/width", 900);
    }
    ASSERT_NE(contents(path).find("width=900"), std::string::npos);
    {
        wxConfigEx beside;
        beside.keepFileUnchanged();
        beside.Write("/frame/width", 700);
        {
            // The other copy saves meanwhile.
            wxConfigEx other;
            // This store reads width=900 from the file, adds the height and writes both as it
            // goes.
            other.Write("/frame/height", 500);
        }
        // Holding back the write counts as success, not as a failure.
        EXPECT_TRUE(beside.Flush());
        EXPECT_EQ(beside.ReadLong("/frame/width", -1), 700);
    }
    // Read after the store has gone, so its destructor is covered. It was opened before the height
    // was saved: writing its own state would have put 700 in place of 900.
    const std::string kept = contents(path);
    EXPECT_NE(kept.find("width=900"), std::string::npos) << kept;
    EXPECT_NE(kept.find("height=500"), std::string::npos) << kept;
    wxRemoveFile(path);
}

}  // namespace
