#pragma once
// A security of a benchmark: every read of its daily bars hands out a new
// history from a function of the benchmark's own, and is counted; it stores
// nothing.
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_price_history.h"

#include <functional>
#include <string>
#include <utility>

class BenchSecurity : public RvSecurity {
public:
    BenchSecurity(unsigned int id, std::string ticker, std::string name, std::function<RvPriceHistory*()> read)
        : m_id(id),
          m_ticker(std::move(ticker)),
          m_name(std::move(name)),
          m_read(std::move(read))
    {
    }
    unsigned int getId() override { return m_id; }
    RvCategory* getCategory() override { return nullptr; }
    const char* getTicker() override { return m_ticker.c_str(); }
    const char* getName() override { return m_name.c_str(); }
    RvPriceHistory* getPriceHistory(Rv::RvPeriod period, const RvTimestamp&, const RvTimestamp&) override
    {
        if (period != Rv::eDaily)
            return nullptr;
        ++reads;
        return m_read();
    }
    int getQuote(const RvTimestamp&, RvQuote&) override { return Rv::eNotImplemented; }
    int savePriceHistory(const RvPriceHistory*) override { return Rv::eNotImplemented; }
    int deleteQuotes(const RvTimestamp&, const RvTimestamp&) override { return Rv::eNotImplemented; }
    int remove() override { return Rv::eNotImplemented; }

    long reads = 0;

private:
    unsigned int m_id;
    std::string m_ticker;
    std::string m_name;
    std::function<RvPriceHistory*()> m_read;
};
