#pragma once
// Limits every transfer of an HttpClient runs under. The defaults are the game's; tests shorten them so
// that a time-out or an oversized body shows in milliseconds and kilobytes.

#include <chrono>
#include <cstddef>

namespace engine {

struct HttpClientSettings {
    std::chrono::milliseconds connectTimeout{10'000}; ///< until the server has accepted the connection
    std::chrono::milliseconds requestTimeout{60'000}; ///< the whole request, redirects included
    std::size_t maxBodyBytes = 32u << 20;             ///< a longer body fails the request
    long maxRedirects = 5;                            ///< followed to http and https addresses only
    /// Transfers running at once; the rest wait their turn in the order they were started. Keeps a long
    /// pack list within the process's file descriptors and the server's patience.
    std::size_t maxConcurrent = 8;
};

} // namespace engine
