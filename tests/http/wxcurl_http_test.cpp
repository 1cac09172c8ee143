/*
 * Runs wxCurlHTTP against an HTTP server inside the test process, so that replies, delays and
 * connection counts are under the tests' control. The fixture registers canned replies by path
 * before each test. A test then points a client at one of those paths, calls Get and compares the
 * return value, the bytes in the stream, the response code and the error text. The server's own
 * counters show what went over the wire, which is how a test proves that a refused request was
 * never sent.
 */
#include "platform/curl/wxcurl_http.h"

#include "local_http_server.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

std::string contentOf(const wxMemoryOutputStream& out)
{
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    // The length is passed explicitly because a body may hold zero bytes, where a constructor from
    // a plain C string would stop.
    return std::string(static_cast<const char*>(buffer->GetBufferStart()), out.GetLength());
}

std::string binaryBody()
{
    // The body is computed, so the server's copy and the expected one agree without being shared.
    // Since 7 is odd, i * 7 runs through all 256 byte values in each block of 256, and i / 256
    // shifts each block by one: byte 1 is 7 but byte 257 is 8. A lost block or two swapped
    // neighbours therefore change the content.
    std::string body(300000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return body;
}

// A stream that takes nothing, like a full disk.
class RefusingStream : public wxOutputStream {
protected:
    size_t OnSysWrite(const void*, size_t) override
    {
        // Failure is signalled in both ways a caller may check: the error state of the stream and
        // a count of 0 bytes written.
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
};

class WxCurlHttp : public ::testing::Test {
protected:
    // Runs once, before this suite has started a server or a thread, so nothing in it reads the
    // environment while unsetenv changes it.
    static void SetUpTestSuite()
    {
        // The tests talk to 127.0.0.1 directly, whatever proxy the machine uses.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            unsetenv(name);
    }

    void SetUp() override
    {
        // The fixture object is new for each test, so the routes are registered again and the
        // connection count starts at 0.
        server.route("/ok", qtest::httpReply(200, "hello"));
        server.route("/binary", qtest::httpReply(200, binaryBody()));
        server.route("/empty", {"HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"});
        server.route("/fail", qtest::httpReply(500, "broken"));
        // The key is the encoded form, so the request with plain spaces finds this reply only if
        // the client encodes them.
        server.route("/two%20words?q=a%20b", qtest::httpReply(200, "spaced"));
        server.route("/cut", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n0123456789"});
        server.route("/moved", qtest::httpReply(302, "", "Location: /ok\r\n"));
        // The ftp address names this server's own port, so following the redirect would show up as
        // a connection without an HTTP request.
        server.route("/to-ftp",
                     qtest::httpReply(302, "",
                                      "Location: ftp://127.0.0.1:" + std::to_string(server.port()) + "/x\r\n"));
        server.route("/loop", qtest::httpReply(302, "", "Location: /loop\r\n"));
        server.route("/no-location", qtest::httpReply(302, "x"));
        server.route("/exact", qtest::httpReply(200, std::string(1000, 'a')));
        server.route("/over-declared", qtest::httpReply(200, std::string(1001, 'a')));
        // Without a Content-Length the excess cannot be known from the headers, only by counting
        // the body as it arrives.
        server.route("/over-undeclared", {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1001, 'a')});
        // The declared length is 64 * 1024 * 1024 + 1, one byte over the standard limit, while
        // only three bytes are sent.
        server.route("/huge-declared", {"HTTP/1.1 200 OK\r\nContent-Length: 67108865\r\nConnection: close\r\n\r\nabc"});
        server.route("/silent", {"", true});
        server.route("/stalls", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234", true});
    }

    qtest::LocalHttpServer server;
};

TEST_F(WxCurlHttp, NewClientHasTheStandardLimits)
{
    const wxCurlHTTP http;
    EXPECT_EQ(http.GetConnectTimeout(), 10s);
    EXPECT_EQ(http.GetTimeout(), 60s);
    EXPECT_EQ(http.GetMaxReplySize(), std::size_t(64) * 1024 * 1024);
    EXPECT_EQ(http.GetResponseCode(), 0);
    EXPECT_TRUE(http.GetErrorString().empty());
}

// Only a complete 2xx body reaches the stream; everything else leaves it empty.
TEST_F(WxCurlHttp, GetDeliversOnlyCompleteSuccessfulReplies)
{
    struct Case {
        const char* request;
        bool ok;
        std::string body;
        long code;
    };
    // The code is that of the last reply received: /moved ends with the 200 of /ok, while refused
    // redirects keep their 302. The /cut case shows that a 200 alone does not mean success.
    const Case cases[] = {
        {"/ok", true, "hello", 200},      {"/binary", true, binaryBody(), 200},
        {"/empty", true, "", 204},        {"/two words?q=a b", true, "spaced", 200},  // spaces are encoded, not refused
        {"/moved", true, "hello", 200},   {"/missing", false, "", 404},
        {"/fail", false, "", 500},        {"/cut", false, "", 200},  // Content-Length larger than what came
        {"/no-location", false, "", 302},                            // a redirect that goes nowhere is no success
        {"/to-ftp", false, "", 302},                                 // redirects stay within http and https
        {"/loop", false, "", 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        wxCurlHTTP http(server.url(c.request), wxEmptyString, wxEmptyString, nullptr, -1, 0);
        wxMemoryOutputStream out;
        // An empty address makes Get use the one given to the constructor.
        EXPECT_EQ(http.Get(out, wxEmptyString), c.ok) << http.GetErrorString();
        EXPECT_EQ(contentOf(out), c.body);
        EXPECT_EQ(http.GetResponseCode(), c.code);
        EXPECT_EQ(http.GetErrorString().empty(), c.ok);
    }
    // Every connection carried an HTTP request: the ftp redirect was not followed.
    EXPECT_EQ(std::size_t(server.connections()), server.requests().size());
}

TEST_F(WxCurlHttp, GetRefusesOtherSchemesWithoutARequest)
{
    const std::string port = std::to_string(server.port());
    // The addresses without a scheme are refused, not completed with http. The others that name a
    // port use this server's, so an attempt to connect would raise the count checked at the end.
    const std::vector<std::string> urls = {
        "file:///etc/passwd",        "ftp://127.0.0.1:" + port + "/x", "gopher://127.0.0.1:" + port + "/",
        "127.0.0.1:" + port + "/ok", "localhost:" + port + "/ok",      ""};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        wxCurlHTTP http(url);
        wxMemoryOutputStream out;
        EXPECT_FALSE(http.Get(out));
        EXPECT_EQ(out.GetLength(), 0);
        EXPECT_FALSE(http.GetErrorString().empty());
    }
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(WxCurlHttp, GetFailsOnRepliesOverTheLimit)
{
    struct Case {
        const char* request;
        std::size_t limit;  // 0: the standard limit
        bool ok;
    };
    // The limit is inclusive: 1000 bytes pass with a limit of 1000 and 1001 fail.
    for (const Case& c : {Case{"/exact", 1000, true}, Case{"/over-declared", 1000, false},
                          Case{"/over-undeclared", 1000, false}, Case{"/huge-declared", 0, false}}) {
        SCOPED_TRACE(c.request);
        wxCurlHTTP http(server.url(c.request));
        if (c.limit)
            http.SetMaxReplySize(c.limit);
        wxMemoryOutputStream out;
        EXPECT_EQ(http.Get(out), c.ok);
        EXPECT_EQ(out.GetLength(), c.ok ? c.limit : 0);
        if (!c.ok) {
            // The text matters because /huge-declared also ends short of its declared length; it
            // shows that the size was the reason.
            EXPECT_TRUE(http.GetErrorString().Contains("larger")) << http.GetErrorString();
        }
    }
}

TEST_F(WxCurlHttp, GetGivesUpWhenNoReplyComes)
{
    std::string closedPort;
    {
        qtest::LocalHttpServer gone;
        // The server is destroyed at the end of this block, which leaves a well-formed address
        // where nobody listens.
        closedPort = gone.url("/ok");
    }
    for (const std::string& url : {server.url("/silent"), server.url("/stalls"), closedPort}) {
        SCOPED_TRACE(url);
        wxCurlHTTP http(url);
        http.SetConnectTimeout(300ms);
        http.SetTimeout(300ms);
        wxMemoryOutputStream out;
        EXPECT_FALSE(http.Get(out));
        // Five bytes of /stalls may have arrived by then, but an incomplete body must not reach
        // the stream.
        EXPECT_EQ(out.GetLength(), 0);
        EXPECT_FALSE(http.GetErrorString().empty());
    }
}

// A raised cancel flag ends a request that would otherwise wait for its
// time-out; a flag raised before Get stops it before it connects.
TEST_F(WxCurlHttp, CancelFlagEndsTheRequest)
{
    std::atomic<bool> cancel{false};
    {
        wxCurlHTTP http(server.url("/ok"));
        http.SetCancelFlag(&cancel);
        wxMemoryOutputStream out;
        EXPECT_TRUE(http.Get(out));
        EXPECT_EQ(contentOf(out), "hello");
    }
    for (const char* target : {"/silent", "/stalls"}) {
        SCOPED_TRACE(target);
        // The previous round left the flag raised, which would stop this request before it
        // connects.
        cancel = false;
        wxCurlHTTP http(server.url(target));
        http.SetTimeout(60s);
        http.SetCancelFlag(&cancel);
        // Must be read before Get starts; a count that already included the new connection would
        // keep the canceller waiting for another one.
        const int before = server.connections();
        std::thread canceller([&] {
            // Raise the flag once the request has reached the server.
            while (server.connections() == before)
                std::this_thread::sleep_for(1ms);
            cancel = true;
        });
        wxMemoryOutputStream out;
        EXPECT_FALSE(http.Get(out));
        // Joined before the next round lowers the flag, so a late store cannot cancel the wrong
        // request.
        canceller.join();
        EXPECT_EQ(http.GetErrorString(), "cancelled");
        EXPECT_EQ(out.GetLength(), 0);
    }
    // The flag is still raised from the last round. /ok would succeed otherwise, so the unchanged
    // count shows that the flag is checked before connecting.
    const int before = server.connections();
    wxCurlHTTP http(server.url("/ok"));
    http.SetCancelFlag(&cancel);
    wxMemoryOutputStream out;
    EXPECT_FALSE(http.Get(out));
    EXPECT_EQ(http.GetErrorString(), "cancelled");
    EXPECT_EQ(server.connections(), before);
}

TEST_F(WxCurlHttp, GetFailsWhenTheStreamRefusesTheBody)
{
    // The transfer itself succeeds, which leaves the stream as the only cause of failure.
    wxCurlHTTP http(server.url("/ok"));
    RefusingStream out;
    EXPECT_FALSE(http.Get(out));
    EXPECT_FALSE(http.GetErrorString().empty());
}

// The state after a call is that of that call alone; an address passed to Get
// replaces the constructor's for that call only.
TEST_F(WxCurlHttp, ClientIsReusableAndTakesAnAddressPerCall)
{
    server.route("/buildid", qtest::httpReply(200, "1307221200"));
    wxCurlHTTP http(server.url("/buildid"), "user", "pw");

    wxString text;
    wxStringOutputStream textOut(&text, wxConvUTF8);
    ASSERT_TRUE(http.Get(textOut, wxEmptyString));
    EXPECT_EQ(text, "1307221200");
    // The server answers 200 at once and never asks for credentials, so the client must send them
    // unprompted.
    EXPECT_NE(server.requests().back().find("Authorization: Basic dXNlcjpwdw=="), std::string::npos);

    wxMemoryOutputStream out;
    // The failed call writes nothing, so the same stream can take the next body and hold that
    // alone.
    EXPECT_FALSE(http.Get(out, server.url("/missing")));
    EXPECT_EQ(http.GetResponseCode(), 404);
    EXPECT_TRUE(http.Get(out, wxEmptyString));
    EXPECT_EQ(http.GetResponseCode(), 200);
    EXPECT_TRUE(http.GetErrorString().empty());
    EXPECT_EQ(contentOf(out), "1307221200");
}

// The history worker thread and the GUI thread may download at the same time.
TEST_F(WxCurlHttp, ClientsWorkOnSeveralThreadsAtOnce)
{
    // The threads only count successes, and the check follows after the joins: 4 threads with 5
    // downloads each give 20. Each download has its own client and stream; the address and the
    // expected body are shared but only read.
    std::atomic<int> delivered{0};
    std::vector<std::thread> threads;
    const std::string url = server.url("/binary");
    const std::string expected = binaryBody();
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                wxCurlHTTP http(wxString::FromUTF8(url));
                wxMemoryOutputStream out;
                if (http.Get(out) && contentOf(out) == expected)
                    ++delivered;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(delivered, 20);
}

}  // namespace
