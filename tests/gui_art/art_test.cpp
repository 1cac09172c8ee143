// The art provider's file lookup, the program's own art files and the chart
// view's cursors.
#include "ui/art_provider.h"
#include "ui/rv_art_ids.h"
#include "ui/rv_art_utils.h"
#include "ui/rv_cursor_cache.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <fstream>
#include <string>

namespace {

// Opens the provider's lookups to the tests.
class ProbeProvider : public ArtProvider {
public:
    using ArtProvider::ArtProvider;
    using ArtProvider::CreateBitmap;
    using ArtProvider::CreateIconBundle;
};

void writeImage(const std::string& dir, const std::string& name, int w, int h, wxBitmapType type)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 40, 90, 160);
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(dir + "/" + name), type)) << name;
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Pushes a provider for the length of a test; the toolkit owns it once pushed.
struct PushedProvider {
    explicit PushedProvider(ArtProvider* provider) { wxArtProvider::Push(provider); }
    ~PushedProvider() { wxArtProvider::Pop(); }
};

const wxSize kDefault = wxDefaultSize;

}  // namespace

TEST(ArtResolver, FileLookupRules)
{
    const std::string dir = qtest::makeTempDir("art");
    ProbeProvider probe(wxString::FromUTF8(dir));  // registers the image handlers
    writeImage(dir, "candle-16X16.png", 16, 16, wxBITMAP_TYPE_PNG);
    writeImage(dir, "candle-64X64.png", 64, 64, wxBITMAP_TYPE_PNG);
    writeImage(dir, "mid-32X32.png", 32, 32, wxBITMAP_TYPE_PNG);
    writeImage(dir, "wide-24X20.png", 24, 20, wxBITMAP_TYPE_PNG);
    writeImage(dir, "bare.png", 20, 20, wxBITMAP_TYPE_PNG);
    writeImage(dir, "broken-32X32.png", 32, 32, wxBITMAP_TYPE_PNG);
    writeText(dir + "/broken-16X16.png", "not a picture");
    // Files whose whole name is what an all-prefix id would look for.
    writeImage(dir, "-16X16.png", 16, 16, wxBITMAP_TYPE_PNG);
    writeImage(dir, ".png", 16, 16, wxBITMAP_TYPE_PNG);

    const struct {
        const char* id;
        wxSize size;
        int width;  // 0: no bitmap
    } rows[] = {
        {"RvART_candle", wxSize(16, 16), 16},
        {"RVART_CANDLE", wxSize(16, 16), 16},  // the name part is lower-cased
        {"wxART_Candle", kDefault, 64},        // any prefix; default size takes the largest
        {"XYZXYZcandle", wxSize(32, 32), 64},  // no exact file: largest of 64, 32, 16
        {"RvART_mid", wxSize(16, 16), 32},
        {"RvART_wide", wxSize(24, 20), 24},  // an exact size need not be square
        {"RvART_bare", kDefault, 20},
        {"RvART_broken", wxSize(16, 16), 32},  // an unreadable file counts as missing
        {"RvART_none", kDefault, 0},
        {"RvART_", wxSize(16, 16), 0},  // six characters: all prefix
        {"RvART_", kDefault, 0},
        {"candl", kDefault, 0},  // five characters or fewer: nothing
        {"RvART", kDefault, 0},
        {"", kDefault, 0},
    };
    for (const auto& row : rows) {
        const wxBitmap bitmap = probe.CreateBitmap(row.id, RvArtClient, row.size);
        if (row.width == 0) {
            EXPECT_FALSE(bitmap.IsOk()) << row.id;
        } else {
            ASSERT_TRUE(bitmap.IsOk()) << row.id;
            EXPECT_EQ(bitmap.GetWidth(), row.width) << row.id;
        }
    }

    writeImage(dir, "tab.ico", 32, 32, wxBITMAP_TYPE_ICO);
    writeImage(dir, ".ico", 32, 32, wxBITMAP_TYPE_ICO);
    EXPECT_TRUE(probe.CreateIconBundle("RvArt_tab", RvArtClient).IsOk());
    EXPECT_TRUE(probe.CreateIconBundle("RVART_TAB", RvArtClient).IsOk());
    EXPECT_FALSE(probe.CreateIconBundle("RvArt_none", RvArtClient).IsOk());
    EXPECT_FALSE(probe.CreateIconBundle("RvArt_", RvArtClient).IsOk());
    EXPECT_FALSE(probe.CreateIconBundle("RvArt", RvArtClient).IsOk());
}

TEST(ArtResolver, StockIdsFallBackToTheToolkit)
{
    const std::string dir = qtest::makeTempDir("art");
    PushedProvider pushed(new ArtProvider(wxString::FromUTF8(dir)));
    EXPECT_TRUE(wxArtProvider::GetBitmap(wxART_INFORMATION, RvArtClient, kDefault).IsOk());
    EXPECT_TRUE(wxArtProvider::GetIcon(wxART_INFORMATION, RvArtClient, kDefault).IsOk());
}

// Every art id of the program, asked for as the program asks for it, finds a
// file beside the program that loads, at the size the caller needs.
TEST(ArtFiles, EveryIdOfTheProgramLoads)
{
    PushedProvider pushed(new ArtProvider);
    size_t count = 0;
    const RvArt::Entry* entries = RvArt::entries(&count);
    ASSERT_GT(count, 60u);
    for (size_t i = 0; i < count; ++i) {
        const wxString id = entries[i].id;
        SCOPED_TRACE(id.ToStdString());
        switch (entries[i].use) {
        case RvArt::Use::eBitmap16: {
            // Tools ask for 16 x 16, menus for the default size: both must get
            // the 16 pixel picture (the toolkit does not scale a larger one).
            for (const wxSize& size : {wxSize(16, 16), kDefault}) {
                const wxBitmap bitmap = wxArtProvider::GetBitmap(id, RvArtClient, size);
                ASSERT_TRUE(bitmap.IsOk());
                EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16));
            }
            break;
        }
        case RvArt::Use::eIconBundle: {
            const wxIconBundle bundle = wxArtProvider::GetIconBundle(id, RvArtClient);
            ASSERT_TRUE(bundle.IsOk());
            for (int s : {16, 32, 48}) {
                const wxIcon icon = bundle.GetIcon(wxSize(s, s), wxIconBundle::FALLBACK_NONE);
                ASSERT_TRUE(icon.IsOk()) << s;
                EXPECT_EQ(icon.GetWidth(), s);
            }
            break;
        }
        case RvArt::Use::eProductLogo: {
            const wxIcon icon = wxArtProvider::GetIcon(id, RvArtClient, wxSize(128, 128));
            ASSERT_TRUE(icon.IsOk());
            EXPECT_EQ(icon.GetWidth(), 128);
            EXPECT_EQ(icon.GetHeight(), 128);
            break;
        }
        case RvArt::Use::eMakerLogo: {
            const wxBitmap bitmap = wxArtProvider::GetBitmap(id, RvArtClient, wxSize(64, 64));
            ASSERT_TRUE(bitmap.IsOk());
            EXPECT_EQ(bitmap.GetSize(), wxSize(64, 64));
            break;
        }
        case RvArt::Use::eDialogPicture: {
            const wxIcon icon = wxArtProvider::GetIcon(id, RvArtClient, kDefault);
            ASSERT_TRUE(icon.IsOk());
            EXPECT_EQ(icon.GetWidth(), 32);
            break;
        }
        }
    }
}

TEST(ArtHelpers, MissingArtNeverGivesAnInvalidPicture)
{
    const std::string dir = qtest::makeTempDir("art");
    writeImage(dir, "present-16X16.png", 16, 16, wxBITMAP_TYPE_PNG);
    PushedProvider pushed(new ArtProvider(wxString::FromUTF8(dir)));

    for (const wxSize& size : {wxSize(16, 16), wxSize(24, 24), kDefault}) {
        const wxBitmap bitmap = getArtBitmap("RvART_missing", RvArtClient, size);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetSize(), size == kDefault ? wxSize(16, 16) : size);
        EXPECT_TRUE(getArtIcon("RvART_missing", RvArtClient, size).IsOk());
    }
    EXPECT_EQ(getArtBitmap("RvART_present", RvArtClient, wxSize(16, 16)).GetSize(), wxSize(16, 16));

    // A menu item keeps no picture rather than an invalid one; check and
    // radio items (which GTK refuses pictures) keep their state and none.
    wxMenu menu;
    menu.Append(100, "Missing");
    menu.Append(101, "Present");
    menu.AppendCheckItem(102, "Check")->Check(true);
    menu.AppendRadioItem(103, "Radio");
    menu.AppendRadioItem(104, "Other radio")->Check(true);
    setMenuItemArt("RvART_missing", 100, &menu, false);
    setMenuItemArt("RvART_present", 101, &menu, false);
    setMenuItemArt("RvART_present", 999, &menu, false);  // no such item
    for (int id : {102, 103, 104})
        setMenuItemArt("RvART_present", id, &menu, true);
    EXPECT_FALSE(menu.FindItem(100)->GetBitmapBundle().IsOk());
    EXPECT_TRUE(menu.FindItem(101)->GetBitmapBundle().IsOk());
    for (int id : {102, 103, 104})
        EXPECT_FALSE(menu.FindItem(id)->GetBitmapBundle().IsOk()) << id;
    EXPECT_TRUE(menu.IsChecked(102));
    EXPECT_TRUE(menu.IsChecked(104));

    EXPECT_FALSE(bitmapOnColour(wxNullBitmap, *wxRED).IsOk());
    const wxBitmap onColour = bitmapOnColour(getArtBitmap("RvART_present", RvArtClient, wxSize(16, 16)), *wxRED);
    ASSERT_TRUE(onColour.IsOk());
    EXPECT_EQ(onColour.GetSize(), wxSize(16, 16));
}

TEST(Cursors, EveryCodeGivesItsCursor)
{
    for (int code = 1; code <= 8; ++code) {
        const wxCursor& cursor = RvCursorCache::getCursor(static_cast<RvCursorCode>(code));
        EXPECT_TRUE(cursor.IsOk()) << code;
        EXPECT_EQ(&cursor, &RvCursorCache::getCursor(static_cast<RvCursorCode>(code))) << "kept for the run";
    }
    for (int code : {0, 9, -1, 127})
        EXPECT_FALSE(RvCursorCache::getCursor(static_cast<RvCursorCode>(code)).IsOk()) << code;

    // The cursor files carry their own hot spots.
    const struct {
        const char* file;
        int x, y;
    } spots[] = {
        {"open_hand.cur", 16, 16}, {"close_hand.cur", 16, 19},   {"cross.cur", 15, 15},
        {"black_arrow.cur", 1, 1}, {"black_pointer.cur", 10, 2},
    };
    for (const auto& spot : spots) {
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxFileName(RvCursorCache::artFolder(), spot.file).GetFullPath(), wxBITMAP_TYPE_CUR))
            << spot.file;
        EXPECT_EQ(image.GetSize(), wxSize(32, 32));
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), spot.x) << spot.file;
        EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), spot.y) << spot.file;
    }
}

TEST(Cursors, MissingOrBrokenFileGivesAStockCursor)
{
    const std::string empty = qtest::makeTempDir("cur");
    const std::string broken = qtest::makeTempDir("cur");
    for (const char* name : {"open_hand.cur", "close_hand.cur", "cross.cur", "black_arrow.cur", "black_pointer.cur"})
        writeText(broken + "/" + name, "not a cursor");
    for (int code = 1; code <= 5; ++code) {
        EXPECT_TRUE(RvCursorCache::makeCursor(static_cast<RvCursorCode>(code), wxString::FromUTF8(empty)).IsOk())
            << code;
        EXPECT_TRUE(RvCursorCache::makeCursor(static_cast<RvCursorCode>(code), wxString::FromUTF8(broken)).IsOk())
            << code;
    }
}
