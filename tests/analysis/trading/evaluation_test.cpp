// Trading systems on a real history: the systems that come with the program,
// and evaluation on a worker thread while the GUI thread edits and discards.
#include "trading_fixture.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_trading_system_mgr.h"
#include "core/wxe_standard_paths.h"
#include "test_home.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

using namespace qtest;
namespace fs = std::filesystem;

TEST(ShippedSystems, LoadAndEvaluateOnARealHistory)
{
    RvTradingSystemMgr::destroy();
    wxeStandardPaths paths;
    paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
    fs::remove_all(fs::path(paths.GetUserDataDir().utf8_string()) / "data" / "trading_system");
    // resources/ is what lies beside the program.
    const fs::path resources = fs::path(testDataPath("")).parent_path().parent_path().parent_path() / "resources";
    ASSERT_TRUE(fs::exists(resources / "data" / "trading_system" / "index.xml"));
    RvTradingSystemMgr::setProgramDir(wxString::FromUTF8(resources.string()));
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();

    const std::map<std::string, Rv::RvTradingSystemType> expected = {
        {"SMA Crossover 20-50", Rv::eLongAndShort},
        {"RSI Reversal 30-70", Rv::eLongAndShort},
        {"MACD Signal Cross", Rv::eLongAndShort},
        {"Trend Pullback Long", Rv::eLongOnly},
    };
    ASSERT_EQ(store->getNumSystems(), expected.size());

    RvObjectSmartPtr<RvCalculator> calculator = makeCalculator(loadWalkHistory());
    unsigned int bars = 0;
    {
        RvAnalysisGuard guard;
        ASSERT_NE(calculator->prices(), nullptr);
        bars = calculator->prices()->numBars();
    }
    ASSERT_EQ(bars, 1000u);
    for (unsigned int i = 0; i < store->getNumSystems(); ++i) {
        const RvTradingSystemInfo& info = store->getSystemInfoAt(i);
        const std::string name = info.name.string().utf8_string();
        SCOPED_TRACE(name);
        ASSERT_EQ(expected.count(name), 1u);
        RvTradingSystem* system = store->getSystem(info.name);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getType(), expected.at(name));
        EXPECT_EQ(system->getDescription(), info.description);

        unsigned int fired[16] = {};
        int lastEntryBar = -1, lastExitBar = -1;
        for (unsigned int bar = 0; bar < bars; ++bar) {
            const unsigned int bits = system->evaluate(Rv::eAllSignals, calculator, bar);
            for (unsigned int bit = 1; bit < 16; bit <<= 1)
                fired[bit] += (bits & bit) ? 1 : 0;
            // An entry and its own exit never hold at once.
            EXPECT_FALSE((bits & Rv::eLongEntry) && (bits & Rv::eLongExit)) << bar;
            if (system->getType() == Rv::eLongAndShort) {
                // Shared signals: a short entry is a long exit, a short exit a long entry.
                EXPECT_EQ(!!(bits & Rv::eLongExit), !!(bits & Rv::eShortEntry)) << bar;
                EXPECT_EQ(!!(bits & Rv::eLongEntry), !!(bits & Rv::eShortExit)) << bar;
            }
            if (bits & Rv::eLongEntry)
                lastEntryBar = static_cast<int>(bar);
            if (bits & Rv::eLongExit)
                lastExitBar = static_cast<int>(bar);
            // The mask only selects.
            EXPECT_EQ(system->evaluate(Rv::eLongEntry, calculator, bar), bits & Rv::eLongEntry);
        }
        EXPECT_GT(fired[Rv::eLongEntry], 0u);
        EXPECT_GT(fired[Rv::eLongExit], 0u);
        EXPECT_GE(lastEntryBar, 0);
        EXPECT_GE(lastExitBar, 0);
        if (system->getType() == Rv::eLongOnly) {
            EXPECT_EQ(fired[Rv::eShortEntry] + fired[Rv::eShortExit], 0u);
        }
        // Nothing was changed, so nothing is marked for writing.
        EXPECT_FALSE(info.changed);
    }
    RvTradingSystemMgr::destroy();
    RvTradingSystemMgr::setProgramDir(wxEmptyString);
}

TEST(WorkerEvaluation, RunsWhileTheGuiThreadEditsAndDiscards)
{
    RvObjectSmartPtr<RvCalculator> calculator = makeCalculator(loadWalkHistory());
    const unsigned int securityId = calculator->getSecurity()->getId();
    RvObjectSmartPtr<RvSignal> entry(new RvSignal), exit(new RvSignal);
    entry->setSignalEvalRule(Rv::eEvalRuleAny);
    entry->addCondition(makeCondition("CrossOverUp", indicatorSeries("SMA", {5}), indicatorSeries("SMA", {20})));
    exit->addCondition(makeCondition("MovesDown", indicatorSeries("RSI", {14})));
    RvObjectSmartPtr<RvTradingSystem> system(new RvTradingSystem);
    system->setLongEntrySignal(entry.get());
    system->setLongExitSignal(exit.get());
    system->setShortEntrySignal(exit.get());
    system->setShortExitSignal(entry.get());

    // The answers of an undisturbed pass, to compare the worker's with.
    std::vector<unsigned int> before;
    for (unsigned int bar = 0; bar < 1000; ++bar)
        before.push_back(system->evaluate(Rv::eAllSignals, calculator, bar));

    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    std::thread worker([&] {
        while (!stop) {
            for (unsigned int bar = 0; bar < 1000; bar += 7)
                system->evaluate(Rv::eAllSignals, calculator, bar);
            ++passes;
        }
    });
    // The GUI thread edits the signals (the conditions' list reallocates) and
    // a history change discards the cached series, until the worker has made
    // some passes.
    for (int round = 0; round < 400 || passes < 3; ++round) {
        entry->addCondition(makeCondition("Above", closeSeries(), indicatorSeries("SMA", {2 + round % 30})));
        if (entry->getNumConditions() > 8)
            entry->removeConditionAt(1);
        exit->setSignalEvalRule(round % 2 ? Rv::eEvalRuleAll : Rv::eEvalRuleAny);
        if (round % 10 == 0)
            RvCalculator::discardEodCache(securityId);
    }
    stop = true;
    worker.join();

    // Back to the first signals: the same answers as before.
    while (entry->getNumConditions() > 1)
        entry->removeConditionAt(1);
    exit->setSignalEvalRule(Rv::eEvalRuleAll);
    for (unsigned int bar = 0; bar < 1000; ++bar)
        EXPECT_EQ(system->evaluate(Rv::eAllSignals, calculator, bar), before[bar]) << bar;
}
