#pragma once
// Chart files (".vrkc"): a ZIP archive with one entry "chart.xml" holding the
// security (by category, data provider and ticker), period, price style,
// volume visibility, zoom factor and every zone of one chart. Building and
// reading the document, the archive around it and restoring a chartist from
// it need no window; the file dialogs and messages live with the frames.
//
// Numbers are written and read without the locale. Files come from anywhere:
// the entry is read only up to RvXml::kMaxBytes, a document asking for more
// than the limits below is refused before any of it is used, and zone
// elements are keyed by their "Index" in a map, never used to size anything.
// The writer holds itself to the same limits, so what is saved opens again.

#include "core/rv_object.h"
#include "core/rv_types.h"

#include <wx/string.h>

#include <cstddef>
#include <map>
#include <string>

class RvChart;
class RvChartist;
class RvDatabase;
class wxInputStream;
class wxOutputStream;
class wxXmlDocument;
class wxXmlNode;

namespace RvChartDocument {

// The archive's one entry.
extern const char* const kEntryName;
// The provider a file without "DataProvider" means.
extern const char* const kDefaultProvider;

// What one chart file may hold, far above what a person makes.
constexpr unsigned int kMaxZones = 200;
constexpr unsigned int kMaxIndicatorsPerZone = 200;
// Indicators and patterns of all zones together (each is computed over the
// history), and annotations of all zones and periods.
constexpr unsigned int kMaxIndicators = 500;
constexpr unsigned int kMaxPatterns = 200;
constexpr unsigned int kMaxAnnotations = 10000;
// Characters of a zone title, and of any other text or attribute value.
constexpr unsigned int kMaxTitleLength = 1000;
constexpr unsigned int kMaxTextLength = 10000;

// "Line" for 1, "Bar" for 2, "Candle" for anything else.
wxString priceStyleToText(int type);
// "Bar" 2, "Line" 1 (any case); anything else 3.
int priceStyleFromText(const wxString& text);

// What the chart element says about the chart to open.
struct Header {
    wxString category;
    wxString symbol;
    wxString dataProvider = kDefaultProvider;
    int style = Rv::ePriceObjCandle;
    unsigned int period = Rv::eDaily;
    bool volumesShown = false;
    bool hasZoomFactor = false;
    double zoomFactor = 1.0;
};

// A document with the root, the chart element carrying the header and an
// empty "Zones" element, which is returned (owned by the document).
wxXmlNode* makeDocument(const Header& header, wxXmlDocument& doc);
// The header of the chartist's chart (security of its calculator).
Header headerOf(const RvChartist& chartist);
// The whole document of a chartist's chart: header and every zone with its
// "Index" and "Type".
void buildDocument(const RvChartist& chartist, wxXmlDocument& doc);

// The first child of the root named "Chart" in any case, or null.
wxXmlNode* chartElement(const wxXmlDocument& doc);
// Reads the header; eBadFormat without the chart element, "Category" or
// "Symbol" (attribute names match exactly), *message (when given) saying
// which is missing.
int readHeader(const wxXmlDocument& doc, Header& header, wxString* message = nullptr);
// The zone elements by their "Index" (a base-10 integer, possibly negative);
// elements without one, or with another text, are left out, and a later
// element wins over an earlier one of the same index. Empty without "Zones".
std::map<long long, wxXmlNode*> zoneElements(const wxXmlDocument& doc);
// 0 when the document keeps within the limits above, else eDataOutOfRange
// with *message (when given) saying which limit it passes.
int checkLimits(const wxXmlDocument& doc, wxString* message = nullptr);
// The longest attribute value or text content under `node` (itself
// included), in characters.
std::size_t longestText(const wxXmlNode* node);

// Volume visibility and zoom factor of the header, then the zones: index 0
// into the main zone, 1 into the volume zone, every other index (ascending)
// into a new zone appended at the bottom.
void restore(const wxXmlDocument& doc, const Header& header, RvChart& chart);

// Writes the archive with the document as its one entry, dated now; 0, or
// eFailedToOpenFile when the stream refuses the data.
int writeArchive(const wxXmlDocument& doc, wxOutputStream& out);
// Reads the archive's "chart.xml" (exact case) into doc. Returns 0, or
//   eDataNotFound    no such entry, a folder of that name, or not a
//                    readable archive (corrupt);
//   eDataOutOfRange  the entry is larger than RvXml::kMaxBytes;
//   eBadFormat       the entry is no XML document (or one nested deeper
//                    than RvXml::kMaxDepth).
// *message (when given) says why; doc is unchanged on an error.
int readArchive(wxInputStream& in, wxXmlDocument& doc, wxString* message = nullptr);

// The chartist's chart into a file: the archive is made in memory and read
// back as open() reads it, then written to a temporary file beside the
// target and renamed over it (RvSafeFile), so a failed save leaves an
// existing file whole. 0; eDataOutOfRange (nothing written) for a chart past
// the limits above or RvXml::kMaxBytes; eFailedToOpenFile when the file
// cannot be written. *message says what failed.
int save(const RvChartist& chartist, const wxString& path, wxString* message = nullptr);

// Opens a chart file into a new chartist on the database's security. 0 with
// `out` set, or an error code with `out` null and *message saying why, in
// words for the user (the caller names the file).
//   eFailedToOpenFile   missing or unreadable file, wrong extension;
//   eDataNotFound       no "chart.xml" or not an archive (corrupt);
//   eDataOutOfRange     the entry is too large, or the chart passes a limit;
//   eBadFormat          unparsable XML, no chart element, category or symbol;
//   eInvalidData        a "Periodicity" that is none of the five chart periods;
//   eObjectNotFound     no such category or security;
//   eInvalidObject      no chart could be made on the security;
//   eFailedToGetHistory the security gives no daily prices.
int open(const wxString& path, RvDatabase* database, RvObjectSmartPtr<RvChartist>& out, wxString* message);

}  // namespace RvChartDocument
