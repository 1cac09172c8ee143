#include <gtest/gtest.h>

#include "empty_database.h"
#include "app/rv_application.h"
#include "scoped_application.h"
#include "core/rv_data_reader.h"
#include "core/rv_error.h"
#include "core/rv_repositories.h"
#include "test_home.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>
#include <string>

namespace {

const wxString kPlugins = QUARVEL_HOST_PLUGINS;

std::string readFile(const std::string& path)
{
    wxFFile f(path);
    wxString text;
    if (f.IsOpened())
        f.ReadAll(&text);
    return text.utf8_string();
}

using qtest::ScopedApplication;

// A database that notes in the plug-in log when it goes away.
class LoggingDatabase : public qtest::EmptyDatabase {
public:
    explicit LoggingDatabase(std::string log) : log_(std::move(log)) {}
    ~LoggingDatabase() override
    {
        if (FILE* f = std::fopen(log_.c_str(), "a")) {
            std::fputs("database closed\n", f);
            std::fclose(f);
        }
    }

private:
    std::string log_;
};

TEST(Application, LoadsGoodPluginsAndSkipsBadOnes)
{
    ScopedApplication app;
    EXPECT_EQ(app->loadPlugin(kPlugins + "/x.vrkx"), Rv::eFailedToLoadPlugin);
    EXPECT_EQ(app->loadPlugin(kPlugins + "/sub/host_no_entry.vrkx"), Rv::eNotInvalidPlugin);
    EXPECT_EQ(app->loadPlugin(kPlugins + "/missing.vrkx"), Rv::eFailedToLoadPlugin);
    EXPECT_EQ(app->pluginCount(), 0u);

    // The folder walk reaches subfolders and goes on past the bad files.
    app->loadPlugins(kPlugins);
    EXPECT_EQ(app->pluginCount(), 1u);
    EXPECT_NE(RvDataReaderRepository::instance().getObj(RvAtom("org.test.good")), nullptr);
}

TEST(Application, ShutdownReleasesTheDatabaseThenCallsEachPluginOnceBeforeTheRegistriesGo)
{
    const std::string log = qtest::makeTempDir("plugins") + "/entries.log";
    setenv("QUARVEL_TEST_PLUGIN_LOG", log.c_str(), 1);
    ScopedApplication app;
    ASSERT_EQ(app->loadPlugin(kPlugins + "/host_good_plugin.vrkx"), 0);
    ASSERT_EQ(app->setCurrentDatabase(new LoggingDatabase(log)), 0);
    EXPECT_EQ(app->setCurrentDatabase(new LoggingDatabase("/dev/null")), Rv::eDatabaseAlreadyInUse);
    EXPECT_EQ(app->setCurrentDatabase(nullptr), Rv::eInvalidInputObject);
    app.destroy();
    unsetenv("QUARVEL_TEST_PLUGIN_LOG");
    // entry 2 sees no database but its reader still registered (repositories not yet destroyed)
    EXPECT_EQ(readFile(log), "entry 1 db=0 reader=1\ndatabase closed\nentry 2 db=0 reader=1\n");
    EXPECT_TRUE(RvDataReaderRepository::instance().getObjNames().empty());
}

TEST(Application, UpdateCheckTiming)
{
    ScopedApplication app;
    wxConfigBase& config = app->getConfig();
    config.DeleteGroup("/last_update_check");
    const wxDateTime start(1, wxDateTime::Mar, 2026, 9, 0, 0);

    // First start only records the time.
    EXPECT_FALSE(app->updateCheckDue(start));
    EXPECT_EQ(config.Read("/last_update_check/timestamp", ""), "2026-03-01T09:00:00");

    // 10 days and some hours: nothing, key unchanged.
    EXPECT_FALSE(app->updateCheckDue(start + wxTimeSpan::Days(10) + wxTimeSpan::Hours(23)));
    EXPECT_EQ(config.Read("/last_update_check/timestamp", ""), "2026-03-01T09:00:00");

    // 11 days: due, and the key is rewritten.
    const wxDateTime later = start + wxTimeSpan::Days(11);
    EXPECT_TRUE(app->updateCheckDue(later));
    EXPECT_EQ(config.Read("/last_update_check/timestamp", ""), later.FormatISOCombined('T'));
    EXPECT_EQ(config.GetPath(), "");  // the store's path is restored

    // A value that cannot be read counts as now and never blocks later checks.
    config.Write("/last_update_check/timestamp", "garbage");
    EXPECT_FALSE(app->updateCheckDue(later));
    EXPECT_TRUE(app->updateCheckDue(later + wxTimeSpan::Days(12)));
}

}  // namespace
