#pragma once
// Small text helpers shared by the file formats and views: a pen as one
// attribute text, a case-insensitive child lookup and timestamp display text.

#include <cstddef>
#include <cstdint>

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

// First child whose name equals `name` ignoring case, or null. Text, CDATA
// and comment nodes have no name and never match.
wxXmlNode* findChildNoCase(const wxXmlNode* parent, const wxString& name);

// How many element children a node has (0 for null).
size_t countElementChildren(const wxXmlNode* node);

// A timestamp (YYYYMMDDhhmmss + milliseconds digits) as local date-time text
// in the toolkit's strftime-like `format`, e.g. "%x".
wxString formatTimestamp(const int64_t& timestamp, const wxString& format);
