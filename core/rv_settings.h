#pragma once
// The program's settings store: vendor "Tollivane", application
// "Quarvel Pro 2012", kept in a local file.
//
// The file may hold garbage. What cannot be read is left at its default,
// and instead of one log line per faulty line the store keeps one text for
// the user (readProblem), which the application shows once.

#include <wx/fileconf.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>

class RvLogCapture;

// Collects what the toolkit logs while it lives, in place of the active log
// target (the store is made on the GUI thread, before any other runs).
class RvSettingsReadLog {
protected:
    RvSettingsReadLog();
    ~RvSettingsReadLog();
    // Puts the previous log target back; the faults logged until then, and
    // the first of them.
    std::size_t stopCapture(wxString& first);

private:
    std::unique_ptr<RvLogCapture> m_capture;
};

// The settings log first reads the file, with its faults captured. They are
// written through a temporary file renamed over the old one (RvSafeFile),
// never by the toolkit's own writer, which removes the old file first.
class wxConfigEx : private RvSettingsReadLog, public wxFileConfig {
public:
    wxConfigEx();
    // Writes what changed (Flush).
    ~wxConfigEx() override;

    // Writes the settings when they differ from what was read or last
    // written; true when nothing needed writing, the file is kept unchanged
    // (keepFileUnchanged) or the write worked, else
    // false with the failure and the system's reason logged as an error (the
    // file then stays as it was). A failure the last flush logged already is
    // not logged again.
    bool Flush(bool currentOnly = false) override;

    // Empty when the file read cleanly (or is not there); else the text to
    // tell the user: the file could not be read in full and the defaults
    // are used for what could not be read.
    const wxString& readProblem() const { return m_readProblem; }

    // From now on the file is never written: a copy of the program that runs
    // beside another leaves the settings as the other one saves them.
    void keepFileUnchanged();

private:
    // The settings as the file holds them.
    std::string text();

    wxString m_readProblem;
    bool m_fileKept = false;
    wxString m_path;
    std::string m_written;    // what was read or last written
    wxString m_failureShown;  // the failure logged since the last write that worked
};
