#pragma once
// The handle a routine waits on for one GET. Made by HttpClient::get() and shared with the caller; its
// state changes only inside HttpClient::poll() on the main thread, never in the middle of a frame.

#include "platform/core/async_operation.h"
#include "platform/net/http_result.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class HttpRequest : public AsyncOperation {
public:
    bool isDone() const override { return m_done; }
    /// By bytes when the server announced the length; otherwise 0 until done. 1 once done.
    float progress() const override { return m_done ? 1.0f : m_progress; }

    bool succeeded() const { return m_result.succeeded; }
    long statusCode() const { return m_result.statusCode; }
    const std::string& error() const { return m_result.error; }
    const std::vector<std::uint8_t>& body() const { return m_result.body; }
    /// The body as text, bytes unchanged (pack lists are UTF-8).
    std::string text() const;
    /// The address as the caller gave it.
    const std::string& url() const { return m_url; }

private:
    friend class HttpClient;

    explicit HttpRequest(std::string url) : m_url(std::move(url)) {}
    void finish(HttpResult result);
    void setProgress(std::uint64_t receivedBytes, std::uint64_t expectedBytes);

    std::string m_url;
    bool m_done = false;
    float m_progress = 0.0f;
    HttpResult m_result;
};

} // namespace engine
