// The catalogue adapter: registration, per-function lists, zones, parameters,
// computation and cloning.
#include "analysis/rv_talib_indicator.h"
#include "analysis_fixture.h"
#include "core/rv_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using qtest::makeIndicator;
using qtest::prototype;

// Order and duplicates are kept, so comparing the result with a literal list checks the order of
// the atoms as well as their names.
std::vector<wxString> names(const std::vector<RvAtom>& atoms)
{
    std::vector<wxString> out;
    for (RvAtom a : atoms)
        out.push_back(a.string());
    return out;
}

// Input and output series over a history, as the calculator sets them up.
struct Bars {
    // A series made here borrows its memory, from the history or from buffers, so a Bars has to
    // outlive every RvSeries taken from it.
    explicit Bars(unsigned int n) : history(qtest::makeDailyHistory(n)) {}
    RvSeries column(const double* data) const
    {
        RvSeries s;
        s.begin = 0;
        // The cast comes before the subtraction: an empty history gives an end of -1, where
        // unsigned arithmetic would wrap to a huge number.
        s.end = static_cast<int>(history->numBars()) - 1;
        // RvSeries has one non-const pointer for inputs and outputs alike. The cast lets the
        // history's read-only columns be passed as inputs, which a calculation must then only
        // read.
        s.data = const_cast<double*>(data);
        return s;
    }
    std::vector<RvSeries> outputs(size_t count)
    {
        // Each call replaces the buffers, so series from an earlier call must no longer be read.
        // The NAN fill makes a slot that the calculation never wrote fail a later numeric
        // comparison, and the minimum of one element gives even an empty history a real slot to
        // point at.
        buffers.assign(count, std::vector<double>(std::max(1u, history->numBars()), NAN));
        std::vector<RvSeries> out;
        for (auto& b : buffers) {
            RvSeries s = column(b.data());
            out.push_back(s);
        }
        return out;
    }
    RvObjectSmartPtr<RvPriceHistory> history;
    std::vector<std::vector<double>> buffers;
};

TEST(TaLibIndicatorTest, RegistersTheCatalogueInItsOrder)
{
    std::vector<RvAtom> groups;
    RvApplication::getApp()->getIndicatorGroups(groups);
    std::vector<wxString> all;
    for (RvAtom group : groups) {
        std::vector<RvAtom> inGroup;
        RvApplication::getApp()->getIndicatorNames(group, inGroup);
        for (RvAtom name : inGroup)
            all.push_back(name.string());
    }
    // The total is summed over the groups, so a name listed in two of them would count twice and
    // fail here.
    ASSERT_EQ(all.size(), 59u);
    // PLUS_DI has no entry of its own because ADX delivers it as its second output.
    for (const char* absent : {"DX", "PLUS_DI", "MINUS_DM", "NVIMA", "RMO", "BETA", "CORREL", "TRANGE", "MACDFIX",
                               "CDLDOJI", "CDLHAMMER", "ADD", "SIN", "STDDEV"})
        EXPECT_EQ(prototype(absent), nullptr) << absent;
    for (const char* present : {"NVI", "PVI", "VLQ", "ACCBANDS", "WCLPRICE", "HT_TRENDMODE"})
        EXPECT_NE(prototype(present), nullptr) << present;

    std::vector<RvAtom> overlap;
    RvApplication::getApp()->getIndicatorNames(RvAtom("Overlap Studies"), overlap);
    EXPECT_EQ(names(overlap),
              (std::vector<wxString>{"ACCBANDS", "BBANDS", "DEMA", "EMA", "HT_TRENDLINE", "KAMA", "MA", "MAMA", "MAVP",
                                     "MIDPOINT", "MIDPRICE", "SAR", "SAREXT", "SMA", "T3", "TEMA", "TRIMA", "WMA"}));
    const RvIndicator* bbands = prototype("BBANDS");
    EXPECT_EQ(bbands->getGroup(), RvAtom("Overlap Studies"));
    EXPECT_EQ(bbands->getDisplayText(), "Bollinger Bands");
}

TEST(TaLibIndicatorTest, PerFunctionListsAndZones)
{
    // The input and output lists are compared in order, since calculate and RvSeriesId address
    // series by their position in them.
    struct Case {
        const char* name;
        std::vector<unsigned int> inputs;
        std::vector<wxString> outputs;
        int zone;
        wxString label;
    } cases[] = {
        {"BBANDS", {0x4000}, {"UpperBand", "MiddleBand", "LowerBand"}, 1, "BBANDS(20, 2.00, 2.00, 0)"},
        {"MACD", {0x4000}, {"MACD", "MACDSignal", "MACDHist"}, 3, "MACD(12, 26, 9)"},
        {"ADX", {0x200, 0x400, 0x800}, {"ADX", "+DI", "-DI"}, 3, "ADX(14)"},
        {"OBV", {0x800, 0x1000}, {"OBV"}, 3, "OBV"},
        {"VLQ", {0x100, 0x200, 0x400, 0x800}, {"VLQ"}, 3, ""},
        {"AD", {0x200, 0x400, 0x800, 0x1000}, {"AD"}, 3, "AD"},
        {"SAR", {0x200, 0x400}, {"SAR"}, 1, "SAR(0.02, 0.20)"},
    };
    for (const Case& c : cases) {
        const RvIndicator* p = prototype(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->getInputTypes(), c.inputs) << c.name;
        EXPECT_EQ(names(p->getOutputNames()), c.outputs) << c.name;
        EXPECT_EQ(p->getDefaultZoneType(), c.zone) << c.name;
        // A case with an empty label leaves the label unchecked.
        if (!c.label.empty()) {
            EXPECT_EQ(p->getLabel(), c.label) << c.name;
        }
        // One list per function, shared by every indicator of it.
        RvObjectSmartPtr<RvIndicator> clone(p->clone(0));
        // The addresses are compared, not the contents: a clone with an equal list of its own
        // would fail.
        EXPECT_EQ(&clone->getOutputNames(), &p->getOutputNames()) << c.name;
    }
    const std::vector<RvParamInfo>& bb = prototype("BBANDS")->getParamInfos();
    // This stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(bb.size(), 4u);
    EXPECT_EQ(bb[0].name, RvAtom("Time Period"));
    EXPECT_EQ(bb[0].description, "Number of period");
    EXPECT_EQ(bb[1].name, RvAtom("Deviations up"));
    EXPECT_EQ(bb[1].value, RvDataValue::fromDouble(2));
    // The tag also shows in the label: BBANDS prints its integer parameters as 20 and 0 but its
    // deviations as 2.00.
    EXPECT_EQ(bb[3].value.tag, RvDataValue::eInt32);
}

TEST(TaLibIndicatorTest, SetParamKeepsTags)
{
    RvObjectSmartPtr<RvIndicator> rsi = makeIndicator("RSI");
    // A double is refused for an integer parameter even where it is a whole number such as 10;
    // nothing is converted.
    EXPECT_EQ(rsi->setParam(0, RvDataValue::fromDouble(10)), Rv::eTypeMismatch);
    // RSI has a single parameter, so index 1 is already past the end.
    EXPECT_EQ(rsi->setParam(1, RvDataValue::fromInt(10)), Rv::eInvalidIndex);
    // Both refused calls must leave the old value of 14 in place.
    EXPECT_EQ(rsi->getParams()[0].value, RvDataValue::fromInt(14));
    EXPECT_EQ(rsi->setParam(0, RvDataValue::fromInt(10)), Rv::eNoError);
    EXPECT_EQ(rsi->getLabel(), "RSI(10)");
    EXPECT_EQ(prototype("RSI")->getParams()[0].value, RvDataValue::fromInt(14));  // the prototype is untouched
}

TEST(TaLibIndicatorTest, AdxFillsPlusAndMinusDi)
{
    Bars bars(100);
    const RvPriceHistory& h = *bars.history;
    RvObjectSmartPtr<RvIndicator> adx = makeIndicator("ADX");
    // The order is that of the input types ADX reports, high, low and close; calculate matches
    // series to inputs by position alone.
    std::vector<RvSeries> in{bars.column(h.high()), bars.column(h.low()), bars.column(h.close())};
    std::vector<RvSeries> out = bars.outputs(3);
    ASSERT_EQ(adx->calculate(in, out), Rv::eNoError);

    struct Expect {
        int index;
        // One pointer type serves all three functions because their signatures are identical.
        TA_RetCode (*direct)(int, int, const double*, const double*, const double*, int, int*, int*, double*);
    } expected[] = {{0, TA_ADX}, {1, TA_PLUS_DI}, {2, TA_MINUS_DI}};
    for (const Expect& e : expected) {
        std::vector<double> ref(100);
        int beg = 0, nb = 0;
        ASSERT_EQ(e.direct(0, 99, h.high(), h.low(), h.close(), 14, &beg, &nb, ref.data()), TA_SUCCESS);
        const RvSeries& s = out[e.index];
        // The catalogue packs its results from the start of the array, so ref[0] belongs to bar
        // beg. With beg 14, bar 14 is compared with ref[0] and bar 99 with ref[85].
        EXPECT_EQ(s.begin, beg) << e.index;
        EXPECT_EQ(s.offset, beg) << e.index;
        EXPECT_EQ(s.end, 99) << e.index;
        for (int bar = s.begin; bar <= s.end; ++bar)
            ASSERT_DOUBLE_EQ(*s.valueAt(bar), ref[bar - beg]) << e.index << " bar " << bar;
    }
    EXPECT_EQ(out[1].begin, 14);  // +DI and -DI start well before ADX
    // ADX smooths over a second period: with a period of 14 and no unstable period set, its first
    // value falls on bar 27 rather than 14.
    EXPECT_GT(out[0].begin, out[1].begin);
}

TEST(TaLibIndicatorTest, TooFewBarsLeaveEmptyOutputs)
{
    Bars bars(10);
    RvObjectSmartPtr<RvIndicator> bbands = makeIndicator("BBANDS");
    // A period of 20 has its first value at bar 19, but the history ends at bar 9.
    bbands->setParam(0, RvDataValue::fromInt(20));
    std::vector<RvSeries> in{bars.column(bars.history->close())};
    std::vector<RvSeries> out = bars.outputs(3);
    EXPECT_EQ(bbands->calculate(in, out), Rv::eNoError);
    for (const RvSeries& s : out) {
        // Begin 1 after end 0 is the form of an empty range. The call still returns eNoError, so a
        // caller has to ask isValid before reading values.
        EXPECT_EQ(s.end, 0);
        EXPECT_EQ(s.begin, 1);
        EXPECT_FALSE(s.isValid());
    }
    // A value the catalogue refuses computes nothing rather than the default.
    RvObjectSmartPtr<RvIndicator> sma = makeIndicator("SMA");
    // The tag is right and only the range is wrong, so this reaches a different refusal from the
    // type mismatch in SetParamKeepsTags.
    sma->setParam(0, RvDataValue::fromInt(-5));
    std::vector<RvSeries> one = bars.outputs(1);
    EXPECT_EQ(sma->calculate(in, one), Rv::eNoError);
    EXPECT_FALSE(one[0].isValid());
}

TEST(TaLibIndicatorTest, ZoneFollowsTheBoundInput)
{
    RvObjectSmartPtr<RvIndicator> rsi = makeIndicator("RSI");
    RvObjectSmartPtr<RvIndicator> sma = makeIndicator("SMA");
    EXPECT_EQ(sma->getDefaultZoneType(), 1);
    ASSERT_EQ(sma->setInput(0, RvSeriesId(rsi.get(), 0)), Rv::eNoError);
    // The same object answered 1 before it was bound, so a zone read earlier must be asked for
    // again after setInput.
    EXPECT_EQ(sma->getDefaultZoneType(), 3);
    // The label nests: the indicator's own parameters first, then the label of its feed in
    // brackets.
    EXPECT_EQ(sma->getLabel(), "SMA(30)[RSI(14)]");
}

TEST(TaLibIndicatorTest, CloneWithInputsClonesTheFeed)
{
    RvObjectSmartPtr<RvIndicator> macd = makeIndicator("MACD");
    // The periods 5 and 7 differ from the defaults of 12 and 30, so a clone that lost its
    // parameters could not pass as equal.
    macd->setParam(0, RvDataValue::fromInt(5));
    RvObjectSmartPtr<RvIndicator> sma = makeIndicator("SMA");
    // Output 1 is used because a clone that dropped the index and fell back to 0 would then be
    // noticed.
    ASSERT_EQ(sma->setInput(0, RvSeriesId(macd.get(), 1)), Rv::eNoError);
    sma->setParam(0, RvDataValue::fromInt(7));

    RvObjectSmartPtr<RvIndicator> copy(sma->clone(7));
    const RvSeriesId& bound = copy->getInput(0);
    ASSERT_TRUE(bound.isValid());
    EXPECT_NE(bound.indicator.get(), macd.get());  // its own feed
    EXPECT_EQ(bound.outputIndex, 1);
    // The mask 5 is the clone's 7 without flag 2, so drawables stay out of the comparison.
    EXPECT_TRUE(bound.indicator->isEqual(macd.get(), 5));
    EXPECT_TRUE(copy->isEqual(sma.get(), 5));
    EXPECT_EQ(sma->getInput(0).indicator.get(), macd.get());  // the source keeps its binding

    RvObjectSmartPtr<RvIndicator> bare(sma->clone(0));
    EXPECT_FALSE(bare->getInput(0).isValid());
    EXPECT_EQ(bare->getParams()[0].value, RvDataValue::fromInt(30));  // defaults
    // No drawables copied without flag 2: the defaults come on the first request.
    EXPECT_TRUE(bare->getDrawables(false).empty());
    // This has to follow the request with false: asking with true creates the defaults, and the
    // list would no longer be empty.
    EXPECT_EQ(bare->getDrawables(true).size(), 1u);
}

}  // namespace

namespace {

TEST(TaLibIndicatorTest, DefaultDrawablePlans)
{
    struct Expect {
        const char* kind;
        // Bindings are matched by position, so their order within a drawable counts too.
        std::vector<std::pair<const char*, int>> outputs;  // parameter, output index (-1: a constant)
        wxColour colour;
    };
    struct Case {
        const char* name;
        std::vector<Expect> drawables;
    } cases[] = {
        {"BBANDS",
         {{"MOUNTAINBAND", {{"LOWER_CLIFF", 2}, {"UPPER_CLIFF", 0}}, wxColour(231, 231, 190)},
          {"SHORTDASHLINE", {{"DATA", 1}}, wxColour(175, 175, 145)},
          {"SOLIDLINE", {{"DATA", 0}}, wxColour(255, 0, 0)},
          {"SOLIDLINE", {{"DATA", 2}}, wxColour(0, 0, 255)}}},
        {"MACD",
         {{"SOLIDLINE", {{"DATA", 0}}, wxColour(7, 7, 7)},
          {"LONGDASHLINE", {{"DATA", 1}}, wxColour(255, 0, 0)},
          {"HISTOGRAM", {{"DATA", 2}}, wxColour(88, 168, 208)}}},
        {"RSI",
         {{"HORZLINE", {{"YOffset", -1}}, wxColour(10, 0, 0)},
          {"MOUNTAIN", {{"BASE", -1}, {"CLIFF", 0}}, wxColour(255, 0, 0)},
          {"HORZLINE", {{"YOffset", -1}}, wxColour(0, 10, 0)},
          {"INVERTEDMOUNTAIN", {{"BASE", -1}, {"CLIFF", 0}}, wxColour(0, 255, 0)},
          {"SOLIDLINE", {{"DATA", 0}}, wxColour(0, 0, 0)}}},
    };
    for (const Case& c : cases) {
        RvObjectSmartPtr<RvIndicator> held = makeIndicator(c.name);
        // The cast is unchecked and holds only for indicators that come from this adapter, as the
        // names in the table do.
        const auto plan = static_cast<TaLibIndicator*>(held.get())->defaultDrawables();
        ASSERT_EQ(plan.size(), c.drawables.size()) << c.name;
        for (size_t i = 0; i < plan.size(); ++i) {
            const Expect& e = c.drawables[i];
            EXPECT_EQ(plan[i].kind, e.kind) << c.name << " " << i;
            EXPECT_EQ(plan[i].colour, e.colour) << c.name << " " << i;
            ASSERT_EQ(plan[i].bindings.size(), e.outputs.size()) << c.name << " " << i;
            for (size_t b = 0; b < e.outputs.size(); ++b) {
                // A binding is resolved against the indicator passed in, which is how a plan can
                // describe outputs without keeping a reference to their owner.
                const RvSeriesId id = plan[i].bindings[b].series(held.get());
                EXPECT_EQ(plan[i].bindings[b].parameter, e.outputs[b].first) << c.name << " " << i;
                if (e.outputs[b].second < 0) {
                    // Only the kind of series is checked for a constant, not its value.
                    EXPECT_EQ(id.type, RvSeriesId::eConstant) << c.name << " " << i;
                } else {
                    EXPECT_EQ(id.indicator.get(), held.get()) << c.name << " " << i;
                    EXPECT_EQ(id.outputIndex, e.outputs[b].second) << c.name << " " << i;
                }
            }
        }
    }
    RvObjectSmartPtr<RvIndicator> sar = makeIndicator("SAREXT");
    const auto marks = static_cast<TaLibIndicator*>(sar.get())->defaultDrawables();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, "MARKS");
    EXPECT_TRUE(marks[0].sarScheme);

    // A fresh clone that nobody holds yet outlives its plan.
    RvIndicator* fresh = prototype("MACD")->clone(RvIndicator::eCloneParams);
    {
        auto plan = static_cast<TaLibIndicator*>(fresh)->defaultDrawables();
        EXPECT_EQ(plan.size(), 3u);
        plan.clear();
    }
    EXPECT_EQ(fresh->numRefs(), 0);
    // Ownership is taken last, so the clone is released at the end of the test.
    RvObjectSmartPtr<RvIndicator> held(fresh);
}

}  // namespace
