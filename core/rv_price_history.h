#pragma once
// One bar (RvQuote) and the column-wise bars of one security at one period
// (RvPriceHistory).

#include "core/rv_object.h"
#include "core/rv_types.h"

#include <vector>

class RvQuote {
public:
    // Timestamp above 0 and a known type; funds need nav > 0; futures and
    // options open interest > 0; the rest open, high, low, close > 0 and
    // low <= high. NaN in a tested field makes the bar invalid.
    bool isValid() const;

    Rv::RvSecurityType type = static_cast<Rv::RvSecurityType>(0);
    RvTimestamp timestamp = 0;
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double volume = 0;
    double openInterest = 0;
    double nav = 0;
};

// Bars ascend by timestamp. The security type decides which columns are in
// use: 1 open/high/low/close/volume, 2 and 3 those and open interest, 4 nav
// only. Columns in use have one element per bar; the others are empty.
class RvPriceHistory : public RvObject {
public:
    RvPriceHistory() = default;
    RvPriceHistory(Rv::RvSecurityType type, Rv::RvPeriod period);
    RvPriceHistory(const RvPriceHistory& other) = default;
    RvPriceHistory& operator=(const RvPriceHistory& other) = default;
    ~RvPriceHistory() override;

    // Sets type and period; the columns are left as they are.
    void init(Rv::RvSecurityType type, Rv::RvPeriod period);

    Rv::RvSecurityType getSecurityType() const { return m_securityType; }
    Rv::RvPeriod getPeriod() const { return m_period; }

    unsigned int numBars() const { return static_cast<unsigned int>(m_timestamp.size()); }
    unsigned int capacity() const { return static_cast<unsigned int>(m_timestamp.capacity()); }

    // First element of a column, null when the column is empty. Writers size
    // the history with resize() and fill it through these.
    RvTimestamp* timestamp() { return data(m_timestamp); }
    const RvTimestamp* timestamp() const { return data(m_timestamp); }
    double* open() { return data(m_open); }
    const double* open() const { return data(m_open); }
    double* high() { return data(m_high); }
    const double* high() const { return data(m_high); }
    double* low() { return data(m_low); }
    const double* low() const { return data(m_low); }
    double* close() { return data(m_close); }
    const double* close() const { return data(m_close); }
    double* volume() { return data(m_volume); }
    const double* volume() const { return data(m_volume); }
    double* openInterest() { return data(m_openInterest); }
    const double* openInterest() const { return data(m_openInterest); }
    double* nav() { return data(m_nav); }
    const double* nav() const { return data(m_nav); }

    // Empties every column; the capacity stays.
    void clear();
    // eInvalidSecurityType for a type outside 1 to 4.
    int reserve(unsigned int count);
    // Sets every column in use to count bars, growing the capacity by
    // doubling; always 0.
    int resize(unsigned int count);
    // Takes over columns read elsewhere, without writing a bar again: the
    // timestamps and the columns the type uses, in the order open, high, low,
    // close, volume, open interest (nav alone for a fund), each as long as
    // the timestamps. The vectors given get the history's earlier columns.
    // eInvalidSecurityType for a type outside 1 to 4; eInvalidInput, nothing
    // taken, when the count of columns or a length differs.
    int takeColumns(std::vector<RvTimestamp>& timestamps, std::vector<double>* columns, unsigned int count);

    // A new history (count 0) with the same bars; null when empty.
    RvPriceHistory* clone() const;

    // Bars of a longer period (weekly, monthly, quarterly, yearly), as a new
    // history with count 0. Null for a shorter period or no bars. For the
    // history's own period the result is the history itself, with no new
    // reference: hold every result in an RvObjectSmartPtr, never release it
    // by hand.
    RvPriceHistory* transform(Rv::RvPeriod period) const;

    // eInvalidInput when index is out of range.
    int getQuote(unsigned int index, RvQuote& quote) const;
    // Replaces the bar of the quote's timestamp or inserts it in order;
    // returns its index.
    unsigned int insertOrReplaceQuote(const RvQuote& quote);
    // eInvalidInput when index is out of range.
    int deleteQuote(unsigned int index);

    // Applies a split of a for b to the bars before timestamp: prices times
    // a/b, volume and open interest times b/a. Only when bars lie on both
    // sides of the timestamp. eInvalidInput, with nothing changed, when a or
    // b is 0 or below.
    int updateForSplit(RvTimestamp timestamp, int a, int b);

private:
    template <class T>
    static T* data(std::vector<T>& v)
    {
        return v.empty() ? nullptr : v.data();
    }
    template <class T>
    static const T* data(const std::vector<T>& v)
    {
        return v.empty() ? nullptr : v.data();
    }

    // The double columns the type uses.
    template <class F>
    void forEachColumn(F&& f);

    Rv::RvSecurityType m_securityType = static_cast<Rv::RvSecurityType>(0);
    Rv::RvPeriod m_period = static_cast<Rv::RvPeriod>(0);
    std::vector<RvTimestamp> m_timestamp;
    std::vector<double> m_open;
    std::vector<double> m_high;
    std::vector<double> m_low;
    std::vector<double> m_close;
    std::vector<double> m_volume;
    std::vector<double> m_openInterest;
    std::vector<double> m_nav;
};
