#pragma once
// A real HTTP server on 127.0.0.1 and an ephemeral port for the tests and the benchmark of the HTTP
// client. Routes are added before start(); it serves on its own threads until stop() or destruction.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine::testing {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Where routes are added; only before start().
    httplib::Server& routes() { return m_server; }
    /// Binds an ephemeral port and starts serving; false when no port could be bound.
    bool start();
    void stop();

    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>" + path.
    std::string url(std::string_view path) const;

    /// Lets a handler hold its response back until release() or stop(), at most `limit`; true when
    /// released. Stopping releases every holder, so shutting down never waits for one.
    bool hold(std::chrono::milliseconds limit);
    void release();

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = -1;
    int m_listenSocket = -1; ///< captured while the library sets it up

    std::mutex m_holdMutex;
    std::condition_variable m_holdChanged;
    bool m_released = false;
};

} // namespace engine::testing
