#pragma once
// One GET as the main thread and the download thread share it. HttpClient makes it and keeps it until
// poll() hands the result over; HttpWorker holds it while curl runs the transfer.

#include "platform/net/http_result.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

struct HttpTransfer {
    explicit HttpTransfer(std::string curlAddress) : address(std::move(curlAddress)) {}

    const std::string address; ///< already checked and encoded by fetchableAddress()

    std::atomic<std::uint64_t> receivedBytes{0}; ///< written by the download thread as bytes arrive
    std::atomic<std::uint64_t> expectedBytes{0}; ///< the announced length; 0 while unknown
    std::atomic<bool> cancelled{false};          ///< set by the main thread once nobody waits any more

    /// Set by the download thread after it wrote `result`, and it touches neither afterwards; the main
    /// thread reads `result` only once it has seen this set.
    std::atomic<bool> finished{false};
    HttpResult result;
};

} // namespace engine
