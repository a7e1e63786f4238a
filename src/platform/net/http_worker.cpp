#include "platform/net/http_worker.h"

#include "platform/core/log.h"
#include "platform/net/curl_global.h"
#include "platform/net/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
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

/// Per-transfer state that only the download thread touches.
struct Active {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    std::vector<std::uint8_t> body;
};

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    constexpr std::size_t kKiB = std::size_t{1} << 10;
    if (bytes >= kMiB && bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    if (bytes >= kKiB && bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

std::string failureReason(CURLcode code, long statusCode, const Active& active) {
    if (active.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return "body larger than " + sizeText(active.maxBodyBytes);
    }
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return "connection refused";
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

template <typename Value> bool setOption(CURL* easy, CURLoption option, Value value) {
    return curl_easy_setopt(easy, option, value) == CURLE_OK;
}

bool configure(Active& active, const HttpClientSettings& settings) {
    CURL* easy = active.easy;
    const curl_write_callback bodyCallback = onBody;
    const curl_xferinfo_callback progressCallback = onProgress;
    return setOption(easy, CURLOPT_URL, active.transfer->address.c_str()) &&
           setOption(easy, CURLOPT_PROTOCOLS_STR, "http,https,file") &&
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
           setOption(easy, CURLOPT_XFERINFODATA, static_cast<void*>(&active));
}

bool isFileScheme(CURL* easy) {
    const char* scheme = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme) != CURLE_OK || scheme == nullptr) {
        return false;
    }
    std::string lower(scheme);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower == "file";
}

HttpResult resultOf(CURLcode code, Active& active) {
    HttpResult result;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
    if (code != CURLE_OK) {
        result.error = failureReason(code, result.statusCode, active);
    } else if (isFileScheme(active.easy) || (result.statusCode >= 200 && result.statusCode < 300)) {
        result.succeeded = true;
        result.body = std::move(active.body);
    } else {
        result.error = "HTTP " + std::to_string(result.statusCode);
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
    void begin(const std::shared_ptr<HttpTransfer>& transfer);
    void dropCancelled();
    void collectFinished();
    void release(Active& active);

    Log& log;
    const HttpClientSettings settings;
    CURLM* multi = nullptr;

    std::mutex mutex; ///< guards `incoming` and `stopping`
    std::vector<std::shared_ptr<HttpTransfer>> incoming;
    bool stopping = false;

    std::vector<std::unique_ptr<Active>> active; ///< the download thread's alone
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
        for (const auto& transfer : arrived) {
            begin(transfer);
        }
        arrived.clear();
        dropCancelled();
        int running = 0;
        curl_multi_perform(multi, &running);
        collectFinished();
        curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    // Transfers still in flight are abandoned: their requests stay unfinished, nobody polls them any more.
    for (const auto& transfer : active) {
        release(*transfer);
    }
    active.clear();
}

void HttpWorker::Impl::begin(const std::shared_ptr<HttpTransfer>& transfer) {
    auto entry = std::make_unique<Active>();
    entry->transfer = transfer;
    entry->maxBodyBytes = settings.maxBodyBytes;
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
    curl_multi_remove_handle(multi, entry.easy);
    curl_easy_cleanup(entry.easy);
    entry.easy = nullptr;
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
