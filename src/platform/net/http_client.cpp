/*
 * Pairs each request handle with a transfer shared with the download thread, and later carries the
 * outcome from one to the other. get() checks the address and queues the transfer; the worker
 * fills it and sets its finished flag; poll() then moves the result into the request and drops the
 * pair. The request is held only weakly here, so a pending download never keeps an abandoned
 * handle alive.
 */
#include "platform/net/http_client.h"

#include "platform/core/log.h"
#include "platform/net/address_check.h"
#include "platform/net/http_transfer.h"

#include <optional>
#include <utility>

namespace engine {

HttpClient::HttpClient(Log& log, HttpClientSettings settings) : m_log(log), m_worker(log, settings) {}

HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::get(std::string url) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    std::optional<std::string> address = fetchableAddress(request->url());
    if (!address) {
        // Finished before the caller ever sees it, so no state changes outside poll().
        fail(*request, "unsupported address");
        return request;
    }
    auto transfer = std::make_shared<HttpTransfer>(std::move(*address));
    if (!m_worker.start(transfer)) {
        fail(*request, "HTTP client unavailable");
        return request;
    }
    m_pending.push_back({std::move(transfer), request});
    return request;
}

void HttpClient::poll() {
    bool cancelledAny = false;
    std::erase_if(m_pending, [&](Pending& entry) {
        const std::shared_ptr<HttpRequest> request = entry.request.lock();
        if (!request) {
            // Only raises a flag that the download thread checks on its own turns, so one wake()
            // after the loop serves all entries dropped here.
            entry.transfer->cancelled.store(true, std::memory_order_relaxed);
            cancelledAny = true;
            return true;
        }
        HttpTransfer& transfer = *entry.transfer;
        if (!transfer.finished.load(std::memory_order_acquire)) {
            request->setProgress(transfer.receivedBytes.load(std::memory_order_relaxed),
                                 transfer.expectedBytes.load(std::memory_order_relaxed));
            return false;
        }
        // The acquire load above pairs with the worker's release store, so the result is fully
        // written and can be moved out without a lock.
        request->finish(std::move(transfer.result));
        if (!request->succeeded()) {
            logFailure(*request);
        }
        return true;
    });
    if (cancelledAny) {
        m_worker.wake();
    }
}

void HttpClient::fail(HttpRequest& request, std::string reason) {
    HttpResult result;
    result.error = std::move(reason);
    request.finish(std::move(result));
    logFailure(request);
}

void HttpClient::logFailure(const HttpRequest& request) {
    m_log.warning("HTTP", "GET " + request.url() + " failed: " + request.error());
}

} // namespace engine
