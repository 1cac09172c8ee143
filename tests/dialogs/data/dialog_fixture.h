#pragma once
// A host with a real history database (the built plug-ins loaded from the
// program folder), a data provider, and helpers that press buttons and
// fire list events the way the toolkit does.

#include "core/rv_data_reader.h"
#include "core/rv_database.h"
#include "core/rv_host.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"

#include "modal_steps.h"
#include "real_input.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxDialog;

namespace dlgtest {

extern const char* const kHistoryReader;
extern const char* const kVaultReader;
extern const char* const kProvider;

// Loads vrkdb.vrkx and chartvault.vrkx once per process; false when the
// program folder is unknown (the test is then skipped).
bool loadPlugins();

class TestHost : public RvHost {
public:
    explicit TestHost(const std::string& configFile);
    ~TestHost() override;
    wxConfigBase& getSettingsStore() override { return *m_config; }
    RvDatabase* currentDatabase() override { return m_db.get(); }
    int setCurrentDatabase(RvDatabase* database) override;
    void changeDatabase(RvObjectSmartPtr<RvDatabase> database) override { m_db = database; }

private:
    std::unique_ptr<wxFileConfig> m_config;
    RvObjectSmartPtr<RvDatabase> m_db;
};

// Daily bars from day 1 of January 2020 on, one per calendar day.
RvTimestamp day(int n);
struct BarSpec {
    int day;
    double open, high, low, close, volume;
};
RvObjectSmartPtr<RvPriceHistory> history(const std::vector<BarSpec>& bars);
// "day:close" of every bar.
std::vector<std::string> describe(const RvPriceHistory* history);

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RvDatabase* openHistoryDatabase(const std::string& file);
    RvSecurity* security(const char* category, const char* ticker);

    std::string dir;
    std::unique_ptr<TestHost> host;
    RvObjectSmartPtr<RvDatabase> db;
};

// Clicks a button through the toolkit's event path.
void click(wxWindow* dialog, wxWindowID id);
void click(wxButton* button);
// Selects a row of a list control, as a click does.
void selectRow(wxListCtrl* list, long row, bool selected = true);

// Real input from a step: clickThrough() sends a click for the dialog's loop
// to handle, settled() waits until a window stays put for a click.
using qtest::clickThrough;
using qtest::settled;
// Row of a report list clicked as a person clicks it.
void realClickRow(wxListCtrl* list, long row);

// What a person does next, once the state it waits for holds.
using qtest::Step;
// Shows the dialog modally for real and runs the steps inside its loop (and
// the loops of modal windows they open). A step whose state never comes
// fails the test and ends every modal window, so the test cannot hang.
int runModal(wxDialog& dialog, std::vector<Step> steps);

}  // namespace dlgtest
