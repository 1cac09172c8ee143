// Choosing the database and showing which one is in use, over the real
// history-database and chart-data readers.
#include "dialog_fixture.h"
#include "modal_answer.h"
#include "test_home.h"

#include "core/rv_repositories.h"
#include "dialogs/rv_data_selector_dlg.h"
#include "dialogs/rv_database_info_dlg.h"

#include <wx/filename.h>

#include <filesystem>

using namespace dlgtest;

namespace {

// Opens up the dialog's controls to the tests and adds steps that act on them as a user would.
struct Selector : RvDataSelectorDlg {
    using FBDataSelectorDlg::m_browseButton;
    using FBDataSelectorDlg::m_formatChoice;
    using FBDataSelectorDlg::m_locationText;
    using FBDataSelectorDlg::m_okButton;
    using RvDataSelectorDlg::RvDataSelectorDlg;

    // Picks a format by reader id, not by its shown name, and fails the test if no row carries
    // that id.
    void chooseFormat(const char* readerId)
    {
        for (unsigned int i = 0; i < m_formatChoice->GetCount(); ++i) {
            // The client data is not a real pointer but an index into readerIds, so a row's
            // position in the list need not match its reader.
            const auto index = reinterpret_cast<size_t>(m_formatChoice->GetClientData(i));
            if (readerIds.at(index) == RvAtom(readerId)) {
                m_formatChoice->SetSelection(int(i));
                // Selecting a row in code raises no event, and the dialog updates its buttons and
                // location in response to one, so it is sent here.
                wxCommandEvent event(wxEVT_CHOICE, m_formatChoice->GetId());
                event.SetInt(int(i));
                m_formatChoice->ProcessWindowEvent(event);
                return;
            }
        }
        ADD_FAILURE() << "format not listed: " << readerId;
    }
    // Takes the place of the Browse button and its file dialog: sets the location, shows it in the
    // field and enables OK. Call it after chooseFormat, since a change of format clears the
    // location.
    void chooseLocation(const std::string& path)
    {
        location = wxFileName(wxString::FromUTF8(path));
        TransferDataToWindow();
        m_okButton->Enable();
    }
};

struct Info : RvDatabaseInfoDlg {
    using FBDatabaseInfoDlg::m_formatText;
    using FBDatabaseInfoDlg::m_locationText;
    using RvDatabaseInfoDlg::RvDatabaseInfoDlg;
};

class DataSourceTest : public DialogTest {};

}  // namespace

// Follows the dialog's states in order: no format leaves both buttons off, a format enables
// Browse, and OK still waits for a location.
TEST_F(DataSourceTest, FormatChoiceListsTheReadersAndGovernsBrowseAndOk)
{
    Selector dialog(nullptr);
    dialog.InitDialog();
    std::vector<wxString> names;
    for (unsigned int i = 0; i < dialog.m_formatChoice->GetCount(); ++i)
        names.push_back(dialog.m_formatChoice->GetString(i));
    EXPECT_NE(std::find(names.begin(), names.end(), "Quarvel History Database"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Chartvault Format"), names.end());
    EXPECT_FALSE(dialog.m_browseButton->IsEnabled());
    EXPECT_FALSE(dialog.m_okButton->IsEnabled());

    dialog.chooseFormat(kHistoryReader);
    EXPECT_TRUE(dialog.m_browseButton->IsEnabled());
    EXPECT_FALSE(dialog.m_okButton->IsEnabled()) << "a file is needed first";
    dialog.chooseLocation(dir + "/other.vrkdb");
    // Choosing the current format again must not count as a change, or the location just picked
    // would be lost.
    dialog.chooseFormat(kHistoryReader);
    EXPECT_EQ(dialog.m_locationText->GetValue(), wxString::FromUTF8(dir + "/other.vrkdb")) << "same format keeps it";
    dialog.chooseFormat(kVaultReader);
    EXPECT_TRUE(dialog.m_locationText->GetValue().empty()) << "another format clears the location";
    EXPECT_FALSE(dialog.m_okButton->IsEnabled());

    // The location read back from the field is what the dialog opens.
    dialog.m_locationText->SetValue(wxString::FromUTF8(dir));
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.location.GetFullPath(), wxString::FromUTF8(dir));
}

// Starts with another database already open, so success here means a real switch to a new file.
TEST_F(DataSourceTest, OkOpensTheDatabaseAndMakesItTheDefault)
{
    ASSERT_TRUE(openHistoryDatabase(dir + "/hist.vrkdb"));
    Selector dialog(nullptr);
    dialog.InitDialog();
    dialog.chooseFormat(kHistoryReader);
    const std::string other = dir + "/new/sub/other.vrkdb";  // a missing folder is made
    dialog.chooseLocation(other);
    // Must exist before the click so that any message box is recorded; the empty list afterwards
    // shows that opening raised none.
    qtest::ModalAnswer answers;
    click(dialog.m_okButton);
    EXPECT_TRUE(answers.shown().empty());
    ASSERT_TRUE(dialog.database);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(std::string(dialog.database->getLocation()), other);
    wxConfigBase& config = host->getSettingsStore();
    // Path and reader are stored together, since the path alone does not say which reader opens
    // it.
    EXPECT_EQ(config.Read("/app/db/default_data_path", ""), wxString::FromUTF8(other));
    EXPECT_EQ(config.Read("/app/db/default_data_provider", ""), kHistoryReader);
}

// Two refusals with different causes share one set of answers. In both cases the dialog must end
// without a database, and the stored default must stay unset.
TEST_F(DataSourceTest, TheDatabaseInUseAndAFailedOpenAreRefusedAndKeepTheKeys)
{
    ASSERT_TRUE(openHistoryDatabase(dir + "/hist.vrkdb"));
    qtest::ModalAnswer answers;
    {
        Selector dialog(nullptr);
        dialog.InitDialog();
        dialog.chooseFormat(kHistoryReader);
        dialog.chooseLocation(dir + "/hist.vrkdb");
        // Queued before the click, because the message box opens and waits inside the click
        // itself.
        answers.answer(wxID_OK);
        click(dialog.m_okButton);
        EXPECT_EQ(answers.last(), "Selected database is already in use.");
        EXPECT_FALSE(dialog.database);
    }
    {
        // A folder without master files is no chart-data folder.
        const std::string empty = qtest::makeTempDir("empty");
        Selector dialog(nullptr);
        dialog.InitDialog();
        dialog.chooseFormat(kVaultReader);
        dialog.chooseLocation(empty);
        answers.answer(wxID_OK);
        click(dialog.m_okButton);
        EXPECT_EQ(answers.last(),
                  "There was an error while trying to open database:\n"
                  "The required files were not found.");
        EXPECT_FALSE(dialog.database);
    }
    // Checked after both attempts: only a successful OK may write the default path.
    EXPECT_FALSE(host->getSettingsStore().Exists("/app/db/default_data_path"));
    EXPECT_EQ(answers.unexpected, 0);
}

TEST_F(DataSourceTest, CancelAsksFirst)
{
    Selector dialog(nullptr);
    dialog.InitDialog();
    // Shown without a modal loop, so that the click returns here and IsShown can tell whether the
    // dialog closed.
    dialog.Show();
    qtest::ModalAnswer answers;
    // Answers are used in the order given: No for the first click, Yes for the second.
    answers.answer(wxID_NO).answer(wxID_YES);
    click(&dialog, wxID_CANCEL);
    EXPECT_EQ(answers.last(), "Are you sure you want to cancel?");
    EXPECT_TRUE(dialog.IsShown()) << "No keeps it open";
    click(&dialog, wxID_CANCEL);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_FALSE(dialog.database);
}

// Shows the same dialog over two kinds of database, a history file and a chart-data folder, so
// format and location must come from the one in use.
TEST_F(DataSourceTest, InfoShowsFormatAndLocationOfTheDatabaseInUse)
{
    ASSERT_TRUE(openHistoryDatabase(dir + "/hist.vrkdb"));
    {
        // The dialog fills its fields when built, so each database gets a new one, and this one is
        // gone before the database changes.
        Info info(nullptr);
        EXPECT_EQ(info.m_formatText->GetValue(), "Quarvel History Database");
        EXPECT_EQ(info.m_locationText->GetValue(), wxString::FromUTF8(dir + "/hist.vrkdb"));
        EXPECT_FALSE(info.m_formatText->IsEditable());
        EXPECT_FALSE(info.m_locationText->IsEditable());
    }
    // The sample chart-data folder shipped beside the program opens as a database.
    const char* bin = std::getenv("QUARVEL_BIN_DIR");
    const std::string sample = std::string(bin) + "/data/sample_chartdata";
    ASSERT_TRUE(std::filesystem::exists(sample + "/MASTER")) << sample;
    // The repository hands out readers as const, while openDatabase is called here on a non-const
    // one, hence the cast.
    auto* vault = const_cast<RvDataReader*>(RvDataReaderRepository::instance().getObj(RvAtom(kVaultReader)));
    int error = 0;
    RvObjectSmartPtr<RvDatabase> folder(vault->openDatabase(wxString::FromUTF8(sample), nullptr, &error));
    // The error code is printed on failure, as the null result alone does not tell the cause.
    ASSERT_TRUE(folder) << error;
    // The dialog built next asks the host which database is in use, so the switch has to come
    // first.
    host->changeDatabase(folder);
    Info info(nullptr);
    EXPECT_EQ(info.m_formatText->GetValue(), "Chartvault Format");
    EXPECT_EQ(info.m_locationText->GetValue(), wxString::FromUTF8(sample));
    std::vector<RvObjectSmartPtr<RvCategory>> categories;
    folder->getCategories(categories, nullptr);
    // The whole folder appears as one category that holds its securities.
    ASSERT_EQ(categories.size(), 1u);
    std::vector<RvObjectSmartPtr<RvSecurity>> securities;
    categories[0]->getSecurities(securities);
    EXPECT_GE(securities.size(), 4u);
    RvObjectSmartPtr<RvPriceHistory> bars(securities[0]->getPriceHistory(Rv::eDaily, 0, 0));
    ASSERT_TRUE(bars);
    // Lower bounds are used here and for the securities, so the sample data may grow without
    // breaking the test.
    EXPECT_GE(bars->numBars(), 1000u);
}
