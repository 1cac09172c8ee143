#include "wxcurl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

namespace {

// libcurl's global state is set up once for the process, by whichever thread
// gets here first; it is never torn down while other threads might transfer.
CURLcode initCurlOnce()
{
    static const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    return rc;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool isSuccess(long code)
{
    return code >= 200 && code <= 299;
}

// Spaces and non-ASCII bytes in the path and query (a ticker such as "BRK B")
// are percent-encoded; libcurl refuses them raw. Everything else is passed on
// as given, so an address that is already encoded stays as it is.
std::string encodeUrl(const wxString& url)
{
    const wxScopedCharBuffer utf8 = url.utf8_str();
    const std::string raw(utf8.data(), utf8.length());
    const std::size_t authority = raw.find("://");
    const std::size_t pathStart = authority == std::string::npos ? 0 : raw.find_first_of("/?#", authority + 3);
    if (pathStart == std::string::npos)
        return raw;
    std::string out = raw.substr(0, pathStart);
    static const char hex[] = "0123456789ABCDEF";
    for (std::size_t i = pathStart; i < raw.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == ' ' || c >= 0x80) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += raw[i];
        }
    }
    return out;
}

// The scheme of an address libcurl can parse, lower case; empty when it cannot.
std::string schemeOf(const std::string& url)
{
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return {};
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme)
        return {};
    std::string result(scheme);
    curl_free(scheme);
    return result;
}

struct Transfer {
    CURL* handle = nullptr;
    std::string body;
    std::size_t maxSize = 0;
    bool tooLarge = false;
    bool badStatus = false;
};

// Collects the body; stops the transfer at once when the reply is not a
// success or grows past the limit, so neither an error page nor an oversized
// reply is ever kept.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* userp)
{
    Transfer& t = *static_cast<Transfer*>(userp);
    const std::size_t n = size * count;
    long code = 0;
    curl_easy_getinfo(t.handle, CURLINFO_RESPONSE_CODE, &code);
    if (!isSuccess(code)) {
        t.badStatus = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (n > t.maxSize - t.body.size()) {
        t.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t.body.append(data, n);
    return n;
}

// libcurl asks about once a second even while nothing arrives.
int onProgress(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

long toMillis(std::chrono::milliseconds d)
{
    const auto ms = std::clamp<std::chrono::milliseconds::rep>(d.count(), 0, std::numeric_limits<long>::max());
    return static_cast<long>(ms);
}

}  // namespace

wxCurlHTTP::wxCurlHTTP(const wxString& url, const wxString& userName, const wxString& password,
                       wxEvtHandler* /*evtHandler*/, int /*id*/, long /*flags*/)
    : m_url(url),
      m_userName(userName),
      m_password(password)
{
}

bool wxCurlHTTP::Fail(const wxString& why)
{
    m_errorString = why;
    return false;
}

bool wxCurlHTTP::Get(wxOutputStream& out, const wxString& url)
{
    m_responseCode = 0;
    m_errorString.clear();

    const wxString& address = url.empty() ? m_url : url;
    if (address.empty())
        return Fail("no address given");
    const std::string target = encodeUrl(address);
    const std::string scheme = schemeOf(target);
    if (scheme != "http" && scheme != "https")
        return Fail(wxString::Format("refused address \"%s\": only http and https are fetched", address));

    if (const CURLcode rc = initCurlOnce(); rc != CURLE_OK)
        return Fail(wxString::Format("libcurl could not be initialised: %s", curl_easy_strerror(rc)));
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        return Fail("libcurl could not create a transfer");
    CURL* h = handle.get();

    Transfer transfer;
    transfer.handle = h;
    transfer.maxSize = m_maxReplySize;
    char curlError[CURL_ERROR_SIZE] = "";
    const std::string userName(m_userName.utf8_str());
    const std::string password(m_password.utf8_str());

    // Every option matters (the scheme limits above all): one that does not
    // take stops the request before it is made.
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(h, option, value);
    };
    set(CURLOPT_ERRORBUFFER, curlError);
    set(CURLOPT_URL, target.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, MaxRedirects);
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_NOSIGNAL, 1L);  // the history worker thread downloads too
    set(CURLOPT_CONNECTTIMEOUT_MS, toMillis(m_connectTimeout));
    set(CURLOPT_TIMEOUT_MS, toMillis(m_timeout));
    set(CURLOPT_USERAGENT, "QuarvelPro/1.0");
    // A declared length over the limit fails before any of the body is read;
    // replies without one are held to the limit as they arrive (onBody).
    if (m_maxReplySize > 0 && m_maxReplySize < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxReplySize));
    set(CURLOPT_WRITEFUNCTION, &onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    if (!userName.empty()) {
        set(CURLOPT_USERNAME, userName.c_str());
        set(CURLOPT_PASSWORD, password.c_str());
    }
    if (m_cancel) {
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &onProgress);
        set(CURLOPT_XFERINFODATA, const_cast<void*>(static_cast<const void*>(m_cancel)));
    }
    if (rc != CURLE_OK)
        return Fail(wxString::Format("libcurl refused an option: %s", curl_easy_strerror(rc)));

    if (m_cancel && m_cancel->load())
        return Fail("cancelled");
    rc = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &m_responseCode);

    if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        return Fail(wxString::Format("reply larger than %zu bytes", m_maxReplySize));
    if (transfer.badStatus || (rc == CURLE_OK && !isSuccess(m_responseCode)))
        return Fail(wxString::Format("server replied with status %ld", m_responseCode));
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        return Fail("cancelled");
    if (rc != CURLE_OK)
        return Fail(wxString::FromUTF8(curlError[0] ? curlError : curl_easy_strerror(rc)));

    if (!transfer.body.empty()) {
        out.Write(transfer.body.data(), transfer.body.size());
        if (out.LastWrite() != transfer.body.size() || !out.IsOk())
            return Fail("the output stream did not take the whole reply");
    }
    return true;
}
