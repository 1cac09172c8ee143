// The help books beside the program: they load in the help controller, every
// topic the program opens is in the manual, and F1 shows its page as a person
// reads it (rendered, not as its source).
#include "core/rv_help_topics.h"
#include "ui/rv_help.h"

#include "book_page.h"
#include "real_input.h"
#include "stub_indicator.h"
#include "wait_for.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Swaps the program's own file name for the book's, one folder down: /b/run_tests gives
// /b/help/quarvel_manual.htb.
wxString bookPath(const char* name)
{
    wxFileName path(wxStandardPaths::Get().GetExecutablePath());
    path.AppendDir("help");
    path.SetFullName(name);
    return path.GetFullPath();
}

using qtest::addArchiveHandler;
using qtest::pageText;

// A closed frame stays in wxTopLevelWindows until its delayed destruction, so frames already
// scheduled for it are skipped. Without that, a test could pick up the dying window of the test
// before it.
wxHtmlHelpFrame* findHelpFrame()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window);
        if (frame && !wxTheApp->IsScheduledForDestruction(frame))
            return frame;
    }
    return nullptr;
}

}  // namespace

TEST(HelpBooks, LoadWithContentsThatPointAtPages)
{
    addArchiveHandler();
    for (const char* name : {"quarvel_manual.htb", "quarvel_indicators.htb"}) {
        SCOPED_TRACE(name);
        const wxString book = bookPath(name);
        wxHtmlHelpController controller;
        ASSERT_TRUE(controller.Initialize(book));
        const wxHtmlHelpDataItems& contents = controller.GetHelpData()->GetContentsArray();
        // Without a lower bound, a book that loads with no contents would pass, as the loop below
        // would have nothing to check.
        ASSERT_GT(contents.size(), 15u);
        for (size_t i = 0; i < contents.size(); ++i) {
            const wxString& target = contents[i].page;
            if (target.empty())
                continue;  // a heading
            // An entry may name a place in a page: "a.htm#b" splits into page "a.htm" and anchor
            // "b". With no '#', BeforeFirst gives the whole string and AfterFirst an empty one, so
            // just the page is checked.
            const wxString text = pageText(book, target.BeforeFirst('#'));
            EXPECT_FALSE(text.empty()) << target;
            const wxString anchor = target.AfterFirst('#');
            if (!anchor.empty()) {
                // The anchor is searched for as a name attribute in double quotes, so pageText has
                // to return the page's source here, not its rendered text.
                EXPECT_NE(text.Find("name=\"" + anchor + "\""), wxNOT_FOUND) << target;
            }
        }
    }
}

TEST(HelpBooks, EveryTopicTheProgramOpensIsInTheManual)
{
    addArchiveHandler();
    const wxString book = bookPath("quarvel_manual.htb");
    for (const char* topic : RvHelpTopic::kAll) {
        const wxString page = wxString(topic).BeforeFirst('#');
        const wxString anchor = wxString(topic).AfterFirst('#');
        const wxString text = pageText(book, page);
        // An assertion, unlike the check in the contents test: the first topic without a page ends
        // this test.
        ASSERT_FALSE(text.empty()) << topic;
        if (!anchor.empty()) {
            EXPECT_NE(text.Find("name=\"" + anchor + "\""), wxNOT_FOUND) << topic;
        }
    }
    // A page that is not there is told apart.
    EXPECT_TRUE(pageText(book, "topics/no_such_page.htm").empty());
}

TEST(HelpBooks, F1OpensTheManualAtItsTopic)
{
    RvUtils::showHelp(RvHelpTopic::kExportChart);
    wxHtmlHelpFrame* frame = findHelpFrame();
    ASSERT_NE(frame, nullptr);
    wxHtmlHelpWindow* window = frame->GetHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetHtmlWindow()->GetOpenedPage().EndsWith("topics/export_chart.htm"))
        << window->GetHtmlWindow()->GetOpenedPage();

    // The window pointer from the first call is read again below, so the second topic has to
    // arrive in the frame that is already open, not in a new one.
    RvUtils::showHelp(RvHelpTopic::kConditionEditor);
    EXPECT_TRUE(window->GetHtmlWindow()->GetOpenedPage().EndsWith("topics/trading_systems.htm"));
    frame->Close(true);
}

// An indicator of a real group, so its page is one of the book's.
class GroupedIndicator : public qtest::StubIndicator {
public:
    // The one name serves as both of the base class's name arguments. The group decides where the
    // help page is looked for: "Overlap Studies" leads to topics/overlap_studies/sma.htm in the
    // rendering test.
    GroupedIndicator(const char* name, const char* group) : StubIndicator(name, name, 1), m_group(group) {}
    RvAtom getGroup() const override { return RvAtom(m_group); }

private:
    // Not a copy: the string passed in must outlive the indicator, as a literal does.
    const char* m_group;
};

TEST(HelpBooks, BothBooksShowTheirPagesRendered)
{
    const GroupedIndicator sma("SMA", "Overlap Studies");
    // Each case opens help by a different call and names what must then show: the end of the
    // page's location, its exact title, and a phrase from its text. The second lambda holds sma by
    // reference, so sma is declared first and outlives the table.
    const struct {
        std::function<void()> open;
        const char* page;
        const char* title;
        const char* text;
    } cases[] = {
        {[] { RvUtils::showHelp(RvHelpTopic::kExportChart); }, "topics/export_chart.htm",
         "Exporting a chart as an image", "opens the \"Export Chart as Image\" dialog"},
        {[&sma] { RvUtils::showIndicatorHelp(&sma); }, "topics/overlap_studies/sma.htm", "SMA - Simple Moving Average",
         "SMA: Simple Moving Average"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        c.open();
        wxHtmlHelpFrame* frame = findHelpFrame();
        ASSERT_NE(frame, nullptr);
        wxHtmlWindow* html = frame->GetHelpWindow()->GetHtmlWindow();
        ASSERT_TRUE(html->GetOpenedPage().EndsWith(c.page)) << html->GetOpenedPage();
        // What the window shows: the page's title, and its text without tags.
        EXPECT_EQ(html->GetOpenedPageTitle().ToStdString(), c.title);
        const wxString shown = html->ToText();
        EXPECT_NE(shown.Find(c.text), wxNOT_FOUND) << shown;
        // A page shown as its source would still hold its tags, so a single "<" in the visible
        // text is a failure.
        EXPECT_EQ(shown.Find("<"), wxNOT_FOUND) << shown;
        // Closing schedules the frame for destruction, which makes findHelpFrame pass over it in
        // the next case.
        frame->Close(true);
    }
}

namespace {

// Searches depth first and returns the first match: a child is tested before its own children, and
// before its later siblings. The root itself is not tested. The type must be named in the
// recursive call because it can't be deduced from the arguments.
template <class Window>
Window* findInside(
    wxWindow* root, const std::function<bool(Window&)>& wanted = [](Window&) { return true; })
{
    for (wxWindow* child : root->GetChildren()) {
        auto* window = dynamic_cast<Window*>(child);
        if (window && wanted(*window))
            return window;
        if (Window* inner = findInside<Window>(child, wanted))
            return inner;
    }
    return nullptr;
}

// The point of a notebook's tab, found as the eye finds it: where the
// notebook says that tab is.
wxPoint tabPoint(wxNotebook* book, int page)
{
    const wxSize size = book->GetClientSize();
    // Probes a grid of points, every second row down to 79 and every third column, and returns the
    // first hit in the topmost row that meets the tab. The limit of 80 keeps the search to a strip
    // at the top, where the tabs are expected. When nothing hits, the caller gets
    // wxDefaultPosition and must not click there.
    for (int y = 1; y < std::min(size.y, 80); y += 2)
        for (int x = 1; x < size.x; x += 3)
            if (book->HitTest(wxPoint(x, y)) == page)
                return wxPoint(x, y);
    return wxDefaultPosition;
}

}  // namespace

// A user looks a topic up by its name: the Index tab, the name typed into its
// field and Enter show the topic (and the toolkit has nothing to say about
// the page's layout: a message fails the test).
TEST(HelpBooks, IndexTabFindsATopicByName)
{
    RvUtils::showHelp(nullptr);
    wxHtmlHelpFrame* frame = findHelpFrame();
    ASSERT_NE(frame, nullptr);
    // The tab is located by its position on the screen, so the frame has to be settled before any
    // point is computed.
    ASSERT_TRUE(qtest::waitFor(qtest::settled([frame] { return frame; })));
    wxNotebook* book = findInside<wxNotebook>(frame);
    ASSERT_NE(book, nullptr);
    int index = wxNOT_FOUND;
    // The label is compared in its translated form, since the toolkit's own help window translates
    // its tab names.
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == _("Index"))
            index = int(i);
    ASSERT_NE(index, wxNOT_FOUND) << "the help window has no Index tab";

    const wxPoint tab = tabPoint(book, index);
    ASSERT_NE(tab, wxDefaultPosition);
    qtest::clickAt(book, tab);
    // The click is handled by the event loop, so the selection changes some time later; the field
    // is used only once the page is in front.
    ASSERT_TRUE(qtest::waitFor([&] { return book->GetSelection() == index; }));
    wxWindow* page = book->GetPage(size_t(index));
    wxTextCtrl* field = findInside<wxTextCtrl>(page);
    ASSERT_NE(field, nullptr);
    // The click gives the field the keyboard focus; without it the typed name could go to another
    // control.
    qtest::clickAt(field, qtest::middle(field));
    qtest::typeText("Annotations");
    qtest::typeKey(WXK_RETURN);

    wxHtmlWindow* html = frame->GetHelpWindow()->GetHtmlWindow();
    // The page opens after the Return key has been processed, hence a wait and not a direct
    // comparison.
    EXPECT_TRUE(qtest::waitFor([html] { return html->GetOpenedPage().EndsWith("topics/annotations.htm"); }))
        << html->GetOpenedPage();
    wxListBox* found = findInside<wxListBox>(page);
    ASSERT_NE(found, nullptr);
    ASSERT_GT(found->GetCount(), 0u);
    // Besides the page itself, the list on the Index tab must hold the match, with the exact name
    // first.
    EXPECT_EQ(found->GetString(0), "Annotations");
    EXPECT_NE(html->ToText().Lower().Find("annotation"), wxNOT_FOUND) << html->ToText();
    frame->Close(true);
}
