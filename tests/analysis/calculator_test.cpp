// The calculator and its shared cache, over a fake security that counts its
// history reads.
#include "analysis/rv_analysis_lock.h"
#include "analysis_fixture.h"
#include "core/rv_data_change_reactor_mgr.h"
#include "core/rv_error.h"
#include "core/rv_utils.h"
#include "tolv_alloc.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>

namespace {

// The releases of one watched buffer, counted by the TolvFree below.
std::atomic<void*> g_watched{nullptr};
std::atomic<int> g_watchedFrees{0};

}  // namespace

// Stands in for the allocator's TolvFree in this program (the library's calls
// resolve here first): counts, then frees through the real one.
extern "C" void TolvFree(void* p)
{
    if (p && p == g_watched.load())
        ++g_watchedFrees;
    static const auto real = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "TolvFree"));
    real(p);
}

namespace {

using qtest::FakeSecurity;
using qtest::makeIndicator;

const Rv::RvPeriod kMinute = static_cast<Rv::RvPeriod>(60);

// Each test uses securities of its own ids: the cache is process-wide.
RvObjectSmartPtr<FakeSecurity> security(unsigned int id, unsigned int bars = 250)
{
    return RvObjectSmartPtr<FakeSecurity>(new FakeSecurity(id, bars));
}

RvSeries seriesOf(const RvCalculator& calc, const RvSeriesId& id)
{
    RvSeries s;
    EXPECT_EQ(calc.getDataSeries(id, s), Rv::eNoError);
    return s;
}

TEST(RvCalculatorTest, OneReadPerSecurityWhileCalculatorsExist)
{
    auto sec = security(0x10001);
    RvAnalysisGuard section;
    EXPECT_FALSE(RvCalculator::hasCacheForSecurity(0x10001));
    const RvPriceHistory* first = nullptr;
    {
        RvCalculator a(sec.get(), Rv::eDaily);
        EXPECT_TRUE(RvCalculator::hasCacheForSecurity(0x10001));
        RvCalculator b(sec.get(), Rv::eDaily);
        first = a.prices();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(b.prices(), first);
        RvCalculator copy(b);
        RvCalculator assigned(nullptr, Rv::eDaily);
        assigned = copy;
        EXPECT_EQ(assigned.prices(), first);
        assigned = a;  // same security: the cache stays
        EXPECT_EQ(assigned.prices(), first);
        EXPECT_EQ(sec->reads, 1);
        EXPECT_EQ(sec->lastPeriod, Rv::eDaily);
    }
    EXPECT_FALSE(RvCalculator::hasCacheForSecurity(0x10001));
    RvCalculator again(sec.get(), Rv::eDaily);
    EXPECT_NE(again.prices(), nullptr);
    EXPECT_EQ(sec->reads, 2);
}

TEST(RvCalculatorTest, LongerPeriodsDerivedFromDaily)
{
    auto sec = security(0x10002, 400);
    RvAnalysisGuard section;
    RvCalculator calc(sec.get(), Rv::eWeekly);
    const RvPriceHistory* weekly = calc.prices();
    ASSERT_NE(weekly, nullptr);
    EXPECT_EQ(weekly->getPeriod(), Rv::eWeekly);
    EXPECT_EQ(weekly->timestamp()[0], RvUtils::makeTimestamp(2019, 12, 29, 0, 0, 0));  // the Sunday
    const RvPriceHistory* daily = calc.prices(Rv::eDaily);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->numBars(), 400u);
    for (Rv::RvPeriod p : {Rv::eMonthly, Rv::eQuarterly, Rv::eYearly})
        EXPECT_NE(calc.prices(p), nullptr) << p;
    EXPECT_EQ(calc.prices(Rv::eMonthly)->numBars(), 14u);
    EXPECT_EQ(sec->reads, 1);

    // Weekly series come from the weekly bars.
    RvSeries close = seriesOf(calc, RvSeriesId::priceField(RvSeriesId::eClose));
    EXPECT_EQ(close.end, static_cast<int>(weekly->numBars()) - 1);
    EXPECT_EQ(close.data, weekly->close());
}

TEST(RvCalculatorTest, DiscardsByPeriodKind)
{
    auto sec = security(0x10003);
    RvAnalysisGuard section;
    RvCalculator calc(sec.get(), Rv::eDaily);
    EXPECT_EQ(calc.prices(kMinute), nullptr);  // shorter than a day: cannot be derived
    ASSERT_NE(calc.prices(Rv::eWeekly), nullptr);
    EXPECT_EQ(sec->reads, 1);

    RvCalculator::discardIntradayCache(0x10003);
    EXPECT_NE(calc.prices(Rv::eWeekly), nullptr);
    EXPECT_EQ(sec->reads, 1);  // daily and weekly kept
    EXPECT_EQ(calc.prices(kMinute), nullptr);
    EXPECT_EQ(sec->reads, 1);  // 60 re-derived from the kept daily

    RvCalculator::discardEodCache(0x10003);
    EXPECT_EQ(calc.prices(kMinute), nullptr);
    EXPECT_EQ(sec->reads, 1);  // the cached null for 60 kept
    EXPECT_NE(calc.prices(Rv::eWeekly), nullptr);
    EXPECT_EQ(sec->reads, 2);
    EXPECT_TRUE(RvCalculator::hasCacheForSecurity(0x10003));

    // A change notification discards before anyone is told.
    const RvPriceHistory* before = calc.prices();
    RvDataChangeReactorMgr::instance().notifyEodDataChange(0x10003);
    EXPECT_EQ(sec->reads, 2);
    const RvPriceHistory* after = calc.prices();
    EXPECT_EQ(sec->reads, 3);
    EXPECT_NE(after, nullptr);
    (void)before;
}

TEST(RvCalculatorTest, PriceFieldViews)
{
    auto sec = security(0x10004);
    RvAnalysisGuard section;
    RvCalculator calc(sec.get(), Rv::eDaily);
    RvSeries close = seriesOf(calc, RvSeriesId::priceField(RvSeriesId::eClose));
    EXPECT_EQ(close.begin, 0);
    EXPECT_EQ(close.end, 249);
    EXPECT_EQ(close.offset, 0);
    EXPECT_EQ(close.data, calc.prices()->close());

    auto fund = security(0x10005);
    fund->fund = true;
    RvCalculator fundCalc(fund.get(), Rv::eDaily);
    RvSeries open = seriesOf(fundCalc, RvSeriesId::priceField(RvSeriesId::eOpen));
    EXPECT_EQ(open.data, nullptr);
    EXPECT_FALSE(open.isValid());
}

TEST(RvCalculatorTest, LookupErrors)
{
    auto sec = security(0x10006);
    RvAnalysisGuard section;
    auto empty = security(0x10007, 0);
    RvObjectSmartPtr<RvIndicator> bbands = makeIndicator("BBANDS");
    RvSeriesId beyond(bbands.get(), 0);
    beyond.outputIndex = 3;
    RvCalculator calc(sec.get(), Rv::eDaily), none(nullptr, Rv::eDaily), noHistory(empty.get(), Rv::eDaily);

    struct Case {
        const char* what;
        const RvCalculator& calc;
        RvSeriesId id;
        int result;
    } cases[] = {
        {"constant", calc, RvSeriesId::constant(50), Rv::eInvalidSeriesId},
        {"no indicator", calc, RvSeriesId::nullId(), Rv::eInvalidSeriesId},
        {"output beyond", calc, beyond, Rv::eInvalidSeriesId},
        {"unknown field", calc, RvSeriesId::priceField(0x40), Rv::eInvalidSeriesId},
        {"no security", none, RvSeriesId::priceField(RvSeriesId::eClose), Rv::eInvalidInput},
        {"history unreadable", noHistory, RvSeriesId::priceField(RvSeriesId::eClose), Rv::eFailedToGetHistory},
        {"history unreadable", noHistory, RvSeriesId(bbands.get(), 0), Rv::eFailedToGetHistory},
    };
    for (const Case& c : cases) {
        RvSeries s;
        s.begin = 7;
        EXPECT_EQ(c.calc.getDataSeries(c.id, s), c.result) << c.what;
        EXPECT_EQ(s.begin, 7) << c.what;  // unchanged
        EXPECT_EQ(s.data, nullptr) << c.what;
    }
    EXPECT_EQ(none.prices(), nullptr);
    EXPECT_EQ(noHistory.prices(), nullptr);
    EXPECT_EQ(empty->reads, 1);  // a missing history is not asked for again

    // Parked series.
    int key = 0;
    RvSeries parked;
    EXPECT_EQ(none.getDataSeries(&key, parked), Rv::eInvalidInput);
    RvCalculator weekly(sec.get(), Rv::eWeekly);
    EXPECT_EQ(weekly.getDataSeries(&key, parked), Rv::eInvalidSeriesId);  // no weekly cache yet
    RvSeries mine;
    mine.begin = mine.offset = 2;
    mine.end = 4;
    mine.data = static_cast<double*>(TolvMalloc(3 * sizeof(double)));
    weekly.setDataSeries(&key, mine);
    ASSERT_EQ(weekly.getDataSeries(&key, parked), Rv::eNoError);
    EXPECT_EQ(parked.data, mine.data);
    EXPECT_EQ(weekly.getDataSeries(&mine, parked), Rv::eInvalidSeriesId);
    // Without a security nobody can own the buffer: it is freed, not leaked.
    RvSeries orphan;
    orphan.data = static_cast<double*>(TolvMalloc(sizeof(double)));
    none.setDataSeries(&key, orphan);
}

TEST(RvCalculatorTest, IndicatorOutputsComputedOncePerIdentity)
{
    auto sec = security(0x10008);
    RvAnalysisGuard section;
    RvCalculator chart1(sec.get(), Rv::eDaily), chart2(sec.get(), Rv::eDaily);
    RvObjectSmartPtr<RvIndicator> sma1 = makeIndicator("SMA"), sma2 = makeIndicator("SMA");
    sma1->setParam(0, RvDataValue::fromInt(10));
    sma2->setParam(0, RvDataValue::fromInt(10));

    RvSeries a = seriesOf(chart1, RvSeriesId(sma1.get(), 0));
    RvSeries b = seriesOf(chart2, RvSeriesId(sma2.get(), 0));
    EXPECT_EQ(a.data, b.data);  // one computation, shared
    EXPECT_EQ(a.begin, 9);
    EXPECT_EQ(a.end, 249);
    // Unbound, the real input is the close.
    const double* close = chart1.prices()->close();
    EXPECT_NEAR(*a.valueAt(20), std::accumulate(close + 11, close + 21, 0.0) / 10, 1e-9);

    sma2->setParam(0, RvDataValue::fromInt(20));
    RvSeries c = seriesOf(chart2, RvSeriesId(sma2.get(), 0));
    EXPECT_NE(c.data, a.data);
    EXPECT_EQ(seriesOf(chart1, RvSeriesId(sma1.get(), 0)).data, a.data);  // the old entry stays

    // RSI over two outputs of one MACD: two identities, two results.
    RvObjectSmartPtr<RvIndicator> macd = makeIndicator("MACD");
    RvObjectSmartPtr<RvIndicator> rsiOn0 = makeIndicator("RSI"), rsiOn1 = makeIndicator("RSI");
    rsiOn0->setInput(0, RvSeriesId(macd.get(), 0));
    rsiOn1->setInput(0, RvSeriesId(macd.get(), 1));
    RvSeries r0 = seriesOf(chart1, RvSeriesId(rsiOn0.get(), 0));
    RvSeries r1 = seriesOf(chart1, RvSeriesId(rsiOn1.get(), 0));
    EXPECT_NE(r0.data, r1.data);
    RvSeries signal = seriesOf(chart1, RvSeriesId(macd.get(), 1));
    EXPECT_EQ(r1.begin, signal.begin + 14);  // fed by the signal line, which starts later
    EXPECT_EQ(r0.begin, seriesOf(chart1, RvSeriesId(macd.get(), 0)).begin + 14);
}

TEST(RvCalculatorTest, DiscardNeverFreesViewsInUse)
{
    auto sec = security(0x10009);
    RvCalculator calc(sec.get(), Rv::eDaily);
    RvObjectSmartPtr<RvIndicator> ema = makeIndicator("EMA");
    {
        RvAnalysisGuard section;
        RvSeries out = seriesOf(calc, RvSeriesId(ema.get(), 0));
        const RvPriceHistory* history = calc.prices();
        const double last = *out.valueAt(out.end);

        // Reported on another thread while this one reads: never waits for us.
        std::thread worker([] { RvDataChangeReactorMgr::instance().notifyEodDataChange(0x10009); });
        worker.join();
        EXPECT_EQ(calc.prices(), history);  // not applied while we read
        EXPECT_EQ(*out.valueAt(out.end), last);

        // Reported on this thread (a download while reading): applied, but
        // what was handed out stays readable until the section ends.
        RvCalculator::discardEodCache(0x10009);
        EXPECT_EQ(*out.valueAt(out.end), last);
        EXPECT_GT(history->numBars(), 0u);
        EXPECT_EQ(sec->reads, 1);
    }
    RvAnalysisGuard section;
    EXPECT_NE(calc.prices(), nullptr);
    EXPECT_EQ(sec->reads, 2);

    // A last release inside a section retires the cache the same way.
    auto other = security(0x1000A);
    auto* temp = new RvCalculator(other.get(), Rv::eDaily);
    const RvPriceHistory* history = temp->prices();
    delete temp;
    EXPECT_FALSE(RvCalculator::hasCacheForSecurity(0x1000A));
    EXPECT_GT(history->numBars(), 0u);
}

TEST(RvCalculatorTest, ChangeReportedDuringTheReadItself)
{
    auto sec = security(0x1000B);
    sec->onRead = [] { RvDataChangeReactorMgr::instance().notifyEodDataChange(0x1000B); };
    RvCalculator calc(sec.get(), Rv::eWeekly);
    RvAnalysisGuard section;
    EXPECT_NE(calc.prices(), nullptr);
    EXPECT_NE(calc.prices(Rv::eDaily), nullptr);
    EXPECT_EQ(sec->reads, 1);
}

}  // namespace

namespace {

// A worker reading views inside its sections while another thread keeps
// reporting changes: every value it reads belongs to a live buffer (the
// sanitizer build checks) and matches a fresh computation.
TEST(RvCalculatorTest, WorkerReadsWhileChangesAreReported)
{
    auto sec = security(0x1000C, 300);
    RvObjectSmartPtr<RvIndicator> rsi = makeIndicator("RSI");
    RvObjectSmartPtr<RvIndicator> sma = makeIndicator("SMA");
    sma->setInput(0, RvSeriesId(rsi.get(), 0));
    const RvSeriesId smaOfRsi(sma.get(), 0);
    RvCalculator calc(sec.get(), Rv::eWeekly);

    double expected = 0;
    {
        RvAnalysisGuard section;
        RvSeries s = seriesOf(calc, smaOfRsi);
        ASSERT_TRUE(s.isValid());
        expected = *s.valueAt(s.end);
    }
    std::atomic<bool> mismatch{false};
    std::thread worker([&] {
        RvCalculator own(calc);
        for (int i = 0; i < 200; ++i) {
            RvAnalysisGuard section;
            RvSeries s;
            if (own.getDataSeries(smaOfRsi, s) != Rv::eNoError || !s.isValid()) {
                mismatch = true;
                continue;
            }
            const RvPriceHistory* weekly = own.prices();
            double sum = 0;
            for (int bar = s.begin; bar <= s.end; ++bar)
                sum += *s.valueAt(bar) + weekly->close()[bar];
            if (*s.valueAt(s.end) != expected || !std::isfinite(sum))
                mismatch = true;
        }
    });
    for (int i = 0; i < 200; ++i)
        RvDataChangeReactorMgr::instance().notifyEodDataChange(0x1000C);
    worker.join();
    EXPECT_FALSE(mismatch);
}

}  // namespace

namespace {

// Buffers handed to setDataSeries are freed exactly once, and not before the
// section in which they were handed over ends.
TEST(RvCalculatorTest, HandedBuffersAreFreed)
{
    auto sec = security(0x1000D);
    RvCalculator none(nullptr, Rv::eDaily), calc(sec.get(), Rv::eDaily);
    auto temp = std::make_unique<RvCalculator>(security(0x1000E).get(), Rv::eDaily);
    int key = 0;
    auto buffer = [](double* data) {
        RvSeries s;
        s.begin = s.end = 0;
        s.data = data ? data : static_cast<double*>(TolvMalloc(sizeof(double)));
        return s;
    };
    struct Case {
        const char* what;
        std::function<void(double*)> handOver;
    } cases[] = {
        {"without a security", [&](double* p) { none.setDataSeries(&key, buffer(p)); }},
        {"replaced under its key",
         [&](double* p) {
             calc.setDataSeries(&key, buffer(p));
             calc.setDataSeries(&key, buffer(nullptr));
         }},
        {"parked in a discarded cache",
         [&](double* p) {
             calc.setDataSeries(&calc, buffer(p));
             RvCalculator::discardEodCache(0x1000D);
         }},
        {"parked in a released cache",
         [&](double* p) {
             temp->setDataSeries(&key, buffer(p));
             temp.reset();
         }},
    };
    for (const Case& c : cases) {
        auto* data = static_cast<double*>(TolvMalloc(sizeof(double)));
        g_watched = data;
        g_watchedFrees = 0;
        {
            RvAnalysisGuard section;
            c.handOver(data);
            EXPECT_EQ(g_watchedFrees, 0) << c.what;  // still readable in the section
        }
        EXPECT_EQ(g_watchedFrees, 1) << c.what;
    }
    g_watched = nullptr;
}

// Views handed out outside a section could be freed by any discard: debug
// builds stop such calls.
TEST(RvCalculatorDeathTest, ViewsNeedTheCallersSection)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is a debug-build assertion";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto sec = security(0x1000F);
    RvCalculator calc(sec.get(), Rv::eDaily);
    RvSeries s;
    int key = 0;
    EXPECT_DEATH(calc.prices(), "RvAnalysisGuard");
    EXPECT_DEATH(calc.getDataSeries(RvSeriesId::priceField(RvSeriesId::eClose), s), "RvAnalysisGuard");
    EXPECT_DEATH(calc.getDataSeries(&key, s), "RvAnalysisGuard");

    RvAnalysisGuard section;
    EXPECT_NE(calc.prices(), nullptr);
    // The depth is the calling thread's own: another thread holds nothing.
    int otherDepth = -1;
    std::thread([&otherDepth] { otherDepth = RvAnalysisLock::instance().depth(); }).join();
    EXPECT_EQ(otherDepth, 0);
    EXPECT_EQ(RvAnalysisLock::instance().depth(), 1);
#endif
}

// Made before any cache exists, so destroyed after the statics made later:
// its calculator is released at exit (the sanitizer build stops there if the
// cache is already gone).
std::unique_ptr<RvCalculator> g_releasedAtExit;

TEST(RvCalculatorTest, CalculatorReleasedAtExit)
{
    g_releasedAtExit = std::make_unique<RvCalculator>(security(0x10010).get(), Rv::eDaily);
    RvAnalysisGuard section;
    EXPECT_NE(g_releasedAtExit->prices(), nullptr);
}

}  // namespace
