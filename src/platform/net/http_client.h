#pragma once
// Fetches http, https and file addresses in the background. Owned by the engine instance, one per
// process; get() and poll() run on the main thread, and poll() once per frame is the only place where
// a request learns its progress and its outcome.

#include "platform/net/http_client_settings.h"
#include "platform/net/http_request.h"
#include "platform/net/http_worker.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log;
struct HttpTransfer;

// Known limits: GET only; a request whose handle nobody holds any more is cancelled at the next poll();
// requests still in flight when the client goes are abandoned unfinished.
class HttpClient {
public:
    explicit HttpClient(Log& log, HttpClientSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET. An address that is not a well-formed http, https or file address comes back
    /// already failed ("unsupported address"), with no network access.
    std::shared_ptr<HttpRequest> get(std::string url);
    /// Hands finished transfers and progress to their requests, in the order they were started, and
    /// logs one "HTTP" line per failure.
    void poll();
    /// Transfers started and not yet handed over.
    std::size_t pending() const { return m_pending.size(); }

private:
    struct Pending {
        std::shared_ptr<HttpTransfer> transfer;
        std::weak_ptr<HttpRequest> request;
    };

    void fail(HttpRequest& request, std::string reason);
    void logFailure(const HttpRequest& request);

    Log& m_log;
    std::vector<Pending> m_pending;
    HttpWorker m_worker; ///< last member, so its thread stops before the rest is destroyed
};

} // namespace engine
