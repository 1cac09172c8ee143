// The export dialog on a chart: the range it opens with, the preview of a
// range, ranges that draw nothing, the size cap, saving the preview, and
// that the chart window's chart stays as it was.
#include "chart_file_fixture.h"
#include "modal_answer.h"
#include "modal_steps.h"
#include "native_dialog.h"
#include "pixel_probe.h"
#include "real_input.h"
#include "test_home.h"

#include "chart/rv_chart.h"
#include "chart/rv_chartist.h"
#include "core/rv_host.h"
#include "frame/rv_chart_export_dlg.h"
#include "ui/rv_save_path.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/datectrl.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

struct ExportDialog {
    explicit ExportDialog(RvChartist& chartist) : dialog(new RvChartExportDlg(&chartist, nullptr)) {}
    ~ExportDialog() { delete dialog; }
    RvChartExportDlg* operator->() { return dialog; }
    RvChartExportDlg* dialog;
};

wxDatePickerCtrl* picker(wxWindow* dialog, int which)
{
    int seen = 0;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* p = dynamic_cast<wxDatePickerCtrl*>(child))
            if (seen++ == which)
                return p;
    return nullptr;
}

TEST(ChartExportDialog, OpensOnTheLastYearAndLeavesTheChartAlone)
{
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(qtest::stepSecurity(), Rv::eDaily, nullptr));
    RvChart* chart = chartist->getChart();
    chart->setChartWidth(555);
    chart->setLastVisibleBar(123);
    ExportDialog dlg(*chartist);
    qtest::ModalAnswer answer(wxID_OK);
    dlg->InitDialog();
    EXPECT_EQ(answer.count(), 0u) << answer.last();
    // 400 daily bars from 2020-01-01: the last on 2021-02-03.
    EXPECT_EQ(picker(dlg.dialog, 1)->GetValue(), wxDateTime(3, wxDateTime::Feb, 2021));
    EXPECT_EQ(picker(dlg.dialog, 0)->GetValue(), wxDateTime(3, wxDateTime::Feb, 2020));
    const wxBitmap* shown = dlg->preview()->getBitmap();
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->GetWidth(), 100);
    EXPECT_GT(shown->GetHeight(), 100);
    EXPECT_EQ(chart->getChartWidth(), 555) << "the dialog draws its own copy";
    EXPECT_EQ(chart->lastVisibleBar(), 123u);

    // A range with no bar before its end, and a reversed range, keep the preview.
    struct Case {
        const char* what;
        wxDateTime start, end;
        size_t messages;
    };
    const wxDateTime day(10, wxDateTime::Mar, 2020);
    for (const Case& c :
         {Case{"start equals end", day, day, 0}, Case{"start after end", day + wxDateSpan::Day(), day, 1}}) {
        SCOPED_TRACE(c.what);
        answer.clear();
        dlg->setRange(c.start, c.end);
        EXPECT_FALSE(dlg->updatePreview());
        EXPECT_EQ(dlg->preview()->getBitmap(), shown);
        ASSERT_EQ(answer.count(), c.messages);
        if (c.messages) {
            EXPECT_EQ(answer.last(), "Invalid date range.");
        }
    }

    // A short range draws a narrower picture; an end after the last bar runs to it.
    const int yearWidth = shown->GetWidth();
    dlg->setRange(wxDateTime(1, wxDateTime::Jan, 2021), wxDateTime(1, wxDateTime::Jan, 2030));
    ASSERT_TRUE(dlg->updatePreview());
    EXPECT_LT(dlg->preview()->getBitmap()->GetWidth(), yearWidth);
}

TEST(ChartExportDialog, TooLargeAnImageIsRefusedBeforeItIsMade)
{
    auto* category = static_cast<qtest::FileCategory*>(qtest::database().getCategory("Stocks", "EOD"));
    RvSecurity* decades = category->getSecurity("DECADES") ? category->getSecurity("DECADES")
                                                           : category->add("DECADES", 20000);
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(decades, Rv::eDaily, nullptr));
    ASSERT_EQ(chartist->getChart()->setZoomWidth(Rv::eZoomInMost), 0);
    ExportDialog dlg(*chartist);
    qtest::ModalAnswer answer(wxID_OK);
    dlg->setRange(wxDateTime(1, wxDateTime::Jan, 2020), wxDateTime(1, wxDateTime::Jan, 2080));
    EXPECT_FALSE(dlg->updatePreview());
    ASSERT_EQ(answer.count(), 1u);
    EXPECT_NE(answer.last().find("more than can be exported"), std::string::npos) << answer.last();
    EXPECT_EQ(dlg->preview()->getBitmap(), nullptr);
}

TEST(ChartExportDialog, SavesThePreviewAndRemembersItsSize)
{
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(qtest::stepSecurity(), Rv::eDaily, nullptr));
    const wxString dir = qtest::makeTempDir("exp");
    wxSize size;
    {
        ExportDialog dlg(*chartist);
        qtest::ModalAnswer answer(wxID_OK);
        dlg->InitDialog();
        const wxBitmap* shown = dlg->preview()->getBitmap();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(dlg->saveTo(dir + "/chart.png"));
        wxImage back(dir + "/chart.png", wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(back.IsOk());
        EXPECT_EQ(back.GetSize(), shown->GetSize());
        const wxImage original = shown->ConvertToImage();
        EXPECT_EQ(qtest::countPixels(back, qtest::wholeImage(back), [&](const wxColour&) { return true; }),
                  back.GetWidth() * back.GetHeight());
        for (const auto& [x, y] : {std::pair{1, 1}, {back.GetWidth() / 2, back.GetHeight() / 2}})
            EXPECT_TRUE(qtest::sameColour(qtest::pixelAt(back, x, y), qtest::pixelAt(original, x, y))) << x << "," << y;
        EXPECT_FALSE(dlg->saveTo(dir + "/chart.gif"));
        EXPECT_EQ(answer.last(), "Failed to recognise image type");
        // The size it is left with, as a client size (the frame around it
        // is the window manager's).
        dlg->SetClientSize(640, 480);
        size = dlg->GetClientSize();
    }
    wxConfigBase* config = RvHost::settings();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->ReadLong("dlg/export/width", 0), size.x);
    EXPECT_EQ(config->ReadLong("dlg/export/height", 0), size.y);
}

// A person saves the preview under a name typed into the chooser without an
// extension: the file gets the extension of the type chosen there, and a
// file of that longer name is replaced only when the person says so.
TEST(ChartExportDialog, ANameTypedWithoutExtensionGetsTheChosenType)
{
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(qtest::stepSecurity(), Rv::eDaily, nullptr));
    const wxString dir = qtest::makeTempDir("typed");
    ASSERT_TRUE(wxFFile(dir + "/old.jpg", "w").Write(wxString("not replaced")));
    const char* const replace = "A file named \"old.jpg\" already exists. Do you want to replace it?";
    const struct {
        const char* typed;
        int filter;  // in the chooser: PNG, PCX, JPG, BMP, TIF
        const char* written;
        wxBitmapType type;     // invalid: the file stays as it was
        const char* question;  // answered No
    } cases[] = {
        {"chart", 0, "chart.png", wxBITMAP_TYPE_PNG, nullptr},
        {"chart", 2, "chart.jpg", wxBITMAP_TYPE_JPEG, nullptr},
        {"old", 2, "old.jpg", wxBITMAP_TYPE_INVALID, replace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        RvChartExportDlg dialog(chartist.get(), nullptr);
        wxWindow* save = dialog.FindWindow(wxID_SAVE);
        wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
        ASSERT_NE(save, nullptr);
        ASSERT_NE(cancel, nullptr);
        std::vector<std::string> boxes;
        bool typed = false;
        qtest::StepsAnswer answer([&](wxDialog& shown) -> qtest::DialogAnswer {
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(&shown)) {
                boxes.push_back(box->GetMessage().utf8_string());
                return {wxID_NO, {}};
            }
            if (auto* file = dynamic_cast<wxFileDialog*>(&shown))
                return qtest::typeInChooser(*file, dir, c.filter, c.typed, &typed);
            return {wxID_NONE,
                    {{qtest::settled([save] { return save; }), [save] { qtest::clickThrough(save); }},
                     {[&, back = qtest::settled([cancel] { return cancel; })] { return typed && back(); },
                      [cancel] { qtest::clickThrough(cancel); }}}};
        });
        dialog.ShowModal();
        EXPECT_TRUE(answer.finished());
        EXPECT_EQ(boxes, c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
        EXPECT_FALSE(wxFileName::FileExists(dir + "/" + c.typed)) << "the name as typed";
        if (c.type == wxBITMAP_TYPE_INVALID) {
            wxString text;
            EXPECT_TRUE(wxFFile(dir + "/" + c.written).ReadAll(&text));
            EXPECT_EQ(text, "not replaced");
        } else {
            wxImage back(dir + "/" + c.written, c.type);
            EXPECT_TRUE(back.IsOk());
            EXPECT_EQ(back.GetSize(), dialog.preview()->getBitmap()->GetSize());
        }
    }
}

// The extension a typed name gets: a dot that makes none of the chooser's
// types (a ticker's) is no extension; a name of one of them keeps it,
// whichever filter is chosen, in either case.
TEST(ChartExportDialog, ATypedNameKeepsOnlyAnExtensionOfTheChoosersTypes)
{
    const wxString images = "PNG Image (*.png)|*.png|JPG Image (*.jpg)|*.jpg;*.jpeg";
    const struct {
        const char* typed;
        int chosen;
        const char* written;
    } cases[] = {
        {"/d/chart", 0, "/d/chart.png"},     {"/d/chart", 1, "/d/chart.jpg"},
        {"/d/BRK.B", 0, "/d/BRK.B.png"},     {"/d/7203.T", 1, "/d/7203.T.jpg"},
        {"/d/typed.jpg", 0, "/d/typed.jpg"}, {"/d/typed.JPEG", 0, "/d/typed.JPEG"},
        {"/d/typed.PNG", 1, "/d/typed.PNG"}, {"/d.x/chart", 0, "/d.x/chart.png"},
        {"/d/chart", 2, "/d/chart"},  // no such filter: as typed
    };
    for (const auto& c : cases)
        EXPECT_EQ(rvWithChosenExtension(c.typed, images, c.chosen), c.written) << c.typed << " " << c.chosen;
    EXPECT_EQ(rvWithChosenExtension("/d/notes", "All files (*)|*", 0), "/d/notes");
}

}  // namespace
