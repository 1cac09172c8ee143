#pragma once
// The calculator: the road from a security to numbers. It loads the daily
// history of its security once, derives the longer periods from it, computes
// indicator outputs on first use and keeps everything in a process-wide
// cache shared by all calculators of the same security.
//
// Threads: every operation takes the analysis lock (analysis/rv_analysis_lock.h).
// Views it hands out (histories, series) stay valid until their period cache
// is dropped; a drop that happens while the lock is held only retires the data,
// which is freed when the holder's outermost section ends. Therefore prices()
// and getDataSeries() must be called inside an RvAnalysisGuard of the caller,
// kept for as long as the views are read (debug builds assert it).

#include "analysis/rv_series.h"
#include "core/rv_object.h"
#include "core/rv_types.h"
#include "tolv_alloc.h"

#include <map>
#include <memory>
#include <vector>

class RvIndicator;
class RvPriceHistory;
class RvSecurity;

// Orders indicators by identity: name, bound inputs, then parameter values.
// Indicators equal under it share one computed result.
struct RvIndicatorIdentityLess {
    using is_transparent = void;
    static int compare(const RvIndicator* a, const RvIndicator* b);
    bool operator()(const RvObjectSmartPtr<RvIndicator>& a, const RvObjectSmartPtr<RvIndicator>& b) const
    {
        return compare(a.get(), b.get()) < 0;
    }
    bool operator()(const RvIndicator* a, const RvObjectSmartPtr<RvIndicator>& b) const
    {
        return compare(a, b.get()) < 0;
    }
    bool operator()(const RvObjectSmartPtr<RvIndicator>& a, const RvIndicator* b) const
    {
        return compare(a.get(), b) < 0;
    }
};

// The cache of one security at one period. Owns the output buffers and the
// buffers of parked series.
class RvSeriesCache {
public:
    // The computed outputs of one indicator identity, one per output name.
    struct Outputs {
        std::vector<RvSeries> series;
        struct FreeBuffer {
            void operator()(double* buffer) const { TolvFree(buffer); }
        };
        std::vector<std::unique_ptr<double[], FreeBuffer>> buffers;
    };

    explicit RvSeriesCache(RvPriceHistory* history);
    ~RvSeriesCache();
    RvSeriesCache(const RvSeriesCache&) = delete;
    RvSeriesCache& operator=(const RvSeriesCache&) = delete;

    // 0; eInvalidSeriesId for a constant, an identifier without indicator,
    // an output beyond the indicator's or a type that names no series;
    // eFailedToGetHistory when the period has no history.
    int getDataSeries(const RvSeriesId& id, RvSeries& series);

    RvObjectSmartPtr<RvPriceHistory> history;
    std::map<RvObjectSmartPtr<RvIndicator>, Outputs, RvIndicatorIdentityLess> outputs;
    // Parked series; buffers from TolvMalloc, freed with TolvFree.
    std::map<void*, RvSeries> keyedSeries;

private:
    RvSeries column(unsigned int type) const;
    const Outputs& compute(const RvIndicator* indicator);
};

// The cache of one security: its period caches and how many calculators use it.
struct RvSecurityCache {
    std::map<Rv::RvPeriod, std::shared_ptr<RvSeriesCache>> periods;
    unsigned int useCount = 0;
};

class RvCalculator : public RvObject {
public:
    // Counts one use of the security's cache (the security may be null).
    RvCalculator(RvSecurity* security, Rv::RvPeriod period);
    RvCalculator(const RvCalculator& other);
    RvCalculator& operator=(const RvCalculator& other);
    ~RvCalculator() override;

    // The history of a period (or the current one), or null.
    const RvPriceHistory* prices(Rv::RvPeriod period) const;
    const RvPriceHistory* prices() const { return prices(m_period); }

    int setCurrentTimeframe(Rv::RvPeriod period);
    Rv::RvPeriod currentTimeframe() const { return m_period; }
    RvSecurity* getSecurity() const { return m_security.get(); }

    // The series of an identifier at the current period: 0, eInvalidInput
    // without security or cache entry, eInvalidSeriesId (constants included:
    // callers resolve those), eFailedToGetHistory when the period has no history.
    int getDataSeries(const RvSeriesId& id, RvSeries& series) const;
    // Parks a series under a key in the current period's cache, which takes
    // over its buffer (from TolvMalloc). Without a security the buffer is freed.
    void setDataSeries(void* key, const RvSeries& series);
    // A parked series: eInvalidInput without security or cache entry,
    // eInvalidSeriesId when the period has no cache yet or the key is absent.
    int getDataSeries(void* key, RvSeries& series) const;

    // Whether any calculator of the security exists.
    static bool hasCacheForSecurity(unsigned int securityId);
    // Drop the period caches below one day, or of a day and more; the use
    // count stays. Never waits for another thread's analysis section.
    static void discardIntradayCache(unsigned int securityId);
    static void discardEodCache(unsigned int securityId);
    // The one of the two above that the kind of change asks for: the change
    // hub's cache discarder (installed by rvInstallModelSeams).
    static void discardCache(unsigned int securityId, bool eod);

private:
    bool dataValid() const { return static_cast<bool>(m_security); }
    void addUse();
    void releaseUse();
    // The security's entry, or null; under the lock.
    RvSecurityCache* entry() const;
    // The period cache made as by prices(); null without security or entry.
    RvSeriesCache* periodCache(Rv::RvPeriod period) const;

    RvObjectSmartPtr<RvSecurity> m_security;
    Rv::RvPeriod m_period;
    unsigned int m_securityId = 0;
};
