#include "plugins/quote_fetcher/rv_index_file.h"

#include "core/rv_error.h"
#include "core/rv_safe_file.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

const char* const indexFilePattern = "??.*.*.txt";

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isTickerChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// A ticker is usable when it holds at least one ASCII letter, digit or underscore.
bool acceptedTicker(const std::string& ticker)
{
    return std::any_of(ticker.begin(), ticker.end(), isTickerChar);
}

void parseLine(RvIndexEntries& entries, const std::string& line)
{
    std::size_t end = line.size();
    // A CR of a CR LF line end is no part of the name or ticker.
    if (end > 0 && line[end - 1] == '\r')
        --end;
    const std::size_t tickerEnd = std::min(end, line.find_first_of(" \t"));
    std::string ticker = line.substr(0, tickerEnd);
    if (ticker.empty() || !acceptedTicker(ticker))
        return;
    std::size_t from = tickerEnd;
    while (from < end && isBlank(line[from]))
        ++from;
    std::size_t to = end;
    while (to > from && isBlank(line[to - 1]))
        --to;
    entries[ticker] = line.substr(from, to - from);
}

bool writable(const std::string& ticker)
{
    return acceptedTicker(ticker) &&
           std::none_of(ticker.begin(), ticker.end(), [](char c) { return isBlank(c) || isControl(c); });
}

// Through a temporary file (a hidden name that the index pattern never
// matches); failures are the caller's to weigh, never a message box.
bool writeFileReplacing(const wxString& path, const std::string& bytes)
{
    return RvSafeFile::write(path, bytes.data(), bytes.size()) == Rv::eNoError;
}

bool readWholeFile(const wxString& path, std::string& text)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet;
    wxFile in(path);
    if (!in.IsOpened())
        return false;
    const wxFileOffset length = in.Length();
    if (length < 0)
        return false;
    text.assign(static_cast<std::size_t>(length), '\0');
    const ssize_t got = length ? in.Read(&text[0], text.size()) : 0;
    if (got < 0)
        return false;
    text.resize(static_cast<std::size_t>(got));
    return true;
}

}  // namespace

void parseIndexText(RvIndexEntries& entries, const std::string& text)
{
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t lf = text.find('\n', from);
        if (lf == std::string::npos)
            lf = text.size();
        parseLine(entries, text.substr(from, lf - from));
        from = lf + 1;
    }
}

void readIndexFile(RvIndexEntries& entries, const wxString& path)
{
    std::string text;
    if (readWholeFile(path, text))
        parseIndexText(entries, text);
}

bool writeIndexFile(const wxString& path, const RvIndexEntries& entries)
{
    std::string bytes;
    for (const auto& entry : entries) {
        if (!writable(entry.first))
            continue;
        std::string name = entry.second;
        std::replace_if(name.begin(), name.end(), isControl, ' ');
        bytes += entry.first;
        bytes += '\t';
        bytes += name;
        bytes += '\n';
    }
    return writeFileReplacing(path, bytes);
}

bool mergeIndexFiles(const wxString& cachedPath, const wxString& installedPath)
{
    RvIndexEntries entries;
    readIndexFile(entries, installedPath);
    readIndexFile(entries, cachedPath);
    return writeIndexFile(cachedPath, entries);
}

bool copyIndexFile(const wxString& from, const wxString& to)
{
    return RvSafeFile::copy(from, to) == Rv::eNoError;
}

bool appendIndexLine(const wxString& path, const std::string& ticker, const std::string& name)
{
    wxLogNull quiet;
    if (!writable(ticker))
        return false;
    std::string clean = name;
    std::replace_if(clean.begin(), clean.end(), isControl, ' ');
    // The file is written anew with the line at its end: a failed or killed
    // write leaves it as it was, never with part of a line.
    std::string bytes;
    if (wxFileName::FileExists(path) && !readWholeFile(path, bytes))
        return false;
    bytes += "\n" + ticker + "\t" + clean;
    return writeFileReplacing(path, bytes);
}

bool isValidCategoryName(const wxString& name)
{
    if (name.empty() || name.Contains("..") || name.find_first_of("/\\") != wxString::npos)
        return false;
    for (wxUniChar c : name) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}
