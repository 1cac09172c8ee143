/*
 * Hands out price histories and indicator results from one process-wide cache, keyed by security
 * id and then by period. The constructors, assignment and destructor of RvCalculator count uses,
 * and the entry goes with the last one. A request goes from the security's entry to a period
 * cache, loads or derives the history if that is new, and returns a price column or a computed
 * output. Discarded data is retired through the analysis lock instead of freed on the spot, so
 * callers hold a guard while they read the bare pointers they get.
 */
#include "analysis/rv_calculator.h"

#include "core/rv_data_change_reactor_mgr.h"

#include "analysis/rv_analysis_lock.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "analysis/rv_indicator.h"
#include "core/rv_price_history.h"
#include "tolv_alloc.h"

#include <cassert>
#include <cmath>
#include <mutex>
#include <new>

namespace {

typedef std::map<unsigned int, RvSecurityCache> CacheMap;

// The process-wide cache; only touched under the analysis lock. Never
// destroyed: calculators held by statics still release their use at exit.
CacheMap& cacheMap()
{
    static CacheMap* map = new CacheMap;
    return *map;
}

// A view outlives the call that hands it out: only the caller's own section
// keeps it from being freed by a discard (see rv_analysis_lock.h).
void requireOuterSection()
{
    assert(RvAnalysisLock::instance().depth() > 0 && "views need an RvAnalysisGuard held by the caller");
}

template <class T>
int compareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A total order on doubles (NaN last), so that map keys stay consistent.
int compareDoubles(double a, double b)
{
    // NaN is neither less nor greater than any number, so a plain comparison would call it equal
    // to all of them and break the order of the map.
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb)
        return compareValues(na, nb);
    return compareValues(a, b);
}

// Invalid identifiers come first and are equal to each other. Price columns differ by type alone,
// constants by value, and outputs by the identity of their indicator, which recurses through its
// inputs, and then by output index.
int compareSeries(const RvSeriesId& a, const RvSeriesId& b)
{
    const bool va = a.isValid(), vb = b.isValid();
    if (!va || !vb)
        return compareValues(va, vb);
    if (a.type != b.type)
        return compareValues(a.type, b.type);
    if (a.type == RvSeriesId::eIndicatorOutput) {
        if (const int c = RvIndicatorIdentityLess::compare(a.indicator.get(), b.indicator.get()))
            return c;
        return compareValues(a.outputIndex, b.outputIndex);
    }
    if (a.type == RvSeriesId::eConstant)
        return compareDoubles(a.value, b.value);
    return 0;
}

int compareParams(const RvDataValue& a, const RvDataValue& b)
{
    if (a.tag != b.tag)
        return compareValues(a.tag, b.tag);
    // Integers are compared in their own type: as doubles, 9007199254740992 and 9007199254740993
    // would be equal and two indicators would share one result.
    switch (a.tag) {
    case RvDataValue::eInt32:
        return compareValues(a.payload.i32, b.payload.i32);
    case RvDataValue::eUInt32:
        return compareValues(a.payload.u32, b.payload.u32);
    case RvDataValue::eInt64:
        return compareValues(a.payload.i64, b.payload.i64);
    case RvDataValue::eUInt64:
        return compareValues(a.payload.u64, b.payload.u64);
    default:
        return compareDoubles(a.toDouble(), b.toDouble());
    }
}

}  // namespace

// ---- indicator identity ------------------------------------------------------

int RvIndicatorIdentityLess::compare(const RvIndicator* a, const RvIndicator* b)
{
    if (a == b)
        return 0;
    if (!a || !b)
        return a ? 1 : -1;
    if (a->getName() != b->getName())
        return compareValues(a->getName().getId(), b->getName().getId());
    // Only the count of a is read, so indicators of the same name must have the same number of
    // inputs.
    const size_t inputs = a->getInputTypes().size();
    for (unsigned int i = 0; i < inputs; ++i) {
        if (const int c = compareSeries(a->getInput(i), b->getInput(i)))
            return c;
    }
    const std::vector<RvParamInfo>& pa = a->getParams();
    const std::vector<RvParamInfo>& pb = b->getParams();
    if (pa.size() != pb.size())
        return compareValues(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) {
        if (pa[i].name != pb[i].name)
            return compareValues(pa[i].name.getId(), pb[i].name.getId());
        if (const int c = compareParams(pa[i].value, pb[i].value))
            return c;
    }
    return 0;
}

// ---- RvSeriesCache --------------------------------------------------------------

RvSeriesCache::RvSeriesCache(RvPriceHistory* h) : history(h)
{
}

RvSeriesCache::~RvSeriesCache()
{
    for (auto& entry : keyedSeries)
        TolvFree(entry.second.data);
}

// Needs a history; getDataSeries checks for one before it comes here or calls compute(). An empty
// history gives begin 0 and end -1.
RvSeries RvSeriesCache::column(unsigned int type) const
{
    RvSeries series;
    const RvPriceHistory* h = history.get();
    series.begin = 0;
    series.end = static_cast<int>(h->numBars()) - 1;
    series.offset = 0;
    const double* data = nullptr;
    switch (type) {
    case RvSeriesId::eOpen:
        data = h->open();
        break;
    case RvSeriesId::eHigh:
        data = h->high();
        break;
    case RvSeriesId::eLow:
        data = h->low();
        break;
    case RvSeriesId::eVolume:
        data = h->volume();
        break;
    case RvSeriesId::eOpenInterest:
        data = h->openInterest();
        break;
    default:
        data = h->close();
        break;
    }
    // Views are read-only by convention; the history's columns are never written through them.
    series.data = const_cast<double*>(data);
    return series;
}

int RvSeriesCache::getDataSeries(const RvSeriesId& id, RvSeries& series)
{
    if (id.type < RvSeriesId::eIndicatorOutput) {
        // Price types are let through by name only, as column() would take an unknown one for the
        // close.
        switch (id.type) {
        case RvSeriesId::eOpen:
        case RvSeriesId::eHigh:
        case RvSeriesId::eLow:
        case RvSeriesId::eClose:
        case RvSeriesId::eVolume:
        case RvSeriesId::eOpenInterest:
            break;
        default:
            return Rv::eInvalidSeriesId;
        }
        if (!history)
            return Rv::eFailedToGetHistory;
        series = column(id.type);
        return Rv::eNoError;
    }
    if (id.type != RvSeriesId::eIndicatorOutput || !id.indicator || id.outputIndex < 0 ||
        static_cast<size_t>(id.outputIndex) >= id.indicator->getOutputNames().size())
        return Rv::eInvalidSeriesId;
    if (!history)
        return Rv::eFailedToGetHistory;
    auto found = outputs.find(id.indicator.get());
    const Outputs& result = found != outputs.end() ? found->second : compute(id.indicator.get());
    if (static_cast<size_t>(id.outputIndex) >= result.series.size())
        return Rv::eInvalidSeriesId;
    series = result.series[static_cast<size_t>(id.outputIndex)];
    return Rv::eNoError;
}

// Computes all outputs of an indicator at once and stores them under its identity. An input bound
// to another indicator goes back through getDataSeries, so an average of an oscillator first
// computes and caches the oscillator. The returned reference stays valid while entries are added,
// since a std::map does not move its elements.
const RvSeriesCache::Outputs& RvSeriesCache::compute(const RvIndicator* indicator)
{
    // The key is a clone, because a later change to the caller's parameters would otherwise alter
    // a key inside the ordered map.
    RvObjectSmartPtr<RvIndicator> key(indicator->clone(RvIndicator::eCloneParams | RvIndicator::eCloneInputs));
    const int n = static_cast<int>(history->numBars());

    std::vector<RvSeries> inputs;
    const std::vector<unsigned int>& types = key->getInputTypes();
    for (unsigned int i = 0; i < types.size(); ++i) {
        if (types[i] == RvSeriesId::eIndicatorOutput) {
            const RvSeriesId& bound = key->getInput(i);
            RvSeries input;
            if (!bound.isValid())
                input = column(RvSeriesId::eClose);
            else if (getDataSeries(bound, input) != Rv::eNoError)
                input = RvSeries();  // a feed that gives nothing computes nothing
            inputs.push_back(input);
        } else {
            inputs.push_back(column(types[i]));
        }
    }

    Outputs result;
    const size_t count = key->getOutputNames().size();
    for (size_t j = 0; j < count; ++j) {
        const auto length = static_cast<size_t>(std::max(n, 1));
        // New memory, written once by the indicator: large pages take far
        // fewer faults for a long history.
        result.buffers.emplace_back(static_cast<double*>(TolvMallocColumn(length * sizeof(double))));
        if (!result.buffers.back())
            throw std::bad_alloc();
        RvSeries out;
        out.begin = 0;
        out.end = n - 1;
        out.offset = 0;
        out.data = result.buffers.back().get();
        result.series.push_back(out);
    }
    key->calculate(inputs, result.series);
    // Stored only after calculate() has returned, so an exception leaves no half-made entry.
    // Moving the vectors leaves the buffers where they are, and the data pointers in the series
    // stay right.
    return outputs.emplace(key, std::move(result)).first->second;
}

// ---- RvCalculator ----------------------------------------------------------------

RvCalculator::RvCalculator(RvSecurity* security, Rv::RvPeriod period)
    : m_security(security),
      m_period(period),
      m_securityId(security ? security->getId() : 0)
{
    addUse();
}

RvCalculator::RvCalculator(const RvCalculator& other)
    : RvObject(other),
      m_security(other.m_security),
      m_period(other.m_period),
      m_securityId(other.m_securityId)
{
    addUse();
}

RvCalculator& RvCalculator::operator=(const RvCalculator& other)
{
    if (this == &other)
        return *this;
    // Declared before previous, so previous is destroyed first and its release still runs in this
    // section.
    RvAnalysisGuard guard;
    // The old use moves to a calculator without security, which counts it down
    // when it goes; the new use is counted first, so assigning a calculator of
    // the same security keeps its cache.
    RvCalculator previous(nullptr, m_period);
    previous.m_security = m_security;
    previous.m_securityId = m_securityId;
    m_security = other.m_security;
    m_securityId = other.m_securityId;
    m_period = other.m_period;
    // For the same security with a use count of 1 this makes 2, and the end of previous brings it
    // back to 1; the other order would reach 0 and drop the cache.
    addUse();
    return *this;
}

RvCalculator::~RvCalculator()
{
    releaseUse();
}

void RvCalculator::addUse()
{
    if (!m_security)
        return;
    RvAnalysisGuard guard;
    ++cacheMap()[m_securityId].useCount;
}

void RvCalculator::releaseUse()
{
    if (!m_security)
        return;
    RvAnalysisGuard guard;
    auto found = cacheMap().find(m_securityId);
    // The count goes down inside this condition, once the entry is known to exist; only a count of
    // 0 goes on to the removal.
    if (found == cacheMap().end() || --found->second.useCount > 0)
        return;
    // Views handed out in the current section stay readable until it ends.
    for (auto& period : found->second.periods)
        RvAnalysisLock::instance().retire(std::move(period.second));
    cacheMap().erase(found);
}

RvSecurityCache* RvCalculator::entry() const
{
    if (!dataValid())
        return nullptr;
    auto found = cacheMap().find(m_securityId);
    return found != cacheMap().end() ? &found->second : nullptr;
}

// Returns the cache of a period, made on first use: the daily history is read from the security,
// other periods are transformed from the daily one. The caller must hold the lock. A failed load
// is stored as well, with a null history, so it is not repeated while that cache exists.
RvSeriesCache* RvCalculator::periodCache(Rv::RvPeriod period) const
{
    RvSecurityCache* cache = entry();
    if (!cache)
        return nullptr;
    auto found = cache->periods.find(period);
    if (found != cache->periods.end())
        return found->second.get();

    RvObjectSmartPtr<RvPriceHistory> history;
    if (period == Rv::eDaily) {
        // Reading can download and report a change, which discards this
        // security's end-of-day caches; nothing is held across the call.
        history = m_security->getPriceHistory(Rv::eDaily, 0, 0);
    } else if (const RvPriceHistory* daily = prices(Rv::eDaily)) {
        history = daily->transform(period);
    }
    // Looked up again: the lock is recursive, so a discard made by this thread during the load
    // runs at once, and the earlier pointer can no longer be relied on.
    cache = entry();
    if (!cache)
        return nullptr;
    auto& slot = cache->periods[period];
    // A nested call during the load may have filled the slot; that cache is kept, since views into
    // it may be in use.
    if (!slot)
        slot = std::make_shared<RvSeriesCache>(history.get());
    return slot.get();
}

const RvPriceHistory* RvCalculator::prices(Rv::RvPeriod period) const
{
    // Asked before taking the own guard, which would raise the depth to 1 and let the check pass
    // for every caller.
    requireOuterSection();
    RvAnalysisGuard guard;
    RvSeriesCache* cache = periodCache(period);
    return cache ? cache->history.get() : nullptr;
}

int RvCalculator::setCurrentTimeframe(Rv::RvPeriod period)
{
    m_period = period;
    return Rv::eNoError;
}

int RvCalculator::getDataSeries(const RvSeriesId& id, RvSeries& series) const
{
    requireOuterSection();
    RvAnalysisGuard guard;
    if (!entry())
        return Rv::eInvalidInput;
    RvSeriesCache* cache = periodCache(m_period);
    if (!cache)
        return Rv::eInvalidInput;
    return cache->getDataSeries(id, series);
}

void RvCalculator::setDataSeries(void* key, const RvSeries& series)
{
    RvAnalysisGuard guard;
    RvSeriesCache* cache = entry() ? periodCache(m_period) : nullptr;
    if (!cache) {
        // Nobody can own the buffer: free it (when the section ends).
        RvAnalysisLock::instance().retire(std::shared_ptr<void>(series.data, TolvFree));
        return;
    }
    auto found = cache->keyedSeries.find(key);
    if (found != cache->keyedSeries.end()) {
        // Parking the same buffer again must not retire it, or the cache would be left with freed
        // memory. A different old buffer is retired because views of it may still be read.
        if (found->second.data != series.data)
            RvAnalysisLock::instance().retire(std::shared_ptr<void>(found->second.data, TolvFree));
        found->second = series;
        return;
    }
    cache->keyedSeries.emplace(key, series);
}

int RvCalculator::getDataSeries(void* key, RvSeries& series) const
{
    requireOuterSection();
    RvAnalysisGuard guard;
    RvSecurityCache* cache = entry();
    if (!cache)
        return Rv::eInvalidInput;
    // Looks only at a period cache that already exists; asking for a parked series loads no
    // history.
    auto period = cache->periods.find(m_period);
    if (period == cache->periods.end())
        return Rv::eInvalidSeriesId;
    auto found = period->second->keyedSeries.find(key);
    if (found == period->second->keyedSeries.end())
        return Rv::eInvalidSeriesId;
    series = found->second;
    return Rv::eNoError;
}

bool RvCalculator::hasCacheForSecurity(unsigned int securityId)
{
    RvAnalysisGuard guard;
    return cacheMap().count(securityId) != 0;
}

namespace {

// Retires the periods on one side of a day: from eDaily up when eod is true, the shorter ones when
// it is false. Runs under the lock, as a task of runWhenFree.
void dropPeriods(unsigned int securityId, bool eod)
{
    auto found = cacheMap().find(securityId);
    if (found == cacheMap().end())
        return;
    auto& periods = found->second.periods;
    for (auto it = periods.begin(); it != periods.end();) {
        if ((it->first >= Rv::eDaily) == eod) {
            RvAnalysisLock::instance().retire(std::move(it->second));
            it = periods.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void RvCalculator::discardIntradayCache(unsigned int securityId)
{
    // The id is captured by value because a queued task can run after this call has returned, on
    // another thread.
    RvAnalysisLock::instance().runWhenFree([securityId] { dropPeriods(securityId, false); });
}

void RvCalculator::discardEodCache(unsigned int securityId)
{
    // Daily and longer periods go together, since the longer ones are derived from the daily
    // history.
    RvAnalysisLock::instance().runWhenFree([securityId] { dropPeriods(securityId, true); });
}

void RvCalculator::discardCache(unsigned int securityId, bool eod)
{
    if (eod)
        discardEodCache(securityId);
    else
        discardIntradayCache(securityId);
}
