// The settings file read back: garbage in it is one text for the user, not
// a log line per faulty line, and what can be read is still read.
#include "core/rv_settings.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/log.h>

#include <string>
#include <vector>

namespace {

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
    const wxString path = wxFileConfig::GetLocalFileName("Quarvel Pro 2012", wxCONFIG_USE_LOCAL_FILE);
    struct Case {
        const char* what;
        std::string content;
        wxString problemStart;  // empty: read cleanly
        long width;             // /frame/width, -1 when absent
    };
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
        if (!c.content.empty()) {
            wxFFile file(path, "wb");
            file.Write(c.content.data(), c.content.size());
        }
        auto* recorder = new LogRecorder;
        wxLog* previous = wxLog::SetActiveTarget(recorder);
        {
            wxConfigEx config;
            EXPECT_EQ(wxLog::GetActiveTarget(), recorder) << "the log target is put back";
            EXPECT_EQ(config.readProblem().Left(c.problemStart.length()), c.problemStart);
            EXPECT_EQ(config.readProblem().empty(), c.problemStart.empty()) << config.readProblem();
            if (!c.problemStart.empty()) {
                EXPECT_TRUE(config.readProblem().EndsWith(
                    ".\nThe program uses the defaults for what could not be read."));
            }
            EXPECT_EQ(config.ReadLong("/frame/width", -1), c.width);
        }
        wxLog::SetActiveTarget(previous);
        EXPECT_EQ(recorder->messages, std::vector<wxString>{}) << "nothing logged";
        delete recorder;
    }
    wxRemoveFile(path);
}

std::string fileText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    return file.IsOpened() && file.ReadAll(&text) ? text.utf8_string() : std::string();
}

TEST(SettingsFile, ACopyBesideAnotherLeavesTheFileAsTheOtherWrites)
{
    const wxString path = wxFileConfig::GetLocalFileName("Quarvel Pro 2012", wxCONFIG_USE_LOCAL_FILE);
    wxRemoveFile(path);
    {
        wxConfigEx first;
        first.Write("/frame/width", 900);
    }
    ASSERT_NE(fileText(path).find("width=900"), std::string::npos);
    {
        wxConfigEx beside;
        beside.keepFileUnchanged();
        beside.Write("/frame/width", 700);
        {
            // The other copy saves meanwhile.
            wxConfigEx other;
            other.Write("/frame/height", 500);
        }
        EXPECT_TRUE(beside.Flush());
        EXPECT_EQ(beside.ReadLong("/frame/width", -1), 700);
    }
    const std::string kept = fileText(path);
    EXPECT_NE(kept.find("width=900"), std::string::npos) << kept;
    EXPECT_NE(kept.find("height=500"), std::string::npos) << kept;
    wxRemoveFile(path);
}

}  // namespace
