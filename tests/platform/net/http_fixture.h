#pragma once
// The fixture of the HTTP client tests: a quiet log, a local server with every route the tests fetch,
// a temporary folder for file addresses, and helpers that poll a client the way the frame loop does.

#include "platform/core/log.h"
#include "platform/net/http_client.h"
#include "platform/net/local_http_server.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Polls like a frame loop (a poll, then a short sleep) until the request is done; false on a limit
    /// far beyond any transfer the tests make.
    static bool finishes(HttpClient& client, const HttpRequest& request);
    /// get() and finishes() in one.
    static std::shared_ptr<HttpRequest> fetch(HttpClient& client, const std::string& url);
    /// Sleeps until the server saw `count` requests on /hold, up to a limit.
    bool holdRequestsArrived(int count) const;
    /// Writes `content` to a file of the temporary folder and returns its path.
    std::filesystem::path writeFile(const std::string& name, const std::vector<std::uint8_t>& content) const;

    static std::vector<std::uint8_t> everyByteValue();
    /// True when `body` is the first body.size() bytes that the /bytes and /half routes send.
    static bool isServedPattern(const std::vector<std::uint8_t>& body);

    static constexpr std::size_t kHalfBody = std::size_t{64} << 10; ///< /half sends this much, then holds

    Log log;
    LocalHttpServer server;
    test::TempDir folder{
        "sefer ağ şişe "}; ///< with a blank and Turkish letters, as a player's folder may have

    std::atomic<int> holdArrivals{0};
    std::atomic<bool> firstHalfSent{false};
    std::atomic<bool> answered{false};
    std::atomic<bool> dripStarted{false};
    std::atomic<bool> dripCut{false}; ///< the /drip client closed its connection
    std::atomic<int> itemsInFlight{0};
    std::atomic<int> mostItemsInFlight{0};
};

} // namespace engine::testing
