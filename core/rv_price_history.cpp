/*
 * Keeps bars as parallel vectors, where one index means the same bar in the timestamps and in each
 * column in use. The security type decides which columns take part, through the type tests below
 * and forEachColumn(), so a method that adds or removes a bar has to treat all of those alike. The
 * binary searches and the grouping in transform() rely on ascending timestamps; code that fills
 * the columns through pointers or takeColumns() must supply that order itself.
 */
#include "core/rv_price_history.h"

#include "core/rv_error.h"
#include "core/rv_utils.h"

#include <algorithm>

namespace {

// A range test, so it depends on the order of the enum values: types 1 to 3 carry prices, while a
// fund, 4, falls outside.
bool hasPrices(Rv::RvSecurityType type)
{
    return type >= Rv::eSpot && type <= Rv::eOption;
}

bool hasOpenInterest(Rv::RvSecurityType type)
{
    return type == Rv::eFuture || type == Rv::eOption;
}

bool knownType(Rv::RvSecurityType type)
{
    return type >= Rv::eSpot && type <= Rv::eFund;
}

}  // namespace

bool RvQuote::isValid() const
{
    if (timestamp <= 0 || !knownType(type))
        return false;
    if (type == Rv::eFund)
        return nav > 0;
    // NaN > 0 is false, so the negated form rejects NaN; testing openInterest <= 0 would let it
    // through.
    if (hasOpenInterest(type) && !(openInterest > 0))
        return false;
    return open > 0 && high > 0 && low > 0 && close > 0 && low <= high;
}

RvPriceHistory::RvPriceHistory(Rv::RvSecurityType type, Rv::RvPeriod period) : m_securityType(type), m_period(period)
{
}

RvPriceHistory::~RvPriceHistory() = default;

// Set the type before sizing the columns: after a change from type 1 to 4 the timestamps remain
// but nav stays empty until resize() runs.
void RvPriceHistory::init(Rv::RvSecurityType type, Rv::RvPeriod period)
{
    m_securityType = type;
    m_period = period;
}

// The order of the calls is part of the contract, since takeColumns() matches its input to the
// columns by position. For an unknown type f is not called at all.
template <class F>
void RvPriceHistory::forEachColumn(F&& f)
{
    if (hasPrices(m_securityType)) {
        f(m_open);
        f(m_high);
        f(m_low);
        f(m_close);
        f(m_volume);
    }
    if (hasOpenInterest(m_securityType))
        f(m_openInterest);
    if (m_securityType == Rv::eFund)
        f(m_nav);
}

void RvPriceHistory::clear()
{
    m_timestamp.clear();
    // Goes over all seven columns, not just those in use, because init() may have changed the type
    // and left the earlier type's columns filled.
    for (auto* column : {&m_open, &m_high, &m_low, &m_close, &m_volume, &m_openInterest, &m_nav})
        column->clear();
}

int RvPriceHistory::reserve(unsigned int count)
{
    if (!knownType(m_securityType))
        return Rv::eInvalidSecurityType;
    m_timestamp.reserve(count);
    forEachColumn([count](std::vector<double>& column) { column.reserve(count); });
    return Rv::eNoError;
}

int RvPriceHistory::resize(unsigned int count)
{
    const size_t current = m_timestamp.capacity();
    size_t wanted = count;
    // With room for 100 bars, a request for 350 tries 200 and then 400. A history without capacity
    // gets exactly the count asked for.
    if (current != 0) {
        wanted = current;
        while (wanted < count)
            wanted *= 2;
    }
    if (wanted > current)
        reserve(static_cast<unsigned int>(std::min<size_t>(wanted, 0xFFFFFFFFu)));
    m_timestamp.resize(count);
    forEachColumn([count](std::vector<double>& column) { column.resize(count); });
    return Rv::eNoError;
}

int RvPriceHistory::takeColumns(std::vector<RvTimestamp>& timestamps, std::vector<double>* columns, unsigned int count)
{
    if (!knownType(m_securityType))
        return Rv::eInvalidSecurityType;
    // The first pass only counts and compares, so a refusal leaves both sides untouched. Testing
    // used < count first keeps it from reading past the end of the given columns.
    unsigned int used = 0;
    bool sameLength = timestamps.size() <= 0xFFFFFFFFu;
    forEachColumn([&](std::vector<double>&) {
        sameLength = sameLength && used < count && columns[used].size() == timestamps.size();
        ++used;
    });
    if (used != count || !sameLength)
        return Rv::eInvalidInput;
    m_timestamp.swap(timestamps);
    unsigned int next = 0;
    forEachColumn([&](std::vector<double>& column) { column.swap(columns[next++]); });
    return Rv::eNoError;
}

RvPriceHistory* RvPriceHistory::clone() const
{
    if (m_timestamp.empty())
        return nullptr;
    auto* copy = new RvPriceHistory(*this);
    copy->reserve(numBars());
    return copy;
}

RvPriceHistory* RvPriceHistory::transform(Rv::RvPeriod period) const
{
    // Comparing periods this way needs enum values that grow with the length of the period.
    if (period < m_period || m_timestamp.empty())
        return nullptr;
    if (period == m_period)
        return const_cast<RvPriceHistory*>(this);

    auto* result = new RvPriceHistory(m_securityType, period);
    const size_t n = m_timestamp.size();

    // The estimate only sizes the first allocation; more groups still fit.
    const int64_t days = RvUtils::dayNumber(m_timestamp.back()) - RvUtils::dayNumber(m_timestamp.front()) + 1;
    int64_t perBar = 0;
    switch (period) {
    case Rv::eWeekly:
        perBar = 7;
        break;
    case Rv::eMonthly:
        perBar = 30;
        break;
    case Rv::eQuarterly:
        perBar = 90;
        break;
    case Rv::eYearly:
        perBar = 365;
        break;
    default:
        break;
    }
    // For 365 days in weekly bars this gives 365 / 7 = 52, plus 2 to leave room for partial groups
    // at the ends, so 54.
    const int64_t estimate = (perBar ? std::max<int64_t>(days, 0) / perBar : 0) + 2;
    result->reserve(static_cast<unsigned int>(std::min<int64_t>(estimate, 0xFFFFFFFF)));

    const bool prices = hasPrices(m_securityType);
    const bool openInterest = hasOpenInterest(m_securityType);
    const bool nav = m_securityType == Rv::eFund;

    size_t first = 0;
    while (first < n) {
        // Neighbouring bars whose dates align to the same value form one group, and that value
        // becomes the new bar's timestamp.
        const RvTimestamp key = RvUtils::alignDate(m_timestamp[first], period);
        size_t last = first;
        while (last + 1 < n && RvUtils::alignDate(m_timestamp[last + 1], period) == key)
            ++last;

        result->m_timestamp.push_back(key);
        if (prices) {
            double high = m_high[first];
            double low = m_low[first];
            double volume = 0;
            for (size_t i = first; i <= last; ++i) {
                high = std::max(high, m_high[i]);
                low = std::min(low, m_low[i]);
                volume += m_volume[i];
            }
            // Two bars with open, high, low, close and volume of 10, 12, 9, 11, 100 and 11, 15,
            // 10, 14, 50 become 10, 15, 9, 14, 150.
            result->m_open.push_back(m_open[first]);
            result->m_high.push_back(high);
            result->m_low.push_back(low);
            result->m_close.push_back(m_close[last]);
            result->m_volume.push_back(volume);
        }
        if (openInterest) {
            double sum = 0;
            for (size_t i = first; i <= last; ++i)
                sum += m_openInterest[i];
            result->m_openInterest.push_back(sum);
        }
        if (nav)
            result->m_nav.push_back(m_nav[last]);
        first = last + 1;
    }
    return result;
}

int RvPriceHistory::getQuote(unsigned int index, RvQuote& quote) const
{
    if (index >= numBars())
        return Rv::eInvalidInput;
    // Only the fields that the type uses are written; the others keep what the caller's quote held
    // before.
    quote.type = m_securityType;
    quote.timestamp = m_timestamp[index];
    if (hasPrices(m_securityType)) {
        quote.open = m_open[index];
        quote.high = m_high[index];
        quote.low = m_low[index];
        quote.close = m_close[index];
        quote.volume = m_volume[index];
    }
    if (hasOpenInterest(m_securityType))
        quote.openInterest = m_openInterest[index];
    if (m_securityType == Rv::eFund)
        quote.nav = m_nav[index];
    return Rv::eNoError;
}

unsigned int RvPriceHistory::insertOrReplaceQuote(const RvQuote& quote)
{
    const auto at = std::lower_bound(m_timestamp.begin(), m_timestamp.end(), quote.timestamp);
    // Position and match are worked out before the insertion, which invalidates the iterator. With
    // timestamps 10, 20, 30, a quote at 25 goes in at index 2, and one at 20 overwrites index 1.
    const size_t index = static_cast<size_t>(at - m_timestamp.begin());
    const bool replace = at != m_timestamp.end() && *at == quote.timestamp;
    if (!replace)
        m_timestamp.insert(at, quote.timestamp);

    auto put = [&](std::vector<double>& column, double value) {
        if (replace)
            column[index] = value;
        else
            column.insert(column.begin() + static_cast<std::ptrdiff_t>(index), value);
    };
    // The history's own type picks the columns here; quote.type is not consulted.
    if (hasPrices(m_securityType)) {
        put(m_open, quote.open);
        put(m_high, quote.high);
        put(m_low, quote.low);
        put(m_close, quote.close);
        put(m_volume, quote.volume);
    }
    if (hasOpenInterest(m_securityType))
        put(m_openInterest, quote.openInterest);
    if (m_securityType == Rv::eFund)
        put(m_nav, quote.nav);
    return static_cast<unsigned int>(index);
}

int RvPriceHistory::deleteQuote(unsigned int index)
{
    if (index >= numBars())
        return Rv::eInvalidInput;
    m_timestamp.erase(m_timestamp.begin() + index);
    // The same index must go from each column in use, or later bars would pair a timestamp with
    // another bar's numbers.
    forEachColumn([index](std::vector<double>& column) { column.erase(column.begin() + index); });
    return Rv::eNoError;
}

int RvPriceHistory::updateForSplit(RvTimestamp timestamp, int a, int b)
{
    // A ratio term of 0 or below would store infinite or NaN bars.
    if (a <= 0 || b <= 0)
        return Rv::eInvalidInput;
    // A bar stamped exactly at the split counts as after it and is not scaled. The result 0
    // therefore does not tell whether any bar changed.
    if (a == b || m_timestamp.empty() || m_timestamp.back() < timestamp || !(m_timestamp.front() < timestamp))
        return Rv::eNoError;

    const size_t before = static_cast<size_t>(std::lower_bound(m_timestamp.begin(), m_timestamp.end(), timestamp) -
                                              m_timestamp.begin());
    auto scale = [before](std::vector<double>& column, double numerator, double denominator) {
        for (size_t i = 0; i < before; ++i)
            column[i] = numerator * column[i] / denominator;
    };
    if (hasPrices(m_securityType)) {
        // With a = 1 and b = 2 a price of 80 becomes 40 and a volume of 100 becomes 200, so price
        // times volume stays 8000. Nothing records that a split was applied, so a second call
        // scales the bars again.
        for (auto* column : {&m_open, &m_high, &m_low, &m_close})
            scale(*column, a, b);
        scale(m_volume, b, a);
    }
    if (hasOpenInterest(m_securityType))
        scale(m_openInterest, b, a);
    if (m_securityType == Rv::eFund)
        scale(m_nav, a, b);
    return Rv::eNoError;
}
