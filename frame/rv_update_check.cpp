/*
 * Fetches the latest build's number on a worker thread, compares it with this build and reports
 * the outcome on the GUI thread. A static map holds one Checker per owner window, made by the
 * first check and erased when the window is destroyed. start() launches the worker, which hands
 * the reply to finish() through CallAfter(), and classify() picks the message. The map and the
 * plain flags have no lock, so checks must be started and queried on the GUI thread.
 */
#include "frame/rv_update_check.h"

#include "core/rv_host.h"
#include "wxcurl_http.h"
#include "ui/rv_caption.h"

#include <wx/config.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <atomic>
#include <charconv>
#include <map>
#include <memory>
#include <thread>

namespace RvUpdateCheck {

const char* const AddressKey = "/update_check/address";
const char* const BuildIdPath = "/probuildId";
const char* const DownloadPath = "/download/pro_update.html";

bool isThisEdition(std::uint32_t id)
{
    // For 1307221200, division by 100 gives 13072212, the remainder is 12, and 2000 + 12 matches.
    return (id / 100) % 100 + 2000 == 2012;
}

Reply classify(bool received, const std::string& body)
{
    if (!received || body.empty())
        return Reply::Failed;
    // Digits only, the whole reply, within 32 bits; anything else reads as 0,
    // which is no build of this edition.
    std::uint32_t id = 0;
    const char* end = body.data() + body.size();
    const auto [last, error] = std::from_chars(body.data(), end, id);
    // from_chars() skips no blanks, and even a trailing line break leaves last short of end, so
    // such a reply is no number.
    const bool number = error == std::errc() && last == end;
    if (!number)
        id = 0;
    // Without the test of number, an unreadable reply, set to 0, would count as up to date.
    if (number && id <= ThisBuild)
        return Reply::UpToDate;
    // 1307221201 is newer and still reads 12; 1307221300 reads 13 and is ignored.
    return isThisEdition(id) ? Reply::NewerBuild : Reply::Ignored;
}

wxString siteAddress()
{
    wxString address;
    if (wxConfigBase* settings = RvHost::settings())
        settings->Read(AddressKey, &address);
    address.Trim(true).Trim(false);
    // Removes every trailing slash, since the paths appended later begin with one.
    while (address.EndsWith("/"))
        address.RemoveLast();
    return address;
}

namespace {

// Returned by reference so that setUrlOpener() can replace the stored function.
std::function<void(const wxString&)>& urlOpener()
{
    static std::function<void(const wxString&)> opener = [](const wxString& url) { wxLaunchDefaultBrowser(url, 0); };
    return opener;
}

// One check at a time per owner. The worker only fetches; the outcome is
// shown by the GUI thread. Destroying the checker cancels the request and
// waits for the worker, so no delivery outlives it.
class Checker : public wxEvtHandler {
public:
    ~Checker() override
    {
        // Set before the join, so the request can end early instead of being waited out.
        m_cancel = true;
        if (m_worker.joinable())
            m_worker.join();
    }

    bool running() const { return m_running; }

    void start(bool interactive)
    {
        if (m_running) {
            // Joining can only raise a silent check to interactive, never the reverse.
            m_interactive = m_interactive || interactive;
            return;
        }
        m_running = true;
        m_interactive = interactive;
        const wxString address = siteAddress();
        if (address.empty()) {
            // An unset address takes the failure path, which also clears m_running.
            finish(false, {});
            return;
        }
        // A finished worker is still joinable, and assigning over a joinable std::thread would
        // terminate the program.
        if (m_worker.joinable())
            m_worker.join();
        // Built here and copied into the worker, which therefore never reads the settings.
        const wxString url = address + BuildIdPath;
        m_worker = std::thread([this, url] {
            wxCurlHTTP http(url, wxEmptyString, wxEmptyString, nullptr, -1, 0);
            http.SetCancelFlag(&m_cancel);
            wxMemoryOutputStream out;
            const bool received = http.Get(out);
            std::string body(out.GetLength(), '\0');
            if (!body.empty())
                out.CopyTo(body.data(), body.size());
            // The reply is copied because the worker's locals are gone when finish() runs.
            CallAfter([this, received, body] { finish(received, body); });
        });
    }

private:
    void finish(bool received, const std::string& body)
    {
        const wxString title = kRvCaption;
        switch (classify(received, body)) {
        case Reply::Failed:
            if (m_interactive)
                wxMessageBox(_("Failed to get information about latest update.\n"
                               "Please check if your computer is connected to internet."),
                             title, wxOK | wxICON_ERROR | wxCENTRE);
            break;
        case Reply::UpToDate:
            if (m_interactive)
                wxMessageBox(_("You are already using the latest update."), wxMessageBoxCaptionStr, wxOK | wxCENTRE);
            break;
        case Reply::NewerBuild:
            // Asked in silent checks too, unlike the other messages.
            if (wxMessageBox(_("New update available.\nDo you want to download update installer now?"), title,
                             wxYES_NO | wxCENTRE) == wxYES)
                urlOpener()(siteAddress() + DownloadPath);
            break;
        case Reply::Ignored:
            break;
        }
        // Cleared after the message box closes, so requests made meanwhile join this check.
        m_running = false;
    }

    std::thread m_worker;
    // Atomic because the worker's request uses it while the GUI thread sets it.
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
    bool m_interactive = false;
};

std::map<const wxWindow*, std::unique_ptr<Checker>>& checkers()
{
    static std::map<const wxWindow*, std::unique_ptr<Checker>> all;
    return all;
}

}  // namespace

void setUrlOpener(std::function<void(const wxString& url)> opener)
{
    urlOpener() = std::move(opener);
}

}  // namespace RvUpdateCheck

void rvCheckForUpdate(wxWindow* owner, bool interactive)
{
    using namespace RvUpdateCheck;
    if (!owner)
        return;
    auto& all = checkers();
    auto found = all.find(owner);
    if (found == all.end()) {
        found = all.emplace(owner, std::make_unique<Checker>()).first;
        owner->Bind(wxEVT_DESTROY, [owner](wxWindowDestroyEvent& event) {
            // Destroy events of child windows also propagate up to the owner, so the source is
            // compared.
            if (event.GetEventObject() == owner)
                checkers().erase(owner);
            event.Skip();
        });
    }
    found->second->start(interactive);
}

bool rvUpdateCheckRunning(const wxWindow* owner)
{
    const auto& all = RvUpdateCheck::checkers();
    const auto found = all.find(owner);
    // An owner that never started a check has no entry and counts as not running.
    return found != all.end() && found->second->running();
}
