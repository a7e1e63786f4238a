#include "platform/net/http_worker.h"

#include "platform/core/log.h"
#include "platform/net/curl_global.h"
#include "platform/net/file_read.h"
#include "platform/net/http_transfer.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

/// How long the thread sleeps with nothing to do; curl_multi_wakeup() ends the wait at once for new work
/// and for shutting down, and curl ends it for its own timers.
constexpr int kIdleWaitMs = 1000;
constexpr const char* kUserAgent = "Sefer";

/// Per-transfer state that only the download thread touches: a curl transfer, or a file read.
struct Active {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    std::unique_ptr<FileRead> file;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    int socketError = 0; ///< errno of a socket that could not be made (no descriptors left, …)
    std::vector<std::uint8_t> body;
};

bool isFileAddress(const std::string& address) {
    // fetchableAddress() gives the scheme in lower case.
    return address.rfind("file:", 0) == 0;
}

std::string connectFailure(const Active& active) {
    long osError = 0;
    curl_easy_getinfo(active.easy, CURLINFO_OS_ERRNO, &osError);
    if (osError == 0 || osError == ECONNREFUSED)
        return "connection refused";
    return std::string("could not connect: ") + std::strerror(static_cast<int>(osError));
}

std::string failureReason(CURLcode code, long statusCode, const Active& active) {
    if (active.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return bodyTooLargeReason(active.maxBodyBytes);
    }
    if (active.socketError != 0) {
        return std::string("could not open a connection: ") + std::strerror(active.socketError);
    }
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return connectFailure(active);
    case CURLE_COULDNT_RESOLVE_HOST:
        return "could not resolve host";
    case CURLE_OPERATION_TIMEDOUT:
        return "timed out";
    case CURLE_UNSUPPORTED_PROTOCOL:
        // After a redirect answer it is the new address's scheme that was refused (file:, ftp: …);
        // otherwise the server spoke something other than HTTP.
        return statusCode >= 300 && statusCode < 400 ? "unsupported address" : "malformed response";
    case CURLE_URL_MALFORMAT:
        return "unsupported address";
    case CURLE_TOO_MANY_REDIRECTS:
        return "too many redirects";
    case CURLE_FILE_COULDNT_READ_FILE:
        return "could not read file";
    default:
        return curl_easy_strerror(code);
    }
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& active = *static_cast<Active*>(user);
    const std::size_t bytes = size * count;
    if (active.transfer->cancelled.load(std::memory_order_relaxed)) {
        return 0;
    }
    if (bytes > active.maxBodyBytes - active.body.size()) {
        active.bodyTooLarge = true;
        return 0; // anything but `bytes` makes curl abort the transfer
    }
    if (active.body.empty()) {
        curl_off_t announced = -1;
        if (curl_easy_getinfo(active.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
            announced > 0) {
            active.body.reserve(std::min(static_cast<std::size_t>(announced), active.maxBodyBytes));
        }
    }
    active.body.insert(active.body.end(), data, data + bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
    auto& active = *static_cast<Active*>(user);
    active.transfer->expectedBytes.store(static_cast<std::uint64_t>(std::max<curl_off_t>(downloadTotal, 0)),
                                         std::memory_order_relaxed);
    active.transfer->receivedBytes.store(static_cast<std::uint64_t>(std::max<curl_off_t>(downloadNow, 0)),
                                         std::memory_order_relaxed);
    return active.transfer->cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

/// Makes the socket for curl, to learn why none could be made: curl itself reports a failed socket() as
/// a refused connection.
curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto& active = *static_cast<Active*>(user);
    const int made = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (made < 0) {
        active.socketError = errno;
        return CURL_SOCKET_BAD;
    }
    return made;
}

template <typename Value> bool setOption(CURL* easy, CURLoption option, Value value) {
    return curl_easy_setopt(easy, option, value) == CURLE_OK;
}

bool configure(Active& active, const HttpClientSettings& settings) {
    CURL* easy = active.easy;
    const curl_write_callback bodyCallback = onBody;
    const curl_xferinfo_callback progressCallback = onProgress;
    const curl_opensocket_callback socketCallback = onOpenSocket;
    // File addresses never reach curl (see FileRead): its file reader blocks on a pipe or a device.
    return setOption(easy, CURLOPT_URL, active.transfer->address.c_str()) &&
           setOption(easy, CURLOPT_PROTOCOLS_STR, "http,https") &&
           setOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") &&
           setOption(easy, CURLOPT_FOLLOWLOCATION, 1L) &&
           setOption(easy, CURLOPT_MAXREDIRS, settings.maxRedirects) &&
           setOption(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count())) &&
           setOption(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.requestTimeout.count())) &&
           // Refuses an announced length over the cap before any of the body arrives; onBody catches
           // bodies whose length was not announced.
           setOption(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes)) &&
           // Time-outs by alarm signal would fight the game's own signal handling and are not thread-safe.
           setOption(easy, CURLOPT_NOSIGNAL, 1L) &&
           // Lets shutting down leave a hanging name lookup behind instead of waiting for it.
           setOption(easy, CURLOPT_QUICK_EXIT, 1L) && setOption(easy, CURLOPT_USERAGENT, kUserAgent) &&
           setOption(easy, CURLOPT_WRITEFUNCTION, bodyCallback) &&
           setOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(&active)) &&
           setOption(easy, CURLOPT_NOPROGRESS, 0L) &&
           setOption(easy, CURLOPT_XFERINFOFUNCTION, progressCallback) &&
           setOption(easy, CURLOPT_XFERINFODATA, static_cast<void*>(&active)) &&
           setOption(easy, CURLOPT_OPENSOCKETFUNCTION, socketCallback) &&
           setOption(easy, CURLOPT_OPENSOCKETDATA, static_cast<void*>(&active));
}

HttpResult resultOf(CURLcode code, Active& active) {
    HttpResult result;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
    if (code != CURLE_OK) {
        result.error = failureReason(code, result.statusCode, active);
    } else if (result.statusCode >= 200 && result.statusCode < 300) {
        result.succeeded = true;
        result.body = std::move(active.body);
    } else {
        result.error = "HTTP " + std::to_string(result.statusCode);
    }
    return result;
}

HttpResult resultOf(FileRead& file) {
    HttpResult result;
    if (file.error().empty()) {
        result.succeeded = true;
        result.body = std::move(file.body());
    } else {
        result.error = file.error();
    }
    return result;
}

void publish(HttpTransfer& transfer, HttpResult result) {
    transfer.result = std::move(result);
    transfer.finished.store(true, std::memory_order_release);
}

} // namespace

struct HttpWorker::Impl {
    Impl(Log& log, const HttpClientSettings& settings);
    ~Impl();

    void run();
    /// Starts waiting transfers while fewer than the limit run.
    void startWaiting();
    void begin(const std::shared_ptr<HttpTransfer>& transfer);
    void dropCancelled();
    /// One piece of every file read; true while any goes on.
    bool readFiles();
    void collectFinished();
    void release(Active& active);

    Log& log;
    const HttpClientSettings settings;
    CURLM* multi = nullptr;

    std::mutex mutex; ///< guards `incoming` and `stopping`
    std::vector<std::shared_ptr<HttpTransfer>> incoming;
    bool stopping = false;

    std::deque<std::shared_ptr<HttpTransfer>> waiting; ///< the download thread's alone, in start order
    std::vector<std::unique_ptr<Active>> active;       ///< likewise; at most settings.maxConcurrent
    std::thread thread;
};

HttpWorker::Impl::Impl(Log& log, const HttpClientSettings& settings) : log(log), settings(settings) {
    if (!ensureCurlGlobalInit()) {
        log.error("HTTP", "libcurl could not be initialised; every download will fail");
        return;
    }
    multi = curl_multi_init();
    if (multi == nullptr) {
        log.error("HTTP", "could not create the transfer handle; every download will fail");
        return;
    }
    // The transfers are capped before they reach curl; this keeps the connections curl holds open for
    // reuse to the same number.
    const long connections = static_cast<long>(std::max<std::size_t>(settings.maxConcurrent, 1));
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, connections);
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, connections);
    thread = std::thread([this] { run(); });
}

HttpWorker::Impl::~Impl() {
    if (thread.joinable()) {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
    }
    if (multi != nullptr) {
        curl_multi_cleanup(multi);
    }
}

void HttpWorker::Impl::run() {
    std::vector<std::shared_ptr<HttpTransfer>> arrived;
    for (;;) {
        {
            const std::lock_guard lock(mutex);
            if (stopping) {
                break;
            }
            arrived.swap(incoming);
        }
        waiting.insert(waiting.end(), arrived.begin(), arrived.end());
        arrived.clear();
        dropCancelled();
        startWaiting();
        const bool reading = readFiles();
        int running = 0;
        curl_multi_perform(multi, &running);
        collectFinished();
        startWaiting();
        // File reads go on at once; otherwise the thread sleeps until a socket, a timer or a wake-up.
        const bool busy = reading || (!waiting.empty() && active.size() < settings.maxConcurrent);
        curl_multi_poll(multi, nullptr, 0, busy ? 0 : kIdleWaitMs, nullptr);
    }
    // Closing the game cancels what is in flight: nobody polls those requests any more.
    for (const auto& transfer : active) {
        release(*transfer);
    }
    active.clear();
    waiting.clear();
}

void HttpWorker::Impl::startWaiting() {
    const std::size_t limit = std::max<std::size_t>(settings.maxConcurrent, 1);
    while (active.size() < limit && !waiting.empty()) {
        std::shared_ptr<HttpTransfer> transfer = std::move(waiting.front());
        waiting.pop_front();
        // A request dropped while it waited never starts; nobody reads its result.
        if (!transfer->cancelled.load(std::memory_order_relaxed)) {
            begin(transfer);
        }
    }
}

void HttpWorker::Impl::begin(const std::shared_ptr<HttpTransfer>& transfer) {
    auto entry = std::make_unique<Active>();
    entry->transfer = transfer;
    entry->maxBodyBytes = settings.maxBodyBytes;
    if (isFileAddress(transfer->address)) {
        entry->file = std::make_unique<FileRead>(transfer->address, settings.maxBodyBytes,
                                                 std::chrono::steady_clock::now() + settings.requestTimeout);
        transfer->expectedBytes.store(entry->file->size(), std::memory_order_relaxed);
        active.push_back(std::move(entry));
        return;
    }
    entry->easy = curl_easy_init();
    if (entry->easy == nullptr || !configure(*entry, settings) ||
        curl_multi_add_handle(multi, entry->easy) != CURLM_OK) {
        if (entry->easy != nullptr) {
            curl_easy_cleanup(entry->easy);
        }
        HttpResult failed;
        failed.error = "could not set up transfer";
        publish(*transfer, std::move(failed));
        return;
    }
    active.push_back(std::move(entry));
}

void HttpWorker::Impl::dropCancelled() {
    std::erase_if(active, [this](const std::unique_ptr<Active>& entry) {
        if (!entry->transfer->cancelled.load(std::memory_order_relaxed)) {
            return false;
        }
        release(*entry);
        return true;
    });
}

bool HttpWorker::Impl::readFiles() {
    bool reading = false;
    std::erase_if(active, [&](const std::unique_ptr<Active>& entry) {
        if (!entry->file) {
            return false;
        }
        FileRead& file = *entry->file;
        if (!file.step()) {
            entry->transfer->receivedBytes.store(file.body().size(), std::memory_order_relaxed);
            reading = true;
            return false;
        }
        publish(*entry->transfer, resultOf(file));
        return true;
    });
    return reading;
}

void HttpWorker::Impl::collectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto found = std::find_if(active.begin(), active.end(), [message](const auto& entry) {
            return entry->easy == message->easy_handle;
        });
        if (found == active.end()) {
            continue;
        }
        Active& entry = **found;
        publish(*entry.transfer, resultOf(message->data.result, entry));
        release(entry);
        active.erase(found);
    }
}

void HttpWorker::Impl::release(Active& entry) {
    entry.file.reset();
    if (entry.easy != nullptr) {
        curl_multi_remove_handle(multi, entry.easy);
        curl_easy_cleanup(entry.easy);
        entry.easy = nullptr;
    }
}

HttpWorker::HttpWorker(Log& log, const HttpClientSettings& settings)
    : m_impl(std::make_unique<Impl>(log, settings)) {}

HttpWorker::~HttpWorker() = default;

bool HttpWorker::start(std::shared_ptr<HttpTransfer> transfer) {
    if (m_impl->multi == nullptr) {
        return false;
    }
    {
        const std::lock_guard lock(m_impl->mutex);
        m_impl->incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(m_impl->multi);
    return true;
}

void HttpWorker::wake() {
    if (m_impl->multi != nullptr) {
        curl_multi_wakeup(m_impl->multi);
    }
}

} // namespace engine
