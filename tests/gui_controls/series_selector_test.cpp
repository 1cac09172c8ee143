/*
 * Checks a choice control that lists the output series an indicator can use: its own first, then
 * those of the first indicator bound to one of its real inputs. Stub indicators are wired together
 * with setInput before the selector is built from them. The tests then compare item texts and
 * codes, and follow a series from selectSeries through the selected item back to selectedSeries.
 */
#include "ui/rv_indic_series_selector.h"

#include "analysis/rv_drawable.h"
#include "core/rv_error.h"
#include "stub_indicator.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

namespace {

// Input types used by the stubs: kReal takes another indicator's output, kClose a price field.
constexpr unsigned int kReal = RvSeriesId::eIndicatorOutput;
constexpr unsigned int kClose = RvSeriesId::eClose;

// An indicator with chosen outputs and input types that computes nothing.
RvObjectSmartPtr<RvIndicator> make(const char* name, unsigned int outputs, std::vector<unsigned int> inputs = {})
{
    // Outputs are named O0, O1 and so on, so MACD with three lists as MACD.O0 to MACD.O2, while an
    // indicator with one output is listed by its bare name.
    return RvObjectSmartPtr<RvIndicator>(new qtest::StubIndicator(name, "Shape", outputs, "O", std::move(inputs)));
}

class SeriesSelector : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "series selector");
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    // The frame owns the selector as its child window, so the returned pointer lasts until
    // TearDown and must not be deleted.
    RvIndicSeriesSelector* selector(RvIndicator* indicator) { return new RvIndicSeriesSelector(frame, indicator); }

    static std::vector<wxString> texts(const wxChoice* c)
    {
        std::vector<wxString> out;
        for (unsigned int i = 0; i < c->GetCount(); ++i)
            out.push_back(c->GetString(i));
        return out;
    }
    // A code holds the output number in its upper 16 bits and, in the lower ones, 0 for the
    // indicator itself or 1 for the feeder. So 0x10001 is output 1 of the feeder.
    static std::vector<unsigned int> codes(const RvIndicSeriesSelector* c)
    {
        std::vector<unsigned int> out;
        for (unsigned int i = 0; i < c->GetCount(); ++i)
            out.push_back(c->itemCodeAt(i));
        return out;
    }

    wxFrame* frame = nullptr;
};

TEST_F(SeriesSelector, ListsOwnOutputsThenThoseOfTheFirstFeedingIndicator)
{
    const auto feeder = make("FEED", 2);
    const auto other = make("OTHER", 1);
    const auto single = make("ONE", 1, {kReal});
    const auto unfed = make("MACD", 3, {kClose, kReal, kReal});
    // A bound non-real input is not examined; the first bound real input
    // decides, later ones are not looked at.
    const auto fed = make("FED", 3, {kClose, kReal, kReal, kReal});
    // Input 0 is of the close type, so this binding must not bring OTHER into the list. Input 1 is
    // real but left unbound, and has to be passed over to reach FEED at input 2.
    ASSERT_EQ(fed->setInput(0, RvSeriesId(other.get(), 0)), 0);
    ASSERT_EQ(fed->setInput(2, RvSeriesId(feeder.get(), 1)), 0);
    ASSERT_EQ(fed->setInput(3, RvSeriesId(other.get(), 0)), 0);

    struct Case {
        RvIndicator* indicator;
        std::vector<wxString> texts;
        std::vector<unsigned int> codes;
    } cases[] = {
        {unfed.get(), {"MACD.O0", "MACD.O1", "MACD.O2"}, {0, 0x10000, 0x20000}},
        {single.get(), {"ONE"}, {0}},
        {fed.get(), {"FED.O0", "FED.O1", "FED.O2", "FEED.O0", "FEED.O1"}, {0, 0x10000, 0x20000, 1, 0x10001}},
        {nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        RvIndicSeriesSelector* s = selector(c.indicator);
        SCOPED_TRACE(c.texts.empty() ? wxString("null") : c.texts[0]);
        EXPECT_EQ(texts(s), c.texts);
        EXPECT_EQ(codes(s), c.codes);
        // Filling the list selects nothing; the owner has to call selectSeries.
        EXPECT_EQ(s->GetSelection(), wxNOT_FOUND);
    }
}

TEST_F(SeriesSelector, NothingSelectedGivesTheNullId)
{
    const auto macd = make("MACD", 3);
    const RvSeriesId id = selector(macd.get())->selectedSeries();
    EXPECT_EQ(id, RvSeriesId::nullId());
    EXPECT_FALSE(id.isValid());
    // The null id still carries the indicator-output type, so test isValid and not the type.
    EXPECT_EQ(id.type, kReal);
}

// The list here is FED.O0 to FED.O2 at 0 to 2, then FEED.O0 and FEED.O1 at 3 and 4.
TEST_F(SeriesSelector, SelectsListedOutputsOnlyAndReadsThemBack)
{
    const auto feeder = make("FEED", 2);
    const auto fed = make("FED", 3, {kReal});
    ASSERT_EQ(fed->setInput(0, RvSeriesId(feeder.get(), 0)), 0);
    const auto twin = make("FEED", 2);  // equal to the feeder, not the same object
    RvIndicSeriesSelector* s = selector(fed.get());

    s->selectSeries(RvSeriesId(feeder.get(), 1));
    EXPECT_EQ(s->GetSelection(), 4);
    EXPECT_EQ(s->selectedSeries(), RvSeriesId(feeder.get(), 1));
    // Compares the object itself, since an equal twin of the feeder exists.
    EXPECT_EQ(s->selectedSeries().indicator.get(), feeder.get());

    // None of these is in the list: an equal but different indicator, a price field, a constant,
    // the null id, and output 7 of an indicator that has three.
    const RvSeriesId ignored[] = {
        RvSeriesId(twin.get(), 1), RvSeriesId::priceField(RvSeriesId::eClose),
        RvSeriesId::constant(3.5), RvSeriesId::nullId(),
        RvSeriesId(fed.get(), 7),
    };
    for (const RvSeriesId& id : ignored) {
        s->selectSeries(id);
        // An unlisted series leaves the earlier selection standing and does not clear it.
        EXPECT_EQ(s->GetSelection(), 4);
    }

    s->selectSeries(RvSeriesId(fed.get(), 2));
    EXPECT_EQ(s->GetSelection(), 2);
    EXPECT_EQ(s->selectedSeries(), RvSeriesId(fed.get(), 2));

    // A person picking an item: the selection the owner reads on wxEVT_CHOICE.
    RvSeriesId picked;
    s->Bind(wxEVT_CHOICE, [&](wxCommandEvent&) { picked = s->selectedSeries(); });
    // SetSelection sends no event, so the choice event a user's click would cause is built by hand
    // below.
    s->SetSelection(3);
    wxCommandEvent choice(wxEVT_CHOICE, s->GetId());
    choice.SetEventObject(s);
    choice.SetInt(3);
    s->GetEventHandler()->ProcessEvent(choice);
    EXPECT_EQ(picked, RvSeriesId(feeder.get(), 0));
    EXPECT_TRUE(picked.isValid());
}

}  // namespace
