// The size a form opens with under the window manager: its designed size for
// the client area, grown where its sizer needs more, whatever frame the
// manager puts around it and whenever the manager says how large that frame
// is. Forms of both kinds (with and without a resize handle, whose frames
// differ) open one after the other, so that each starts from the toolkit's
// guess of the other's frame.
#include "ui/rv_dialog_size.h"
#include "ui/rv_form.h"

#include "wait_for.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>

void PrintTo(const wxSize& size, std::ostream* out)
{
    *out << size.x << "x" << size.y;
}

namespace {

class Form : public rv::form::BarDialog {
public:
    Form(const wxSize& designed, long style, const wxSize& content)
        : BarDialog(nullptr, wxID_ANY, "form", wxDefaultPosition, designed, style)
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* panel = new wxPanel(this);
        panel->SetMinSize(content);
        top->Add(panel, 1, wxEXPAND);
        layOut(top, {wxID_OK, wxID_CANCEL});
        rvGrowToSizer(this);
    }
};

// Shows the window and waits until the manager has framed it and its size
// has stayed the same over several polls.
void showSettled(wxTopLevelWindow& window)
{
    window.Show();
    ASSERT_TRUE(qtest::waitFor([&] { return window.IsShownOnScreen(); }));
    wxRect last;
    int same = 0;
    ASSERT_TRUE(qtest::waitFor([&] {
        same = window.GetRect() == last ? same + 1 : 0;
        last = window.GetRect();
        return same >= 20 && window.GetSize().y > window.GetClientSize().y;
    }));
}

TEST(DialogSize, ClientAreaIsTheDesignedSizeGrownToTheSizerWhateverTheFrame)
{
    struct Case {
        long style;
        wxSize designed;
        wxSize content;
    };
    const long handle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
    const Case cases[] = {
        {wxDEFAULT_DIALOG_STYLE, {300, 200}, {50, 50}},   {handle, {300, 200}, {50, 50}},
        {wxDEFAULT_DIALOG_STYLE, {320, 220}, {50, 50}},   {handle, {200, 100}, {350, 250}},
        {wxDEFAULT_DIALOG_STYLE, {200, 100}, {350, 250}}, {handle, {320, 220}, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style == handle ? "with a resize handle" : "without a resize handle");
        auto form = std::make_unique<Form>(c.designed, c.style, c.content);
        const wxSize needed = form->GetSizer()->GetMinSize();
        wxSize expected = c.designed;
        expected.IncTo(needed);
        EXPECT_EQ(form->GetClientSize(), expected) << "before it is shown";
        showSettled(*form);
        EXPECT_EQ(form->GetClientSize(), expected) << "designed " << c.designed.x << "x" << c.designed.y;
    }
}

}  // namespace
