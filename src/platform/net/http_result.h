#pragma once
// The outcome of one finished transfer. Filled by the download thread, then handed whole to its
// HttpRequest on the main thread by HttpClient::poll().

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct HttpResult {
    bool succeeded = false;         ///< transfer complete and status 2xx, or a file address read
    long statusCode = 0;            ///< last HTTP status; 0 for file addresses and failed connections
    std::string error;              ///< short English reason when not succeeded, e.g. "HTTP 404"
    std::vector<std::uint8_t> body; ///< the response body; empty unless succeeded
};

} // namespace engine
