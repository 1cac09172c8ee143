// Chart files with charts: a chart saved and opened again draws exactly the
// same (also under a decimal-comma locale), a failed save keeps the old file
// and says so, the open command's messages, and how stored zones land on
// the new chart by their indices.
#include "chart_file_fixture.h"
#include "file_size_limit.h"
#include "full_disk.h"
#include "modal_answer.h"
#include "modal_steps.h"
#include "native_dialog.h"
#include "pixel_probe.h"
#include "test_home.h"

#include "analysis/rv_color_scheme.h"
#include "analysis/rv_drawable.h"
#include "analysis/rv_indicator.h"
#include "chart/rv_annot_line.h"
#include "chart/rv_annot_text.h"
#include "chart/rv_chart.h"
#include "chart/rv_chart_document.h"
#include "chart/rv_chartist.h"
#include "chart/rv_zone.h"
#include "core/rv_error.h"
#include "core/rv_xml_utils.h"
#include "frame/rv_chart_file.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <clocale>
#include <csignal>
#include <functional>
#include <memory>
#include <tuple>

#include <sys/resource.h>

namespace {

using qtest::makeIndicator;

// A chart with something in every kind of zone: SMA and a trend line over
// the prices, RSI and MACD in zones of their own, OHLC bars, hidden volumes,
// zoomed in, one zone taller, one with a title strip of its own.
RvObjectSmartPtr<RvChartist> busyChartist()
{
    // Checks in here are EXPECT and not ASSERT: an ASSERT returns without a value, which a
    // function that returns the chart cannot do.
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(qtest::stepSecurity(), Rv::eDaily, nullptr));
    RvChart* chart = chartist->getChart();
    EXPECT_EQ(chartist->addIndicator(makeIndicator("SMA").get()), 0);
    EXPECT_EQ(chartist->addIndicator(makeIndicator("RSI").get()), 0);
    EXPECT_EQ(chartist->addIndicator(makeIndicator("MACD").get()), 0);
    // Main, volume, RSI and MACD, in this order; SMA joins the main zone and adds none. The tests
    // below rely on these positions.
    EXPECT_EQ(chart->numZones(), 4u);
    // The pen's colour is searched for in the drawn picture later, and its width of 2 differs from
    // the default of 1, so a lost pen can be told from a kept one.
    RvObjectSmartPtr<RvAnnot> line(new RvLineAnnot(Rv::eLineAnnotTrend));
    line->pen = wxPen(wxColour(200, 0, 200), 2);
    line->setPoint(0, RvChartPoint{340, 120});
    line->setPoint(1, RvChartPoint{390, 160});
    chart->getMainZone()->addAnnot(line.get(), Rv::eDaily);
    EXPECT_EQ(chartist->setPriceObjType(Rv::ePriceObjBar), 0);
    // The hidden volume zone keeps its place as zone 1, so RSI stays at 2 and MACD at 3.
    chart->showVolumeZone(false);
    EXPECT_EQ(chart->setZoomWidth(175), 0);
    chart->zoneAt(2)->setHeight(140);
    // This is a copy of the configuration: the edits reach the zone only through setConfig below.
    RvZoneConfiguration strip = chart->zoneAt(3)->getConfig();
    strip.hasTitleStrip = true;
    strip.titleBgColor = wxColour(10, 120, 40);
    strip.titleAlignment = 0x200;
    chart->zoneAt(3)->setConfig(strip);
    return chartist;
}

wxString tempFile(const char* name)
{
    return wxString(qtest::makeTempDir("cf")) + "/" + name;
}

// Reads bytes as ISO 8859-1, one character per byte, so that archives can be compared as strings
// without loss.
std::string readAll(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text, wxConvISO8859_1);
    return text.ToStdString(wxConvISO8859_1);
}

TEST(ChartFile, SavedChartOpensAgainAndDrawsTheSame)
{
    // The plain locale goes first, so a machine without the German one has still run that half
    // before the test is skipped.
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "decimal comma" : "C");
        if (comma && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            GTEST_SKIP() << "locale de_DE.UTF-8 not available: run through ctest, which sets LOCPATH";
        const wxString path = tempFile("busy.vrkc");
        wxBitmap before;
        double zoom = 0;
        {
            // The original chart is released at the end of this block; only its picture and zoom
            // are kept to compare with the opened one.
            RvObjectSmartPtr<RvChartist> chartist = busyChartist();
            // The picture is drawn before the zoom is read, so the value kept is the one after a
            // layout.
            before = qtest::drawChartist(*chartist, 700);
            zoom = chartist->getChart()->getZoomFactor();
            EXPECT_GT(zoom, 1.5);
            // Without this check, a line missing from both pictures would pass as equal.
            EXPECT_TRUE(qtest::containsColour(before.ConvertToImage(), wxRect(before.GetSize()), wxColour(200, 0, 200)))
                << "the trend line is drawn";
            qtest::ModalAnswer answer(wxID_OK);
            ASSERT_EQ(saveChartFileTo(nullptr, *chartist, path), 0);
            EXPECT_EQ(answer.count(), 0u);
        }
        RvObjectSmartPtr<RvChartist> opened;
        {
            qtest::ModalAnswer answer(wxID_OK);
            opened = openChartFileAt(path);
            EXPECT_EQ(answer.count(), 0u) << answer.last();
        }
        ASSERT_TRUE(opened);
        RvChart* chart = opened->getChart();
        EXPECT_EQ(opened->getPriceObjType(), Rv::ePriceObjBar);
        EXPECT_FALSE(chart->isVolZoneVisible());
        // The zoom is compared exactly: the file must hold it with full precision, and with a
        // number format that reads back the same under a decimal comma.
        EXPECT_EQ(chart->getZoomFactor(), zoom);
        ASSERT_EQ(chart->numZones(), 4u);
        EXPECT_EQ(chart->getMainZone()->numIndicator(), 2u) << "the price indicator and SMA, not two prices";
        EXPECT_EQ(chart->zoneAt(2)->indicatorAt(0)->getName(), RvAtom("RSI"));
        EXPECT_EQ(chart->zoneAt(3)->indicatorAt(0)->getName(), RvAtom("MACD"));
        EXPECT_EQ(chart->getMainZone()->getAnnots(Rv::eDaily).size(), 1u);
        EXPECT_TRUE(chart->zoneAt(3)->getConfig().hasTitleStrip);

        // Drawing lays the opened chart out for the first time, which could change its zoom; hence
        // the second look at it.
        const wxBitmap after = qtest::drawChartist(*opened, 700);
        EXPECT_EQ(chart->getZoomFactor(), zoom) << "still after the first layout";
        // Pictures are compared pixel by pixel, so their sizes have to agree first.
        ASSERT_EQ(after.GetSize(), before.GetSize());
        EXPECT_EQ(qtest::differingPixels(before, after), 0);
        // The locale belongs to the whole process, so it is put back for the tests that follow.
        std::setlocale(LC_NUMERIC, "C");
    }
}

// Every colour of every indicator's drawables, zone by zone.
std::vector<std::string> indicatorColours(RvChartist& chartist)
{
    std::vector<std::string> out;
    RvChart* chart = chartist.getChart();
    for (unsigned int z = 0; z < chart->numZones(); ++z) {
        RvZone* zone = chart->zoneAt(z);
        for (unsigned int i = 0; i < zone->numIndicator(); ++i) {
            RvIndicator* indicator = zone->indicatorAt(i);
            for (const auto& drawable : indicator->getDrawables(false)) {
                const RvColorScheme* scheme = drawable->getColorScheme(false);
                // A drawable without a colour scheme goes through an empty list and adds no line.
                for (const RvColorInfo& info : scheme ? scheme->getColorInfos() : std::vector<RvColorInfo>{}) {
                    wxColour c;
                    scheme->getColor(info.name, c);
                    // One line holds the indicator, the drawable, the colour's name and its value.
                    // CSS syntax writes the value in numbers, such as "rgb(0, 255, 0)", so a
                    // colour that was swapped for a near one with a toolkit name shows up as
                    // different.
                    out.push_back(indicator->getName().string().ToStdString() + " " +
                                  drawable->getName().string().ToStdString() + " " + info.name.string().ToStdString() +
                                  " " + c.GetAsString(wxC2S_CSS_SYNTAX).ToStdString());
                }
            }
        }
    }
    return out;
}

TEST(ChartFile, IndicatorColoursComeBackUnchanged)
{
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(qtest::stepSecurity(), Rv::eDaily, nullptr));
    for (const char* name : {"RSI", "MACD", "BBANDS", "SAR", "ADX"})
        ASSERT_EQ(chartist->addIndicator(makeIndicator(name).get()), 0) << name;
    qtest::drawChartist(*chartist, 700);  // as shown: with its drawables
    // Colours a person picks that have names of the toolkit's own, given to
    // the last zone's drawables.
    const wxColour picked[] = {wxColour(0, 255, 0), wxColour(192, 192, 192), wxColour(35, 35, 142),
                               wxColour(204, 50, 50), wxColour(176, 0, 255)};
    // Counts the colours given out and wraps around the list: with five picked colours, the sixth
    // entry gets the first one again.
    size_t next = 0;
    RvZone* last = chartist->getChart()->zoneAt(chartist->getChart()->numZones() - 1);
    for (const auto& drawable : last->indicatorAt(0)->getDrawables(false))
        if (RvColorScheme* scheme = drawable->getColorScheme(false))
            for (const RvColorInfo& info : scheme->getColorInfos())
                scheme->setColor(info.name, picked[next++ % std::size(picked)]);
    // If the last zone's indicator had no colours to set, the test would compare only default
    // colours.
    ASSERT_GT(next, 0u);
    // Taken after the recolouring and before the save, so the list holds the picked colours.
    const std::vector<std::string> before = indicatorColours(*chartist);

    const wxString path = tempFile("colours.vrkc");
    qtest::ModalAnswer answer(wxID_OK);
    ASSERT_EQ(saveChartFileTo(nullptr, *chartist, path), 0);
    RvObjectSmartPtr<RvChartist> opened = openChartFileAt(path);
    ASSERT_TRUE(opened) << answer.last();
    // The original was drawn before its colours were listed, so the opened chart is drawn too and
    // both are compared in the same state.
    qtest::drawChartist(*opened, 700);
    EXPECT_EQ(indicatorColours(*opened), before);
    EXPECT_EQ(answer.count(), 0u) << answer.last();
}

TEST(ChartFile, FailedSaveKeepsTheOldFileAndSaysSo)
{
    RvObjectSmartPtr<RvChartist> chartist = busyChartist();
    const wxString dir = qtest::makeTempDir("save");
    const wxString path = dir + "/kept.vrkc";
    {
        // The block closes the old file before the first save is tried.
        wxFFile old(path, "wb");
        old.Write(wxString("the chart saved last week"));
    }
    struct Case {
        const char* what;
        wxString path;
        bool diskFull;
        const char* reason;  // the system's
    };
    // The first case fails while the data is written, over an existing file; the second fails
    // because the folder is not there. Each reason is the system's own text for the error.
    for (const Case& c : {Case{"disk full", path, true, "File too large"},
                          Case{"no such folder", dir + "/none/x.vrkc", false, "No such file or directory"}}) {
        SCOPED_TRACE(c.what);
        qtest::ModalAnswer answer(wxID_OK);
        int rc;
        // The size limit is in force for the save alone; the files are read back after its scope
        // has ended.
        if (c.diskFull) {
            qtest::TinyFileLimit limit;
            rc = saveChartFileTo(nullptr, *chartist, c.path);
        } else {
            rc = saveChartFileTo(nullptr, *chartist, c.path);
        }
        // A failed write returns the same code as a file that could not be created; only the
        // message tells them apart.
        EXPECT_EQ(rc, Rv::eFailedToOpenFile);
        // Exactly one box must have been shown, and this also guards the index 0 below.
        ASSERT_EQ(answer.count(), 1u);
        EXPECT_EQ(answer.shown()[0].message, "The chart could not be saved to '" + c.path + "'.\n" + c.reason);
        EXPECT_EQ(answer.shown()[0].caption, "Tollivane Quarvel Pro 2012");
        // The old file is read in both cases, also when the save was aimed at the missing folder.
        EXPECT_EQ(readAll(path), "the chart saved last week");
        wxArrayString files;
        wxDir::GetAllFiles(dir, &files);
        EXPECT_EQ(files.size(), 1u) << "no temporary file left behind";
    }
    // And a save that works replaces it.
    EXPECT_EQ(saveChartFileTo(nullptr, *chartist, path), 0);
    // A chart file is a zip archive, and those begin with the letters "PK".
    EXPECT_EQ(readAll(path).substr(0, 2), "PK");
}

TEST(ChartFile, SaveOnAFullDiskFailsAndSaysSo)
{
    qtest::FullDisk disk;
    // Where the small disk cannot be mounted, the test is skipped with the reason instead of
    // failing.
    if (!disk.mounted())
        GTEST_SKIP() << disk.why;
    RvObjectSmartPtr<RvChartist> chartist = busyChartist();
    // Enough for the archive to be written in several pieces.
    for (int i = 0; i < 3000; ++i) {
        // The bar numbers stay below 400, the length of the price history, while the prices vary
        // so that the archive does not shrink much. For i = 401 the line runs from bar 1 at 501 to
        // bar 2807 % 400 = 7 at 50 + 148.37 = 198.37.
        RvObjectSmartPtr<RvAnnot> line(new RvLineAnnot(Rv::eLineAnnotTrend));
        line->setPoint(0, RvChartPoint{double(i % 400), 100.0 + i});
        line->setPoint(1, RvChartPoint{double((i * 7) % 400), 50.0 + i * 0.37});
        chartist->getChart()->getMainZone()->addAnnot(line.get(), Rv::eDaily);
    }
    const wxString path = disk.dir() + "/kept.vrkc";
    // This save must come before the disk is filled: it makes the old file that the failed save
    // has to leave alone.
    ASSERT_EQ(saveChartFileTo(nullptr, *chartist, path), 0);
    const std::string saved = readAll(path);
    // The new title makes the chart differ from the saved file, so a later save that really wrote
    // something can be recognised by its bytes.
    chartist->getChart()->getMainZone()->setTitle(L"changed since");
    ASSERT_TRUE(disk.fill());
    {
        qtest::ModalAnswer answer(wxID_OK);
        EXPECT_EQ(saveChartFileTo(nullptr, *chartist, path), Rv::eFailedToOpenFile);
        ASSERT_EQ(answer.count(), 1u);
        EXPECT_EQ(answer.shown()[0].message,
                  "The chart could not be saved to '" + path + "'.\nNo space left on device");
    }
    EXPECT_EQ(readAll(path), saved);
    wxArrayString files;
    // Hidden files are listed too, so a temporary file whose name starts with a dot would be
    // counted.
    wxDir::GetAllFiles(disk.dir(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 2u) << "the chart and the filler, no temporary file";
    disk.empty();
    // With space again, the same chart saves under the same name: the failed attempt left nothing
    // that blocks it.
    EXPECT_EQ(saveChartFileTo(nullptr, *chartist, path), 0);
    EXPECT_NE(readAll(path), saved);
}

// A person saves a chart under a name typed without an extension: the file
// gets ".vrkc", the type File > Open lists, and opens again; a file of that
// longer name is replaced only when the person says so.
TEST(ChartFile, ANameTypedWithoutExtensionIsSavedAsAChart)
{
    RvObjectSmartPtr<RvChartist> chartist = busyChartist();
    const wxString dir = qtest::makeTempDir("typed");
    // The temporary file object is closed at the end of this statement, so the text is on disk
    // before the chooser sees the name.
    ASSERT_TRUE(wxFFile(dir + "/old.vrkc", "w").Write(wxString("not replaced")));
    const struct {
        const char* typed;
        const char* written;
        int rc;
        const char* question;  // answered No
    } cases[] = {
        {"mine", "mine.vrkc", Rv::eNoError, nullptr},
        {"kept.vrkc", "kept.vrkc", Rv::eNoError, nullptr},
        {"old", "old.vrkc", Rv::eCancelledByUser,
         "A file named \"old.vrkc\" already exists. Do you want to replace it?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> boxes;
        // The answerer must exist before the save command, which blocks in its dialogs. It types
        // the name, answers No to a replace question and notes the question's text in boxes.
        qtest::StepsAnswer answer(qtest::typeRefusingReplace(dir, c.typed, boxes));
        // Refusing to replace the file counts as the person cancelling, not as a failed save.
        EXPECT_EQ(saveChartFile(nullptr, *chartist), c.rc);
        EXPECT_TRUE(answer.finished());
        // Where the name was typed in full, it is also the name written, so its absence cannot be
        // asked for.
        if (std::string(c.typed) != c.written) {
            EXPECT_FALSE(wxFileName::FileExists(dir + "/" + c.typed)) << "the name as typed";
        }
        if (c.rc == Rv::eNoError) {
            EXPECT_TRUE(openChartFileAt(dir + "/" + c.written));
        } else {
            EXPECT_EQ(readAll(dir + "/" + c.written), "not replaced");
        }
        // A question is expected only for the file that already exists under the longer name; an
        // unneeded question fails the other cases.
        EXPECT_EQ(boxes, c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
    }
}

// Writes the document (as an edit of a real chart's) into a file.
void writeDocument(const wxXmlDocument& doc, const wxString& path, const char* entry = "chart.xml")
{
    // The zip stream writes into the file stream, so the file stream is declared first and
    // destroyed last.
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    // An entry must be open before the document is saved, since the bytes go into the current one.
    // Its name can be chosen so that a test can give it a wrong one.
    zip.PutNextEntry(entry);
    doc.Save(zip, 2);
    // Closing writes the archive's directory at the end, without which it could not be read as a
    // zip file.
    zip.Close();
}

void setAttr(wxXmlNode& node, const char* name, const char* value)
{
    // AddAttribute appends without looking for the same name, so the old value is removed first;
    // otherwise the element would carry the attribute twice.
    node.DeleteAttribute(name);
    node.AddAttribute(name, value);
}

TEST(ChartFile, OpenReportsWhatStopsIt)
{
    const wxString dir = qtest::makeTempDir("open");
    RvObjectSmartPtr<RvChartist> chartist = busyChartist();
    // Builds a fresh document from the same chart for each call, so one edit does not leak into
    // the next file. The file is written at once and its path returned; the files are thus all on
    // disk when the table below is complete.
    auto edited = [&](const std::function<void(wxXmlNode & chart)>& edit, const char* name,
                      const char* entry = "chart.xml") {
        wxXmlDocument doc;
        RvChartDocument::buildDocument(*chartist, doc);
        edit(*RvChartDocument::chartElement(doc));
        const wxString path = dir + "/" + name;
        writeDocument(doc, path, entry);
        return path;
    };
    // Leaves the document as it is, for cases where only the file's name or the entry's name
    // matters.
    auto same = [](wxXmlNode&) {};
    struct Case {
        const char* what;
        wxString path;
        wxString reason;  // shown under the file's name; empty: opens
        bool opens;
    };
    // An extension in capitals is accepted, but the entry's name must match in case. A case opens
    // exactly when its reason is empty. The case without a symbol has to stay last, because the
    // check after the loop looks at the lookups of the last pass.
    const std::vector<Case> cases = {
        {"missing file", dir + "/none.vrkc", "File does not exist.\nPlease select an existing file.", false},
        {"extension in capitals", edited(same, "caps.VRKC"), "", true},
        {"chart file named zip", edited(same, "chart.zip"), "Invalid format.", false},
        {"entry in other case", edited(same, "case.vrkc", "Chart.xml"),
         "Could not open because file supplied appears to be corrupt.", false},
        {"unknown category",
         edited(
             [](wxXmlNode& c) {
                 c.DeleteAttribute("Category");
                 c.AddAttribute("Category", "Bonds");
             },
             "cat.vrkc"),
         "Category Bonds could not be found.", false},
        {"unknown security",
         edited(
             [](wxXmlNode& c) {
                 c.DeleteAttribute("Symbol");
                 c.AddAttribute("Symbol", "NOPE");
             },
             "sym.vrkc"),
         "Security NOPE could not be found.", false},
        {"periodicity of a known period", edited([](wxXmlNode& c) { setAttr(c, "Periodicity", "432000"); }, "w.vrkc"),
         "", true},
        {"periodicity the program does not use",
         edited([](wxXmlNode& c) { setAttr(c, "Periodicity", "60"); }, "minutes.vrkc"),
         "Periodicity 60 is not supported.", false},
        {"security without price history", edited([](wxXmlNode& c) { setAttr(c, "Symbol", "EMPTY"); }, "empty.vrkc"),
         "Failed to get price history.\nPlease check you internet connection.", false},
        {"no provider means Yahoo!", edited([](wxXmlNode& c) { c.DeleteAttribute("DataProvider"); }, "yahoo.vrkc"),
         "Category Stocks could not be found.", false},
        {"no symbol", edited([](wxXmlNode& c) { c.DeleteAttribute("Symbol"); }, "nosym.vrkc"),
         "The chart names no security: its \"Category\" or \"Symbol\" is missing.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The database notes each category it is asked for; clearing the notes here limits them to
        // the current case.
        qtest::database().asked.clear();
        qtest::ModalAnswer answer(wxID_OK);
        RvObjectSmartPtr<RvChartist> opened = openChartFileAt(c.path);
        EXPECT_EQ(bool(opened), c.opens);
        if (c.reason.empty()) {
            EXPECT_EQ(answer.count(), 0u) << answer.last();
        } else {
            ASSERT_EQ(answer.count(), 1u);
            EXPECT_EQ(answer.shown()[0].message, "The chart could not be opened from '" + c.path + "'.\n" + c.reason);
            // Only these two style flags are compared; others the box may carry are ignored.
            EXPECT_EQ(answer.shown()[0].style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
        }
    }
    EXPECT_EQ(qtest::database().asked.size(), 0u) << "the last case stops before the database";
    // The provider a file without one is looked up for.
    qtest::ModalAnswer answer(wxID_OK);
    openChartFileAt(dir + "/yahoo.vrkc");
    // The same file is opened once more because the loop cleared the record of its lookup. The
    // category exists under another provider, which is why the case above reports it as not found.
    ASSERT_EQ(qtest::database().asked.size(), 1u);
    EXPECT_EQ(qtest::database().asked[0], std::make_pair(std::string("Stocks"), std::string("Yahoo!")));
}

// A pen the pen picker cannot offer, written into a chart file by hand,
// leaves the annotation its own pen; the chart draws as usual.
TEST(ChartFile, AnnotationPenPastThePickerKeepsTheDefault)
{
    RvObjectSmartPtr<RvChartist> chartist = busyChartist();
    wxXmlDocument doc;
    RvChartDocument::buildDocument(*chartist, doc);
    // A std::function, since a lambda cannot call itself by its own name. It visits every level
    // below the node and returns how many pens it replaced.
    std::function<int(wxXmlNode*)> widen = [&](wxXmlNode* node) {
        int found = 0;
        for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
            if (child->HasAttribute("Pen")) {
                child->DeleteAttribute("Pen");
                child->AddAttribute("Pen", "Color:65280;Width:2147483647;Style:100");
                ++found;
            }
            found += widen(child);
        }
        return found;
    };
    // The count proves that the edit met exactly one element; with none changed, the test would
    // open an ordinary file.
    ASSERT_EQ(widen(doc.GetRoot()), 1) << "the trend line";
    const wxString path = tempFile("wide.vrkc");
    writeDocument(doc, path);
    qtest::ModalAnswer answer(wxID_OK);
    RvObjectSmartPtr<RvChartist> opened = openChartFileAt(path);
    ASSERT_TRUE(opened) << answer.last();
    const auto& annots = opened->getChart()->getMainZone()->getAnnots(Rv::eDaily);
    ASSERT_EQ(annots.size(), 1u);
    // The width is neither the edited one nor the 2 the line was saved with: a pen that is refused
    // falls back to the annotation's default.
    EXPECT_EQ(annots.front()->pen.GetWidth(), 1);
    qtest::drawChartist(*opened, 700);
}

TEST(ChartFile, StoredZonesLandByIndex)
{
    const wxString dir = qtest::makeTempDir("zones");
    RvObjectSmartPtr<RvChartist> chartist = busyChartist();
    // The stored titles differ from the ones a new chart gets, so they show which zones were taken
    // from the file.
    chartist->getChart()->getVolumeZone()->setTitle(L"stored volume");
    chartist->getChart()->getMainZone()->setTitle(L"stored main");
    // Index text per zone element of the busy chart (main, volume, RSI,
    // MACD); null removes the element.
    struct Case {
        const char* what;
        std::vector<const char*> indices;
        bool dropZones;
        wxString mainTitle;
        unsigned int mainIndicators;
        // Title and first indicator ("" for none) of zones 2...
        std::vector<std::pair<wxString, wxString>> added;
    };
    // The title a new chart gives its main zone, seen when no stored zone lands on it.
    const wxString fresh = "STEP (Daily)";
    // Index 0 lands on the main zone, 1 on the volume zone, and others become added zones in
    // rising order. In the third case the volume element has -4 and comes first among the added
    // ones; RSI and MACD both have 7, and MACD, the later one, replaces RSI. Without a stored main
    // zone SMA is gone too, so only the price indicator is left.
    const std::vector<Case> cases = {
        {"all", {"0", "1", "2", "3"}, false, "stored main", 2, {{"RSI(14)", "RSI"}, {"MACD(12, 26, 9)", "MACD"}}},
        {"indices 1 and 2 only", {nullptr, "1", "2", nullptr}, false, fresh, 1, {{"RSI(14)", "RSI"}}},
        {"negative first, a later duplicate wins",
         {"0", "-4", "7", "7"},
         false,
         "stored main",
         2,
         {{"stored volume", ""}, {"MACD(12, 26, 9)", "MACD"}}},
        {"no Zones element", {}, true, fresh, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxXmlDocument doc;
        RvChartDocument::buildDocument(*chartist, doc);
        wxXmlNode* chart = RvChartDocument::chartElement(doc);
        // The list of zones is the first child of the chart element.
        wxXmlNode* zones = chart->GetChildren();
        if (c.dropZones) {
            chart->RemoveChild(zones);
            // RemoveChild only detaches the node, so it has to be deleted here.
            delete zones;
        } else {
            // The elements are collected before any is removed, because a removed node no longer
            // leads to its next sibling.
            std::vector<wxXmlNode*> elements;
            for (wxXmlNode* z = zones->GetChildren(); z; z = z->GetNext())
                elements.push_back(z);
            // The indices are matched to the elements by position, so the two lists must be of
            // equal length.
            ASSERT_EQ(elements.size(), c.indices.size());
            for (size_t i = 0; i < elements.size(); ++i) {
                elements[i]->DeleteAttribute("Index");
                if (c.indices[i]) {
                    elements[i]->AddAttribute("Index", c.indices[i]);
                } else {
                    zones->RemoveChild(elements[i]);
                    delete elements[i];
                }
            }
        }
        const wxString path = dir + "/zones.vrkc";
        writeDocument(doc, path);
        qtest::ModalAnswer answer(wxID_OK);
        RvObjectSmartPtr<RvChartist> opened = openChartFileAt(path);
        ASSERT_TRUE(opened);
        RvChart* back = opened->getChart();
        EXPECT_EQ(wxString(back->getMainZone()->getTitle()), c.mainTitle);
        EXPECT_EQ(back->getMainZone()->numIndicator(), c.mainIndicators);
        // The null check comes first, since a std::string must not be made from a null pointer.
        // The comparison goes through std::string because two char pointers would compare
        // addresses, not text.
        if (c.indices.size() > 1 && c.indices[1] && std::string(c.indices[1]) == "1") {
            EXPECT_EQ(wxString(back->getVolumeZone()->getTitle()), "stored volume");
        }
        std::vector<std::pair<wxString, wxString>> added;
        // Zones 0 and 1 are the main and the volume zone of the new chart; what the file added
        // starts at 2.
        for (unsigned int i = 2; i < back->numZones(); ++i) {
            const RvZone* zone = back->zoneAt(i);
            added.emplace_back(zone->getTitle(), zone->numIndicator() ? zone->indicatorAt(0)->getName().string() : "");
        }
        EXPECT_EQ(added, c.added);
    }
}

// Element copies appended to a parent, each with its own "Index".
void appendCopies(wxXmlNode& parent, const wxXmlNode& element, unsigned int count, unsigned int firstIndex = 0)
{
    // The copy takes the element's attributes and children with it, and the parent owns it once
    // added. Three copies from index 10 get 10, 11 and 12; the old index is removed first so that
    // none carries two.
    for (unsigned int i = 0; i < count; ++i) {
        auto* copy = new wxXmlNode(element);
        copy->DeleteAttribute("Index");
        copy->AddAttribute("Index", wxString::Format("%u", firstIndex + i));
        parent.AddChild(copy);
    }
}

wxXmlNode& child(const wxXmlNode& parent, const char* name, unsigned int n = 0)
{
    // The count goes down only on a child of the right name, as the name is compared first: for
    // "Zone" and 2, two zones are passed over and the third is returned.
    for (wxXmlNode* c = parent.GetChildren(); c; c = c->GetNext())
        if (c->GetName() == name && n-- == 0)
            return *c;
    // The test is marked as failed but goes on, so a valid reference is still needed; the parent
    // stands in for the child that was not found.
    ADD_FAILURE() << "no " << name;
    return const_cast<wxXmlNode&>(parent);
}

TEST(ChartFile, FilesAskingForTooMuchAreRefusedWithAMessage)
{
    using namespace RvChartDocument;
    const wxString dir = qtest::makeTempDir("hostile");
    RvObjectSmartPtr<RvChartist> chartist = busyChartist();
    // This note is added only so that the document holds a text annotation element to copy. Its
    // length does not matter later, as each copy gets a text of its own.
    auto* note = new RvTextAnnot(wxString('t', kMaxTextLength + 1));
    chartist->getChart()->zoneAt(2)->addAnnot(note, Rv::eWeekly);
    wxXmlDocument busy;
    buildDocument(*chartist, busy);
    const wxXmlNode& noteAnnots = child(child(child(*chartElement(busy), "Zones"), "Zone", 2), "Annots");
    // The element is copied before its list is deleted, and becomes the pattern for the text
    // cases.
    const std::unique_ptr<wxXmlNode> textAnnot(new wxXmlNode(*noteAnnots.GetChildren()));
    // With the note's list taken out again, the shared document is within the limits, and each
    // case goes past just the limit it names.
    child(child(*chartElement(busy), "Zones"), "Zone", 2).RemoveChild(const_cast<wxXmlNode*>(&noteAnnots));
    delete &noteAnnots;

    // Edits of the zones element of the busy chart: main, volume, RSI, MACD.
    using Edit = std::function<void(wxXmlNode & zones)>;
    auto zone = [](wxXmlNode& zones, unsigned int n) -> wxXmlNode& { return child(zones, "Zone", n); };
    // The main zone's SMA with `count` drawables: solid lines added to its own.
    auto smaDrawables = [&](wxXmlNode& zones, unsigned int count) {
        // SMA already has drawables of its own, so only the missing ones are added, numbered on
        // from the last: the total is exactly the count asked for.
        wxXmlNode& drawables = child(child(child(zone(zones, 0), "Indicators"), "SMA"), "Drawables");
        const unsigned int has = static_cast<unsigned int>(countElementChildren(&drawables));
        // With more drawables than asked for, the unsigned difference below would wrap to a huge
        // number of copies.
        ASSERT_LE(has, count);
        appendCopies(drawables, wxXmlNode(wxXML_ELEMENT_NODE, "SOLIDLINE"), count - has, has);
    };
    // Indicators of all zones together: `extra` past the 500 a chart file holds.
    auto indicatorsOfAllZones = [&](wxXmlNode& zones, unsigned int extra) {
        // With the originals this makes 200 SMA, 200 RSI and 100 MACD, 500 in all. No zone goes
        // past its own limit of 200, so one extra MACD can be refused only by the total.
        for (const auto& [n, name, copies] :
             {std::tuple{0u, "SMA", 199u}, std::tuple{2u, "RSI", 199u}, std::tuple{3u, "MACD", 99u + extra}}) {
            wxXmlNode& list = child(zone(zones, n), "Indicators");
            appendCopies(list, child(list, name), copies, 10);
        }
    };
    // Patterns of two zones: `extra` past the 200 a chart file holds.
    auto patternsOfTwoZones = [&](wxXmlNode& zones, unsigned int extra) {
        // Each zone gets half of the limit, 100 and 100, and the extra goes to the MACD zone.
        // Neither zone is over by itself, so the count must run across zones.
        for (unsigned int n : {0u, 3u}) {
            auto* list = new wxXmlNode(wxXML_ELEMENT_NODE, "Patterns");
            zone(zones, n).AddChild(list);
            appendCopies(*list, wxXmlNode(wxXML_ELEMENT_NODE, "DoubleTop"), kMaxPatterns / 2 + (n == 3 ? extra : 0));
        }
    };
    // A text annotation of `length` characters in the MACD zone.
    auto text = [&](wxXmlNode& zones, unsigned int length) {
        auto* list = new wxXmlNode(wxXML_ELEMENT_NODE, "Annots");
        list->AddAttribute("Periodicity", "1");
        // The copied annotation keeps everything but its text, so only the length decides whether
        // the file opens.
        auto* note = new wxXmlNode(*textAnnot);
        note->DeleteAttribute("Text");
        note->AddAttribute("Text", wxString('t', length));
        list->AddChild(note);
        zone(zones, 3).AddChild(list);
    };
    // The letter takes two bytes in UTF-8, so a title of 1000 characters is 2000 bytes long: a
    // limit counted in bytes would refuse it.
    const wxString titleAtLimit(L'\u00e9', kMaxTitleLength);
    struct Case {
        const char* what;
        Edit edit;
        wxString message;  // empty: opens
    };
    // The limits are tried from both sides where a case at the limit is given. The busy chart has
    // 4 zones, so 197 copies make 201 and are refused, while 196 make 200 and open.
    const std::vector<Case> cases = {
        {"zones past the limit", [&](wxXmlNode& zones) { appendCopies(zones, zone(zones, 2), kMaxZones - 3, 4); },
         "The chart has 201 zones; a chart file holds at most 200."},
        {"zones at the limit", [&](wxXmlNode& zones) { appendCopies(zones, zone(zones, 2), kMaxZones - 4, 4); }, ""},
        {"indicators in one zone",
         [&](wxXmlNode& zones) {
             // The one SMA in the list and 200 copies make 201.
             wxXmlNode& list = child(zone(zones, 0), "Indicators");
             appendCopies(list, child(list, "SMA"), kMaxIndicatorsPerZone, 10);
         },
         "A zone of the chart has 201 indicators; a chart file holds at most 200 per zone."},
        {"indicators of all zones", [&](wxXmlNode& zones) { indicatorsOfAllZones(zones, 1); },
         "The chart has 501 indicators; a chart file holds at most 500."},
        {"indicators of all zones at the limit", [&](wxXmlNode& zones) { indicatorsOfAllZones(zones, 0); }, ""},
        {"patterns of two zones", [&](wxXmlNode& zones) { patternsOfTwoZones(zones, 1); },
         "The chart has 201 patterns; a chart file holds at most 200."},
        {"patterns of two zones at the limit", [&](wxXmlNode& zones) { patternsOfTwoZones(zones, 0); }, ""},
        {"drawables of one indicator", [&](wxXmlNode& zones) { smaDrawables(zones, RvIndicator::kMaxDrawables + 1); },
         "The indicator \"SMA\" has 65 drawables; an indicator holds at most 64."},
        {"drawables of one indicator at the limit",
         [&](wxXmlNode& zones) { smaDrawables(zones, RvIndicator::kMaxDrawables); }, ""},
        {"annotations of two zones and periods",
         [&](wxXmlNode& zones) {
             // The main zone has one line; 5000 copies make 5001. The whole list is then copied
             // into the RSI zone under another period, which gives 10002. Each list alone is
             // within the limit, so the sum must cover zones and periods.
             wxXmlNode& daily = child(zone(zones, 0), "Annots");
             appendCopies(daily, *daily.GetChildren(), kMaxAnnotations / 2);
             auto* weekly = new wxXmlNode(daily);
             weekly->DeleteAttribute("Periodicity");
             weekly->AddAttribute("Periodicity", "2");
             zone(zones, 2).AddChild(weekly);
         },
         "The chart has 10002 annotations; a chart file holds at most 10000."},
        {"title past the limit",
         [&](wxXmlNode& zones) {
             zone(zones, 2).DeleteAttribute("Title");
             zone(zones, 2).AddAttribute("Title", titleAtLimit + "x");
         },
         "A zone title of the chart is 1001 characters long; a chart file holds titles of at most 1000."},
        {"title at the limit",
         [&](wxXmlNode& zones) {
             zone(zones, 2).DeleteAttribute("Title");
             zone(zones, 2).AddAttribute("Title", titleAtLimit);
         },
         ""},
        {"text past the limit", [&](wxXmlNode& zones) { text(zones, kMaxTextLength + 1); },
         "A text of the chart is 10001 characters long; a chart file holds texts of at most 10000."},
        {"text at the limit", [&](wxXmlNode& zones) { text(zones, kMaxTextLength); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy of the document, so the edits do not add up from one case
        // to the next.
        wxXmlDocument doc(busy);
        c.edit(child(*chartElement(doc), "Zones"));
        const wxString path = dir + "/hostile.vrkc";
        writeDocument(doc, path);
        qtest::ModalAnswer answer(wxID_OK);
        RvObjectSmartPtr<RvChartist> opened = openChartFileAt(path);
        // A file at the limit must open without any box; the checks after this block are for
        // refused files only.
        if (c.message.empty()) {
            ASSERT_TRUE(opened) << answer.last();
            EXPECT_EQ(answer.count(), 0u);
            continue;
        }
        EXPECT_FALSE(opened);
        ASSERT_EQ(answer.count(), 1u);
        EXPECT_EQ(answer.shown()[0].message, "The chart could not be opened from '" + path + "'.\n" + c.message);
    }
}

TEST(ChartFile, WhatIsSavedOpensAgain)
{
    using namespace RvChartDocument;
    const wxString dir = qtest::makeTempDir("limits");
    const wxString path = dir + "/limit.vrkc";
    // Adds lines with varied points, on bars below 400, to the daily annotations of the main zone;
    // the chart's own trend line comes on top of the count.
    auto addLines = [](RvChartist& chartist, unsigned int count) {
        for (unsigned int i = 0; i < count; ++i) {
            RvObjectSmartPtr<RvAnnot> line(new RvLineAnnot(Rv::eLineAnnotTrend));
            line->setPoint(0, RvChartPoint{double(i % 400), 100.0 + i});
            line->setPoint(1, RvChartPoint{double((i * 7) % 400), 50.0 + i * 0.37});
            chartist.getChart()->getMainZone()->addAnnot(line.get(), Rv::eDaily);
        }
    };
    // At the limit: saved, and opened again whole.
    {
        RvObjectSmartPtr<RvChartist> chartist = busyChartist();
        // The busy chart already has one line, so one less than the limit is added to land exactly
        // on it.
        addLines(*chartist, kMaxAnnotations - 1);
        qtest::ModalAnswer answer(wxID_OK);
        ASSERT_EQ(saveChartFileTo(nullptr, *chartist, path), 0) << answer.last();
        RvObjectSmartPtr<RvChartist> opened = openChartFileAt(path);
        ASSERT_TRUE(opened) << answer.last();
        EXPECT_EQ(opened->getChart()->getMainZone()->getAnnots(Rv::eDaily).size(), kMaxAnnotations);
    }
    // The refused saves below are aimed at this same file, and its bytes must still be there after
    // each of them.
    const std::string atLimit = readAll(path);
    // Past a limit, or past the size a file is read to: refused, nothing written.
    struct Case {
        const char* what;
        std::function<void(RvChartist&)> grow;
        wxString reason;
    };
    // With its own line the first chart reaches 1 + 10000 = 10001 annotations.
    const std::vector<Case> cases = {
        {"annotations", [&](RvChartist& c) { addLines(c, kMaxAnnotations); },
         "The chart has 10001 annotations; a chart file holds at most 10000."},
        {"zones",
         [](RvChartist& c) {
             // The loop stops once the count is past the limit: at 200 zones it adds one more and
             // ends with 201.
             while (c.getChart()->numZones() <= kMaxZones)
                 c.getChart()->addZone();
         },
         "The chart has 201 zones; a chart file holds at most 200."},
        {"bytes",
         [](RvChartist& c) {
             // 900 texts of 10000 characters make 9000000 bytes, more than the 8388608 allowed.
             // The number of annotations and the length of each text stay within their limits, so
             // only the size of the whole can stop this save.
             for (int i = 0; i < 900; ++i)
                 c.getChart()->getMainZone()->addAnnot(new RvTextAnnot(wxString('w', kMaxTextLength)), Rv::eDaily);
         },
         "The chart is larger than 8388608 bytes, more than a chart file holds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RvObjectSmartPtr<RvChartist> chartist = busyChartist();
        c.grow(*chartist);
        qtest::ModalAnswer answer(wxID_OK);
        // A chart that is too large has a code of its own, different from that of a save that
        // failed on the disk.
        EXPECT_EQ(saveChartFileTo(nullptr, *chartist, path), Rv::eDataOutOfRange);
        ASSERT_EQ(answer.count(), 1u);
        EXPECT_EQ(answer.shown()[0].message, "The chart could not be saved to '" + path + "'.\n" + c.reason);
        EXPECT_EQ(readAll(path), atLimit);
    }
    wxArrayString files;
    // Hidden files are included, so a temporary file left by a refused save would be counted next
    // to the chart.
    wxDir::GetAllFiles(dir, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u);
}

}  // namespace
