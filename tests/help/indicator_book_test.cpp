// Every indicator the program registers has its page in the indicator book, at
// the topic the program opens, with the catalogue's parameters on it.
#include "app/rv_application.h"
#include "ui/rv_help.h"

#include "book_page.h"

#include <gtest/gtest.h>

#include <memory>

using qtest::pageText;

TEST(IndicatorBook, EveryRegisteredIndicatorHasItsPage)
{
    qtest::addArchiveHandler();
    const wxString book = QUARVEL_RESOURCE_DIR "/help/quarvel_indicators.htb";

    wxAppConsole* previous = wxAppConsole::GetInstance();
    {
        RvApplication app;
        app.addBuiltInIndicators();
        std::vector<RvAtom> groups;
        ASSERT_EQ(app.getIndicatorGroups(groups), 0);
        size_t pages = 0;
        for (RvAtom group : groups) {
            std::vector<RvAtom> names;
            ASSERT_EQ(app.getIndicatorNames(group, names), 0);
            for (RvAtom name : names) {
                const RvIndicator* indicator = app.getIndicator(name);
                ASSERT_NE(indicator, nullptr);
                const wxString topic = RvUtils::indicatorHelpTopic(indicator);
                const wxString text = pageText(book, topic);
                ASSERT_FALSE(text.empty()) << topic;
                EXPECT_NE(text.Find("<h1>" + name.string() + ":"), wxNOT_FOUND) << topic;
                EXPECT_NE(text.Find("How to read it"), wxNOT_FOUND) << topic;
                EXPECT_NE(text.Find("<h2>Parameters</h2>"), wxNOT_FOUND) << topic;
                ++pages;
            }
        }
        EXPECT_EQ(pages, 59u);
        // A period's default and range come from the catalogue's record.
        const wxString sma = pageText(book, "topics/overlap_studies/sma.htm");
        EXPECT_NE(sma.Find("<td>Time Period</td><td>30</td><td>1 to 100000</td>"), wxNOT_FOUND);
    }
    wxAppConsole::SetInstance(previous);
}
