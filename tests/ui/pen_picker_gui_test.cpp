#include "ui/rv_pen_picker.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <memory>

namespace {

class PenPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "pen picker");
        picker = new wxPenPicker(frame);
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    // The colour in the middle of entry n as the control draws it.
    wxColour drawnColour(int n) const
    {
        wxBitmap bitmap(60, 20);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        picker->OnDrawItem(dc, wxRect(0, 0, 60, 20), n, 0);
        wxColour c;
        dc.GetPixel(30, 10, &c);
        return c;
    }

    wxFrame* frame = nullptr;
    wxPenPicker* picker = nullptr;
};

const wxPenStyle kStyleOfColumn[5] = {wxPENSTYLE_SOLID, wxPENSTYLE_DOT, wxPENSTYLE_LONG_DASH, wxPENSTYLE_SHORT_DASH,
                                      wxPENSTYLE_DOT_DASH};

TEST_F(PenPicker, TwentyFiveEntriesOfFiveWidthsTimesFiveStylesRoundTrip)
{
    ASSERT_EQ(picker->GetCount(), 25u);
    const wxColour colour(10, 120, 200);
    for (int n = 0; n < 25; ++n) {
        SCOPED_TRACE(n);
        const int width = n / 5 + 1;
        const wxPenStyle style = kStyleOfColumn[n % 5];
        EXPECT_EQ(picker->GetString(n), "Mg");
        EXPECT_EQ(wxPenPicker::entryWidth(n), width);
        EXPECT_EQ(wxPenPicker::entryStyle(n), style);

        picker->setPen(wxPen(colour, width, style));
        EXPECT_EQ(picker->GetSelection(), n);
        const wxPen pen = picker->getPen();
        EXPECT_EQ(pen.GetColour(), colour);
        EXPECT_EQ(pen.GetWidth(), width);
        EXPECT_EQ(pen.GetStyle(), style);
        EXPECT_EQ(pen.GetCap(), wxCAP_BUTT);
        EXPECT_EQ(pen.GetJoin(), wxJOIN_MITER);
    }
}

// A pen no entry stands for selects entry 0, never a neighbour or a row past
// the list: the index formula alone would put a width-1 hatch on entry 11 to
// 16 and a width-3 vertical hatch past the end.
TEST_F(PenPicker, PenWithoutEntrySelectsEntryZero)
{
    struct Case {
        int width;
        wxPenStyle style;
    };
    const Case cases[] = {
        {0, wxPENSTYLE_SOLID},
        {6, wxPENSTYLE_SOLID},
        {6, wxPENSTYLE_DOT},
        {1, wxPENSTYLE_BDIAGONAL_HATCH},
        {1, wxPENSTYLE_CROSSDIAG_HATCH},
        {2, wxPENSTYLE_FDIAGONAL_HATCH},
        {1, wxPENSTYLE_CROSS_HATCH},
        {1, wxPENSTYLE_HORIZONTAL_HATCH},
        {3, wxPENSTYLE_VERTICAL_HATCH},
        {1, wxPENSTYLE_TRANSPARENT},
        {2, wxPENSTYLE_USER_DASH},
        {1, wxPENSTYLE_STIPPLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " style " << c.style);
        picker->SetSelection(17);
        picker->setPen(wxPen(*wxRED, c.width, c.style));
        EXPECT_EQ(picker->GetSelection(), 0);
        EXPECT_EQ(wxPenPicker::entryOf(c.width, c.style), 0);
        const wxPen pen = picker->getPen();
        EXPECT_EQ(pen.GetWidth(), 1);
        EXPECT_EQ(pen.GetStyle(), wxPENSTYLE_SOLID);
        EXPECT_EQ(pen.GetColour(), *wxRED);
    }
    picker->setPen(wxPen(*wxBLACK, 3, wxPENSTYLE_DOT));
    EXPECT_EQ(picker->GetSelection(), 11);
}

TEST_F(PenPicker, NothingSelectedGivesStockBlackPenWhateverTheColour)
{
    EXPECT_EQ(picker->GetSelection(), wxNOT_FOUND);
    picker->setColour(*wxGREEN);
    EXPECT_EQ(picker->getPen(), *wxBLACK_PEN);
}

TEST_F(PenPicker, ColourChangesDrawingButNotSelection)
{
    picker->setPen(wxPen(*wxBLACK, 4, wxPENSTYLE_SOLID));
    EXPECT_EQ(drawnColour(15), *wxBLACK);
    picker->setColour(*wxBLUE);
    EXPECT_EQ(picker->GetSelection(), 15);
    for (int n : {0, 5, 15, 20})  // the solid entries cover the middle pixel
        EXPECT_EQ(drawnColour(n), *wxBLUE) << n;
    const wxPen pen = picker->getPen();
    EXPECT_EQ(pen.GetColour(), *wxBLUE);
    EXPECT_EQ(pen.GetWidth(), 4);
    // Item -1 (nothing to draw) leaves the background.
    EXPECT_EQ(drawnColour(-1), *wxWHITE);
}

// A person steps through the closed drop-down with the arrow keys: each step
// selects the next entry and tells the owner.
TEST_F(PenPicker, ArrowKeysSelectAndNotify)
{
    picker->setPen(wxPen(*wxRED, 1, wxPENSTYLE_DOT));
    std::vector<int> notified;
    picker->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& e) { notified.push_back(e.GetSelection()); });
    for (int i = 0; i < 2; ++i) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_DOWN;
        key.SetEventObject(picker);
        picker->GetEventHandler()->ProcessEvent(key);
        picker->GetEventHandler()->ProcessPendingEvents();  // the control posts its notice
    }
    EXPECT_EQ(notified, (std::vector<int>{2, 3}));
    const wxPen pen = picker->getPen();
    EXPECT_EQ(pen.GetStyle(), wxPENSTYLE_SHORT_DASH);
    EXPECT_EQ(pen.GetColour(), *wxRED);
}

}  // namespace
