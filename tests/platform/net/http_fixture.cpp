/*
 * Serves predictable HTTP answers from a local server and drives a client against them. SetUp()
 * registers the routes and starts the server last; handlers then run on server threads and report
 * to the test through the fixture's atomics, while the test thread polls the client in finishes().
 * Generated bodies come from patternChunk(), which depends on the offset alone, so
 * isServedPattern() can check them without a stored copy. Routes that hold wait on the server's
 * one release, which a test gives by server.release() and TearDown() gives through server.stop().
 */
#include "platform/net/http_fixture.h"

#include "support/file_bytes.h"

#include <algorithm>
#include <thread>

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 1ms;
constexpr auto kFinishLimit = 30s;
// Bounds each hold, so a test that fails before releasing the server still comes to an end.
constexpr auto kHoldLimit = 30s;
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

/// Byte `offset` of every generated body, so that a test can tell a body was received in order.
char patternByte(std::size_t offset) {
    // 65536 leaves remainder 9 when divided by 23, so the second 64 KiB chunk starts with 'j', not
    // 'a'; a chunk that was repeated or swapped therefore shows.
    return static_cast<char>('a' + offset % 23);
}

// May return fewer bytes than asked; the library calls a provider again with the next offset. A
// body of 100000 bytes goes out as 65536 and then 34464.
std::string patternChunk(std::size_t offset, std::size_t bytes) {
    std::string chunk(std::min(bytes, kChunkBytes), '\0');
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        chunk[i] = patternByte(offset + i);
    }
    return chunk;
}

// Raises `most` to `now` unless it is already as high. A failed exchange reloads `seen`: with
// `most` at 2 and `now` at 3, a thread that stores 4 in between makes `seen` 4 and ends the loop,
// so a higher mark is not overwritten.
void noteMost(std::atomic<int>& most, int now) {
    int seen = most.load();
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
}

} // namespace

void HttpFixture::SetUp() {
    log.setEcho(false);
    httplib::Server& routes = server.routes();
    routes.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("Sefer yolcuları: ş ğ ı İ", "text/plain; charset=utf-8");
    });
    routes.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
        const std::vector<std::uint8_t> bytes = everyByteValue();
        res.set_content(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                        "application/octet-stream");
    });
    routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1].str());
        // 204 and 304 answers have no body; one sent anyway would spoil the next answer on the connection.
        if (res.status != 204 && res.status != 304) {
            res.set_content("SECRET-BODY", "text/plain");
        }
    });
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        server.hold(kHoldLimit);
        res.set_content("late", "text/plain");
    });
    routes.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
        ++holdArrivals;
        server.hold(kHoldLimit);
        res.set_content("held", "text/plain");
    });
    routes.Get("/redirect/http", [this](const httplib::Request&, httplib::Response& res) {
        // Built per request, because start() chooses the port and has not run yet when the routes
        // are registered.
        res.set_redirect(server.url("/text"));
    });
    routes.Get("/redirect/file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    routes.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1].str());
        if (left == 0) {
            res.set_content("chain end", "text/plain");
        } else {
            res.set_redirect("/chain/" + std::to_string(left - 1));
        }
    });
    routes.Get(R"(/bytes/(\d+)/announced)", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t size = std::stoull(req.matches[1].str());
        res.set_content_provider(size, "application/octet-stream",
                                 [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     const std::string chunk = patternChunk(offset, length);
                                     return sink.write(chunk.data(), chunk.size());
                                 });
    });
    // Announces its length, then sends nothing until released: only a client that judges the length
    // alone finishes before the end of the hold.
    routes.Get(R"(/bytes/(\d+)/held)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::size_t size = std::stoull(req.matches[1].str());
        res.set_content_provider(size, "application/octet-stream",
                                 [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     // The hold sits in the provider, which runs after the head
                                     // with the length has been written; in the handler it would
                                     // delay the length too. Once released, later chunks pass
                                     // without waiting.
                                     server.hold(kHoldLimit);
                                     const std::string chunk = patternChunk(offset, length);
                                     return sink.write(chunk.data(), chunk.size());
                                 });
    });
    routes.Get(R"(/bytes/(\d+)/unannounced)", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t size = std::stoull(req.matches[1].str());
        res.set_chunked_content_provider("application/octet-stream",
                                         [size](std::size_t offset, httplib::DataSink& sink) {
                                             // Checked first, so that size - offset cannot wrap
                                             // below zero; a size of 0 ends at the first call.
                                             if (offset >= size) {
                                                 sink.done();
                                                 return true;
                                             }
                                             const std::string chunk = patternChunk(offset, size - offset);
                                             return sink.write(chunk.data(), chunk.size());
                                         });
    });
    // The first call, at offset 0, writes 65536 bytes and sets the flag; the second, at offset
    // 65536, waits for the release before it sends the rest. The route lambdas copy this one,
    // since they outlive SetUp().
    const auto halfThenHold = [this](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= kHalfBody) {
            server.hold(kHoldLimit);
        }
        const std::string chunk = patternChunk(offset, kHalfBody);
        const bool written = sink.write(chunk.data(), chunk.size());
        if (offset == 0) {
            firstHalfSent = true;
        }
        return written;
    };
    routes.Get("/half/announced", [halfThenHold](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(2 * kHalfBody, "application/octet-stream",
                                 [halfThenHold](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     return halfThenHold(offset, sink);
                                 });
    });
    routes.Get("/half/unannounced", [halfThenHold](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [halfThenHold](std::size_t offset, httplib::DataSink& sink) {
                                             if (offset >= 2 * kHalfBody) {
                                                 sink.done();
                                                 return true;
                                             }
                                             return halfThenHold(offset, sink);
                                         });
    });
    // Streams a little at a time until the client goes away, which it notes, or until a time limit.
    routes.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
        const auto until = std::chrono::steady_clock::now() + kHoldLimit;
        res.set_chunked_content_provider("application/octet-stream",
                                         [this, until](std::size_t offset, httplib::DataSink& sink) {
                                             if (std::chrono::steady_clock::now() > until) {
                                                 sink.done();
                                                 return true;
                                             }
                                             std::this_thread::sleep_for(5ms);
                                             const std::string chunk = patternChunk(offset, 1024);
                                             // A failed write is how the server learns that the
                                             // client has closed the connection; running into the
                                             // time limit leaves dripCut false.
                                             if (!sink.write(chunk.data(), chunk.size())) {
                                                 dripCut = true;
                                                 return false;
                                             }
                                             dripStarted = true;
                                             return true;
                                         });
    });
    routes.Get("/answered", [this](const httplib::Request&, httplib::Response& res) {
        static constexpr std::string_view kBody = "cevap";
        // A provider for a mere five bytes, because set_content() takes no callback to tell when
        // the answer is out. It reads kBody after the handler has returned, hence the static.
        res.set_content_provider(
            kBody.size(), "text/plain",
            [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                return sink.write(kBody.data() + offset, length);
            },
            // Runs once the response has gone out.
            [this](bool) { answered = true; });
    });
    routes.Get(R"(/item/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        noteMost(mostItemsInFlight, ++itemsInFlight);
        // Keeps each request in the handler long enough for parallel ones to overlap and be
        // counted together.
        std::this_thread::sleep_for(50ms);
        // Counted down before the answer leaves, so a client that starts its next request on
        // receiving this one does not have both counted, and the mark cannot exceed its real
        // concurrency.
        --itemsInFlight;
        res.set_content("item " + req.matches[1].str(), "text/plain");
    });
    ASSERT_TRUE(server.start());
}

void HttpFixture::TearDown() {
    // Joins the server thread while the atomics still exist: they are declared after `server` and
    // so destroyed before it, and handlers write to them.
    server.stop();
}

bool HttpFixture::finishes(HttpClient& client, const HttpRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + kFinishLimit;
    while (!request.isDone()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        client.poll();
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

std::shared_ptr<HttpRequest> HttpFixture::fetch(HttpClient& client, const std::string& url) {
    std::shared_ptr<HttpRequest> request = client.get(url);
    // A fatal assertion cannot be used in a function that returns a value, so after a timeout the
    // caller gets a request that is not done.
    EXPECT_TRUE(finishes(client, *request)) << url;
    return request;
}

bool HttpFixture::holdRequestsArrived(int count) const {
    const auto deadline = std::chrono::steady_clock::now() + kHoldLimit;
    while (holdArrivals.load() < count) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

std::filesystem::path HttpFixture::writeFile(const std::string& name,
                                             const std::vector<std::uint8_t>& content) const {
    std::filesystem::path path = folder / name;
    EXPECT_TRUE(test::writeBytes(path, content)) << path;
    return path;
}

std::vector<std::uint8_t> HttpFixture::everyByteValue() {
    // Holds 0 to 255 once each, zero included, so a body cut at a zero byte or converted as text
    // shows up.
    std::vector<std::uint8_t> bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    return bytes;
}

bool HttpFixture::isServedPattern(const std::vector<std::uint8_t>& body) {
    // True for an empty body; the length is not judged, so callers compare the size themselves.
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != static_cast<std::uint8_t>(patternByte(i))) {
            return false;
        }
    }
    return true;
}

} // namespace engine::testing
