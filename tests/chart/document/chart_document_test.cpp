// Chart files without a chart: the document header to and from a ZIP archive
// in memory (also under a decimal-comma locale), the style texts, lenient
// element names, the zone map by "Index", and damaged or hostile archives.
#include "test_home.h"

#include "chart/rv_chart_document.h"
#include "chart/rv_chartist.h"
#include "core/rv_error.h"
#include "core/rv_xml_load.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Header = RvChartDocument::Header;

// A ZIP archive in memory with one entry of the given name and text, and
// the archive comment given.
std::string zipOf(const std::string& entryName, const std::string& text, const std::string& comment = "")
{
    // The buffer is declared outside the block so that it outlives the ZIP stream writing into it
    // and can be copied out once that stream is gone.
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory);
        // A ZIP archive's comment is stored in the record at its very end, so it has to be set
        // before Close writes that record.
        zip.SetComment(comment);
        zip.PutNextEntry(entryName, wxDateTime::Now());
        zip.Write(text.data(), text.size());
        // Close writes the central directory, the list of entries at the archive's end. Bytes
        // copied out before this would lack it.
        zip.Close();
    }
    // The string gets its full size first because CopyTo fills existing memory and does not grow
    // the target. The length is explicit throughout, so NUL bytes in the archive survive.
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Packs a document with the production writer instead of a hand-made entry, so a round trip
// exercises both directions. A failed write is reported with EXPECT because ASSERT cannot be used
// in a function that returns a value; the caller then goes on with whatever bytes there are.
std::string zipOf(const wxXmlDocument& doc)
{
    wxMemoryOutputStream memory;
    EXPECT_EQ(RvChartDocument::writeArchive(doc, memory), 0);
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Returns readArchive's code as it is, so that callers can also expect failures. The memory stream
// reads the caller's bytes in place without copying them, which is enough because it lives only
// for this call.
int readZip(const std::string& bytes, wxXmlDocument& doc, wxString* message = nullptr)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return RvChartDocument::readArchive(in, doc, message);
}

// The user's locale with a decimal comma while it lives ("C" afterwards).
struct CommaLocale {
    // setlocale returns null and leaves the locale alone when the system does not have it. The
    // flag keeps that answer, so a test can skip instead of passing without ever having seen a
    // decimal comma.
    CommaLocale() { switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr; }
    // Goes back to "C" whatever was set before, also when a failed ASSERT or a skip leaves the
    // test early.
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    bool switched = false;
};

TEST(ChartDocument, HeaderRoundTripsThroughTheArchive)
{
    // The style expected back is kept apart from the header because one case does not return what
    // was written.
    struct Case {
        Header header;
        int styleBack;
    };
    auto make = [](int style, unsigned int period, bool volumes, double zoom) {
        Header h;
        h.category = wxString::FromUTF8("Börse Frankfurt");
        h.symbol = "DAX.DE";
        h.dataProvider = "EOD";
        h.style = style;
        h.period = period;
        h.volumesShown = volumes;
        h.hasZoomFactor = true;
        h.zoomFactor = zoom;
        return h;
    };
    // The zoom factors go from short to awkward: 0.25 is exact in binary, while 3.7501 and 1/3 are
    // not and need many digits to come back as the same double. The period 60 stands beside the
    // named periods to show that a plain number is kept too.
    const std::vector<Case> cases = {
        {make(Rv::ePriceObjCandle, Rv::eDaily, true, 1.0), Rv::ePriceObjCandle},
        {make(Rv::ePriceObjBar, Rv::eWeekly, false, 0.25), Rv::ePriceObjBar},
        {make(Rv::ePriceObjLine, Rv::eYearly, true, 3.7501), Rv::ePriceObjLine},
        {make(Rv::ePriceObjNone, 60, false, 1.0 / 3.0), Rv::ePriceObjCandle},  // no graphic reopens as candles
    };
    for (const bool comma : {false, true}) {
        // Made in both passes, so its destructor restores "C" at the end of each one. Its
        // constructor has already switched the locale by the time the next line runs.
        CommaLocale locale;
        // The first pass has to undo the switch the constructor just made, or both passes would
        // run with the decimal comma.
        if (!comma)
            std::setlocale(LC_ALL, "C");
        else if (!locale.switched)
            GTEST_SKIP() << "locale de_DE.UTF-8 not available: run through ctest, which sets LOCPATH";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(comma ? "de_DE " : "C ") + std::to_string(c.header.zoomFactor));
            wxXmlDocument written;
            RvChartDocument::makeDocument(c.header, written);
            const wxXmlNode* chart = RvChartDocument::chartElement(written);
            ASSERT_NE(chart, nullptr);
            // Looks at the text before it is read back. A writer and a reader that both used the
            // comma would agree with each other, and the comparisons below would not notice.
            EXPECT_EQ(chart->GetAttribute("ZoomFactor").Find(','), wxNOT_FOUND);

            wxXmlDocument read;
            ASSERT_EQ(readZip(zipOf(written), read), 0);
            Header back;
            ASSERT_EQ(RvChartDocument::readHeader(read, back), 0);
            EXPECT_EQ(back.category, c.header.category);
            EXPECT_EQ(back.symbol, c.header.symbol);
            EXPECT_EQ(back.dataProvider, c.header.dataProvider);
            EXPECT_EQ(back.style, c.styleBack);
            EXPECT_EQ(back.period, c.header.period);
            EXPECT_EQ(back.volumesShown, c.header.volumesShown);
            EXPECT_TRUE(back.hasZoomFactor);
            // Compares doubles for equality on purpose: 1/3 written to six places would come back
            // as 0.333333, which differs from the value written.
            EXPECT_EQ(back.zoomFactor, c.header.zoomFactor) << "exactly, not to six places";

            // The attributes in their order, the root and its version.
            std::vector<wxString> names;
            // wxXmlDocument keeps attributes as a linked list in document order, so walking it
            // checks order and completeness at once: an extra, missing or moved attribute makes
            // the vectors differ.
            for (const wxXmlAttribute* a = RvChartDocument::chartElement(read)->GetAttributes(); a; a = a->GetNext())
                names.push_back(a->GetName());
            EXPECT_EQ(names, (std::vector<wxString>{"Category", "Symbol", "DataProvider", "Style", "Periodicity",
                                                    "Volumes", "ZoomFactor"}));
            EXPECT_EQ(read.GetRoot()->GetName(), "QuarvelChart");
            EXPECT_EQ(read.GetRoot()->GetAttribute("Version"), "2");
        }
    }
}

// The two directions are not mirror images. Types without a text of their own, such as 0 and 7,
// are written as "Candle", and "Candle" is read as 3, so 0 comes back as 3.
TEST(ChartDocument, StyleTexts)
{
    const std::vector<std::pair<int, wxString>> out = {
        {0, "Candle"}, {1, "Line"}, {2, "Bar"}, {3, "Candle"}, {7, "Candle"}};
    for (const auto& [type, text] : out)
        EXPECT_EQ(RvChartDocument::priceStyleToText(type), text) << type;
    // Case is ignored but the whole word must match: "bAR" gives 2, while "Bars" falls back to 3
    // like an empty or unknown text.
    const std::vector<std::pair<wxString, int>> in = {{"Bar", 2},    {"bAR", 2}, {"Line", 1}, {"LINE", 1},
                                                      {"Candle", 3}, {"", 3},    {"Bars", 3}, {"OHLC", 3}};
    for (const auto& [text, type] : in)
        EXPECT_EQ(RvChartDocument::priceStyleFromText(text), type) << text;
}

// Reading has two stages with separate answers: readArchive unpacks and parses the entry, then
// readHeader looks for the chart element and its attributes. A file can pass the first stage and
// fail the second, as the one without a symbol does.
TEST(ChartDocument, ArchivesAndDocumentsAsTheyComeFromDisk)
{
    const std::string good =
        "<QuarvelChart Version=\"2\"><CHART Category=\"Stocks\" Symbol=\"ABC\" "
        "DataProvider=\"EOD\"><Zones/></CHART></QuarvelChart>";
    std::string truncated = zipOf("chart.xml", good);
    // The central directory stands at the end of a ZIP archive, so cutting off the second half
    // removes it. The expected answer is therefore that of a file that is no archive.
    truncated.resize(truncated.size() / 2);
    // Text beyond the cap; it packs into a small archive.
    std::string huge = "<a>" + std::string(RvXml::kMaxBytes, ' ') + "</a>";

    struct Case {
        const char* what;
        std::string bytes;
        // When this is not 0 the test stops before the header, so the header code and provider in
        // such a row are only fillers.
        int archive;           // readArchive's answer
        int header;            // readHeader's answer when the archive is read
        const char* provider;  // the provider read
    };
    const std::vector<Case> cases = {
        {"plain", zipOf("chart.xml", good), 0, 0, "EOD"},
        // The archive comment holds at most 65535 bytes, all of them valid.
        {"comment of 65531 bytes", zipOf("chart.xml", good, std::string(65531, 'c')), 0, 0, "EOD"},
        {"comment of 65532 bytes", zipOf("chart.xml", good, std::string(65532, 'c')), 0, 0, "EOD"},
        {"comment of 65535 bytes", zipOf("chart.xml", good, std::string(65535, 'c')), 0, 0, "EOD"},
        {"entry name in other case", zipOf("Chart.xml", good), Rv::eDataNotFound, 0, ""},
        {"entry among others",
         [&] {
             // Built by hand because zipOf writes a single entry. Here the chart comes second, so
             // a reader that took the first entry whatever its name would get "x". The lambda is
             // called on the spot and yields the bytes.
             wxMemoryOutputStream memory;
             {
                 wxZipOutputStream zip(memory);
                 zip.PutNextEntry("readme.txt");
                 zip.Write("x", 1);
                 zip.PutNextEntry("chart.xml");
                 zip.Write(good.data(), good.size());
                 zip.Close();
             }
             std::string bytes(memory.GetLength(), '\0');
             memory.CopyTo(bytes.data(), bytes.size());
             return bytes;
         }(),
         0, 0, "EOD"},
        {"element names in any case",
         zipOf("chart.xml", "<x><chart Category=\"Stocks\" Symbol=\"ABC\"><zONES/></chart></x>"), 0, 0, "Yahoo!"},
        {"no DataProvider", zipOf("chart.xml", "<r><Chart Category=\"S\" Symbol=\"A\"/></r>"), 0, 0, "Yahoo!"},
        {"attribute name in other case", zipOf("chart.xml", "<r><Chart category=\"S\" Symbol=\"A\"/></r>"), 0,
         Rv::eBadFormat, ""},
        {"no symbol", zipOf("chart.xml", "<r><Chart Category=\"S\"/></r>"), 0, Rv::eBadFormat, ""},
        {"no chart element", zipOf("chart.xml", "<r><Graph Category=\"S\" Symbol=\"A\"/></r>"), 0, Rv::eBadFormat, ""},
        {"not XML", zipOf("chart.xml", "<r><Chart"), Rv::eBadFormat, 0, ""},
        {"entry larger than the cap", zipOf("chart.xml", huge), Rv::eDataOutOfRange, 0, ""},
        {"truncated archive", truncated, Rv::eDataNotFound, 0, ""},
        {"no archive at all", good, Rv::eDataNotFound, 0, ""},
        {"empty file", "", Rv::eDataNotFound, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxXmlDocument doc;
        wxString message;
        ASSERT_EQ(readZip(c.bytes, doc, &message), c.archive);
        if (c.archive == Rv::eDataNotFound) {
            EXPECT_EQ(message, "Could not open because file supplied appears to be corrupt.");
        } else if (c.archive != 0) {
            EXPECT_FALSE(message.empty());
        }
        // A refused archive must leave the document without a root, so a caller cannot mistake a
        // half-read tree for a chart.
        if (c.archive != 0) {
            EXPECT_EQ(doc.GetRoot(), nullptr) << "nothing read";
            continue;
        }
        Header header;
        // A marker that no case contains. If readHeader filled in fields before finding the header
        // bad, the marker would be gone.
        header.symbol = "untouched";
        EXPECT_EQ(RvChartDocument::readHeader(doc, header), c.header);
        if (c.header == 0) {
            EXPECT_EQ(header.dataProvider, c.provider);
        } else {
            EXPECT_EQ(header.symbol, "untouched") << "a refused header changes nothing";
        }
    }
}

// The bytes with every `from` replaced by `to` (of the same length).
std::string replaced(std::string bytes, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, so it ends even if `to` contains `from`. Equal
    // lengths matter because a ZIP archive stores name lengths and offsets. An entry's name stands
    // both in its local header and in the central directory, and both are changed.
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return bytes;
}

// Files that are no chart, each refused with the reason why: the user reads
// it under the file's name.
TEST(ChartDocument, EveryRefusalSaysWhy)
{
    const std::string good =
        "<QuarvelChart Version=\"2\"><CHART Category=\"Stocks\" Symbol=\"ABC\"><Zones/></CHART></QuarvelChart>";
    std::string deep;
    // The loop runs kMaxDepth + 1 times, one level past the limit. With a limit of 2 it would make
    // three nested elements: <a><a><a></a></a></a>.
    for (unsigned int i = 0; i <= RvXml::kMaxDepth; ++i)
        deep = "<a>" + deep + "</a>";
    // Leaves the entries to the callback, for archives that zipOf cannot make: a folder entry, or
    // two entries of the same name.
    const auto archive = [](const std::function<void(wxZipOutputStream&)>& fill) {
        wxMemoryOutputStream memory;
        {
            wxZipOutputStream zip(memory);
            fill(zip);
            zip.Close();
        }
        std::string bytes(memory.GetLength(), '\0');
        memory.CopyTo(bytes.data(), bytes.size());
        return bytes;
    };
    const std::string dir = qtest::makeTempDir("refused");
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    // The NUL case first packs "chart.xmlX" and then swaps in ten bytes ending in NUL. The
    // explicit length 10 keeps that NUL in the string; read as a C string, the name would look
    // like the right one.
    const std::vector<Case> cases = {
        {"not XML", zipOf("chart.xml", "<r><Chart"), Rv::eBadFormat},
        {"nested past the limit", zipOf("chart.xml", deep), Rv::eBadFormat},
        {"stored as a folder", archive([](wxZipOutputStream& zip) { zip.PutNextDirEntry("chart.xml"); }),
         Rv::eDataNotFound},
        {"a NUL in the entry name", replaced(zipOf("chart.xmlX", good), "chart.xmlX", std::string("chart.xml\0", 10)),
         Rv::eDataNotFound},
        {"a bad first of two entries", archive([&](wxZipOutputStream& zip) {
             // The first entry is broken XML and the second is a good chart under the same name.
             // Expecting eBadFormat settles that the first one counts and the reader does not go
             // on to the second.
             zip.PutNextEntry("chart.xml");
             zip.Write("<r>", 3);
             zip.PutNextEntry("chart.xml");
             zip.Write(good.data(), good.size());
         }),
         Rv::eBadFormat},
        {"no chart element", zipOf("chart.xml", "<r><Graph Category=\"S\" Symbol=\"A\"/></r>"), Rv::eBadFormat},
        {"no symbol", zipOf("chart.xml", "<r><Chart Category=\"S\"/></r>"), Rv::eBadFormat},
        {"no archive", good, Rv::eDataNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/refused.vrkc";
        {
            // The block closes the file, and so flushes it, before open reads it. Truncating
            // matters because every case reuses the same path, and a shorter file would otherwise
            // keep the tail of a longer one.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
            ASSERT_TRUE(file.good());
        }
        RvObjectSmartPtr<RvChartist> chartist;
        wxString message;
        EXPECT_EQ(RvChartDocument::open(path, nullptr, chartist, &message), c.code) << message;
        EXPECT_FALSE(chartist);
        EXPECT_FALSE(message.empty());
    }
}

// A file that exists and cannot be read, which root can do nothing about
// either (a kernel setting that may only be written), says why.
TEST(ChartDocument, AFileThatCannotBeReadSaysWhy)
{
    const char* const writeOnly = "/proc/sys/vm/compact_memory";
    // Opening it is the only sure test of whether this system refuses the read. If it succeeds,
    // the situation cannot be set up here.
    if (std::FILE* probe = std::fopen(writeOnly, "rb")) {
        std::fclose(probe);
        GTEST_SKIP() << writeOnly << " can be read here";
    }
    // fopen also fails for a missing file, so this check separates "not there" from "there but
    // unreadable", the case wanted.
    if (!wxFileName::FileExists(writeOnly))
        GTEST_SKIP() << writeOnly << " is not here";
    const std::string path = qtest::makeTempDir("unreadable") + "/locked.vrkc";
    // The link gives the unreadable file a chart file's name in a folder of the test's own,
    // without touching the setting itself.
    ASSERT_EQ(::symlink(writeOnly, path.c_str()), 0);
    RvObjectSmartPtr<RvChartist> chartist;
    wxString message;
    EXPECT_EQ(RvChartDocument::open(path, nullptr, chartist, &message), Rv::eFailedToOpenFile);
    EXPECT_FALSE(chartist);
    // The reason is built from EACCES with the same wxWidgets function rather than spelled out,
    // since the system's wording can differ between platforms and languages.
    EXPECT_EQ(message, "The file cannot be read: " + wxSysErrorMsgStr(EACCES) + ".");
}

// Counts what is taken from the stream below.
class CountingStream : public wxFilterInputStream {
public:
    // Passing the stream by reference leaves it with the caller, who must keep it alive as long as
    // this filter.
    explicit CountingStream(wxInputStream& below) : wxFilterInputStream(below) {}
    size_t taken = 0;

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // Read returns the stream and not a count, so the number of bytes delivered comes from
        // LastRead. It can be less than asked for, and only that is added to the total.
        m_parent_i_stream->Read(buffer, size);
        const size_t got = m_parent_i_stream->LastRead();
        taken += got;
        // Without this the end or error of the stream below would stay there, and a reader of this
        // stream would see a read of zero bytes with no cause.
        if (got == 0)
            Reset(m_parent_i_stream->GetLastError());
        return got;
    }
};

TEST(ChartDocument, AHugeEntryIsNotReadToItsEnd)
{
    // 64 MB of text that packs into a small archive: reading stops soon
    // after the cap instead of unpacking (and holding) all of it.
    std::string text(64u * 1024 * 1024, ' ');
    const std::string bytes = zipOf("chart.xml", text);
    // The bytes are packed by now, so the text is given up before reading starts.
    text.clear();
    text.shrink_to_fit();
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    CountingStream counted(memory);
    wxXmlDocument doc;
    EXPECT_EQ(RvChartDocument::readArchive(counted, doc), Rv::eDataOutOfRange);
    // Counts packed bytes, not text. The text is uniform, so packed bytes are used up roughly in
    // step with the text they yield; staying under half means reading stopped well before 32 of
    // the 64 MB.
    EXPECT_LT(counted.taken, bytes.size() / 2) << counted.taken << " of " << bytes.size();
}

// A bad number does not refuse the header; readHeader still returns 0 and the field keeps its
// default, 86400 for the period and no zoom factor. The whole text must be a number, so "12x" is
// not read as 12. "inf" and "nan", which C's number parsing accepts, are turned down as well, and
// so is 4294967295, the largest 32-bit unsigned value.
TEST(ChartDocument, NumbersThatAreNoNumbersKeepTheDefaults)
{
    const std::vector<std::pair<std::string, std::pair<unsigned int, bool>>> cases = {
        {"Periodicity=\"604800\" ZoomFactor=\"2.5\"", {604800u, true}},
        {"", {86400u, false}},
        {"Periodicity=\"week\" ZoomFactor=\"big\"", {86400u, false}},
        {"Periodicity=\"12x\" ZoomFactor=\"2,5\"", {86400u, false}},
        {"Periodicity=\"-5\" ZoomFactor=\"-1\"", {86400u, false}},
        {"Periodicity=\"4294967295\" ZoomFactor=\"inf\"", {86400u, false}},
        {"ZoomFactor=\"nan\"", {86400u, false}},
    };
    for (const auto& [attributes, expected] : cases) {
        SCOPED_TRACE(attributes);
        const std::string text = "<r><Chart Category=\"S\" Symbol=\"A\" " + attributes + "/></r>";
        wxXmlDocument doc;
        // Parses the text directly, without an archive around it, as only readHeader is tested
        // here.
        ASSERT_EQ(RvXml::loadBuffer(text.data(), text.size(), doc), 0);
        Header header;
        ASSERT_EQ(RvChartDocument::readHeader(doc, header), 0);
        EXPECT_EQ(header.period, expected.first);
        EXPECT_EQ(header.hasZoomFactor, expected.second);
        EXPECT_EQ(header.volumesShown, false) << "missing means hidden";
    }
}

// Zones are found by the number in "Index" and not by their place in the file, so gaps and any
// order are allowed and the result is sorted by index.
TEST(ChartDocument, ZonesByIndex)
{
    struct Case {
        const char* what;
        std::string zones;                                     // the chart element's content
        std::vector<std::pair<long long, wxString>> expected;  // index and the element's "Title"
    };
    // The two large indices mark the range: 4000000000 does not fit a signed 32-bit number but is
    // kept, while 99999999999999999999 is beyond 64 bits and is left out like a text that is no
    // number.
    const std::vector<Case> cases = {
        {"in order",
         "<Zones><Zone Index=\"0\" Title=\"a\"/><Zone Index=\"1\" Title=\"b\"/></Zones>",
         {{0, "a"}, {1, "b"}}},
        {"indices 1 and 2 only",
         "<Zones><Zone Index=\"2\" Title=\"c\"/><Zone Index=\"1\" Title=\"b\"/></Zones>",
         {{1, "b"}, {2, "c"}}},
        {"a later duplicate wins",
         "<Zones><Zone Index=\"3\" Title=\"first\"/><Zone Index=\"3\" Title=\"second\"/></Zones>",
         {{3, "second"}}},
        {"negative index first",
         "<Zones><Zone Index=\"5\" Title=\"e\"/><Zone Index=\"-2\" Title=\"m\"/></Zones>",
         {{-2, "m"}, {5, "e"}}},
        {"no or bad index left out",
         "<Zones><Zone Title=\"none\"/><Zone Index=\"x\" Title=\"x\"/><Zone Index=\"2x\" Title=\"2x\"/>"
         "<Zone Index=\"\" Title=\"empty\"/><Zone Index=\"99999999999999999999\" Title=\"big\"/>"
         "<Zone Index=\"4000000000\" Title=\"large\"/></Zones>",
         {{4000000000LL, "large"}}},
        {"zones in any case", "<zones><Zone Index=\"0\" Title=\"a\"/></zones>", {{0, "a"}}},
        {"no Zones element", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "<r><CHART Category=\"S\" Symbol=\"A\">" + c.zones + "</CHART></r>";
        wxXmlDocument doc;
        ASSERT_EQ(RvXml::loadBuffer(text.data(), text.size(), doc), 0);
        // A vector of pairs makes the comparison cover order, count and content together. Titles
        // are copied because the elements belong to the document.
        std::vector<std::pair<long long, wxString>> got;
        for (const auto& [index, element] : RvChartDocument::zoneElements(doc))
            got.emplace_back(index, element->GetAttribute("Title"));
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
