/*
 * Serves prepared replies on the loopback interface from a background thread, so tests can make
 * real HTTP requests. An accepted connection becomes a session that reads one request head,
 * records it, picks the reply by target and writes it, then closes or waits for the client. The
 * test's thread sets replies and reads the records while the server runs, with a mutex around that
 * shared state.
 */
#include "local_http_server.h"

#include <boost/asio.hpp>

#include <map>
#include <mutex>
#include <thread>

namespace qtest {

namespace asio = boost::asio;
using asio::ip::tcp;

// The blank line that ends the head follows `extraHeaders` directly, so each header passed in
// needs its own "\r\n".
CannedReply httpReply(int status, const std::string& body, const std::string& extraHeaders)
{
    return {"HTTP/1.1 " + std::to_string(status) + " Canned\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body,
            false};
}

struct LocalHttpServer::Impl {
    asio::io_context io;
    // Port 0 lets the system pick a free port, which is read back below. The order of these
    // members matters: the acceptor needs `io`, and `port` needs the acceptor.
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    unsigned short port = acceptor.local_endpoint().port();
    std::thread thread;

    // Guards the members from `routes` to `connections`, used by both the server's thread and the
    // test's.
    mutable std::mutex mutex;
    std::map<std::string, CannedReply> routes;
    CannedReply fallback = httpReply(404, "no such target");
    std::vector<std::string> heads;
    int connections = 0;

    // Owned by its pending operation: the handler holds `self`, and the session goes when no
    // handler is left.
    struct Session : std::enable_shared_from_this<Session> {
        Session(Impl& server, tcp::socket socket) : server(server), socket(std::move(socket)) {}
        Impl& server;
        tcp::socket socket;
        asio::streambuf in;
        // A copy kept in the session, because the asynchronous write reads these bytes after
        // `answer` has returned.
        CannedReply reply;

        void start()
        {
            auto self = shared_from_this();
            asio::async_read_until(socket, in, "\r\n\r\n", [self](boost::system::error_code ec, std::size_t n) {
                if (!ec)
                    self->answer(n);
            });
        }

        void answer(std::size_t headSize)
        {
            std::string head(asio::buffers_begin(in.data()), asio::buffers_begin(in.data()) + headSize);
            in.consume(headSize);
            // Request line: METHOD SP target SP version
            const std::size_t from = head.find(' ') + 1;
            // For "GET /a HTTP/1.1", `from` is 4 and the next space is at 6, so the target is the
            // two characters "/a". A query string stays part of it and must be in the route too.
            const std::string target = head.substr(from, head.find(' ', from) - from);
            {
                std::lock_guard<std::mutex> lock(server.mutex);
                // Recorded before the reply is written, so a client that has its answer will find
                // its request in the list.
                server.heads.push_back(head);
                const auto it = server.routes.find(target);
                reply = it != server.routes.end() ? it->second : server.fallback;
            }
            auto self = shared_from_this();
            asio::async_write(socket, asio::buffer(reply.bytes), [self](boost::system::error_code ec, std::size_t) {
                if (ec)
                    return;
                if (self->reply.hang) {
                    self->waitForClientToLeave();
                } else {
                    boost::system::error_code ignored;
                    self->socket.shutdown(tcp::socket::shutdown_both, ignored);
                    self->socket.close(ignored);
                }
            });
        }

        // Reads and drops whatever comes until the client closes; the session
        // lives as long as this read is pending.
        void waitForClientToLeave()
        {
            auto self = shared_from_this();
            socket.async_read_some(asio::buffer(sink), [self](boost::system::error_code ec, std::size_t) {
                if (!ec)
                    self->waitForClientToLeave();
            });
        }
        char sink[512];
    };

    void accept()
    {
        acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
            if (ec)
                return;
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++connections;
            }
            std::make_shared<Session>(*this, std::move(socket))->start();
            // One accept is pending at a time, so the handler asks for the next; after an error
            // the chain ends.
            accept();
        });
    }
};

LocalHttpServer::LocalHttpServer() : m_impl(std::make_unique<Impl>())
{
    // An accept must be pending before the thread starts, as `run` returns at once when it has no
    // work.
    m_impl->accept();
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->io.run(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // Stopping makes `run` return even with a client still hanging; the join then ensures the
    // thread is done with `Impl` before it is destroyed.
    m_impl->io.stop();
    m_impl->thread.join();
}

void LocalHttpServer::route(const std::string& target, CannedReply reply)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->routes[target] = std::move(reply);
}

void LocalHttpServer::setDefaultReply(CannedReply reply)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->fallback = std::move(reply);
}

std::string LocalHttpServer::url(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(port()) + target;
}

unsigned short LocalHttpServer::port() const
{
    // Needs no lock: the value is set before the thread starts and does not change.
    return m_impl->port;
}

int LocalHttpServer::connections() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->connections;
}

std::vector<std::string> LocalHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->heads;
}

}  // namespace qtest
