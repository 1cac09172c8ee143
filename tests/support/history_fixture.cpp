/*
 * Builds daily price histories whose values follow from the bar's index, so a test can work out
 * what it expects by hand. The step variant feeds fixed formulas to the general builder: bar 0
 * opens at 100, closes at 102 and spans 99 to 103, and bar 1 opens at 101, closes at 99 and spans
 * 98 to 102.
 */
#include "history_fixture.h"

#include "core/rv_utils.h"

#include <wx/datetime.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdlib>

namespace qtest {

RvPriceHistory* makeCandleHistory(unsigned int bars, const std::function<double(unsigned int)>& opens,
                                  const std::function<double(unsigned int)>& volume)
{
    auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    history->resize(bars);
    wxDateTime day(1, wxDateTime::Jan, 2020);
    for (unsigned int i = 0; i < bars; ++i, day += wxDateSpan::Day()) {
        const double open = opens(i);
        const double close = (i % 2 == 0) ? open + 2 : open - 2;
        // wxDateTime counts months from 0, hence the 1 added.
        history->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
        history->open()[i] = open;
        history->close()[i] = close;
        history->high()[i] = std::max(open, close) + 1;
        history->low()[i] = std::min(open, close) - 1;
        history->volume()[i] = volume(i);
    }
    return history;
}

RvPriceHistory* makeStepHistory(unsigned int bars)
{
    return makeCandleHistory(
        bars, [](unsigned int i) { return 100.0 + i; }, [](unsigned int i) { return 1000.0 + 10 * i; });
}

std::string pictureFolder()
{
    const char* bin = std::getenv("QUARVEL_BIN_DIR");
    return bin ? std::string(bin) + "/../tests" : wxFileName::GetTempDir().ToStdString();
}

}  // namespace qtest
