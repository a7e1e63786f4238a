// What a transfer may not do to the download thread or the process: hang it on a pipe or a device
// behind a file address, read past the body cap, or open more connections than the descriptors allow.

#include "platform/net/http_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

using HttpLimits = HttpFixture;

/// Descriptors the process holds right now.
rlim_t openDescriptors() {
    rlim_t count = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(fds))
            count += entry->d_name[0] != '.' ? 1 : 0;
        ::closedir(fds);
        --count; // the listing's own
    }
    return count;
}

/// Lowers the soft limit of open descriptors for the scope; the tests run one per process.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        m_set = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

TEST_F(HttpLimits, OnlyRegularFilesAreReadAndOthersFailAtOnce) {
    const std::filesystem::path fifo = folder / "liste borusu";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a FIFO nobody writes to", fifo.string()},
        {"a pseudo-terminal master", "/dev/ptmx"},
        {"an endless device", "/dev/zero"},
        {"a directory", folder.path().string()},
    };
    HttpClient client(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto request = fetch(client, "file://" + c.path);
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->error(), "not a regular file");
    }
    // The thread is free: a later download runs.
    const auto later = fetch(client, server.url("/text"));
    EXPECT_TRUE(later->succeeded()) << later->error();
}

TEST_F(HttpLimits, FileReadsKeepToTheBodyCap) {
    constexpr std::size_t kCap = 1000;
    HttpClientSettings settings;
    settings.maxBodyBytes = kCap;
    HttpClient client(log, settings);
    const struct {
        std::size_t size;
        const char* error;
    } cases[] = {
        {0, ""},                                   // an empty file is a body of nothing
        {kCap, ""},                                // exactly the cap
        {kCap + 1, "body larger than 1000 bytes"}, // one byte over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto path =
            writeFile("boyut " + std::to_string(c.size), std::vector<std::uint8_t>(c.size, 'k'));
        const auto request = fetch(client, "file://" + path.string());
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->succeeded(), std::string_view(c.error).empty());
        EXPECT_EQ(request->body().size(), request->succeeded() ? c.size : 0u);
    }
}

TEST_F(HttpLimits, AtMostTheConcurrencyLimitRunsAndTheRestWaitTheirTurn) {
    constexpr int kRequests = 40;
    HttpClientSettings settings;
    settings.maxConcurrent = 3;
    HttpClient client(log, settings);
    std::vector<std::shared_ptr<HttpRequest>> requests;
    requests.reserve(kRequests);
    for (int i = 0; i < kRequests; ++i)
        requests.push_back(client.get(server.url("/item/" + std::to_string(i))));
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_TRUE(finishes(client, *requests[i]));
        EXPECT_EQ(requests[i]->text(), "item " + std::to_string(i));
    }
    EXPECT_LE(mostItemsInFlight.load(), 3);
    EXPECT_GT(mostItemsInFlight.load(), 1);
}

// Hundreds of requests at once under a tight descriptor limit: capped, every one of them arrives.
TEST_F(HttpLimits, ManyRequestsFitATightDescriptorLimit) {
    constexpr int kRequests = 300;
    HttpClient client(log);
    const DescriptorLimit limit(openDescriptors() + 40); // the server's accepted sockets count too
    ASSERT_TRUE(limit.set());
    std::vector<std::shared_ptr<HttpRequest>> requests;
    requests.reserve(kRequests);
    for (int i = 0; i < kRequests; ++i)
        requests.push_back(client.get(server.url("/item/" + std::to_string(i))));
    int succeeded = 0;
    for (const auto& request : requests) {
        ASSERT_TRUE(finishes(client, *request));
        succeeded += request->succeeded() ? 1 : 0;
    }
    EXPECT_EQ(succeeded, kRequests) << (log.lines().empty() ? "" : log.lines().front().message);
}

TEST_F(HttpLimits, NoDescriptorLeftIsNamedAsSuchNotAsARefusal) {
    // A second server, so that no connection kept open from the first fetch can be reused.
    LocalHttpServer other;
    other.routes().Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("başka", "text/plain");
    });
    ASSERT_TRUE(other.start());
    HttpClient client(log);
    // A fetch that works first, on the same client: only the descriptors differ. (It also lets the
    // sanitizers' runtime learn these types while it can still open the files it reads for that.)
    const auto before = fetch(client, server.url("/text"));
    ASSERT_TRUE(before->succeeded()) << before->error();
    std::shared_ptr<HttpRequest> request;
    std::vector<int> spent;
    {
        const DescriptorLimit limit(openDescriptors() + 16);
        ASSERT_TRUE(limit.set());
        // Every descriptor below the limit taken, holes included.
        for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY))
            spent.push_back(fd);
        request = client.get(other.url("/text"));
        const bool finished = finishes(client, *request);
        for (int fd : spent)
            ::close(fd);
        ASSERT_TRUE(finished);
    }
    EXPECT_FALSE(request->succeeded());
    // Followed by the system's own words for it (EMFILE), in whatever language it speaks.
    EXPECT_EQ(request->error().rfind("could not open a connection: ", 0), 0u) << request->error();
}

} // namespace
} // namespace engine::testing
