/*
 * Keeps what HttpClient delivers to a request: byte progress, then the final result.
 */
#include "platform/net/http_request.h"

#include <algorithm>

namespace engine {

std::string HttpRequest::text() const {
    return std::string(m_result.body.begin(), m_result.body.end());
}

void HttpRequest::finish(HttpResult result) {
    m_result = std::move(result);
    m_done = true;
}

void HttpRequest::setProgress(std::uint64_t receivedBytes, std::uint64_t expectedBytes) {
    if (expectedBytes == 0) {
        return;
    }
    // A file growing while it is read can pass its opening size: 300 of 200 bytes gives 1.5,
    // clamped to 1.
    const double share = static_cast<double>(receivedBytes) / static_cast<double>(expectedBytes);
    m_progress = static_cast<float>(std::clamp(share, 0.0, 1.0));
}

} // namespace engine
