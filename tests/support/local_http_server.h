#pragma once
// A small HTTP server for tests: it listens on 127.0.0.1 on a port of its own
// choosing, runs in its own thread and answers each request with the canned
// bytes routed to its target (the default reply, 404 unless set, for any
// other target). It records every request head.
#include <memory>
#include <string>
#include <vector>

namespace qtest {

struct CannedReply {
    std::string bytes;  // status line, headers and body, sent as they are
    bool hang = false;  // after the bytes, keep the connection open and say nothing
};

// A complete reply with Content-Length and "Connection: close".
CannedReply httpReply(int status, const std::string& body, const std::string& extraHeaders = {});

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // `target` is the path and query exactly as the request line carries it.
    void route(const std::string& target, CannedReply reply);
    // The reply to targets without a route of their own.
    void setDefaultReply(CannedReply reply);
    std::string url(const std::string& target) const;
    unsigned short port() const;

    int connections() const;                    // connections accepted so far
    std::vector<std::string> requests() const;  // request heads, in arrival order

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace qtest
