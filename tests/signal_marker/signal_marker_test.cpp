// Signal markers: which bars get arrows, and the room the arrows need.
#include "signal_fixture.h"

#include "chart/rv_pattern_registry.h"
#include "chart/rv_signal_marker.h"
#include "analysis/rv_trading_system.h"
#include "analysis/rv_trading_system_mgr.h"
#include "analysis/rv_scale.h"
#include "core/rv_error.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <map>
#include <set>
#include <vector>

namespace {

using namespace qtest;

using Marks = std::map<int, std::vector<unsigned int>>;

// One row of the table below. Keys of `expected` are single flag bits and its values are bar
// indexes in rising order; a bit without marks is left out of the map rather than given an empty
// list.
struct MarkCase {
    const char* name;
    Rv::RvTradingSystemType type;
    int flags;
    std::set<unsigned int> entries, exits;
    Marks expected;
};

TEST(SignalMarker, MarksFirstAndLastBarOfEachRun)
{
    // Entries 5, 7 and 9 have no exit between them, so they form one run whose ends 5 and 9 are
    // marked and whose middle 7 is not. Bar 20 follows the exits and is a run of one, marked once.
    // On the short side the roles swap: 12 and 14 open the run under key 4, 20 closes it under key
    // 8, and 5, 7 and 9 precede any short entry and get no mark.
    const std::set<unsigned int> runs{5, 7, 9, 20}, runExits{12, 14};
    const MarkCase cases[] = {
        {"runs", Rv::eLongOnly, 3, runs, runExits, {{1, {5, 9, 20}}, {2, {12, 14}}}},
        {"single entry and exit", Rv::eLongOnly, 3, {5}, {12}, {{1, {5}}, {2, {12}}}},
        {"exit before any entry", Rv::eLongOnly, 3, {5}, {3, 12}, {{1, {5}}, {2, {12}}}},
        {"entry flag alone scans the pair", Rv::eLongOnly, 1, {5}, {12}, {{1, {5}}, {2, {12}}}},
        {"long-only system, both sides asked", Rv::eLongOnly, 15, runs, runExits, {{1, {5, 9, 20}}, {2, {12, 14}}}},
        {"short side", Rv::eShortOnly, 12, runs, runExits, {{4, {12, 14}}, {8, {20}}}},
        {"short side not asked", Rv::eLongAndShort, 3, runs, runExits, {{1, {5, 9, 20}}, {2, {12, 14}}}},
        {"both sides",
         Rv::eLongAndShort,
         15,
         runs,
         runExits,
         {{1, {5, 9, 20}}, {2, {12, 14}}, {4, {12, 14}}, {8, {20}}}},
        {"no signals", Rv::eLongAndShort, 15, {}, {}, {}},
        {"nothing asked", Rv::eLongAndShort, 0, runs, runExits, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RvSignalMarker marker(calculatorWith(c.entries, c.exits).get());
        marker.system = makeSystem(c.type);
        marker.flags = c.flags;
        Marks got = marker.currentMarks();
        // The map comparison below treats a key with an empty list as different from a missing
        // key, so empty lists are dropped first. `erase` returns the next iterator, which keeps
        // the loop valid while it removes.
        for (auto it = got.begin(); it != got.end();)
            it = it->second.empty() ? got.erase(it) : std::next(it);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(SignalMarker, MissingSystemMarksNothing)
{
    // A name nobody registered gives an empty system pointer. The marker must still answer: no
    // marks, a text that ends where the system's name would stand, and margins of zero with the
    // return value 0.
    RvSignalMarker marker(calculatorWith({5}, {12}).get());
    marker.system = RvTradingSystemMgr::instance()->getSystem(RvAtom("No such marker system"));
    marker.flags = 15;
    EXPECT_FALSE(marker.system);
    EXPECT_TRUE(marker.currentMarks().empty());
    EXPECT_EQ(marker.getDisplayText(), "Buy/Sell signal from ");
    wxPoint topLeft, bottomRight;
    RvScale x, y;
    x.setup(0, 0.0, 29.0, 290, false);
    y.setup(200, 0.0, 300.0, 0, false);
    EXPECT_EQ(marker.getMargins(0, 29, x, y, topLeft, bottomRight), 0);
    EXPECT_EQ(topLeft, wxPoint(0, 0));
    EXPECT_EQ(bottomRight, wxPoint(0, 0));
}

TEST(SignalMarker, NameCloneAndNoXml)
{
    RvSignalMarker marker(calculatorWith({5}, {12}).get());
    marker.system = makeSystem(Rv::eLongOnly);
    marker.flags = 3;
    marker.colors[1] = *wxGREEN;
    EXPECT_EQ(marker.getName().string(), "RvSignalMarker");
    // Markers are made from a chosen system, never recreated from a stored chart.
    EXPECT_EQ(RvPatternRegistry::instance().lookup(marker.getName()), nullptr);
    EXPECT_EQ(marker.getDisplayText(), "Buy/Sell signal from Marker test system");
    EXPECT_FALSE(marker.configure());  // no dialog: as if cancelled
    EXPECT_EQ(marker.flags, 3);
    // The marks are computed before the clone is taken. The clone has no calculator and shares the
    // system object, so removing the entry signal through it changes the system of both; equal
    // marks afterwards show that they travelled with the copy.
    const Marks computed = marker.currentMarks();

    RvObjectSmartPtr<RvPattern> copy(marker.clone());
    // `copy` owns the clone; this pointer just gives access to the marker's own members and must
    // not outlive it.
    auto* clone = static_cast<RvSignalMarker*>(copy.get());
    EXPECT_EQ(clone->system.get(), marker.system.get());
    EXPECT_EQ(clone->colors, marker.colors);
    EXPECT_EQ(clone->flags, 3);
    EXPECT_EQ(clone->getCalculator(), nullptr);
    // The copy keeps the computed marks even when the system changes under it.
    clone->system->setLongEntrySignal(nullptr);
    EXPECT_EQ(clone->currentMarks(), computed);

    // Markers are never stored: nothing written, nothing read.
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Patterns");
    EXPECT_EQ(marker.toXml(&parent), nullptr);
    EXPECT_EQ(parent.GetChildren(), nullptr);
    // An element without attributes or children: reading it reports 0 and must leave the flags set
    // above as they were.
    wxXmlNode node(wxXML_ELEMENT_NODE, "RvSignalMarker");
    EXPECT_EQ(marker.fromXml(&node), 0);
    EXPECT_EQ(marker.flags, 3);
}

TEST(SignalMarker, ArrowSizeFollowsBarDistance)
{
    // The scale spreads 30 bars over the width, so the rows stand for 1, 4, 10 and 20 pixels per
    // bar. The expected sizes equal that distance, but never fall below 6.
    const struct {
        int width;
        int size;
    } cases[] = {{30, 6}, {120, 6}, {300, 10}, {600, 20}};
    for (const auto& c : cases) {
        RvScale x;
        x.setup(0, 0.0, 30.0, c.width, false);
        EXPECT_EQ(RvSignalMarker::markerSize(x), c.size) << c.width;
    }
}

TEST(SignalMarker, MarginsCoverVisibleArrows)
{
    // Long entry at 5 (low 200), long exit at 12 (high 60); the exit signal
    // at 14 follows no entry and is not marked.
    RvSignalMarker marker(calculatorWith({5}, {12, 14}).get());
    marker.system = makeSystem(Rv::eLongOnly);
    marker.flags = 3;
    RvScale x;
    x.setup(0, 0.0, 30.0, 300, false);  // 10 px per bar: size 10
    RvScale lowAtBottom, highAtTop;
    lowAtBottom.setup(200, 200.0, 210.0, 0, false);  // 200 at the body's bottom (pixel 200)
    highAtTop.setup(200, 40.0, 60.0, 0, false);      // 60 at the body's top (pixel 0)
    // Each scale puts one arrow at an edge of the body. The other arrow's price lies outside that
    // scale's range (60 is not within 200 to 210), and the zeros show that it adds no margin. Both
    // ends of the bar range count: 12..12 still includes the exit at 12, while 13..29 leaves it
    // out.
    const struct {
        const RvScale* y;
        unsigned int first, last;
        int top, bottom;
    } cases[] = {
        {&lowAtBottom, 0, 29, 0, 25},  // tip 205, head 210, shaft to 225
        {&lowAtBottom, 6, 29, 0, 0},   // the entry is not visible
        {&highAtTop, 0, 29, 25, 0},   {&highAtTop, 12, 12, 25, 0}, {&highAtTop, 13, 29, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting from 7 proves that `getMargins` writes all four coordinates, zeros included,
        // instead of leaving the caller's values in place.
        wxPoint topLeft(7, 7), bottomRight(7, 7);
        EXPECT_EQ(marker.getMargins(c.first, c.last, x, *c.y, topLeft, bottomRight), 0);
        EXPECT_EQ(topLeft, wxPoint(0, c.top)) << c.first << ".." << c.last;
        EXPECT_EQ(bottomRight, wxPoint(0, c.bottom)) << c.first << ".." << c.last;
    }
}

}  // namespace
