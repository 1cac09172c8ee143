/*
 * Sets up what the trading tools' window tests share and hands it out through free functions.
 * Before the first test a Google Test environment shows a main window and builds the host, whose
 * constructor writes generated price histories into a new database in a temporary folder and
 * records the ids. Tests then reach that one host through host() and securityIds(), and can
 * recompute the stored prices with closesOf and fixtureDay. GateDatabase lets a test hold a worker
 * thread at a chosen lookup, while pumpUntil keeps the window events flowing on the test's own
 * thread.
 */
#include "gui_fixture.h"

#include "analysis/rv_trading_system_mgr.h"
#include "core/rv_price_history.h"
#include "core/rv_utils.h"
#include "plugins/vrkdb/vrk_database.h"
#include "real_input.h"
#include "ui/rv_toolkit_window.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/mdi.h>
#include <wx/stdpaths.h>

#include <chrono>
#include <memory>
#include <thread>

namespace guifx {
namespace {

constexpr unsigned int kSecurities = 40;
constexpr unsigned int kBars = 80;

// Filled only by the TestHost constructor, which appends: position n holds the id of the security
// whose ticker ends in n.
std::vector<unsigned int> g_ids;
std::unique_ptr<TestHost> g_host;

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The store installs the systems shipped beside the program.
        RvTradingSystemMgr::setProgramDir(wxString::FromUTF8(qtest::testDataPath("../../resources")));
        RvConditionRegistry::instance();
        auto* top = new wxMDIParentFrame(nullptr, wxID_ANY, "Main", wxDefaultPosition, wxSize(1000, 700));
        wxTheApp->SetTopWindow(top);
        rvAllocateBeforeFirstShow(top);  // as the program's main window is shown
        top->Show();
        // Placed by the window manager and given the focus, as a person finds
        // the main window before using it: the tests measure what lies in it.
        EXPECT_TRUE(pumpUntil(qtest::settled([top] { return top; })));
        // Built here so that the database is filled before the first test starts.
        host();
    }
    void TearDown() override
    {
        // The store goes first, then the main window with its children, then the host with its
        // settings and database, and the condition registry last.
        RvTradingSystemMgr::destroy();
        if (wxWindow* top = wxTheApp->GetTopWindow())
            delete top;
        g_host.reset();
        RvConditionRegistry::destroy();
    }
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

// The settings file lies in a new temporary folder, so a run starts without stored settings and
// leaves the user's own alone.
TestHost::TestHost()
    : m_config(new wxFileConfig("quarvel", "", wxString::FromUTF8(qtest::makeTempDir("cfg") + "/settings")))
{
    auto* db = new VrkDatabase;
    m_database = RvObjectSmartPtr<RvDatabase>(db);
    const std::string path = qtest::makeTempDir("hist") + "/hist.vrkdb";
    EXPECT_EQ(db->open(path.c_str()), 0);
    RvObjectSmartPtr<RvCategory> category(db->addCategory("US.NYSE.STOCK", "test"));
    for (unsigned int s = 0; s < kSecurities; ++s) {
        char ticker[8];
        std::snprintf(ticker, sizeof ticker, "S%03u", s);
        // Numbers divisible by 5 (S000, S005 and so on) get no name, the others one with markup
        // characters, so tests can check both the missing name and the escaping.
        RvObjectSmartPtr<RvSecurity> security(category->addSecurity(ticker, s % 5 ? "Name <&>" : ""));
        const std::vector<double> closes = closesOf(s);
        RvObjectSmartPtr<RvPriceHistory> history(new RvPriceHistory(Rv::eSpot, Rv::eDaily));
        history->resize(kBars);
        for (unsigned int i = 0; i < kBars; ++i) {
            const wxDateTime day = fixtureDay(static_cast<int>(i));
            // wxDateTime counts months from 0, so March is 2 and needs the added 1.
            history->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
            history->open()[i] = history->high()[i] = history->low()[i] = history->close()[i] = closes[i];
            history->volume()[i] = 1000;
        }
        EXPECT_EQ(security->savePriceHistory(history.get()), 0);
        g_ids.push_back(security->getId());
    }
}

TestHost::~TestHost()
{
    // Released by hand because members are destroyed after this body, which would be after the
    // settings are deleted.
    m_database.reset();
    delete m_config;
}

int TestHost::setCurrentDatabase(RvDatabase* database)
{
    m_database = RvObjectSmartPtr<RvDatabase>(database);
    return 0;
}

GateDatabase::GateDatabase(RvDatabase* inner, unsigned int passing) : m_inner(inner), m_passing(passing)
{
}

// The count is raised before the comparison: with 40 passing, requests 1 to 40 go through and the
// 41st waits; with 0 the first one waits. The lock ends before the inner lookup, so holding() and
// open() need not wait for it.
RvSecurity* GateDatabase::getSecurity(unsigned int id)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (++m_requests > m_passing)
            m_changed.wait(lock, [this] { return m_open; });
    }
    return m_inner->getSecurity(id);
}

// Stays true after the gate opens, since the request count never falls.
bool GateDatabase::holding()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests > m_passing;
}

void GateDatabase::open()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

// g_host is set only once the constructor has returned, so nothing called from that constructor
// may call host().
TestHost& host()
{
    if (!g_host)
        g_host = std::make_unique<TestHost>();
    return *g_host;
}

const std::vector<unsigned int>& securityIds()
{
    host();
    return g_ids;
}

// A fixed pseudo-random walk, the same for an index on each call. The top byte of the seed, 0 to
// 255, becomes a step from -4 to just under +4: a byte of 160 adds (160 - 128) / 32 = 1.
std::vector<double> closesOf(unsigned int index)
{
    std::vector<double> closes(kBars);
    unsigned int seed = 2654435761u * (index + 7);
    double price = 94 + (index % 11);
    for (unsigned int i = 0; i < kBars; ++i) {
        seed = seed * 1664525u + 1013904223u;
        price += (static_cast<int>(seed >> 24) - 128) / 32.0;
        closes[i] = price;
    }
    return closes;
}

wxDateTime fixtureDay(int offset)
{
    wxDateTime day(1, wxDateTime::Mar, 2021);
    day += wxDateSpan::Days(offset);
    return day;
}

// Works on a clone, so the registered prototype keeps its own series. The second series is ignored
// for a condition that takes one.
RvCondition* condition(const char* name, const RvSeriesId& first, const RvSeriesId& second)
{
    RvCondition* prototype = RvConditionRegistry::instance()->getPrototype(RvAtom(name));
    EXPECT_NE(prototype, nullptr) << name;
    RvCondition* made = prototype->clone();
    made->setFirstSeries(first);
    if (!made->isSingleSeries())
        made->setSecondSeries(second);
    return made;
}

// The type is tested bit by bit, so one with both bits gets all four signals from two objects: the
// upward cross enters long and leaves short, the downward cross does the reverse.
RvTradingSystem* crossSystem(double mark, Rv::RvTradingSystemType type)
{
    auto* system = new RvTradingSystem;
    system->setType(type);
    system->setDescription("crosses");
    const RvSeriesId close = RvSeriesId::priceField(RvSeriesId::eClose);
    RvObjectSmartPtr<RvSignal> up(new RvSignal), down(new RvSignal);
    up->addCondition(condition("CrossOverUp", close, RvSeriesId::constant(mark)));
    down->addCondition(condition("CrossOverDown", close, RvSeriesId::constant(mark)));
    if (type & Rv::eLongOnly) {
        system->setLongEntrySignal(up.get());
        system->setLongExitSignal(down.get());
    }
    if (type & Rv::eShortOnly) {
        system->setShortEntrySignal(down.get());
        system->setShortExitSignal(up.get());
    }
    return system;
}

// Each round handles events before it asks done(), so even a limit of 0 seconds runs one full
// round. Tests use that to let destroyed windows go.
bool pumpUntil(const std::function<bool()>& done, int seconds)
{
    // The tests run outside the toolkit's main loop: one of their own while pumping.
    std::unique_ptr<wxGUIEventLoop> own;
    // Declared after the loop it activates, so it is destroyed first and the loop is no longer
    // active when it is deleted.
    std::unique_ptr<wxEventLoopActivator> active;
    if (!wxEventLoopBase::GetActive()) {
        own = std::make_unique<wxGUIEventLoop>();
        active = std::make_unique<wxEventLoopActivator>(own.get());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        wxTheApp->ProcessPendingEvents();
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
        wxTheApp->ProcessIdle();  // windows destroyed meanwhile go now
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void restartStore()
{
    RvTradingSystemMgr::destroy();
    RvTradingSystemMgr::instance();
}

}  // namespace guifx
