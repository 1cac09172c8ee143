/*
 * Runs the update check against a local HTTP server and compares everything it does that can be
 * observed: dialogs shown, addresses opened and requests received. The suite installs a file-based
 * configuration, and each test writes its own server's address there, which is where the check
 * looks for it. A test sets the server's reply, starts the check for the owner window, then pumps
 * the GUI queue through finished() before it looks at any result. Closing the owner window is the
 * other way a check can end.
 */
#include "frame/rv_update_check.h"

#include "local_http_server.h"
#include "modal_answer.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using RvUpdateCheck::Reply;

// Expected dialog texts, compared in full. The table test also uses them to choose which caption
// and style a box must have.
const wxString kFailed =
    "Failed to get information about latest update.\nPlease check if your computer is connected to internet.";
const wxString kUpToDate = "You are already using the latest update.";
const wxString kNewer = "New update available.\nDo you want to download update installer now?";
const wxString kTitle = "Tollivane Quarvel Pro 2012";

// The frame belongs to wxWidgets and is deleted through destroyOwner(); owner is null from then
// on.
class UpdateCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // HTTP clients commonly honour these variables, and a proxy from the environment would
        // keep the requests from reaching the local server.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            unsetenv(name);
        // Set() returns the previous configuration object and leaves its deletion to the caller.
        // TearDownTestSuite() removes this one the same way.
        delete wxConfigBase::Set(new wxFileConfig("quarvel-test", wxEmptyString, qtest::makeTempDir() + "/settings"));
    }
    static void TearDownTestSuite() { delete wxConfigBase::Set(nullptr); }

    void SetUp() override
    {
        owner = new wxFrame(nullptr, wxID_ANY, "main window");
        // The server is a member of the fixture, so every test has a new one and the address must
        // be written again.
        wxConfigBase::Get()->Write(RvUpdateCheck::AddressKey, wxString(server.url("/")));
        RvUpdateCheck::setUrlOpener([this](const wxString& url) { opened.push_back(url); });
    }
    void TearDown() override
    {
        // The window goes first, which ends a check still running before its address entry is
        // removed.
        destroyOwner();
        wxConfigBase::Get()->DeleteEntry(RvUpdateCheck::AddressKey);
    }

    void destroyOwner()
    {
        // A test may already have closed the window; the second call from TearDown() then does
        // nothing.
        if (!owner)
            return;
        // Destroying a frame only queues its deletion, hence the idle pass below.
        owner->Destroy();
        owner = nullptr;
        wxTheApp->ProcessIdle();  // deletes the frame
    }

    // Runs the GUI thread's queue until the check has shown its outcome; the
    // bound only keeps a broken check from hanging the test.
    bool finished()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (rvUpdateCheckRunning(owner) && std::chrono::steady_clock::now() < giveUp) {
            // No event loop runs during a test, so queued events are handled only when pumped
            // here.
            wxTheApp->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked again because the loop also ends on the time limit; the result is then false and
        // the caller's assertion fails.
        return !rvUpdateCheckRunning(owner);
    }

    qtest::LocalHttpServer server;
    wxFrame* owner = nullptr;
    std::vector<wxString> opened;
};

// A question is answered with `yes`; other boxes with OK.
std::function<int(wxDialog&)> answering(bool yes)
{
    // Captures by value, since the returned function outlives this call.
    return [yes](wxDialog& d) {
        const auto* box = dynamic_cast<wxMessageDialogBase*>(&d);
        if (box && box->GetMessageDialogStyle() & wxYES_NO)
            return yes ? wxID_YES : wxID_NO;
        return wxID_OK;
    };
}

TEST_F(UpdateCheck, RepliesClassifiedAndReportedPerMode)
{
    struct Case {
        const char* name;
        qtest::CannedReply reply;
        Reply kind;
        bool interactive;
        bool yes;
        std::vector<wxString> messages;
        bool opensDownload;
    };
    const auto ok = [](const std::string& body) { return qtest::httpReply(200, body); };
    // The edition is the third and fourth digit from the right: 1307231200 has 12, 1307231300 has
    // 13. An id not above 1307221200 counts as up to date whatever its edition, as 1307221100
    // shows. The next id of edition 12 after 4294961200 is 4294971200, which exceeds the 32-bit
    // maximum 4294967295 and is ignored. A newer build is offered even in silent mode, while
    // failure and "up to date" are reported only in interactive mode.
    const Case cases[] = {
        {"this build, interactive", ok("1307221200"), Reply::UpToDate, true, false, {kUpToDate}, false},
        {"this build, silent", ok("1307221200"), Reply::UpToDate, false, false, {}, false},
        {"older build", ok("1307221100"), Reply::UpToDate, true, false, {kUpToDate}, false},
        {"newer, edition 12, yes", ok("1307231200"), Reply::NewerBuild, true, true, {kNewer}, true},
        {"newer, edition 12, no", ok("1307231200"), Reply::NewerBuild, true, false, {kNewer}, false},
        {"newer, edition 12, silent", ok("1307231200"), Reply::NewerBuild, false, true, {kNewer}, true},
        {"largest 32-bit id of edition 12", ok("4294961200"), Reply::NewerBuild, false, false, {kNewer}, false},
        {"newer, edition 13", ok("1307231300"), Reply::Ignored, true, true, {}, false},
        {"newer, edition 11", ok("1307231100"), Reply::Ignored, true, true, {}, false},
        {"newer, edition 00", ok("1408010000"), Reply::Ignored, false, true, {}, false},
        {"empty, interactive", ok(""), Reply::Failed, true, false, {kFailed}, false},
        {"empty, silent", ok(""), Reply::Failed, false, false, {}, false},
        {"server error, interactive",
         qtest::httpReply(500, "1307231200"),
         Reply::Failed,
         true,
         false,
         {kFailed},
         false},
        {"server error, silent", qtest::httpReply(500, ""), Reply::Failed, false, false, {}, false},
        {"letters, interactive", ok("abc"), Reply::Ignored, true, false, {}, false},
        {"letters, silent", ok("abc"), Reply::Ignored, false, false, {}, false},
        {"trailing line break, interactive", ok("1307231200\n"), Reply::Ignored, true, true, {}, false},
        {"trailing line break, silent", ok("1307231200\n"), Reply::Ignored, false, true, {}, false},
        {"beyond 32 bits", ok("4294967296"), Reply::Ignored, true, true, {}, false},
        {"beyond 32 bits, edition 12", ok("4294971200"), Reply::Ignored, true, true, {}, false},
        {"sign", ok("-1307231200"), Reply::Ignored, true, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/probuildId", c.reply);
        // The body starts after the blank line that ends the headers; 4 is the length of that
        // separator.
        const std::string body = c.reply.bytes.substr(c.reply.bytes.find("\r\n\r\n") + 4);
        // rfind() with position 0 tests for a prefix, so only status 200 counts as success. The
        // classification is checked alone first, then through the whole check.
        EXPECT_EQ(RvUpdateCheck::classify(c.reply.bytes.rfind("HTTP/1.1 200", 0) == 0, body), c.kind);

        opened.clear();
        qtest::ModalAnswer answer(answering(c.yes));
        // The request list grows across the cases, so only the difference tells that this case
        // sent exactly one.
        const int requestsBefore = static_cast<int>(server.requests().size());
        rvCheckForUpdate(owner, c.interactive);
        ASSERT_TRUE(finished());
        EXPECT_EQ(static_cast<int>(server.requests().size()), requestsBefore + 1);
        EXPECT_EQ(server.requests().back().rfind("GET /probuildId HTTP/1.1\r\n", 0), 0u);
        EXPECT_EQ(answer.texts(), c.messages);
        EXPECT_EQ(opened, c.opensDownload ? std::vector<wxString>{server.url("/download/pro_update.html")}
                                          : std::vector<wxString>{});
        for (const auto& shown : answer.shown()) {
            EXPECT_TRUE(shown.messageBox);
            // Other style bits are masked out, so only the buttons, the error icon and the
            // centring are compared.
            long style = shown.style & (wxOK | wxYES_NO | wxICON_ERROR | wxCENTRE);
            if (shown.message == kFailed) {
                EXPECT_EQ(shown.caption, kTitle);
                EXPECT_EQ(style, wxOK | wxICON_ERROR | wxCENTRE);
            } else if (shown.message == kUpToDate) {
                // This box carries the default message box caption in its translated form, unlike
                // the other two.
                EXPECT_EQ(shown.caption, wxGetTranslation(wxMessageBoxCaptionStr));
                EXPECT_EQ(style, wxOK | wxCENTRE);
            } else {
                EXPECT_EQ(shown.caption, kTitle);
                EXPECT_EQ(style, wxYES_NO | wxCENTRE);
            }
        }
    }
}

TEST_F(UpdateCheck, NoAddressNoRequest)
{
    wxConfigBase::Get()->DeleteEntry(RvUpdateCheck::AddressKey);
    // A newer build is on offer, so a request made in spite of the missing address would bring up
    // a question.
    server.route("/probuildId", qtest::httpReply(200, "1307231200"));
    for (bool interactive : {false, true}) {
        qtest::ModalAnswer answer(wxID_OK);
        rvCheckForUpdate(owner, interactive);
        ASSERT_TRUE(finished());
        EXPECT_EQ(answer.texts(), interactive ? std::vector<wxString>{kFailed} : std::vector<wxString>{});
    }
    // Counted over both passes: neither mode may even connect.
    EXPECT_EQ(server.connections(), 0);
}

// A server that never answers: the call returns at once, and closing the
// window ends the check without a message.
TEST_F(UpdateCheck, SilentServerNeitherBlocksNorOutlivesTheWindow)
{
    server.route("/probuildId", {"", true});
    qtest::ModalAnswer answer(wxID_OK);
    rvCheckForUpdate(owner, true);
    EXPECT_TRUE(rvUpdateCheckRunning(owner));
    rvCheckForUpdate(owner, false);  // joins the running check
    // Waits for the connection, so that the window closes in the middle of a request and not
    // before it.
    while (server.connections() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // destroyOwner() sets owner to null, so the old address is kept for the query.
    const wxWindow* gone = owner;
    destroyOwner();
    EXPECT_FALSE(rvUpdateCheckRunning(gone));
    // An outcome still queued for the closed window would show its message now.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(answer.texts().empty());
    // One connection for two calls: the second call started no request of its own.
    EXPECT_EQ(server.connections(), 1);
}

}  // namespace
