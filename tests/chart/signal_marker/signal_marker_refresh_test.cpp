// Signal markers compute their marks again when what they depend on changes:
// the system, the flags, the price history.
#include "signal_fixture.h"

#include "chart/rv_signal_marker.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace qtest;
using Marks = std::map<int, std::vector<unsigned int>>;

// The marker may list a flag with no bars under it. Such entries are removed from a copy so that a
// test can compare the whole map; erase returns the next iterator, which keeps the loop valid.
Marks nonEmpty(const RvSignalMarker& marker)
{
    Marks got = marker.currentMarks();
    for (auto it = got.begin(); it != got.end();)
        it = it->second.empty() ? got.erase(it) : std::next(it);
    return got;
}

// A security whose closes the test changes, as an edit of the history would.
class EditableSecurity : public SignalSecurity {
public:
    // The base class gets no closes, because the prices come from the caller's vector. Only a
    // reference is kept, so that vector must outlive the security.
    EditableSecurity(unsigned int id, std::vector<double>& closes) : SignalSecurity(id, {}), m_closes(closes) {}
    RvPriceHistory* getPriceHistory(Rv::RvPeriod period, const RvTimestamp& from, const RvTimestamp& to) override
    {
        // Every request builds its history from the closes as they are at that moment, so a change
        // of the vector shows at the next request.
        return SignalSecurity(getId(), m_closes).getPriceHistory(period, from, to);
    }

private:
    std::vector<double>& m_closes;
};

// A flat history with one rise to signal the entry and one fall to signal the exit. Both indices
// must be below 30 and different, as the exit would overwrite the entry.
std::vector<double> closesWith(unsigned int entry, unsigned int exit)
{
    std::vector<double> closes(30, 100.0);
    closes[entry] = 200;
    closes[exit] = 50;
    return closes;
}

TEST(SignalMarkerRefresh, NewHistoryGivesNewMarks)
{
    std::vector<double> closes = closesWith(5, 12);
    const unsigned int id = 0x51700;
    RvObjectSmartPtr<RvSecurity> security(new EditableSecurity(id, closes));
    RvObjectSmartPtr<RvCalculator> calculator(new RvCalculator(security.get(), Rv::eDaily));
    RvSignalMarker marker(calculator.get());
    marker.system = makeSystem(Rv::eLongOnly);
    marker.flags = 3;
    // Flags 3 is 1 + 2, the long entries and long exits, and these are the keys of the map.
    EXPECT_EQ(nonEmpty(marker), (Marks{{1, {5}}, {2, {12}}}));

    closes = closesWith(8, 20);
    // The new closes alone are not enough: the calculator has to drop what it cached under this id
    // before it asks the security again. The marker is told nothing and must notice by itself.
    RvCalculator::discardEodCache(id);  // what a saved edit of the history does
    EXPECT_EQ(nonEmpty(marker), (Marks{{1, {8}}, {2, {20}}}));
}

TEST(SignalMarkerRefresh, ConfigChangesOfSystemOrFlagsDropMarks)
{
    RvObjectSmartPtr<RvCalculator> calculator = calculatorWith({5}, {12});
    RvSignalMarker marker(calculator.get());
    marker.system = makeSystem(Rv::eLongAndShort);
    marker.flags = 3;
    ASSERT_EQ(nonEmpty(marker), (Marks{{1, {5}}, {2, {12}}}));

    RvSignalMarkerConfig config = marker;
    config.colors[1] = *wxBLUE;
    marker.applyConfig(config);
    EXPECT_EQ(marker.colors.at(1), *wxBLUE);
    // A new colour changes nothing the marks depend on, so they are the same as before.
    EXPECT_EQ(nonEmpty(marker), (Marks{{1, {5}}, {2, {12}}}));

    config.flags = 12;  // short positions only
    marker.applyConfig(config);
    // Flags 12 is 4 + 8. The signal at bar 12 that ended the long position opens a short one, and
    // no later entry signal closes it, so nothing stands under 8.
    EXPECT_EQ(nonEmpty(marker), (Marks{{4, {12}}}));

    config.system = makeSystem(Rv::eLongOnly);  // another system object
    config.flags = 3;
    // System and flags change together here, and the long marks must come back although the last
    // result held only short ones.
    marker.applyConfig(config);
    EXPECT_EQ(nonEmpty(marker), (Marks{{1, {5}}, {2, {12}}}));
}

}  // namespace
