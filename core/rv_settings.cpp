/*
 * Captures the faults logged while the settings file is read, and later saves the settings only
 * when their serialised text has changed. The order of the base classes matters: RvSettingsReadLog
 * is constructed first, so its capture is already the log target when wxFileConfig reads the file.
 * The constructor then ends the capture and turns the faults into one text, and Flush compares
 * against the text kept from the read or the last write.
 */
#include "core/rv_settings.h"

#include "core/rv_error.h"
#include "core/rv_safe_file.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

class RvLogCapture : public wxLog {
public:
    RvLogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~RvLogCapture() override { restore(); }

    void restore()
    {
        // Runs from stopCapture and again from the destructor; the flag keeps the second call from
        // displacing a target set in between.
        if (!m_restored)
            wxLog::SetActiveTarget(m_previous);
        m_restored = true;
    }

    std::size_t count = 0;
    wxString first;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        // wxWidgets gives severe levels lower numbers, so errors and warnings are counted and
        // plain messages dropped.
        if (level > wxLOG_Warning)
            return;
        if (count++ == 0)
            first = message;
    }

private:
    wxLog* m_previous;
    bool m_restored = false;
};

RvSettingsReadLog::RvSettingsReadLog() : m_capture(std::make_unique<RvLogCapture>())
{
}

// Defined here because unique_ptr needs the complete RvLogCapture to delete it.
RvSettingsReadLog::~RvSettingsReadLog() = default;

std::size_t RvSettingsReadLog::stopCapture(wxString& first)
{
    m_capture->restore();
    first = m_capture->first;
    return m_capture->count;
}

wxConfigEx::wxConfigEx()
    // A registry-style store saves nothing on this platform: use a local file.
    : wxFileConfig("Quarvel Pro 2012", "Tollivane", wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE),
      m_path(GetLocalFileName("Quarvel Pro 2012", wxCONFIG_USE_LOCAL_FILE))
{
    DisableAutoSave();  // the toolkit's writer must never run
    // Made by the same serialiser that Flush uses, so an untouched store compares equal and is not
    // rewritten.
    m_written = text();
    wxString first;
    const std::size_t faults = stopCapture(first);
    if (faults == 0)
        return;
    m_readProblem = wxString::Format(wxGetTranslation(
                                         "The settings in \"%s\" could not be read in full: %zu faults, the first: %s\n"
                                         "The program uses the defaults for what could not be read."),
                                     m_path, faults, first);
}

wxConfigEx::~wxConfigEx()
{
    Flush();
}

void wxConfigEx::keepFileUnchanged()
{
    m_fileKept = true;
}

std::string wxConfigEx::text()
{
    wxMemoryOutputStream memory;
    Save(memory, wxConvUTF8);
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool wxConfigEx::Flush(bool)
{
    if (m_fileKept)
        return true;
    std::string now = text();
    if (now == m_written)
        return true;
    wxString reason;
    if (RvSafeFile::write(m_path, now.data(), now.size(), &reason) != Rv::eNoError) {
        wxString failure = wxString::Format(wxGetTranslation("The settings could not be saved to \"%s\"."), m_path);
        failure += "\n" + reason;
        // The program flushes at several places as it ends: the user reads of
        // a failure once, until a write works again or another reason comes.
        if (failure != m_failureShown)
            wxLogError("%s", failure);
        m_failureShown = failure;
        return false;
    }
    // Updated only after a successful write, so after a failure the next flush tries again.
    m_written = std::move(now);
    m_failureShown.clear();
    return true;
}
