// The about box and the licence-text viewer, built without their modal loops.
#include "ui/art_provider.h"
#include "frame/dlg_third_party_license.h"
#include "frame/rv_about_box.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/stdpaths.h>

#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// Root of the resource tree: PushedProvider draws its artworks from here, and the shipped-licences
// test its texts.
const std::string kResources = QUARVEL_RESOURCE_DIR;

// Exposes the forms' members to the tests.
class AboutProbe : public RvAboutBox {
public:
    using RvAboutBox::m_bitmapMaker;
    using RvAboutBox::m_bitmapProduct;
    using RvAboutBox::m_buttonClose;
    using RvAboutBox::m_buttonLicense;
    using RvAboutBox::m_staticTextBuild;
    using RvAboutBox::m_staticTextCopyright;
    using RvAboutBox::m_staticTextTitle;
    using RvAboutBox::RvAboutBox;
};

// Reads the viewer through its listbook: each page's label names a licence and its panel holds the
// text.
class LicenseProbe : public DlgThirdPartyLicense {
public:
    using DlgThirdPartyLicense::DlgThirdPartyLicense;
    using DlgThirdPartyLicense::m_listbook;
    using DlgThirdPartyLicense::m_staticTextIntro;

    // Returns a set, so comparisons with the expected names don't depend on page order; two pages
    // with one label would count once.
    std::set<wxString> labels() const
    {
        std::set<wxString> out;
        for (size_t i = 0; i < m_listbook->GetPageCount(); ++i)
            out.insert(m_listbook->GetPageText(i));
        return out;
    }
    // Gives the text of the first page with this label. The static_cast is unchecked, so it relies
    // on each page of the listbook being a PanelThirdPartyLicense. An unknown label gives a marker
    // string, which makes the comparison fail instead of crashing the test.
    wxString textOf(const wxString& label) const
    {
        for (size_t i = 0; i < m_listbook->GetPageCount(); ++i) {
            if (m_listbook->GetPageText(i) == label)
                return static_cast<PanelThirdPartyLicense*>(m_listbook->GetPage(i))->text();
        }
        return "<no page>";
    }
};

// Keeps an art provider on the toolkit's stack for one scope. Push hands over ownership and Pop
// deletes the topmost provider, so pushes and pops must nest. The tests declare it before the box,
// so the box is destroyed first.
struct PushedProvider {
    PushedProvider() { wxArtProvider::Push(new ArtProvider(wxString::FromUTF8(kResources + "/artworks"))); }
    ~PushedProvider() { wxArtProvider::Pop(); }
};

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a viewer reads it. Writing a std::string keeps embedded zero bytes, which the UTF-16 sample
    // needs.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Answers every modal loop at once, noting the windows it was asked to run.
class ModalAnswer : public wxModalDialogHook {
public:
    ModalAnswer() { Register(); }
    ~ModalAnswer() override { Unregister(); }
    std::vector<wxString> titles;

protected:
    // ShowModal asks the hooks first: a result other than wxID_NONE becomes its return value and
    // no event loop starts. The title is copied here because the dialog may be gone by the time
    // the test looks.
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// A picture of a window as it stands on the (virtual) screen, saved beside the
// test program for people to look at.
void saveScreenshot(wxTopLevelWindow& window, const char* name)
{
    window.Show();
    window.Raise();
    // Without a window manager the window is mapped and painted some event
    // loops later: wait until it is on the screen, then make it paint once
    // more and let GTK's frame clock draw it.
    for (int i = 0; i < 200 && !window.IsShownOnScreen(); ++i) {
        // Yielding lets the pending map and paint events run. The wait is bounded at 200 rounds of
        // 10 ms, about two seconds, so a window that never appears can't hang the test.
        wxYield();
        wxMilliSleep(10);
    }
    window.Refresh();
    window.Update();
    for (int i = 0; i < 30; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    const wxRect rect = window.GetScreenRect();
    wxBitmap shot(rect.width, rect.height);
    {
        wxScreenDC screen;
        // The inner block ends before the save, so the memory DC has let go of the bitmap by the
        // time SaveFile reads it.
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    wxFileName file(wxStandardPaths::Get().GetExecutablePath());
    file.SetFullName(name);
    EXPECT_TRUE(shot.SaveFile(file.GetFullPath(), wxBITMAP_TYPE_PNG));
    window.Hide();
}

}  // namespace

TEST(AboutBox, ShowsProductBuildDateAndLogos)
{
    PushedProvider art;
    AboutProbe box(nullptr);
    EXPECT_EQ(box.GetTitle(), "About Tollivane Quarvel");
    EXPECT_EQ(box.m_staticTextTitle->GetLabel(), "Tollivane Quarvel Pro 2012");
    EXPECT_EQ(box.m_staticTextBuild->GetLabel(), "<build#>");
    EXPECT_FALSE(box.HasFlag(wxCAPTION));
    EXPECT_EQ(box.GetBackgroundColour(), wxColour(222, 233, 244));
    EXPECT_EQ(box.m_buttonLicense->GetLabel(), "Third party license ...");
    EXPECT_EQ(box.m_buttonClose->GetLabel(), "Close");
    EXPECT_EQ(box.m_buttonClose->GetId(), wxID_OK);
    EXPECT_NE(box.m_staticTextCopyright->GetLabel().Find("Copyright"), wxNOT_FOUND);

    // Sends the initialisation event that a modal run would send. The build label changes from its
    // placeholder to the date only at this point, so the earlier checks must come before it.
    box.InitDialog();
    EXPECT_EQ(box.m_staticTextBuild->GetLabel(), "Build date: 2013-07-22");
    ASSERT_TRUE(box.m_bitmapProduct->GetBitmap().IsOk());
    EXPECT_EQ(box.m_bitmapProduct->GetBitmap().GetSize(), wxSize(128, 128));
    ASSERT_TRUE(box.m_bitmapMaker->GetBitmap().IsOk());
    EXPECT_EQ(box.m_bitmapMaker->GetBitmap().GetSize(), wxSize(64, 64));
    EXPECT_EQ(box.GetDefaultItem(), box.m_buttonClose);
    saveScreenshot(box, "about_box.png");
}

TEST(AboutBox, LicenceButtonOpensTheViewerAndComesBack)
{
    PushedProvider art;
    AboutProbe box(nullptr);
    box.InitDialog();
    // Must be registered before the click, or the viewer would enter a real modal loop and block
    // the test.
    ModalAnswer answer;
    wxCommandEvent click(wxEVT_BUTTON, box.m_buttonLicense->GetId());
    click.SetEventObject(box.m_buttonLicense);
    // ProcessEvent runs the handler synchronously, so the viewer has been opened and answered when
    // it returns.
    box.m_buttonLicense->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(answer.titles.size(), 1u);
    EXPECT_EQ(answer.titles[0], "Third party licences");
    EXPECT_FALSE(box.IsModal());
    EXPECT_TRUE(box.m_staticTextBuild->GetLabel().StartsWith("Build date"));  // the box is still there
}

TEST(LicenceViewer, ListsTheTextFilesOfTheFolder)
{
    const size_t limit = PanelThirdPartyLicense::kMaxBytes;
    const std::string dir = qtest::makeTempDir("licences");
    // The two sizes straddle the limit: one byte less is shown whole, while a file of exactly the
    // limit already gets the notice.
    writeBytes(dir + "/short.txt", std::string(limit - 1, 'a'));
    writeBytes(dir + "/exact.txt", std::string(limit, 'b'));
    // UTF-8 two-byte characters after one ASCII byte: the cut falls inside one.
    std::string accented = "x";
    // One byte plus pairs keeps the size odd. With the 10240 that the notice names, 5120 pairs
    // give 10241 bytes, one over the limit.
    while (accented.size() < limit + 1)
        accented += "\xC3\xA9";
    writeBytes(dir + "/long.txt", accented);
    // UTF-16 little-endian with its byte-order mark: "Grüße €".
    writeBytes(dir + "/wide.txt", std::string("\xFF\xFE"
                                              "G\0r\0\xFC\0\xDF\0"
                                              "e\0 \0\xAC\x20",
                                              16));
    writeBytes(dir + "/notes.md", "another extension");
    // A directory whose name ends in .txt must not become a page, just as the .md file must not.
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(dir + "/folder.txt")));

    LicenseProbe viewer(nullptr, wxString::FromUTF8(dir));
    EXPECT_EQ(viewer.GetTitle(), "Third party licences");
    EXPECT_EQ(viewer.labels(), (std::set<wxString>{"short", "exact", "long", "wide"}));

    EXPECT_EQ(viewer.textOf("short"), wxString(limit - 1, 'a'));
    const wxString exact = viewer.textOf("exact");
    EXPECT_TRUE(exact.StartsWith(wxString(limit - 1, 'b')));
    EXPECT_NE(exact.Find("longer than 10240 bytes"), wxNOT_FOUND);
    const wxString cut = viewer.textOf("long");
    EXPECT_TRUE(cut.StartsWith(wxString::FromUTF8("x\xC3\xA9\xC3\xA9")));
    // These bytes encode U+00C3, the character that the lead byte of each accented letter would
    // turn into if the text were read as Latin-1.
    EXPECT_EQ(cut.Find(wxString::FromUTF8("\xC3\x83")), wxNOT_FOUND) << "read as UTF-8 up to the cut";
    EXPECT_NE(cut.Find("longer than 10240 bytes"), wxNOT_FOUND);
    EXPECT_EQ(viewer.textOf("wide"), wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F"
                                                        "e \xE2\x82\xAC"));

    // A folder that doesn't exist gives a viewer without pages.
    LicenseProbe none(nullptr, wxString::FromUTF8(dir + "/missing"));
    EXPECT_EQ(none.m_listbook->GetPageCount(), 0u);
}

TEST(LicenceViewer, ReadsOnlyTheProgramsOwnFolder)
{
    const wxFileName folder = wxFileName::DirName(DlgThirdPartyLicense::licenseFolder());
    EXPECT_TRUE(folder.IsAbsolute());
    wxFileName expected = wxFileName::DirName(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
    expected.AppendDir("data");
    expected.AppendDir("third_party_licenses");
    EXPECT_EQ(folder.GetFullPath(), expected.GetFullPath());

    // A licence folder under the working folder is not the program's.
    const std::string work = qtest::makeTempDir("cwd");
    // The full flag creates the missing parent folder "data" too.
    ASSERT_TRUE(
        wxFileName::Mkdir(wxString::FromUTF8(work + "/data/third_party_licenses"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    writeBytes(work + "/data/third_party_licenses/stray.txt", "not ours");
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(work)));
    LicenseProbe viewer(nullptr);
    // The working directory belongs to the whole process, so it is put back before the check and
    // later tests don't inherit it.
    wxSetWorkingDirectory(previous);
    EXPECT_EQ(viewer.labels().count("stray"), 0u);
}

TEST(LicenceViewer, ShippedLicencesAreShownWhole)
{
    LicenseProbe viewer(nullptr, wxString::FromUTF8(kResources + "/data/third_party_licenses"));
    EXPECT_EQ(viewer.labels(), (std::set<wxString>{"Boost", "libcurl", "Quarvel Pro", "SQLite", "wxWidgets", "zlib"}));
    for (const wxString& label : viewer.labels()) {
        const wxString text = viewer.textOf(label);
        EXPECT_GT(text.length(), 200u) << label;
        // Without the notice, each shipped text is below the size limit.
        EXPECT_EQ(text.Find("longer than"), wxNOT_FOUND) << label;
        // The shortened word matches both "licence" and "license", in any case.
        EXPECT_NE(text.Lower().Find("licen"), wxNOT_FOUND) << label;
    }
    viewer.m_listbook->SetSelection(0);
    saveScreenshot(viewer, "licence_viewer.png");
}
