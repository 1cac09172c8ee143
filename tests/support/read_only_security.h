#pragma once
// A security of a test fixture: identity fixed at construction, no category,
// and none of the writing or quote operations (eNotImplemented). A fixture
// adds how it reads its price history.

#include "core/rv_database.h"
#include "core/rv_error.h"

#include <string>
#include <utility>

namespace qtest {

class ReadOnlySecurity : public RvSecurity {
public:
    ReadOnlySecurity(unsigned int id, std::string ticker, std::string name)
        : m_id(id),
          m_ticker(std::move(ticker)),
          m_name(std::move(name))
    {
    }
    unsigned int getId() override { return m_id; }
    RvCategory* getCategory() override { return nullptr; }
    const char* getTicker() override { return m_ticker.c_str(); }
    const char* getName() override { return m_name.c_str(); }
    int getQuote(const RvTimestamp&, RvQuote&) override { return Rv::eNotImplemented; }
    int savePriceHistory(const RvPriceHistory*) override { return Rv::eNotImplemented; }
    int deleteQuotes(const RvTimestamp&, const RvTimestamp&) override { return Rv::eNotImplemented; }
    int remove() override { return Rv::eNotImplemented; }

private:
    unsigned int m_id;
    std::string m_ticker;
    std::string m_name;
};

}  // namespace qtest
