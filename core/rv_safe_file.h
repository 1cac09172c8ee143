#pragma once
// Writing the program's files so that no failure leaves a damaged or partial
// file behind: the bytes go to a temporary file in the target's folder
// (".<name>.saving-XXXXXX"), every write is checked, the data is flushed to
// disk and the temporary file is renamed over the target. A failed write
// removes the temporary file and leaves an existing target as it was.
//
// A save that was killed leaves its temporary file behind. Each temporary
// file is locked (flock) while its save runs, so a later write into the same
// folder removes those whose lock nobody holds, and never one that another
// running save is still writing.

#include <wx/string.h>

#include <cstddef>

class wxXmlDocument;

namespace RvSafeFile {

// Whether a file name (without folder) is one of our temporary files.
bool isTemporaryName(const wxString& name);

// Removes the temporary files of saves that no longer run from a folder.
void removeStaleTemporaries(const wxString& folder);

// Writes `size` bytes as the file at `path` (see above); the file keeps the
// permissions of the file it replaces, a new one gets what the umask allows.
// Stale temporary files of the folder are removed first. 0, or
// eFailedToOpenFile when the folder or the disk refuses (the target is then
// unchanged).
int write(const wxString& path, const void* data, std::size_t size);

// The document as the program writes XML (UTF-8, indented by 2) through
// write(), after checking that it reads back through the bounded loader
// (RvXml): eDataOutOfRange, with nothing written, for a document larger than
// the loader reads or one that would not read back (a character XML cannot
// hold); *message (when given) then says why.
int writeXml(const wxXmlDocument& doc, const wxString& path, wxString* message = nullptr);

}  // namespace RvSafeFile
