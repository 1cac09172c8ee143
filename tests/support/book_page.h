#pragma once
// Pages read out of a help book (a zip archive) through the toolkit's virtual
// file system, as the help window reads them.

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/sstream.h>

#include <memory>

namespace qtest {

inline void addArchiveHandler()
{
    if (!wxFileSystem::HasHandlerForPath("file:x.htb#zip:x"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
}

// The text of a page inside a book, or an empty string when there is none.
inline wxString pageText(const wxString& book, const wxString& page)
{
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(wxFileSystem::FileNameToURL(book) + "#zip:" + page));
    if (!file)
        return wxString();
    wxStringOutputStream out;
    file->GetStream()->Read(out);
    return out.GetString();
}

}  // namespace qtest
