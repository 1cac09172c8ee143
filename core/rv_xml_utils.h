#pragma once
// Small text helpers shared by the file formats and views: a pen as one
// attribute text, the number an attribute starts with, a case-insensitive
// child lookup and timestamp display text.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/pen.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

// "Color:<rgb>;Width:<w>;Style:<s>", the RGB value with red in the lowest
// byte. An invalid pen gives an empty text.
wxString penToString(const wxPen& pen);

// The pens a person can pick (the pen picker lists them): widths 1 to
// kPenWidthCount, each in one of kPenStyles.
constexpr int kPenWidthCount = 5;
constexpr int kPenStyleCount = 5;
extern const wxPenStyle kPenStyles[kPenStyleCount];
bool isPickablePen(long long width, long long style);

// Reads the form written by penToString from the start of `text`. Only when
// all three numbers are read and give a pickable pen are they set into `pen`
// (colour opaque) and true returned; otherwise the pen is left alone.
bool penFromString(wxPen& pen, const wxString& text);

// The leading decimal digits of a text as a number, saturating at 2^32 - 1
// (0 when there are none).
unsigned int leadingDigits(const wxString& text);

// The integer value of a text as the runtime's atoi reads it (0 when none),
// taken as unsigned.
unsigned int integerValue(const wxString& text);

// Reads the number `s` starts with like the runtime's atoi/atof, but in the C
// locale whatever the user's (these texts are stored in files): leading white
// space and one '+' are skipped. Where the number ends, or null when no
// number leads the text or it does not fit T.
template <class T>
const char* readLeadingNumber(const std::string& s, T& value)
{
    const char* p = s.c_str();
    const char* end = p + s.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    if (p < end && *p == '+')
        ++p;
    const auto parsed = std::from_chars(p, end, value);
    return parsed.ec == std::errc() ? parsed.ptr : nullptr;
}

// A new T read from the element by its fromXML, or null when that fails.
template <class T>
T* newFromXml(const wxXmlNode* node)
{
    auto* object = new T;
    if (object->fromXML(node) != 0) {
        delete object;
        return nullptr;
    }
    return object;
}

// A clone of the prototype that `registry` holds under `name`, or null for
// an empty or unknown name.
template <class Registry>
auto cloneRegistered(const Registry& registry, const wxString& name) -> decltype(registry.getPrototype(name)->clone())
{
    if (name.empty())
        return nullptr;
    const auto* prototype = registry.getPrototype(name);
    return prototype ? prototype->clone() : nullptr;
}

// First child whose name equals `name` ignoring case, or null. Text, CDATA
// and comment nodes have no name and never match.
wxXmlNode* findChildNoCase(const wxXmlNode* parent, const wxString& name);

// How many element children a node has (0 for null).
size_t countElementChildren(const wxXmlNode* node);

// A timestamp (YYYYMMDDhhmmss + milliseconds digits) as local date-time text
// in the toolkit's strftime-like `format`, e.g. "%x".
wxString formatTimestamp(const int64_t& timestamp, const wxString& format);
