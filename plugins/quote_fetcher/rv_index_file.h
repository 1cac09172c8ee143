#pragma once
// Index files of the quote provider: one text file per category, named after
// it ("US.NYSE.STOCK.txt"), one security per line: ticker, blanks or TABs,
// name. The files hold UTF-8 text.
#include <wx/string.h>

#include <map>
#include <string>

// Ticker to name, ordered by ticker byte by byte.
typedef std::map<std::string, std::string> RvIndexEntries;

// Names the folders are searched with: two characters, a dot, text, a dot,
// text, ".txt".
extern const char* const indexFilePattern;

// Adds the lines of the text to entries; a later line with the same ticker
// replaces the name. A CR before LF ends the line's text; a line whose ticker
// holds no ASCII letter, digit or underscore is ignored.
void parseIndexText(RvIndexEntries& entries, const std::string& text);

// parseIndexText over the file's content; a missing or unreadable file adds
// nothing.
void readIndexFile(RvIndexEntries& entries, const wxString& path);

// The file's content (ticker, TAB, name, LF in map order), written to a
// temporary file beside it and renamed over it, so a failed write leaves the
// old file whole. Entries whose ticker could not be read back are left out;
// control characters in names are written as blanks.
bool writeIndexFile(const wxString& path, const RvIndexEntries& entries);

// The installed file's entries overlaid by the cached file's (a ticker in
// both keeps its cached name), written to the cached file.
bool mergeIndexFiles(const wxString& cachedPath, const wxString& installedPath);

// A byte-for-byte copy, written beside the target and renamed over it.
bool copyIndexFile(const wxString& from, const wxString& to);

// Appends one security to the file (creating it): LF, ticker, TAB, name.
bool appendIndexLine(const wxString& path, const std::string& ticker, const std::string& name);

// Category names become file names: refused when empty or holding a path
// separator, "..", or a control character.
bool isValidCategoryName(const wxString& name);
