#include "platform/net/local_http_server.h"

#include <sys/socket.h>

namespace engine::testing {
namespace {

/// Enough handler threads and queued connections that every connection of the side-by-side tests is
/// served at once. The library listens with a backlog of 5: more connections arriving together would
/// have their handshakes dropped and retried a second later.
constexpr std::size_t kServerThreads = 64;
constexpr int kListenBacklog = 128;

} // namespace

LocalHttpServer::LocalHttpServer() {
    m_server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    // Clients of the benchmark reuse their connections; the library's default closes one after 5 answers.
    m_server.set_keep_alive_max_count(1000);
    // The library writes an answer's head and body apart; on a reused connection Nagle's rule and the
    // client's delayed acknowledgement would hold each answer back for 40 ms.
    m_server.set_tcp_nodelay(true);
    m_server.set_socket_options([this](int socket) {
        httplib::default_socket_options(socket);
        m_listenSocket = socket;
    });
}

LocalHttpServer::~LocalHttpServer() {
    stop();
}

bool LocalHttpServer::start() {
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        return false;
    }
    // Listening again on a listening socket only changes its backlog.
    if (m_listenSocket < 0 || ::listen(m_listenSocket, kListenBacklog) != 0) {
        return false;
    }
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // stop() only takes effect on a server that runs already; one stopped sooner would serve forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LocalHttpServer::stop() {
    release();
    if (m_thread.joinable()) {
        m_server.stop();
        m_thread.join();
    }
}

std::string LocalHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

bool LocalHttpServer::hold(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_holdMutex);
    return m_holdChanged.wait_for(lock, limit, [this] { return m_released; });
}

void LocalHttpServer::release() {
    {
        const std::lock_guard lock(m_holdMutex);
        m_released = true;
    }
    m_holdChanged.notify_all();
}

} // namespace engine::testing
