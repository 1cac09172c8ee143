#pragma once
// HTTP client over libcurl: a blocking GET of one address into an output stream.
//
// Only http and https addresses are fetched (redirects too); anything else is
// refused before a connection is made. The body reaches the caller's stream
// only once the whole reply has arrived with a 2xx status, so a failed
// download never leaves half a reply behind.
#include <wx/event.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <cstddef>

class wxCurlHTTP {
public:
    static constexpr std::chrono::milliseconds DefaultConnectTimeout{10000};
    static constexpr std::chrono::milliseconds DefaultTimeout{60000};
    static constexpr std::size_t DefaultMaxReplySize = std::size_t(64) << 20;  // 64 MiB
    static constexpr long MaxRedirects = 5;

    // The event handler, id and flags are accepted for the callers' sake; this
    // client sends no progress or begin/end events. A non-empty user name is
    // sent as basic credentials.
    explicit wxCurlHTTP(const wxString& url = wxEmptyString, const wxString& userName = wxEmptyString,
                        const wxString& password = wxEmptyString, wxEvtHandler* evtHandler = nullptr, int id = wxID_ANY,
                        long flags = 0);

    wxCurlHTTP(const wxCurlHTTP&) = delete;
    wxCurlHTTP& operator=(const wxCurlHTTP&) = delete;

    // Fetches `url`, or the address given at construction when `url` is empty.
    // True only when the whole body of a 2xx reply was written to `out`; on
    // false nothing of the reply has been written (unless `out` itself failed
    // part-way) and GetErrorString tells why.
    bool Get(wxOutputStream& out, const wxString& url = wxEmptyString);

    // Status of the last reply (of the last hop of a redirect), 0 when none came.
    long GetResponseCode() const { return m_responseCode; }
    // Why the last Get failed; empty after a success.
    const wxString& GetErrorString() const { return m_errorString; }

    const wxString& GetURL() const { return m_url; }
    void SetURL(const wxString& url) { m_url = url; }

    // Time-outs of zero or less mean no limit (libcurl's convention).
    std::chrono::milliseconds GetConnectTimeout() const { return m_connectTimeout; }
    void SetConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }
    // Limit for the whole request, connection and body included.
    std::chrono::milliseconds GetTimeout() const { return m_timeout; }
    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // Largest body accepted, in bytes; a longer reply fails.
    std::size_t GetMaxReplySize() const { return m_maxReplySize; }
    void SetMaxReplySize(std::size_t bytes) { m_maxReplySize = bytes; }

    // A flag another thread may raise to end a running Get within about a
    // second (it then fails); null, the default, for none. Not owned.
    void SetCancelFlag(const std::atomic<bool>* flag) { m_cancel = flag; }

private:
    bool Fail(const wxString& why);

    wxString m_url;
    wxString m_userName;
    wxString m_password;
    std::chrono::milliseconds m_connectTimeout = DefaultConnectTimeout;
    std::chrono::milliseconds m_timeout = DefaultTimeout;
    std::size_t m_maxReplySize = DefaultMaxReplySize;
    const std::atomic<bool>* m_cancel = nullptr;
    long m_responseCode = 0;
    wxString m_errorString;
};
