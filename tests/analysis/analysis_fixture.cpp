/*
 * Adds the shared application environment to GoogleTest during static initialisation, and builds
 * repeatable price histories from sine waves with no random source.
 */
#include "analysis_fixture.h"

#include "core/rv_utils.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <cmath>
#include <memory>

namespace qtest {
namespace {

// One application for the whole program, with the indicators registered as
// at start-up.
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

RvPriceHistory* makeDailyHistory(unsigned int bars)
{
    auto* history = new RvPriceHistory(Rv::eSpot, Rv::eDaily);
    history->resize(bars);
    wxDateTime day(1, wxDateTime::Jan, 2020);
    for (unsigned int i = 0; i < bars; ++i, day += wxDateSpan::Day()) {
        const double mid = 100 + 10 * std::sin(i * 0.13) + 0.05 * i;
        // wxDateTime counts months from 0, so 1 is added.
        history->timestamp()[i] = RvUtils::makeTimestamp(day.GetYear(), day.GetMonth() + 1, day.GetDay(), 0, 0, 0);
        history->open()[i] = mid - 0.5 * std::cos(i * 0.7);
        // Open and close stay within 0.5 of mid, while high is at least mid + 0.5 and low at most
        // mid - 0.5, so high and low enclose both. Bar 0 has open 99.5, high 101.5, low 97.5 and
        // close 100.
        history->high()[i] = mid + 1.5 + std::sin(i * 0.31);
        history->low()[i] = mid - 1.5 - std::cos(i * 0.17);
        history->close()[i] = mid + 0.5 * std::sin(i * 0.9);
        history->volume()[i] = 1000 + 10 * (i % 17);
    }
    return history;
}

}  // namespace qtest
