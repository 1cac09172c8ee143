#include "core/rv_xml_utils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <string>

#include <wx/datetime.h>

#include "core/rv_utils.h"

namespace {

// Scanner for the narrow pen text: literals match exactly, numbers skip
// leading blanks like scanf does, and a number that does not fit is a
// failed read rather than undefined behaviour.
class PenTextScanner {
public:
    explicit PenTextScanner(const std::string& text) : m_p(text.c_str()) {}

    bool literal(const char* expected)
    {
        for (; *expected; ++expected, ++m_p)
            if (*m_p != *expected)
                return false;
        return true;
    }

    bool number(long long minValue, long long maxValue, long long& value)
    {
        while (std::isspace(static_cast<unsigned char>(*m_p)))
            ++m_p;
        if (!std::isdigit(static_cast<unsigned char>(*m_p)) && *m_p != '-' && *m_p != '+')
            return false;
        char* end = nullptr;
        errno = 0;
        const long long parsed = std::strtoll(m_p, &end, 10);
        if (end == m_p || errno == ERANGE || parsed < minValue || parsed > maxValue)
            return false;
        m_p = end;
        value = parsed;
        return true;
    }

private:
    const char* m_p;
};

}  // namespace

wxString penToString(const wxPen& pen)
{
    if (!pen.IsOk())
        return wxString();
    const wxColour colour = pen.GetColour();
    const unsigned int rgb = colour.IsOk() ? colour.GetRGB() : 0u;
    return wxString::Format("Color:%u;Width:%d;Style:%d", rgb, pen.GetWidth(), static_cast<int>(pen.GetStyle()));
}

const wxPenStyle kPenStyles[kPenStyleCount] = {
    wxPENSTYLE_SOLID, wxPENSTYLE_DOT, wxPENSTYLE_LONG_DASH, wxPENSTYLE_SHORT_DASH, wxPENSTYLE_DOT_DASH,
};

bool isPickablePen(long long width, long long style)
{
    return width >= 1 && width <= kPenWidthCount &&
           std::find(std::begin(kPenStyles), std::end(kPenStyles), style) != std::end(kPenStyles);
}

bool penFromString(wxPen& pen, const wxString& text)
{
    const std::string narrow(text.utf8_str());
    PenTextScanner scan(narrow);
    long long rgb = 0, width = 0, style = 0;
    if (!scan.literal("Color:") || !scan.number(0, UINT_MAX, rgb) || !scan.literal(";Width:") ||
        !scan.number(INT_MIN, INT_MAX, width) || !scan.literal(";Style:") || !scan.number(INT_MIN, INT_MAX, style))
        return false;
    // Drawing code sizes hit areas and arrow heads by the width: a file
    // gives only what the program itself could have written.
    if (!isPickablePen(width, style))
        return false;
    wxColour colour;
    colour.SetRGB(static_cast<wxUint32>(rgb & 0xFFFFFF));
    if (!pen.IsOk())
        pen = wxPen(colour, static_cast<int>(width), static_cast<wxPenStyle>(style));
    else {
        pen.SetColour(colour);
        pen.SetWidth(static_cast<int>(width));
        pen.SetStyle(static_cast<wxPenStyle>(style));
    }
    return true;
}

unsigned int integerValue(const wxString& text)
{
    const std::string s = text.ToStdString();
    return static_cast<unsigned int>(std::strtol(s.c_str(), nullptr, 10));
}

unsigned int leadingDigits(const wxString& text)
{
    unsigned long long value = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<unsigned int>(c - '0');
        if (value > 0xFFFFFFFFull)
            return 0xFFFFFFFFu;
    }
    return static_cast<unsigned int>(value);
}

wxXmlNode* findChildNoCase(const wxXmlNode* parent, const wxString& name)
{
    if (!parent)
        return nullptr;
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext()) {
        // The toolkit names text, CDATA and comment nodes "text", "cdata" and
        // "comment"; those are no names, or a lookup of "Text" would return
        // the text in front of the element.
        const wxXmlNodeType type = child->GetType();
        if (type == wxXML_TEXT_NODE || type == wxXML_CDATA_SECTION_NODE || type == wxXML_COMMENT_NODE)
            continue;
        if (child->GetName().IsSameAs(name, false))
            return child;
    }
    return nullptr;
}

wxString formatTimestamp(const int64_t& timestamp, const wxString& format)
{
    const RvTimestampParts parts = RvUtils::splitTimestamp(timestamp);
    // Digits that name no calendar date give no text rather than a toolkit
    // assertion.
    if (parts.month < 1 || parts.month > 12 || parts.year < 1 || parts.hour > 23 || parts.minute > 59 ||
        parts.second > 59)
        return wxString();
    const auto month = static_cast<wxDateTime::Month>(parts.month - 1);
    if (parts.day < 1 || parts.day > wxDateTime::GetNumberOfDays(month, parts.year))
        return wxString();
    const wxDateTime dateTime(parts.day, month, parts.year, parts.hour, parts.minute, parts.second, 0);
    return dateTime.Format(format, wxDateTime::Local);
}

size_t countElementChildren(const wxXmlNode* node)
{
    size_t count = 0;
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            ++count;
    return count;
}
