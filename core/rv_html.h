#pragma once
// The one escaper of text put into HTML (reports, the help books). Header
// only, on the standard library alone: the help book writer uses it without
// the model library.

#include <string>
#include <string_view>

// The text with the five characters that HTML gives a meaning (& < > " ')
// written as entities, safe in element content and quoted attribute values;
// other bytes, UTF-8 sequences among them, pass as they are.
inline std::string rvEscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
