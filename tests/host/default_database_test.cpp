/*
 * Runs rvOpenDefaultDatabase against fake readers to pin down which location it opens, which
 * refusals make it try the next file name and what it reports. SetUp installs an empty
 * configuration and a history reader that refuses the first name; a test then writes keys or
 * registers further readers before the call. The evidence is the list of names a reader was asked
 * for and the location of the database returned.
 */
#include <gtest/gtest.h>

#include "empty_database.h"
#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_repositories.h"
#include "core/rv_default_database.h"
#include "reader_base.h"
#include "test_home.h"

#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class FakeDatabase : public qtest::EmptyDatabase {
public:
    // Kept as UTF-8 in a member, so the pointer from getLocation stays valid as long as the
    // database lives; the tests read it back with FromUTF8.
    explicit FakeDatabase(const wxString& location) : location_(location.utf8_string()) {}
    const char* getLocation() const override { return location_.c_str(); }

private:
    std::string location_;
};

// Opens what `accept` allows and records every location it was asked for.
class FakeReader : public TestReaderBase {
public:
    FakeReader(const char* id, std::function<bool(const wxString&)> accept)
        : TestReaderBase(id),
          accept_(std::move(accept))
    {
    }
    RvDatabase* openDatabase(const wxString& location, const RvCab*, int* error) override
    {
        // Recorded before the decision, so refused names are listed too, and without the folder,
        // so expectations need not know where the data folder is. The accept function gets the
        // whole path.
        asked.push_back(wxFileName(location).GetFullName());
        if (accept_(location))
            return new FakeDatabase(location);
        // With refusal 0 the caller's code stays untouched, as from a reader that fails without a
        // reason.
        if (error && refusal != 0)
            *error = refusal;
        return nullptr;
    }
    std::vector<wxString> asked;
    int refusal = 0;  // the code a refused open reports; 0 reports none

private:
    std::function<bool(const wxString&)> accept_;
};

class DefaultDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        configFile_ = qtest::makeTempDir("cfg") + "/settings.ini";
        // Set hands back the previous configuration, which the caller then owns and must delete.
        delete wxConfigBase::Set(
            new wxFileConfig("Quarvel Pro 2012", "Tollivane", configFile_, "", wxCONFIG_USE_LOCAL_FILE));
        // "hist1.vrkdb" does not end in "hist.vrkdb", so the second name is accepted.
        histReader_ = new FakeReader(kRvHistoryReaderId, [](const wxString& p) { return !p.EndsWith("hist.vrkdb"); });
        RvDataReaderRepository::instance().addObj(histReader_);
    }
    void TearDown() override
    {
        delete wxConfigBase::Set(nullptr);
        RvDataReaderRepository::destroy();
    }
    std::string configFile_;
    FakeReader* histReader_ = nullptr;
};

TEST_F(DefaultDatabaseTest, WithoutKeysTheHistoryFileIsOpenedAndARefusedNameLeadsToTheNext)
{
    RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase();
    ASSERT_TRUE(db);
    // This refusal carries no code, as in the last case of the next test, yet here the next name
    // is tried: the difference is that no hist.vrkdb exists on disk.
    EXPECT_EQ(histReader_->asked, (std::vector<wxString>{"hist.vrkdb", "hist1.vrkdb"}));
    const wxFileName opened(wxString::FromUTF8(db->getLocation()));
    EXPECT_EQ(opened.GetDirs().Last(), "data");
    EXPECT_TRUE(wxFileName::DirExists(opened.GetPath()));
    EXPECT_FALSE(wxConfigBase::Get()->Exists("/app/db/default_data_path"));  // nothing written back
}

TEST_F(DefaultDatabaseTest, OnlyAnIncompatibleOrDamagedFileLeadsToTheNextName)
{
    wxString folder;
    {
        // Opened just to learn the data folder; the scope releases the database before the cases
        // run.
        RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase();
        ASSERT_TRUE(db);
        folder = wxFileName(wxString::FromUTF8(db->getLocation())).GetPath();
    }
    // The user's file, which a reader may fail to open for a while; the
    // other tests start without it.
    const wxString hist = wxFileName(folder, "hist.vrkdb").GetFullPath();
    // Create does not overwrite: if the file is already there the test stops here, before the
    // guard below exists to delete it. The new file has zero length, which the expected notice
    // depends on.
    ASSERT_TRUE(wxFile().Create(hist));
    // The destructor removes the file on an early return as well, so it cannot change what the
    // other tests see.
    struct Remove {
        wxString file;
        ~Remove() { wxRemoveFile(file); }
    } remove{hist};
    const wxString hist1 = wxFileName(folder, "hist1.vrkdb").GetFullPath();
    const wxString told = "The price-history database \"" + hist + "\" could not be read: the file is empty.\n" +
                          "The program uses \"" + hist1 +
                          "\" instead; the file that could not be read is left as it is.";
    struct Case {
        int refusal;
        std::vector<wxString> asked;
        int error;  // reported when nothing opens
        wxString notice;
    };
    // A bad format moves on to hist1.vrkdb, reports no error and tells the user; an incompatible
    // file moves on silently. The other refusals stop at the first name, since the file may open
    // later, and their code is passed on unchanged, except that 0 becomes eFailedToOpenDatabase.
    const Case cases[] = {
        {Rv::eDbIncompatible, {"hist.vrkdb", "hist1.vrkdb"}, Rv::eNoError, ""},
        {Rv::eBadFormat, {"hist.vrkdb", "hist1.vrkdb"}, Rv::eNoError, told},
        {Rv::eDatabaseAlreadyInUse, {"hist.vrkdb"}, Rv::eDatabaseAlreadyInUse, ""},
        {Rv::eFailedToOpenDatabase, {"hist.vrkdb"}, Rv::eFailedToOpenDatabase, ""},
        {-10, {"hist.vrkdb"}, -10, ""},                      // an SQLite I/O error
        {0, {"hist.vrkdb"}, Rv::eFailedToOpenDatabase, ""},  // a reader that gives no reason
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        auto* reader = new FakeReader(kRvHistoryReaderId, [](const wxString& p) { return !p.EndsWith("hist.vrkdb"); });
        reader->refusal = c.refusal;
        // This reader has the same id as the one from SetUp and those of earlier cases; the checks
        // on its list hold only if the one added last is used.
        RvDataReaderRepository::instance().addObj(reader);
        int error = Rv::eNoError;
        // Starts filled, so the cases that expect an empty notice also show that the call clears
        // it.
        wxString notice = "left over";
        RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase(&error, &notice);
        EXPECT_EQ(static_cast<bool>(db), c.error == Rv::eNoError);
        EXPECT_EQ(reader->asked, c.asked);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(notice, c.notice);
        EXPECT_TRUE(wxFileName::FileExists(hist));
    }
}

TEST_F(DefaultDatabaseTest, KeysNamingAMissingReaderFallBackToTheHistoryFile)
{
    // The folder exists, so the unregistered provider is the one reason left for falling back.
    const std::string existing = qtest::makeTempDir("db");
    wxConfigBase::Get()->Write("/app/db/default_data_path", wxString(existing));
    wxConfigBase::Get()->Write("/app/db/default_data_provider", "org.example.unregistered");
    RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase();
    ASSERT_TRUE(db);
    EXPECT_TRUE(wxString::FromUTF8(db->getLocation()).EndsWith("hist1.vrkdb"));
}

TEST_F(DefaultDatabaseTest, ADeletedLocationFallsBackToTheHistoryFile)
{
    auto* other = new FakeReader("org.example.file", [](const wxString&) { return true; });
    RvDataReaderRepository::instance().addObj(other);
    // The folder exists, the file in it no longer does.
    wxConfigBase::Get()->Write("/app/db/default_data_path", wxString(qtest::makeTempDir("db") + "/gone.vrkdb"));
    wxConfigBase::Get()->Write("/app/db/default_data_provider", "org.example.file");
    RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase();
    ASSERT_TRUE(db);
    // This reader would accept any location, so its empty list shows that the missing file was
    // noticed before a reader was asked.
    EXPECT_TRUE(other->asked.empty());
    EXPECT_TRUE(wxString::FromUTF8(db->getLocation()).EndsWith("hist1.vrkdb"));
}

TEST_F(DefaultDatabaseTest, KeysNamingARegisteredReaderOpenTheirLocation)
{
    const std::string existing = qtest::makeTempDir("db");
    auto* other = new FakeReader("org.example.folder", [](const wxString&) { return true; });
    RvDataReaderRepository::instance().addObj(other);
    wxConfigBase::Get()->Write("/app/db/default_data_path", wxString(existing));
    wxConfigBase::Get()->Write("/app/db/default_data_provider", "org.example.folder");
    RvObjectSmartPtr<RvDatabase> db = rvOpenDefaultDatabase();
    ASSERT_TRUE(db);
    EXPECT_EQ(std::string(db->getLocation()), existing);
    // With usable keys the history reader is not even tried; the configured location, here a
    // folder, reaches the other reader as written.
    EXPECT_TRUE(histReader_->asked.empty());
}

TEST_F(DefaultDatabaseTest, AReaderThatRefusesEverythingEndsWithNoDatabase)
{
    auto* refusing = new FakeReader(kRvHistoryReaderId, [](const wxString&) { return false; });
    RvDataReaderRepository::instance().addObj(refusing);
    EXPECT_FALSE(rvOpenDefaultDatabase());
    // One request per candidate name, so the search ends at the limit instead of running on. The
    // call above passes no pointers: error and notice are optional.
    EXPECT_EQ(refusing->asked.size(), std::size_t(kRvMaxDefaultDatabaseFiles));
}

}  // namespace
