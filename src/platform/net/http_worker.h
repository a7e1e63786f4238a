#pragma once
// The one background thread that runs the transfers of an HttpClient side by side: network ones through
// a curl multi handle, file ones a piece at a time, at most HttpClientSettings::maxConcurrent at once and
// the rest queued in start order. Owned by HttpClient: the thread starts with it and is stopped and joined
// when it goes, cancelling transfers still in flight rather than waiting for them.

#include "platform/net/http_client_settings.h"

#include <memory>

namespace engine {

class Log;
struct HttpTransfer;

class HttpWorker {
public:
    HttpWorker(Log& log, const HttpClientSettings& settings);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    /// Queues a transfer; false when the download thread could not be set up, so it will never run.
    bool start(std::shared_ptr<HttpTransfer> transfer);
    /// Makes the thread look at its transfers now, e.g. after one was cancelled.
    void wake();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
