// The in-place text control on its own: growing, Escape, one commit.
#include "view_fixture.h"

#include "ui/rv_inplace_text_ctrl.h"

#include <wx/dcclient.h>
#include <wx/panel.h>

namespace qtest {
namespace {

struct RecordingOwner : RvInplaceTextCtrlOwner {
    void inplaceTextCommitted(const wxString& text) override { committed.push_back(text); }
    void inplaceTextEscaped() override { ++escaped; }
    std::vector<wxString> committed;
    int escaped = 0;
};

TEST(InplaceTextCtrl, GrowsByLinesEscapesAndCommitsOnce)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "inplace");
    frame->SetClientSize(400, 300);
    frame->Show();
    // A frame sizes its only child to its client area: the control lies on
    // a panel, as on the chart view, and keeps its own size.
    auto* panel = new wxPanel(frame);
    RecordingOwner owner;
    auto* ctrl = new RvInplaceTextCtrl(panel, "", wxPoint(10, 10), wxSize(120, 40), &owner);
    settle(nullptr);
    const int height = ctrl->GetSize().y;

    // Text past the last visible line: the control grows, its width stays.
    ctrl->SetValue("one two three four five six seven eight nine ten eleven twelve");
    EXPECT_GT(ctrl->linesNeeded(), 2);
    EXPECT_GT(ctrl->GetSize().y, height);
    EXPECT_EQ(ctrl->GetSize().x, 120);

    wxKeyEvent escape(wxEVT_CHAR);
    escape.m_keyCode = WXK_ESCAPE;
    ctrl->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(owner.escaped, 1);
    EXPECT_TRUE(ctrl->GetValue().StartsWith("one two")) << "Escape does not change the text";

    // Ended by its owner, then the focus-out comes after all.
    ctrl->SetValue("");
    ctrl->commit();
    EXPECT_FALSE(ctrl->IsShown()) << "hidden at once";
    for (int i = 0; i < 2; ++i) {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, ctrl->GetId());
        lost.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(lost);
    }
    ASSERT_EQ(owner.committed.size(), 1u) << "told once";
    EXPECT_EQ(owner.committed[0], "") << "an empty text is committed as empty";
    settle(nullptr);
    EXPECT_EQ(panel->GetChildren().GetCount(), 0u) << "the control removed itself";
    frame->Destroy();
    settle(nullptr);
}

}  // namespace
}  // namespace qtest
