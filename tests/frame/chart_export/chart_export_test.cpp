// Chart image export without a display: image types by extension, the bars
// of a date range, the size cap, every format saved and read back, and a
// failed save that leaves the old image whole.
#include "file_size_limit.h"
#include "name_watch.h"
#include "test_home.h"

#include "core/rv_utils.h"
#include "frame/rv_chart_export_dlg.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <vector>

namespace {

// The lookup folds case but trims nothing: "PcX" is a PCX image, while "png " with its trailing
// blank is unknown. An unknown or empty extension gives wxBITMAP_TYPE_ANY, which here means no
// image type.
TEST(ChartExport, ImageTypeByExtension)
{
    const std::vector<std::pair<const char*, wxBitmapType>> cases = {
        {"bmp", wxBITMAP_TYPE_BMP},   {"BMP", wxBITMAP_TYPE_BMP},   {"png", wxBITMAP_TYPE_PNG},
        {"tif", wxBITMAP_TYPE_TIFF},  {"tiff", wxBITMAP_TYPE_TIFF}, {"pcx", wxBITMAP_TYPE_PCX},
        {"PcX", wxBITMAP_TYPE_PCX},   {"jpg", wxBITMAP_TYPE_JPEG},  {"jpeg", wxBITMAP_TYPE_JPEG},
        {"JPEG", wxBITMAP_TYPE_JPEG}, {"gif", wxBITMAP_TYPE_ANY},   {"", wxBITMAP_TYPE_ANY},
        {"png ", wxBITMAP_TYPE_ANY},  {"vrkc", wxBITMAP_TYPE_ANY},
    };
    for (const auto& [ext, type] : cases) {
        EXPECT_EQ(imageTypeFromExtension(ext), type) << "'" << ext << "'";
        // wxImage saves and loads through registered handlers, so a known type whose handler is
        // not registered would still fail to save. The unknown answer has no handler to ask for.
        if (type != wxBITMAP_TYPE_ANY) {
            EXPECT_NE(wxImage::FindHandler(type), nullptr) << ext << ": its handler is registered";
        }
    }
}

TEST(ChartExport, BarsOfADateRange)
{
    // Five daily bars, 2021-03-01 to 2021-03-05.
    std::vector<RvTimestamp> days;
    for (int d = 1; d <= 5; ++d)
        days.push_back(RvUtils::makeTimestamp(2021, 3, d, 0, 0, 0));
    auto day = [](int m, int d) { return RvUtils::makeTimestamp(2021, m, d, 0, 0, 0); };
    struct Case {
        const char* what;
        RvTimestamp start, end;
        bool drawn;
        unsigned int first, last;
    };
    // The expected indices are those of the first bar on or after each date, and a range is drawn
    // when first is below last. From 03-02 to 04-09 gives 1 and 5: no bar reaches the end date, so
    // last is 5, one past the last index.
    const std::vector<Case> cases = {
        {"whole", day(3, 1), day(3, 5), true, 0, 4},
        {"start equals end", day(3, 3), day(3, 3), false, 2, 2},
        {"end after the last bar", day(3, 2), day(4, 9), true, 1, 5},
        {"start before the first bar", day(2, 1), day(3, 3), true, 0, 2},
        {"both after the last bar", day(5, 1), day(6, 1), false, 5, 5},
        {"both before the first bar", day(1, 1), day(2, 1), false, 0, 0},
    };
    for (const Case& c : cases) {
        // No index for five bars can be 99, so a call that leaves its outputs unset shows up, also
        // for the ranges that are not drawn.
        unsigned int first = 99;
        unsigned int last = 99;
        EXPECT_EQ(exportBarRange(days.data(), static_cast<unsigned int>(days.size()), c.start, c.end, first, last),
                  c.drawn)
            << c.what;
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
    }
    // With no bars the array pointer is null and the count 0; only the refusal is checked, not
    // what the two indices hold.
    unsigned int first = 9;
    unsigned int last = 9;
    EXPECT_FALSE(exportBarRange(nullptr, 0, day(1, 1), day(12, 1), first, last)) << "no bars";
}

TEST(ChartExport, SizeCap)
{
    // Each side is tried at and one past the limit. 20000 x 20000 is 400 million pixels, so it
    // needs the check of the area as well as those of the sides.
    const std::vector<std::tuple<int, int, bool>> cases = {
        {1000, 600, true},
        {kMaxExportSide, 2000, true},
        {kMaxExportSide + 1, 600, false},
        {600, kMaxExportSide + 1, false},
        {20000, 20000, false},  // each side allowed, the area not
        {760000, 900, false},   // decades of bars at the largest zoom
        {0, 600, false},
        {600, 0, false},
    };
    for (const auto& [w, h, allowed] : cases) {
        wxString message;
        EXPECT_EQ(exportSizeAllowed(w, h, &message), allowed) << w << " x " << h;
        // A message is set exactly when the size is refused; an allowed size must leave it empty.
        EXPECT_EQ(message.empty(), allowed) << w << " x " << h;
    }
}

TEST(ChartExport, EachFormatSavedAndReadBack)
{
    // Four blocks of plain colour, with a transparent corner that must come
    // out opaque.
    wxImage image(64, 48);
    // Red changes at x 32 and green at y 24, so (5, 5) is 200,40,90 and (50, 40) is 20,220,90. A
    // flipped picture or swapped channels would differ at the sample points.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            image.SetRGB(x, y, x < 32 ? 200 : 20, y < 24 ? 40 : 220, 90);
    image.InitAlpha();
    image.SetAlpha(0, 0, 0);
    const wxString dir = qtest::makeTempDir("export");
    for (const char* ext : {"png", "pcx", "jpg", "jpeg", "bmp", "tif", "tiff", "JPEG"}) {
        SCOPED_TRACE(ext);
        const wxString path = dir + "/chart." + ext;
        wxString message;
        ASSERT_TRUE(saveExportImage(image, path, &message)) << message;
        wxImage back;
        ASSERT_TRUE(back.LoadFile(path, imageTypeFromExtension(ext)));
        ASSERT_EQ(back.GetSize(), image.GetSize());
        // JPEG is lossy, so its colours may be off by up to 12; the other formats must give back
        // the exact values.
        const int tolerance = wxString(ext).Lower().StartsWith("jp") ? 12 : 0;
        // One point inside each block, away from the edges, where JPEG mixes neighbouring colours.
        for (const auto& [x, y] : {std::pair{5, 5}, {50, 5}, {5, 40}, {50, 40}}) {
            EXPECT_NEAR(back.GetRed(x, y), image.GetRed(x, y), tolerance) << x << "," << y;
            EXPECT_NEAR(back.GetGreen(x, y), image.GetGreen(x, y), tolerance) << x << "," << y;
            EXPECT_NEAR(back.GetBlue(x, y), image.GetBlue(x, y), tolerance) << x << "," << y;
        }
        // An image read from a format without transparency may have no alpha data, and then there
        // is nothing to ask for.
        if (back.HasAlpha()) {
            EXPECT_EQ(back.GetAlpha(0, 0), 255) << "opaque";
        }
    }
    // Only the last extension counts: "chart.png.txt" is refused although it contains ".png".
    for (const char* name : {"chart.gif", "chart", "chart.png.txt"}) {
        wxString message;
        EXPECT_FALSE(saveExportImage(image, dir + "/" + name, &message)) << name;
        EXPECT_EQ(message, "Failed to recognise image type");
        EXPECT_FALSE(wxFileName::FileExists(dir + "/" + name)) << "nothing written";
    }
}

TEST(ChartExport, AFailedSaveLeavesTheOldImageWhole)
{
    const wxImage image(300, 200);
    const wxString dir = qtest::makeTempDir("kept");
    const wxString path = dir + "/chart.png";
    const std::string old = "the image exported last week";
    {
        // The block closes the file, so its bytes are on disk before the first save is tried.
        wxFFile file(path, "wb");
        file.Write(old.data(), old.size());
    }
    // ISO 8859-1 maps each byte to one character, so the binary bytes of a PNG come through as
    // they are; decoding them as UTF-8 would fail.
    auto contents = [&path] {
        wxFFile file(path, "rb");
        wxString text;
        file.ReadAll(&text, wxConvISO8859_1);
        return text.ToStdString(wxConvISO8859_1);
    };
    struct Case {
        const char* what;
        wxString path;
        bool diskFull;
        wxString message;
    };
    const std::vector<Case> cases = {
        {"disk full", path, true, "The image could not be saved to '" + path + "'.\nFile too large"},
        {"no such folder", dir + "/none/chart.png", false,
         "The image could not be saved to '" + dir + "/none/chart.png'.\nNo such file or directory"},
        {"unknown type", dir + "/chart.gif", false, "Failed to recognise image type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxString message;
        bool saved;
        // The limit object lives only for this one save, so the checks that read files back run
        // outside its scope.
        if (c.diskFull) {
            qtest::TinyFileLimit limit;
            saved = saveExportImage(image, c.path, &message);
        } else {
            saved = saveExportImage(image, c.path, &message);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(message, c.message);
        // The old image is read again in each case, also where the save was aimed at another name.
        EXPECT_EQ(contents(), old);
        wxArrayString files;
        wxDir::GetAllFiles(dir, &files);
        EXPECT_EQ(files.size(), 1u) << "no temporary file left behind";
    }
    // A save that works replaces it, renaming the new image over the old:
    // the old name never goes missing, so a kill leaves one image whole.
    qtest::NameWatch watch(dir.ToStdString(), "chart.png");
    // The watch has to run before the save starts, or a short absence of the name would go unseen.
    ASSERT_TRUE(watch.watching());
    ASSERT_TRUE(saveExportImage(image, path));
    // A PNG file starts with one byte that is not text, followed by the letters "PNG".
    EXPECT_EQ(contents().substr(1, 3), "PNG");
    EXPECT_FALSE(watch.wentMissing());
}

}  // namespace
