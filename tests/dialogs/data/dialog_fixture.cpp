/*
 * Builds the surroundings in which the dialog tests run. SetUp() loads the plug-ins, then makes a
 * temporary folder, a host with its settings file there and a provider in the global repository.
 * openHistoryDatabase() finds the reader by its id and shares the opened database between the
 * fixture and the host, so both must let go before it can close. history() and describe()
 * translate between short bar lists and price histories, and runModal() drives a dialog through
 * its steps.
 */
#include "dialog_fixture.h"

#include "core/rv_repositories.h"
#include "find_window.h"
#include "test_home.h"

#include <wx/dialog.h>
#include <wx/dynlib.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>

namespace dlgtest {

const char* const kHistoryReader = "com.Tollivane.Quarvel.vrkdb";
const char* const kVaultReader = "com.Tollivane.Quarvel.chartvault";
const char* const kProvider = "TESTFEED";

namespace {

// Only the id matters: the updates do nothing, so a test's data changes only through the test
// itself.
class TestProvider : public RvDataProvider {
public:
    RvAtom getId() const override { return RvAtom(kProvider); }
    void updateCategories(RvDatabase*) override {}
    void updateSecurity(RvSecurity*) override {}
};

bool loadModule(const std::string& path)
{
    // Kept loaded for the whole process: the readers live in the module.
    auto* library = new wxDynamicLibrary(wxString::FromUTF8(path));
    if (!library->IsLoaded())
        return false;
    // A module without this entry point counts as not loaded, as does one whose entry returns
    // false.
    auto entry = reinterpret_cast<bool (*)(int)>(library->GetSymbol("vrkxMain"));
    return entry && entry(1);
}

}  // namespace

bool loadPlugins()
{
    // -1 means not tried yet, 0 failed and 1 loaded. A failure is remembered too, so later tests
    // skip without trying again.
    static int loaded = -1;
    if (loaded < 0) {
        const char* bin = std::getenv("QUARVEL_BIN_DIR");
        loaded = bin && loadModule(std::string(bin) + "/plugins/vrkdb.vrkx") &&
                 loadModule(std::string(bin) + "/plugins/chartvault.vrkx");
    }
    return loaded == 1;
}

TestHost::TestHost(const std::string& configFile)
    : m_config(new wxFileConfig("Quarvel", "Tollivane", wxString::FromUTF8(configFile), "", wxCONFIG_USE_LOCAL_FILE))
{
}

TestHost::~TestHost()
{
    // Releases the database while the settings store still exists.
    m_db.reset();
}

int TestHost::setCurrentDatabase(RvDatabase* database)
{
    // Null is refused here, whereas changeDatabase() takes it and so serves to clear the database.
    if (!database)
        return Rv::eInvalidInputObject;
    m_db = database;
    return 0;
}

RvTimestamp day(int n)
{
    // day(1) is 1 January 2020 and day(32) is 1 February. wxDateTime counts months from 0, hence
    // the + 1 below.
    const wxDateTime d = wxDateTime(1, wxDateTime::Jan, 2020) + wxDateSpan::Days(n - 1);
    return RvUtils::makeTimestamp(d.GetYear(), d.GetMonth() + 1, d.GetDay(), 0, 0, 0);
}

RvObjectSmartPtr<RvPriceHistory> history(const std::vector<BarSpec>& bars)
{
    RvObjectSmartPtr<RvPriceHistory> h(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
    for (const BarSpec& b : bars) {
        RvQuote q;
        q.type = Rv::eSpot;
        q.timestamp = day(b.day);
        q.open = b.open;
        q.high = b.high;
        q.low = b.low;
        q.close = b.close;
        q.volume = b.volume;
        h->insertOrReplaceQuote(q);
    }
    return h;
}

std::vector<std::string> describe(const RvPriceHistory* h)
{
    std::vector<std::string> out;
    // A null history gives an empty list. Only the day of the month is printed, so day(32) would
    // read as 1; the tests keep to January.
    for (unsigned int i = 0; h && i < h->numBars(); ++i) {
        const RvTimestampParts p = RvUtils::splitTimestamp(h->timestamp()[i]);
        char text[64];
        std::snprintf(text, sizeof text, "%d:%g", int(p.day), h->close()[i]);
        out.push_back(text);
    }
    return out;
}

void DialogTest::SetUp()
{
    // The skip returns from this function only. A derived SetUp() must check IsSkipped() before it
    // uses the host, which does not exist yet at this point.
    if (!loadPlugins())
        GTEST_SKIP() << "QUARVEL_BIN_DIR (set by ctest) names the program folder with the plug-ins";
    dir = qtest::makeTempDir("dlg");
    host.reset(new TestHost(dir + "/settings.ini"));
    // The repository outlives the single test, so the provider is added only when it is not there
    // yet.
    if (!RvDataProviderRepository::instance().getObj(RvAtom(kProvider)))
        RvDataProviderRepository::instance().addObj(new TestProvider);
}

void DialogTest::TearDown()
{
    db.reset();
    host.reset();
}

RvDatabase* DialogTest::openHistoryDatabase(const std::string& file)
{
    auto* reader = const_cast<RvDataReader*>(RvDataReaderRepository::instance().getObj(RvAtom(kHistoryReader)));
    if (!reader)
        return nullptr;
    db = reader->openDatabase(wxString::FromUTF8(file), nullptr, nullptr);
    host->changeDatabase(db);
    return db.get();
}

RvSecurity* DialogTest::security(const char* category, const char* ticker)
{
    // Needs an open database. A category that is not found gives null.
    RvObjectSmartPtr<RvCategory> c(db->getCategory(category, kProvider));
    return c ? c->getSecurity(ticker) : nullptr;
}

void click(wxButton* button)
{
    qtest::press(button);
}

void click(wxWindow* dialog, wxWindowID id)
{
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    ASSERT_NE(button, nullptr) << "button " << id;
    click(button);
}

void selectRow(wxListCtrl* list, long row, bool selected)
{
    // The mask limits the change to the selected bit, so other state such as the focus stays as it
    // is.
    list->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

void realClickRow(wxListCtrl* list, long row)
{
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(row, rect)) << "row " << row;
    // Aims at the middle of the part of the row that can be seen: a row 900 wide in a list 400
    // wide is clicked 200 from its left edge.
    clickThrough(list, wxPoint(rect.x + std::min(rect.width, list->GetClientSize().x) / 2, rect.y + rect.height / 2));
}

int runModal(wxDialog& dialog, std::vector<Step> steps)
{
    // Taken before the move below, which hands the steps to the runner.
    const size_t count = steps.size();
    qtest::ModalSteps runner(std::move(steps));
    // Must come before ShowModal(), which does not return until the dialog ends.
    runner.start();
    const int rc = dialog.ShowModal();
    runner.Stop();
    EXPECT_EQ(runner.done(), count) << "the dialog ended before every step ran";
    return rc;
}

}  // namespace dlgtest
