/*
 * Supplies the trading tests with an initialised application, small price histories and the
 * objects that read them. A global environment prepares the application, its log target and the
 * registries before the first test runs. A test then builds a history through makeHistory or
 * loadWalkHistory, which both fill the dated bars of dailyHistory, and wraps it with
 * makeCalculator, whose security answers daily reads from that history. Conditions and indicator
 * series are looked up by name, and an unknown name gives an empty result instead of an error.
 */
#include "trading_fixture.h"

#include "core/rv_utils.h"
#include "indicator_fixture.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/datetime.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>

namespace qtest {
namespace {

// One application for the whole program, with the indicators registered as
// at start-up.
class TradingEnvironment : public AppEnvironment {
public:
    void SetUp() override
    {
        startApp();
        // Messages go to the console: without a display no message box can show them.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        addIndicators();
        // Built before any test interns a condition's name: its names keep
        // the registration order.
        RvConditionRegistry::instance();
    }
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new TradingEnvironment);

// The first security gets 0x10000 and later ones count up; the increment is atomic, so securities
// made on different threads still get different ids.
std::atomic<unsigned int> g_nextSecurityId{0x10000};

}  // namespace

HistorySecurity::HistorySecurity(RvPriceHistory* history)
    : ReadOnlySecurity(g_nextSecurityId++, "TEST", "Test"),
      m_history(history)
{
}

// Only daily bars are served; another period or an absent history gives null. The date range is
// ignored, and a read hands out a new object copied from m_history.
RvPriceHistory* HistorySecurity::getPriceHistory(Rv::RvPeriod period, const RvTimestamp&, const RvTimestamp&)
{
    if (period != Rv::eDaily || !m_history)
        return nullptr;
    return new RvPriceHistory(*m_history);
}

namespace {

// Fills the timestamps only; prices are left to the callers. Dates move by calendar days, weekends
// included, so bar 31 falls on 2020-02-01. wxDateTime counts months from 0, hence the + 1.
RvPriceHistory* dailyHistory(size_t bars)
{
    auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    history->resize(static_cast<unsigned int>(bars));
    wxDateTime day(1, wxDateTime::Jan, 2020);
    for (size_t i = 0; i < bars; ++i, day += wxDateSpan::Day())
        history->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
    return history;
}

}  // namespace

RvPriceHistory* makeHistory(const std::vector<double>& closes, const std::vector<double>& opens)
{
    RvPriceHistory* history = dailyHistory(closes.size());
    for (size_t i = 0; i < closes.size(); ++i) {
        const double open = i < opens.size() ? opens[i] : closes[i];
        history->open()[i] = open;
        // fmax and fmin pass over a NaN operand: an open of 1 with a NaN close gives a high and
        // low of 1, while the close stays NaN.
        history->high()[i] = std::fmax(open, closes[i]);
        history->low()[i] = std::fmin(open, closes[i]);
        history->close()[i] = closes[i];
        history->volume()[i] = 1000;
    }
    return history;
}

RvPriceHistory* loadWalkHistory()
{
    std::ifstream in(testDataPath("ta/walk-input.csv"));
    std::string line;
    std::getline(in, line);  // header
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> row;
        std::string field;
        while (std::getline(fields, field, ','))
            row.push_back(std::stod(field));
        // Rows without exactly six fields are dropped, so a file that cannot be opened gives a
        // history of no bars.
        if (row.size() == 6)
            rows.push_back(row);
    }
    RvPriceHistory* history = dailyHistory(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        history->open()[i] = rows[i][0];
        history->high()[i] = rows[i][1];
        history->low()[i] = rows[i][2];
        history->close()[i] = rows[i][3];
        history->volume()[i] = rows[i][4];
        if (history->openInterest())
            history->openInterest()[i] = rows[i][5];
    }
    return history;
}

RvObjectSmartPtr<RvCalculator> makeCalculator(RvPriceHistory* history)
{
    RvObjectSmartPtr<RvSecurity> security(new HistorySecurity(history));
    return RvObjectSmartPtr<RvCalculator>(new RvCalculator(security.get(), Rv::eDaily));
}

RvSeriesId indicatorSeries(const char* name, const std::vector<int>& params, unsigned int output)
{
    RvObjectSmartPtr<RvIndicator> indicator = makeIndicator(name);
    if (!indicator)
        return RvSeriesId();
    // The parameters must be in place before the id is built from the indicator.
    for (size_t i = 0; i < params.size(); ++i)
        indicator->setParam(static_cast<unsigned int>(i), RvDataValue::fromInt(params[i]));
    return RvSeriesId(indicator.get(), output);
}

RvCondition* makeCondition(const char* name, const RvSeriesId& first, const RvSeriesId& second)
{
    const RvCondition* prototype = RvConditionRegistry::instance()->getPrototype(RvAtom(name));
    if (!prototype)
        return nullptr;
    // The registry's prototype is shared, so the series are set on a clone.
    RvCondition* condition = prototype->clone();
    condition->setFirstSeries(first);
    condition->setSecondSeries(second);
    return condition;
}

LogCapture::LogCapture() : m_previous(wxLog::SetActiveTarget(this))
{
}

LogCapture::~LogCapture()
{
    // Puts back the target that was active at construction, so nested captures must end in reverse
    // order.
    wxLog::SetActiveTarget(m_previous);
}

bool LogCapture::has(wxLogLevel level) const
{
    for (const auto& message : messages) {
        if (message.first == level)
            return true;
    }
    return false;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    messages.emplace_back(level, msg.utf8_string());
}

std::string readFile(const std::string& path)
{
    // Binary mode keeps the line ends as they are in the file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace qtest
