#pragma once
// The one reader of the program's XML files (templates, trading systems,
// charts). Files come from disk and may be damaged or hostile: what is read
// is bounded in size and in element nesting before any of it is used, so a
// bad file gives an error instead of exhausting time, memory or the stack.

#include <wx/string.h>

#include <cstddef>
#include <string>

class wxXmlDocument;

namespace RvXml {

// Larger files (and files whose entities expand past it) are refused; the
// program's own files stay far below it.
constexpr std::size_t kMaxBytes = 8u * 1024u * 1024u;
// Elements nested deeper are refused; the program's files use a handful of
// levels.
constexpr unsigned int kMaxDepth = 64;

// Reads the XML file at path into doc, replacing what doc held. The tree is
// the one the toolkit's own loader builds: text nodes that are white space
// only are left out, a run of text is one node. Returns 0, or
//   eFailedToOpenFile  the path is no regular file or cannot be read;
//   eDataOutOfRange    the file, or its text, is larger than kMaxBytes, or
//                      elements nest deeper than kMaxDepth;
//   eBadFormat         the text is not well-formed XML or has no root.
// On an error doc is unchanged and *message (when given) says why.
int loadFile(const wxString& path, wxXmlDocument& doc, wxString* message = nullptr);

// The bytes of the file at path as loadFile reads them, to be parsed by
// loadBuffer: 0, eFailedToOpenFile or eDataOutOfRange (larger than
// kMaxBytes; one byte more is read from a file that grew while it was read,
// which loadBuffer refuses). On an error bytes is unchanged and *message
// (when given) says why.
int readFile(const wxString& path, std::string& bytes, wxString* message = nullptr);

// The same for XML text in memory.
int loadBuffer(const void* data, std::size_t size, wxXmlDocument& doc, wxString* message = nullptr);

}  // namespace RvXml
