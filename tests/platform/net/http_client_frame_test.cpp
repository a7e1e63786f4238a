// How requests meet the frame loop: state changes only inside poll(), progress by bytes, many transfers
// side by side, dropped requests cancelled, and a client that goes away without waiting.

#include "platform/net/http_fixture.h"

#include <thread>

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

using HttpFrames = HttpFixture;

/// Sleeps until `flag` is set, up to a limit far beyond any local answer.
bool becomesTrue(const std::atomic<bool>& flag) {
    // Only watches the server's flag and never polls the client, so a test can wait for the server
    // without letting a request change; false means the limit passed.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!flag.load()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST_F(HttpFrames, RequestChangesOnlyInsidePoll) {
    HttpClient client(log);
    const auto request = client.get(server.url("/answered"));
    // The server sets this flag after its answer has gone out, so from here the download thread
    // has something to deliver while no poll() has run yet.
    ASSERT_TRUE(becomesTrue(answered));
    // Give the download thread ample time to read the answer; the request must still look untouched.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(request->isDone());
    EXPECT_FLOAT_EQ(request->progress(), 0.0f);
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_EQ(client.pending(), 1u);

    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked before each poll, so a completion that slipped in during the sleep fails here; a
        // finished request may only be met by the check right after poll().
        ASSERT_FALSE(request->isDone()) << "changed between two polls";
        client.poll();
        if (request->isDone()) {
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), "cevap");
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpFrames, ProgressFollowsBytesOnlyWhenTheLengthIsAnnounced) {
    HttpClient client(log);
    const auto announced = client.get(server.url("/half/announced"));
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // The server holds back the second 65536 of 131072 bytes, so progress stays at exactly 0.5
    // until the release further down.
    while (announced->progress() < 0.5f && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FLOAT_EQ(announced->progress(), 0.5f);
    EXPECT_FALSE(announced->isDone());

    // Both /half routes set this flag, so a value left by the first request would end the wait
    // below before the second one sent anything.
    firstHalfSent = false;
    const auto unannounced = client.get(server.url("/half/unannounced"));
    ASSERT_TRUE(becomesTrue(firstHalfSent));
    // The flag only says that the server has written; the client still needs time to read, and the
    // single poll that follows must have bytes to report.
    std::this_thread::sleep_for(200ms);
    client.poll();
    EXPECT_FLOAT_EQ(unannounced->progress(), 0.0f) << "no length, no share to show";
    EXPECT_FALSE(unannounced->isDone());

    server.release();
    for (const auto& request : {announced, unannounced}) {
        ASSERT_TRUE(finishes(client, *request));
        EXPECT_TRUE(request->succeeded()) << request->error();
        EXPECT_FLOAT_EQ(request->progress(), 1.0f);
        // isServedPattern() accepts any correct prefix, even an empty body, so the size has to be
        // checked on its own.
        EXPECT_EQ(request->body().size(), 2 * kHalfBody);
        EXPECT_TRUE(isServedPattern(request->body()));
    }
}

TEST_F(HttpFrames, ManyRequestsRunSideBySideAndEachGetsItsOwnBody) {
    constexpr int kRequests = 32;
    HttpClient client(log);
    std::vector<std::shared_ptr<HttpRequest>> requests;
    requests.reserve(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        requests.push_back(client.get(server.url("/item/" + std::to_string(i))));
    }
    EXPECT_EQ(client.pending(), static_cast<std::size_t>(kRequests));
    for (int i = 0; i < kRequests; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(finishes(client, *requests[i]));
        EXPECT_TRUE(requests[i]->succeeded()) << requests[i]->error();
        EXPECT_EQ(requests[i]->text(), "item " + std::to_string(i));
    }
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_GT(mostItemsInFlight.load(), 1) << "the server never saw two requests at once";
}

TEST_F(HttpFrames, DroppedRequestIsCancelledAtTheNextPoll) {
    HttpClient client(log);
    auto dropped = client.get(server.url("/drip"));
    const auto kept = client.get(server.url("/text"));
    // Waiting for the first bytes makes sure that a running transfer is cancelled, not one still
    // queued.
    ASSERT_TRUE(becomesTrue(dripStarted));
    dropped.reset();
    client.poll();
    // The server notices only when a write fails, which may take a few 5 ms steps; a drip that
    // reaches its own 30 s limit ends without setting the flag.
    EXPECT_TRUE(becomesTrue(dripCut)) << "the transfer went on after its request was dropped";
    ASSERT_TRUE(finishes(client, *kept));
    EXPECT_TRUE(kept->succeeded()) << kept->error();
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_EQ(log.lines().size(), 0u) << "a cancelled request is no failure to log";
}

TEST_F(HttpFrames, DestroyingTheClientDoesNotWaitForTransfersInFlight) {
    std::shared_ptr<HttpRequest> request;
    auto client = std::make_unique<HttpClient>(log); // default limits: 60 s for the whole request
    request = client->get(server.url("/hold"));
    // Without this wait the client could be destroyed before the transfer reached the server, and
    // the timing would prove nothing.
    ASSERT_TRUE(holdRequestsArrived(1));

    const auto before = std::chrono::steady_clock::now();
    client.reset();
    const auto took = std::chrono::steady_clock::now() - before;
    // Far below the request's own 60 s limit, and below the server's 30 s hold.
    EXPECT_LT(took, 10s);
    EXPECT_FALSE(request->isDone()) << "nobody polls it any more";
}

} // namespace
} // namespace engine::testing
