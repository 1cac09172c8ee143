/*
 * Saves a chart as an XML document inside a zip archive and builds it again from one. Saving goes
 * from the chartist through buildDocument, checkLimits and writeArchive into memory, is read back
 * there, and reaches the disk only if that works. Opening runs readArchive, readHeader and
 * checkLimits before it looks up the security, creates the chartist and lets restore fill its
 * zones. Both directions share the reader and the limits, so a saved file has already met them
 * once. Failures return an Rv code, with the reason in message if the caller gave one.
 */
#include "chart/rv_chart_document.h"

#include "analysis/rv_analysis_lock.h"
#include "analysis/rv_calculator.h"
#include "analysis/rv_indicator.h"
#include "chart/rv_chart.h"
#include "chart/rv_chartist.h"
#include "chart/rv_zone.h"
#include "core/rv_database.h"
#include "core/rv_error.h"
#include "core/rv_safe_file.h"
#include "core/rv_xml_load.h"
#include "core/rv_xml_utils.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cmath>
#include <memory>
#include <vector>

namespace RvChartDocument {

const char* const kEntryName = "chart.xml";
const char* const kDefaultProvider = "Yahoo!";

namespace {

template <class T>
wxString numberText(T value)
{
    // std::to_chars ignores the locale, so the decimal separator is a point everywhere, and it
    // writes a double in the shortest form that reads back to the same value. It adds no
    // terminating zero, hence the explicit length below.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return wxString::FromAscii(buffer, static_cast<size_t>(result.ptr - buffer));
}

// The whole text as a number of type T; false for anything else.
template <class T>
bool parseNumber(const wxString& text, T& value)
{
    const std::string s = text.utf8_string();
    if (s.empty())
        return false;
    // from_chars skips no blanks and stops at the first character that does not fit, so comparing
    // end with the end of the text refuses "12x" and "12 ". In such a case value may already hold
    // 12, so callers must look at the result first.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

wxString utf8(const char* text)
{
    return text ? wxString::FromUTF8(text) : wxString();
}

// The periods a chart is drawn in.
bool isChartPeriod(unsigned int period)
{
    for (const Rv::RvPeriod known : {Rv::eDaily, Rv::eWeekly, Rv::eMonthly, Rv::eQuarterly, Rv::eYearly}) {
        if (period == static_cast<unsigned int>(known))
            return true;
    }
    return false;
}

// Whether the chart's security gives daily prices, as a new chart view asks.
bool hasDailyPrices(const RvChartist& chartist)
{
    const RvCalculator* calc = chartist.getChart() ? chartist.getChart()->getCalc() : nullptr;
    if (!calc)
        return false;
    // Held until return so that it covers the prices call; the result is only compared with null
    // and not kept.
    RvAnalysisGuard guard;
    return calc->prices(Rv::eDaily) != nullptr;
}

// The archive's end record: its signature, its size without the comment,
// and the longest comment it may carry.
constexpr std::uint32_t kEndSignature = 0x06054b50;
// The comment follows these 22 bytes, and its length is stored in the last two of them; 16 bits
// make 65535 the longest.
constexpr wxFileOffset kEndRecordSize = 22;
constexpr wxFileOffset kMaxCommentLength = 65535;

// Works from the last byte down, so the bytes 50 4b 05 06 give 0x06054b50 whatever the machine's
// byte order. More than four bytes would not fit the result.
std::uint32_t littleEndian(const unsigned char* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// Where the end record of an archive with a comment begins: the record
// whose comment reaches exactly the stream's end, searched over the last
// 22 + 65535 bytes; wxInvalidOffset when there is none, or no comment. The
// stream's position is kept.
wxFileOffset commentedEndRecord(wxInputStream& in)
{
    const wxFileOffset length = in.GetLength();
    const wxFileOffset start = in.TellI();
    if (!in.IsSeekable() || length == wxInvalidOffset || start == wxInvalidOffset || length < kEndRecordSize)
        return wxInvalidOffset;
    // Limits the search to where the record can be: in a stream of 100000 bytes it starts at
    // 34443, in one shorter than 65557 bytes at 0.
    const wxFileOffset tailStart = std::max<wxFileOffset>(0, length - kEndRecordSize - kMaxCommentLength);
    std::vector<unsigned char> tail(static_cast<std::size_t>(length - tailStart));
    wxFileOffset found = wxInvalidOffset;
    if (in.SeekI(tailStart) == tailStart && in.Read(tail.data(), tail.size()).LastRead() == tail.size()) {
        // The first position tried is size - 23, one byte before the place of a record without a
        // comment, so such archives are not matched. Going backwards takes the match nearest the
        // end.
        for (std::size_t at = tail.size() - kEndRecordSize; at-- > 0;) {
            const unsigned char* record = tail.data() + at;
            // The signature alone could also occur in packed data or in the comment, so the stored
            // length must fit too. With a 510-byte tail and a record at 478, it must be 510 - 478
            // - 22 = 10.
            if (littleEndian(record, 4) == kEndSignature &&
                littleEndian(record + kEndRecordSize - 2, 2) == tail.size() - at - kEndRecordSize) {
                found = tailStart + static_cast<wxFileOffset>(at);
                break;
            }
        }
    }
    in.SeekI(start);
    return found == length - kEndRecordSize ? wxInvalidOffset : found;
}

// An archive read without its comment: the stream ends with the end record,
// whose comment length reads 0. The toolkit looks for the end record a few
// bytes short of the longest comment the format allows; without the comment
// it finds the record at once.
class ArchiveWithoutComment : public wxInputStream {
public:
    // Borrows the stream below, which must outlive this object. The visible length is the end
    // record's offset plus its 22 bytes.
    ArchiveWithoutComment(wxInputStream& below, wxFileOffset endRecord)
        : m_below(below),
          m_length(endRecord + kEndRecordSize)
    {
    }
    bool IsSeekable() const override { return true; }
    wxFileOffset GetLength() const override { return m_length; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        if (m_position >= m_length) {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        // After this cut a read cannot pass the visible end, so a short count further down means a
        // read error, not the end of the stream.
        size = static_cast<size_t>(std::min<wxFileOffset>(static_cast<wxFileOffset>(size), m_length - m_position));
        if (m_below.SeekI(m_position) != m_position) {
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        const size_t got = m_below.Read(buffer, size).LastRead();
        // The comment length: the last two bytes.
        auto* bytes = static_cast<unsigned char*>(buffer);
        // Blanks whatever part of the comment length falls in this piece, however the reads are
        // split. With m_length 500 the two bytes are 498 and 499; a read of 50 bytes from 450
        // clears bytes[48] and bytes[49].
        for (wxFileOffset at = std::max(m_position, m_length - 2); at < m_position + static_cast<wxFileOffset>(got);
             ++at)
            bytes[at - m_position] = 0;
        m_position += static_cast<wxFileOffset>(got);
        if (got < size)
            m_lasterror = wxSTREAM_READ_ERROR;
        return got;
    }
    // Moves m_position alone; the stream below is moved by the next read. Seeking to m_length
    // itself is allowed, and a read there reports the end.
    wxFileOffset OnSysSeek(wxFileOffset offset, wxSeekMode mode) override
    {
        const wxFileOffset base = mode == wxFromStart ? 0 : mode == wxFromCurrent ? m_position : m_length;
        const wxFileOffset to = base + offset;
        if (to < 0 || to > m_length)
            return wxInvalidOffset;
        m_position = to;
        return m_position;
    }
    wxFileOffset OnSysTell() const override { return m_position; }

private:
    wxInputStream& m_below;
    wxFileOffset m_length;
    wxFileOffset m_position = 0;
};

}  // namespace

// The words are part of the file format and pair with priceStyleFromText. Other types are written
// as "Candle", which is also how unknown text is read.
wxString priceStyleToText(int type)
{
    switch (type) {
    case Rv::ePriceObjLine:
        return "Line";
    case Rv::ePriceObjBar:
        return "Bar";
    default:
        return "Candle";
    }
}

int priceStyleFromText(const wxString& text)
{
    if (text.IsSameAs("Bar", false))
        return Rv::ePriceObjBar;
    if (text.IsSameAs("Line", false))
        return Rv::ePriceObjLine;
    return Rv::ePriceObjCandle;
}

// Returns the empty Zones element for the caller to fill. The nodes belong to doc once attached,
// so the result must not be deleted and lives as long as the tree in doc.
wxXmlNode* makeDocument(const Header& header, wxXmlDocument& doc)
{
    auto* root = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, "QuarvelChart");
    root->AddAttribute("Version", "2");
    doc.SetRoot(root);
    doc.SetFileEncoding("UTF-8");
    auto* chart = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, "CHART");
    root->AddChild(chart);
    chart->AddAttribute("Category", header.category);
    chart->AddAttribute("Symbol", header.symbol);
    chart->AddAttribute("DataProvider", header.dataProvider);
    chart->AddAttribute("Style", priceStyleToText(header.style));
    chart->AddAttribute("Periodicity", numberText(header.period));
    // readHeader tests for "Shown" alone, so another word or a missing attribute means hidden.
    chart->AddAttribute("Volumes", header.volumesShown ? "Shown" : "Hidden");
    chart->AddAttribute("ZoomFactor", numberText(header.zoomFactor));
    auto* zones = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, "Zones");
    chart->AddChild(zones);
    return zones;
}

// A chartist without a chart still gives a header: daily period, volumes hidden, and a zoom factor
// of 1.0 that hasZoomFactor marks as not set.
Header headerOf(const RvChartist& chartist)
{
    Header header;
    header.dataProvider.clear();
    const RvChart* chart = chartist.getChart();
    RvSecurity* security = chart && chart->getCalc() ? chart->getCalc()->getSecurity() : nullptr;
    if (security) {
        header.symbol = utf8(security->getTicker());
        if (RvCategory* category = security->getCategory()) {
            header.category = utf8(category->getName());
            header.dataProvider = utf8(category->getDataProvider());
        }
    }
    header.style = chartist.getPriceObjType();
    header.period = chart && chart->getCalc() ? static_cast<unsigned int>(chartist.getPeriod())
                                              : static_cast<unsigned int>(Rv::eDaily);
    header.volumesShown = chart && chart->isVolZoneVisible();
    header.hasZoomFactor = chart != nullptr;
    header.zoomFactor = chart ? chart->getZoomFactor() : 1.0;
    return header;
}

void buildDocument(const RvChartist& chartist, wxXmlDocument& doc)
{
    wxXmlNode* zones = makeDocument(headerOf(chartist), doc);
    const RvChart* chart = chartist.getChart();
    if (!chart)
        return;
    for (unsigned int i = 0; i < chart->numZones(); ++i) {
        const RvZone* zone = chart->zoneAt(i);
        wxXmlNode* element = zone->toXML(zones);
        // Index is the zone's position from 0 up, and restore relies on it: 0 goes to the main
        // zone, 1 to the volume zone, the rest to added zones. restore itself does not consult
        // Type.
        element->AddAttribute("Index", numberText(i));
        element->AddAttribute("Type", zone == chart->getMainZone()     ? "Main"
                                      : zone == chart->getVolumeZone() ? "Volume"
                                                                       : "Indicator");
    }
}

// The search ignores case, so it finds the CHART element that makeDocument writes. The root's own
// name is not tested here.
wxXmlNode* chartElement(const wxXmlDocument& doc)
{
    return doc.GetRoot() ? findChildNoCase(doc.GetRoot(), "Chart") : nullptr;
}

// Fills a local Header and assigns it at the end, so a refusal leaves the caller's header as it
// was. Category and symbol must be present; the other attributes have fallbacks.
int readHeader(const wxXmlDocument& doc, Header& header, wxString* message)
{
    const auto refuse = [message](const wxString& why) {
        if (message)
            *message = why;
        return Rv::eBadFormat;
    };
    const wxXmlNode* chart = chartElement(doc);
    if (!chart)
        return refuse(_("The file holds no chart: there is no \"Chart\" element under its root."));
    Header read;
    if (!chart->GetAttribute("Category", &read.category) || !chart->GetAttribute("Symbol", &read.symbol))
        return refuse(_("The chart names no security: its \"Category\" or \"Symbol\" is missing."));
    read.dataProvider = chart->GetAttribute("DataProvider", kDefaultProvider);
    read.style = priceStyleFromText(chart->GetAttribute("Style", wxString()));
    // A period that does not parse, or exceeds INT_MAX, keeps the default of Header. One that
    // parses but is not a chart period is kept here and refused by open.
    unsigned int period = 0;
    if (parseNumber(chart->GetAttribute("Periodicity", wxString()), period) && period <= INT_MAX)
        read.period = period;
    read.volumesShown = chart->GetAttribute("Volumes", wxString()).IsSameAs("Shown", false);
    // from_chars also accepts "inf" and "nan", which is why the test below asks for a finite
    // number besides a positive one.
    double zoom = 0;
    // A zoom factor must be a positive finite number to be a zoom factor
    // at all; anything else leaves the chart's own.
    read.hasZoomFactor = parseNumber(chart->GetAttribute("ZoomFactor", wxString()), zoom) && std::isfinite(zoom) &&
                         zoom > 0;
    if (read.hasZoomFactor)
        read.zoomFactor = zoom;
    header = read;
    return Rv::eNoError;
}

// The map sorts by index, so restore meets the zones in index order whatever their order in the
// file. If two share an index, the later one replaces the earlier. The nodes still belong to doc.
std::map<long long, wxXmlNode*> zoneElements(const wxXmlDocument& doc)
{
    std::map<long long, wxXmlNode*> zones;
    const wxXmlNode* chart = chartElement(doc);
    const wxXmlNode* list = chart ? findChildNoCase(chart, "Zones") : nullptr;
    if (!list)
        return zones;
    for (wxXmlNode* child = list->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        long long index = 0;
        if (parseNumber(child->GetAttribute("Index", wxString()), index))
            zones[index] = child;
    }
    return zones;
}

// Takes siblings by the loop and children by recursion, so the call depth follows the nesting and
// not the number of nodes. Attribute values and contents are measured, names are not; null gives
// 0.
std::size_t longestText(const wxXmlNode* node)
{
    // Documents read are nested at most RvXml::kMaxDepth deep.
    std::size_t longest = 0;
    for (; node; node = node->GetNext()) {
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            longest = std::max(longest, a->GetValue().length());
        longest = std::max({longest, node->GetContent().length(), longestText(node->GetChildren())});
    }
    return longest;
}

// Works on the parsed tree, before zones are built from it. The first limit exceeded ends the
// check and supplies the message.
int checkLimits(const wxXmlDocument& doc, wxString* message)
{
    auto refuse = [message](const wxString& why) {
        if (message)
            *message = why;
        return Rv::eDataOutOfRange;
    };
    const wxXmlNode* chart = chartElement(doc);
    const wxXmlNode* list = chart ? findChildNoCase(chart, "Zones") : nullptr;
    const std::size_t zones = countElementChildren(list);
    if (zones > kMaxZones)
        return refuse(wxString::Format(_("The chart has %zu zones; a chart file holds at most %u."), zones, kMaxZones));
    std::size_t indicators = 0;
    std::size_t patterns = 0;
    std::size_t annotations = 0;
    for (const wxXmlNode* zone = list ? list->GetChildren() : nullptr; zone; zone = zone->GetNext()) {
        if (zone->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const std::size_t title = zone->GetAttribute("Title", wxString()).length();
        if (title > kMaxTitleLength)
            return refuse(wxString::Format(
                _("A zone title of the chart is %zu characters long; a chart file holds titles of at most %u."), title,
                kMaxTitleLength));
        // The zone reads its first "Indicators" and "Patterns" and every "Annots".
        bool indicatorsSeen = false;
        // Both flags start afresh for each zone. A second Indicators or Patterns list is not
        // counted, while each Annots list adds to the total.
        bool patternsSeen = false;
        for (const wxXmlNode* child = zone->GetChildren(); child; child = child->GetNext()) {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxString& name = child->GetName();
            const std::size_t count = countElementChildren(child);
            if (!indicatorsSeen && name.IsSameAs("Indicators", false)) {
                indicatorsSeen = true;
                if (count > kMaxIndicatorsPerZone)
                    return refuse(wxString::Format(
                        _("A zone of the chart has %zu indicators; a chart file holds at most %u per zone."), count,
                        kMaxIndicatorsPerZone));
                // Summed over the zones, since zones that each keep their own limit can together
                // exceed the chart's total, which is tested after the loop.
                indicators += count;
                for (const wxXmlNode* indicator = child->GetChildren(); indicator; indicator = indicator->GetNext()) {
                    wxString why;
                    if (indicator->GetType() == wxXML_ELEMENT_NODE &&
                        RvIndicator::checkDrawablesLimit(indicator, &why) != Rv::eNoError)
                        return refuse(why);
                }
            } else if (!patternsSeen && name.IsSameAs("Patterns", false)) {
                patternsSeen = true;
                patterns += count;
            } else if (name.IsSameAs("Annots", false)) {
                annotations += count;
            }
        }
    }
    if (indicators > kMaxIndicators)
        return refuse(wxString::Format(_("The chart has %zu indicators; a chart file holds at most %u."), indicators,
                                       kMaxIndicators));
    if (patterns > kMaxPatterns)
        return refuse(
            wxString::Format(_("The chart has %zu patterns; a chart file holds at most %u."), patterns, kMaxPatterns));
    if (annotations > kMaxAnnotations)
        return refuse(wxString::Format(_("The chart has %zu annotations; a chart file holds at most %u."), annotations,
                                       kMaxAnnotations));
    // Starts at the root, so texts outside the zones count too, such as the symbol or the
    // category.
    const std::size_t text = longestText(doc.GetRoot());
    if (text > kMaxTextLength)
        return refuse(
            wxString::Format(_("A text of the chart is %zu characters long; a chart file holds texts of at most %u."),
                             text, kMaxTextLength));
    return Rv::eNoError;
}

// Meant for a newly made chart: further zones are appended to those present, so a second call
// would add them again.
void restore(const wxXmlDocument& doc, const Header& header, RvChart& chart)
{
    chart.showVolumeZone(header.volumesShown);
    if (header.hasZoomFactor) {
        chart.setZoomFactor(header.zoomFactor);
        // A new chart's first layout applies its pending default zoom, which
        // would drop the factor: ask for the factor as a percentage instead.
        const double percent = std::clamp(std::round(header.zoomFactor * 100.0), 1.0, 65534.0);
        // The width is a whole percentage: 1.25 gives 125. The clamp keeps a tiny factor such as
        // 0.001 from becoming 0 and holds a factor of 1000 at 65534 instead of 100000.
        chart.setZoomWidth(static_cast<unsigned int>(percent));
    }
    // Indexes other than 0 and 1 give an order, not a position: with 0, 1, 5 and 9 in the file,
    // the last two are added one after the other at the end.
    for (const auto& [index, element] : zoneElements(doc)) {
        RvZone* zone = nullptr;
        if (index == 0)
            zone = chart.getMainZone();
        else if (index == 1)
            zone = chart.getVolumeZone();
        else
            zone = chart.insertZone(chart.numZones());
        // What a zone cannot read (an indicator unknown here) leaves the
        // rest of the chart as far as it was read.
        if (zone)
            zone->fromXML(element);
    }
}

int writeArchive(const wxXmlDocument& doc, wxOutputStream& out)
{
    wxZipOutputStream zip(out);
    bool ok = zip.PutNextEntry(kEntryName, wxDateTime::Now());
    ok = ok && doc.Save(zip, 2) && zip.IsOk();
    // Close stands before ok so that it runs after a failure too; it writes the archive's
    // directory, without which the entries cannot be found.
    ok = zip.Close() && ok;
    return ok && out.IsOk() ? Rv::eNoError : Rv::eFailedToOpenFile;
}

int readArchive(wxInputStream& in, wxXmlDocument& doc, wxString* message)
{
    const wxString corrupt = _("Could not open because file supplied appears to be corrupt.");
    // A comment is of no use here, and one of the longest the format allows
    // would hide the archive from the toolkit.
    const wxFileOffset endRecord = commentedEndRecord(in);
    // Declared before zip, which reads through it, so that it is destroyed after zip.
    std::unique_ptr<ArchiveWithoutComment> uncommented;
    if (endRecord != wxInvalidOffset)
        uncommented = std::make_unique<ArchiveWithoutComment>(in, endRecord);
    wxZipInputStream zip(uncommented ? *uncommented : in);
    // Both sides of the comparison use the toolkit's internal name form, which drops a folder's
    // trailing slash; a folder called chart.xml therefore matches and has to be caught further
    // down.
    const wxString wanted = wxZipEntry::GetInternalName(kEntryName);
    std::unique_ptr<wxZipEntry> entry;
    while (zip.IsOk()) {
        entry.reset(zip.GetNextEntry());
        if (!entry || entry->GetInternalName() == wanted)
            break;
    }
    if (!entry || entry->GetInternalName() != wanted) {
        if (message)
            *message = corrupt;
        return Rv::eDataNotFound;
    }
    if (entry->IsDir()) {
        if (message)
            *message = wxString::Format(_("The archive holds \"%s\" as a folder, not as the chart."), kEntryName);
        return Rv::eDataNotFound;
    }
    // Read in pieces up to one byte past the cap, whatever sizes the archive
    // claims, so a hostile entry never makes a large allocation.
    std::vector<char> text;
    char chunk[64 * 1024];
    while (true) {
        zip.Read(chunk, sizeof chunk);
        const size_t got = zip.LastRead();
        // Tested before the bytes are added, so text never grows past the cap; exactly kMaxBytes
        // is still accepted.
        if (text.size() + got > RvXml::kMaxBytes) {
            if (message)
                *message = wxString::Format(_("The chart in the file is larger than %zu bytes and is not read."),
                                            RvXml::kMaxBytes);
            return Rv::eDataOutOfRange;
        }
        text.insert(text.end(), chunk, chunk + got);
        if (got == 0 || zip.GetLastError() != wxSTREAM_NO_ERROR)
            break;
    }
    // Reaching the end of the entry is the one good outcome; an entry cut short or damaged stops
    // with another error.
    if (zip.GetLastError() != wxSTREAM_EOF) {
        if (message)
            *message = corrupt;
        return Rv::eDataNotFound;
    }
    // A parse failure becomes eBadFormat whatever loadBuffer returned, which leaves
    // eDataOutOfRange to mean the size cap alone. save depends on that when it words its message.
    const int rc = RvXml::loadBuffer(text.data(), text.size(), doc, message);
    return rc == Rv::eNoError ? rc : Rv::eBadFormat;
}

// path is not touched before the last step, so a chart that breaks a limit or cannot be read back
// leaves an existing file as it was.
int save(const RvChartist& chartist, const wxString& path, wxString* message)
{
    wxXmlDocument doc;
    buildDocument(chartist, doc);
    // The archive in memory, read back as a file is opened: what cannot be
    // opened again is not written.
    wxString why;
    int rc = checkLimits(doc, &why);
    wxMemoryOutputStream memory;
    if (rc == Rv::eNoError)
        rc = writeArchive(doc, memory) == Rv::eNoError ? Rv::eNoError : Rv::eDataOutOfRange;
    // The input stream below reads this buffer without copying it, so memory must stay unchanged
    // until the read-back is done.
    const wxStreamBuffer* buffer = memory.GetOutputStreamBuffer();
    const size_t size = memory.GetLength();
    if (rc == Rv::eNoError) {
        wxMemoryInputStream in(buffer->GetBufferStart(), size);
        wxXmlDocument back;
        rc = readArchive(in, back, &why);
        if (rc == Rv::eDataOutOfRange)
            why = wxString::Format(_("The chart is larger than %zu bytes, more than a chart file holds."),
                                   RvXml::kMaxBytes);
        // The limits are checked again on the tree as read back, since that is the one open will
        // see. Other read-back failures are reported as eDataOutOfRange too.
        rc = rc == Rv::eNoError ? checkLimits(back, &why) : Rv::eDataOutOfRange;
    }
    if (rc == Rv::eNoError)
        rc = RvSafeFile::write(path, memory, &why);
    if (rc != Rv::eNoError && message) {
        *message = wxString::Format(_("The chart could not be saved to '%s'."), path);
        if (!why.empty())
            *message += "\n" + why;
    }
    return rc;
}

// Tests on the file come before the database lookups, and those before the chartist is made. out
// is cleared at the start and set at the very end, so a refusal at any step leaves it null.
int open(const wxString& path, RvDatabase* database, RvObjectSmartPtr<RvChartist>& out, wxString* message)
{
    out = nullptr;
    const auto refuse = [message](int code, const wxString& why) {
        if (message)
            *message = why;
        return code;
    };
    const wxFileName name(path);
    if (!name.FileExists())
        return refuse(Rv::eFailedToOpenFile, _("File does not exist.\nPlease select an existing file."));
    if (!name.GetExt().IsSameAs("VRKC", false))
        return refuse(Rv::eFailedToOpenFile, _("Invalid format."));

    // Lives outside the block below, because the tree is still needed after the block's end has
    // closed the file and let logging resume.
    wxXmlDocument doc;
    {
        wxLogNull quiet;  // the reason is returned, not logged
        // Opened here rather than by the stream, whose failure loses why.
        wxFFile file(wxFopen(path, "rb"));
        if (!file.IsOpened())
            return refuse(Rv::eFailedToOpenFile,
                          wxString::Format(_("The file cannot be read: %s."), wxSysErrorMsgStr(errno)));
        wxFFileInputStream in(file);
        if (const int rc = readArchive(in, doc, message); rc != Rv::eNoError)
            return rc;
    }
    Header header;
    if (const int rc = readHeader(doc, header, message); rc != Rv::eNoError)
        return rc;
    if (!isChartPeriod(header.period))
        return refuse(Rv::eInvalidData, wxString::Format(_("Periodicity %u is not supported."), header.period));
    // Done before the security is looked up, so an oversized document is refused before a chart is
    // made for it.
    if (const int rc = checkLimits(doc, message); rc != Rv::eNoError)
        return rc;

    RvCategory* category = database ? database->getCategory(header.category.utf8_str(), header.dataProvider.utf8_str())
                                    : nullptr;
    if (!category)
        return refuse(Rv::eObjectNotFound, wxString::Format(_("Category %s could not be found."), header.category));
    RvSecurity* security = category->getSecurity(static_cast<const char*>(header.symbol.mb_str()));
    if (!security)
        return refuse(Rv::eObjectNotFound, wxString::Format(_("Security %s could not be found."), header.symbol));
    // Held by the smart pointer from the start, so the refusals below need no cleanup of their
    // own.
    RvObjectSmartPtr<RvChartist> chartist(new RvChartist(security, static_cast<Rv::RvPeriod>(header.period), nullptr));
    if (!chartist->getChart())
        return refuse(Rv::eInvalidObject,
                      wxString::Format(_("No chart could be made for security %s."), header.symbol));
    // Asked before restore, so no zones are read for a chart that is then refused.
    if (!hasDailyPrices(*chartist))
        return refuse(Rv::eFailedToGetHistory,
                      _("Failed to get price history.\nPlease check you internet connection."));
    chartist->setPriceObjType(static_cast<Rv::RvPriceObjType>(header.style));
    restore(doc, header, *chartist->getChart());
    out = chartist;
    return Rv::eNoError;
}

}  // namespace RvChartDocument
