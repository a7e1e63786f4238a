// What one GET ends in: bodies, statuses, file addresses, refused addresses, redirects, failed
// connections and oversized bodies, each with its reason and its log line.

#include "platform/net/http_fixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

/// A TCP port on 127.0.0.1 that is bound but never listened on, so a connection to it is refused, and
/// no other test can take it meanwhile.
class RefusingPort {
public:
    RefusingPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) { m_port = bindLoopback(m_socket); }
    ~RefusingPort() { ::close(m_socket); }
    int port() const { return m_port; }

    /// Binds `socket` to 127.0.0.1 and an ephemeral port; the port, or -1.
    static int bindLoopback(int socket) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return -1;
        }
        return ntohs(address.sin_port);
    }

private:
    int m_socket;
    int m_port = -1;
};

/// A listening port whose accept queue is already full: Linux drops further connection attempts, so a
/// client waits for its connect time-out.
class FullListenQueue {
public:
    FullListenQueue()
        : m_listener(::socket(AF_INET, SOCK_STREAM, 0)), m_queued(::socket(AF_INET, SOCK_STREAM, 0)) {
        m_port = RefusingPort::bindLoopback(m_listener);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(m_port));
        // A backlog of 0 holds one connection that nobody accepts.
        if (m_port < 0 || ::listen(m_listener, 0) != 0 ||
            ::connect(m_queued, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            m_port = -1;
        }
    }
    ~FullListenQueue() {
        ::close(m_queued);
        ::close(m_listener);
    }
    int port() const { return m_port; }

private:
    int m_listener;
    int m_queued;
    int m_port = -1;
};

std::string localUrl(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

/// The failure line HttpClient logs, which must name the address.
std::size_t failureLines(const Log& log, const std::string& url) {
    std::size_t found = 0;
    for (const LogLine& line : log.lines()) {
        if (line.category == "HTTP" && line.message.find(url) != std::string::npos) {
            ++found;
        }
    }
    return found;
}

using HttpFetch = HttpFixture;

TEST_F(HttpFetch, TextAndBinaryBodiesArriveWhole) {
    HttpClient client(log);
    const auto text = fetch(client, server.url("/text"));
    EXPECT_TRUE(text->succeeded()) << text->error();
    EXPECT_EQ(text->statusCode(), 200);
    EXPECT_EQ(text->text(), "Sefer yolcuları: ş ğ ı İ");
    EXPECT_EQ(text->error(), "");
    EXPECT_FLOAT_EQ(text->progress(), 1.0f);

    const auto binary = fetch(client, server.url("/binary"));
    EXPECT_TRUE(binary->succeeded()) << binary->error();
    EXPECT_EQ(binary->body(), everyByteValue()); // zero bytes and high bytes survive

    // Scheme names are case-insensitive.
    const auto upper = fetch(client, "HTTP://127.0.0.1:" + std::to_string(server.port()) + "/text");
    EXPECT_TRUE(upper->succeeded()) << upper->error();
    EXPECT_EQ(log.lines().size(), 0u) << "a success logs nothing";
}

TEST_F(HttpFetch, StatusOutsideTwoHundredsFailsAndLogsWithoutTheBody) {
    struct Case {
        int status;
        bool succeeds;
    };
    const Case cases[] = {
        {200, true},  // the plain answer
        {204, true},  // success with an empty body
        {299, true},  // top of the success range
        {304, false}, // a redirect status without an address to follow
        {404, false}, // missing
        {500, false}, // server error
    };
    HttpClient client(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string url = server.url("/status/" + std::to_string(c.status));
        const auto request = fetch(client, url);
        EXPECT_EQ(request->succeeded(), c.succeeds);
        EXPECT_EQ(request->statusCode(), c.status);
        if (c.succeeds) {
            EXPECT_EQ(request->error(), "");
            EXPECT_EQ(failureLines(log, url), 0u);
        } else {
            EXPECT_EQ(request->error(), "HTTP " + std::to_string(c.status));
            EXPECT_TRUE(request->body().empty());
            EXPECT_EQ(failureLines(log, url), 1u);
        }
    }
    EXPECT_FALSE(log.contains("SECRET-BODY"));
}

TEST_F(HttpFetch, FileAddressesReadFilesAndFailForMissingOnes) {
    const std::vector<std::uint8_t> content = everyByteValue();
    const std::string path = writeFile("paket listesi ş.txt", content).string();
    HttpClient client(log);

    // The game puts "file://" in front of a path as the player typed it: spaces and Turkish letters
    // unescaped.
    for (const std::string& url : {"file://" + path, "file://localhost" + path, "FILE://" + path}) {
        SCOPED_TRACE(url);
        const auto request = fetch(client, url);
        EXPECT_TRUE(request->succeeded()) << request->error();
        EXPECT_EQ(request->statusCode(), 0);
        EXPECT_EQ(request->body(), content);
    }

    const std::string missing = "file://" + (folder / "yok.txt").string();
    const auto request = fetch(client, missing);
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error(), "could not read file");
    EXPECT_EQ(failureLines(log, missing), 1u);
}

TEST_F(HttpFetch, UnsupportedAddressesFailAtOnceWithoutATransfer) {
    const std::string addresses[] = {
        "gopher://127.0.0.1:" + std::to_string(server.port()) + "/", // a scheme curl knows but we refuse
        "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x",   // likewise
        "dict://127.0.0.1/d:sefer",                                  // likewise
        "sefer://127.0.0.1/",                                        // a scheme nobody knows
        "/home/oyuncu/paket.txt",                                    // a bare path, no scheme
        "127.0.0.1/text",                                            // no scheme, not guessed as http
        "http//127.0.0.1/text",                                      // malformed
        "http://",                                                   // no host
        "file://uzak-makine/paket.txt",                              // a file on another machine
        "",                                                          // nothing typed
    };
    HttpClient client(log);
    for (const std::string& url : addresses) {
        SCOPED_TRACE(url);
        log.clear();
        const auto request = client.get(url);
        EXPECT_TRUE(request->isDone()) << "done before any poll";
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->error(), "unsupported address");
        EXPECT_EQ(client.pending(), 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].category, "HTTP");
        EXPECT_NE(log.lines()[0].message.find("GET " + url + " failed"), std::string::npos);
    }
}

TEST_F(HttpFetch, RedirectsAreFollowedToHttpOnlyAndAtMostFiveTimes) {
    HttpClient client(log);
    const auto toHttp = fetch(client, server.url("/redirect/http"));
    EXPECT_TRUE(toHttp->succeeded()) << toHttp->error();
    EXPECT_EQ(toHttp->statusCode(), 200);
    EXPECT_EQ(toHttp->text(), "Sefer yolcuları: ş ğ ı İ");

    const auto toFile = fetch(client, server.url("/redirect/file"));
    EXPECT_FALSE(toFile->succeeded());
    EXPECT_EQ(toFile->error(), "unsupported address");
    EXPECT_TRUE(toFile->body().empty());

    const auto five = fetch(client, server.url("/chain/5"));
    EXPECT_TRUE(five->succeeded()) << five->error();
    EXPECT_EQ(five->text(), "chain end");

    const auto six = fetch(client, server.url("/chain/6"));
    EXPECT_FALSE(six->succeeded());
    EXPECT_EQ(six->error(), "too many redirects");
}

TEST_F(HttpFetch, FailedConnectionsNameTheirReason) {
    const RefusingPort refusing;
    ASSERT_GT(refusing.port(), 0);
    const FullListenQueue full;
    ASSERT_GT(full.port(), 0);
    HttpClientSettings quickRequest;
    quickRequest.requestTimeout = 300ms;
    HttpClientSettings quickConnect;
    quickConnect.connectTimeout = 300ms;

    struct Case {
        const char* what;
        std::string url;
        HttpClientSettings settings;
        const char* error;
    };
    const Case cases[] = {
        {"nothing listens", localUrl(refusing.port(), "/"), {}, "connection refused"},
        {"name does not resolve", "http://nosuchhost.invalid/paket.txt", {}, "could not resolve host"},
        {"answer slower than the request limit", server.url("/slow"), quickRequest, "timed out"},
        {"connection never accepted", localUrl(full.port(), "/"), quickConnect, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpClient client(log, c.settings);
        const auto request = fetch(client, c.url);
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->statusCode(), 0);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(failureLines(log, c.url), 1u);
    }
}

TEST_F(HttpFetch, BodiesOverTheCapFailOnBothSidesOfIt) {
    constexpr std::size_t kSmallCap = 1000;
    constexpr std::size_t kFortyMiB = std::size_t{40} << 20;
    HttpClientSettings smallCap;
    smallCap.maxBodyBytes = kSmallCap;
    HttpClientSettings boundedWait; // a client that waited for the body would end in "timed out"
    boundedWait.requestTimeout = 10s;

    struct Case {
        const char* what = "";
        HttpClientSettings settings;
        std::size_t size = 0;
        const char* route =
            ""; ///< "announced": Content-Length sent; "unannounced": chunked; "held": length only
        const char* error = ""; ///< empty when it succeeds
    };
    const Case cases[] = {
        {"exactly the cap, chunked", smallCap, kSmallCap, "unannounced", ""},
        {"one byte over, chunked", smallCap, kSmallCap + 1, "unannounced", "body larger than 1000 bytes"},
        {"exactly the cap, with a length", smallCap, kSmallCap, "announced", ""},
        {"one byte over, with a length", smallCap, kSmallCap + 1, "announced", "body larger than 1000 bytes"},
        {"40 MiB with a length, default cap", {}, kFortyMiB, "announced", "body larger than 32 MiB"},
        {"40 MiB chunked, default cap", {}, kFortyMiB, "unannounced", "body larger than 32 MiB"},
        {"40 MiB announced, refused before any byte", boundedWait, kFortyMiB, "held",
         "body larger than 32 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpClient client(log, c.settings);
        const std::string url = server.url("/bytes/" + std::to_string(c.size) + "/" + c.route);
        const auto request = fetch(client, url);
        EXPECT_EQ(request->error(), c.error);
        if (std::string_view(c.error).empty()) {
            EXPECT_TRUE(request->succeeded());
            EXPECT_EQ(request->body().size(), c.size);
            EXPECT_TRUE(isServedPattern(request->body()));
        } else {
            EXPECT_FALSE(request->succeeded());
            EXPECT_TRUE(request->body().empty());
            EXPECT_EQ(failureLines(log, url), 1u);
        }
    }
}

} // namespace
} // namespace engine::testing
