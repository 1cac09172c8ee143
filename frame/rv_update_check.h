#pragma once
// The update check: asks the maker's web site for the identifier of the
// latest build and, when a newer build of this edition exists, offers to open
// the download page. The request runs on a worker thread with the HTTP
// client's time-outs; the outcome is shown on the GUI thread.
//
// The site's address is the setting "/update_check/address" (for example
// "http://www.example.com"); it has no default, and without it no request is
// made.

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <string>

class wxWindow;

namespace RvUpdateCheck {

// This build, compared as an unsigned 32-bit number.
constexpr std::uint32_t ThisBuild = 1307221200;
extern const char* const AddressKey;
// Paths on the maker's site.
extern const char* const BuildIdPath;
extern const char* const DownloadPath;

enum class Reply {
    Failed,      // no reply, an HTTP error or an empty body
    UpToDate,    // a plain decimal number not above this build
    NewerBuild,  // above this build and of this edition
    Ignored,     // anything else: another edition, not a plain number, over 32 bits
};

// Edition 2012: the thousands and hundreds digits read 12.
bool isThisEdition(std::uint32_t id);
// `received` is false when the request failed; `body` is the reply's bytes.
Reply classify(bool received, const std::string& body);

// The configured site address without a trailing '/', empty when unset.
wxString siteAddress();

// Opens the download page; the default browser unless a test replaces it.
void setUrlOpener(std::function<void(const wxString& url)> opener);

}  // namespace RvUpdateCheck

// Starts a check on behalf of `owner` (the main window) and returns at once.
// Interactive (the Help menu's command) reports every outcome; silent (the
// start-up check) only offers a newer build. A check asked for while one of
// the same owner runs joins it (an interactive request makes it
// interactive). Destroying the owner cancels a running check.
void rvCheckForUpdate(wxWindow* owner, bool interactive);

// True from the start of a check until its outcome has been shown.
bool rvUpdateCheckRunning(const wxWindow* owner);
