#pragma once
// Writing the program's files so that no failure leaves a damaged or partial
// file behind: the bytes go to a temporary file in the target's folder
// (".<name>.quarvel-save-<16 hexadecimal digits>", the name shortened where
// the whole would not fit the folder's name limit), every write is checked,
// the data is flushed to disk, the temporary file is renamed over the
// target and the folder is flushed, so that the rename lasts. A failed write
// removes the temporary file and leaves an existing target as it was.
//
// A target that is a symbolic link stays one: the file at the end of its
// chain of links is written (and made where the link names a file that does
// not exist yet), with the temporary file in that file's folder.
//
// A save that was killed leaves its temporary file behind. Each temporary
// file is locked (flock) while its save runs, so a later write into the same
// folder removes those whose lock nobody holds, and never one that another
// running save is still writing. Only files that carry the name the program
// gives its temporary files, are plain files of the user with one name and
// are not locked count as stale: the user's own files are never touched.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

class wxMemoryOutputStream;
class wxXmlDocument;

namespace RvSafeFile {

// Whether a file name (without folder) is one of our temporary files.
bool isTemporaryName(const wxString& name);

// The temporary file name for a target file name (bytes, without folder)
// with the given random number, at most `nameMax` bytes: the target's name
// is cut (at a UTF-8 character's start) where the whole would be longer.
std::string temporaryName(const std::string& name, std::uint64_t random, std::size_t nameMax);

// Removes the temporary files of saves that no longer run from a folder.
void removeStaleTemporaries(const wxString& folder);

// Writes `size` bytes as the file at `path` (see above); the file keeps the
// permissions of the file it replaces, a new one gets what the umask allows.
// Stale temporary files of the folder are removed first. 0, or
// eFailedToOpenFile when the folder or the disk refuses (the target is then
// unchanged, unless only the flush of the folder after the rename failed) or
// the links form a loop; *reason (when given) then holds the system's reason
// ("No space left on device", "Too many levels of symbolic links").
int write(const wxString& path, const void* data, std::size_t size, wxString* reason = nullptr);

// The bytes written to a memory stream, through write().
int write(const wxString& path, const wxMemoryOutputStream& bytes, wxString* reason = nullptr);

// The file `from` written as `to` through write(); a source that cannot be
// read is eFailedToOpenFile with the system's reason, and `to` stays as it was.
int copy(const wxString& from, const wxString& to, wxString* reason = nullptr);

// The document as the program writes XML (UTF-8, indented by 2) through
// write(), after checking that it reads back through the bounded loader
// (RvXml): eDataOutOfRange, with nothing written, for a document larger than
// the loader reads or one that would not read back (a character XML cannot
// hold); *message (when given) then says why. A failed write is
// eFailedToOpenFile with the system's reason in *message.
int writeXml(const wxXmlDocument& doc, const wxString& path, wxString* message = nullptr);

}  // namespace RvSafeFile
