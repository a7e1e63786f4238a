#include "platform/net/file_read.h"

#include <curl/curl.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

/// A piece per turn of the download thread: network transfers go on between two pieces.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

/// The decoded path of a file address; nothing when the address names another machine or decodes to
/// something that is no path (a control character, NUL included).
std::optional<std::string> localPath(const std::string& address) {
    const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    char* host = nullptr;
    if (curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string name(host);
        curl_free(host);
        if (!name.empty() && name != "localhost")
            return std::nullopt;
    }
    char* path = nullptr;
    if (curl_url_get(url.get(), CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK)
        return std::nullopt;
    std::string decoded(path);
    curl_free(path);
    return decoded;
}

} // namespace

std::string bodyTooLargeReason(std::size_t maxBodyBytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    constexpr std::size_t kKiB = std::size_t{1} << 10;
    if (maxBodyBytes >= kMiB && maxBodyBytes % kMiB == 0)
        return "body larger than " + std::to_string(maxBodyBytes / kMiB) + " MiB";
    if (maxBodyBytes >= kKiB && maxBodyBytes % kKiB == 0)
        return "body larger than " + std::to_string(maxBodyBytes / kKiB) + " KiB";
    return "body larger than " + std::to_string(maxBodyBytes) + " bytes";
}

FileRead::FileRead(const std::string& address, std::size_t maxBodyBytes,
                   std::chrono::steady_clock::time_point deadline)
    : m_maxBodyBytes(maxBodyBytes), m_deadline(deadline) {
    const std::optional<std::string> path = localPath(address);
    if (!path) {
        fail("unsupported address");
        return;
    }
    // Looked at before opening: opening a device can already do something (a new pseudo-terminal), and a
    // pipe would block the thread in read() for as long as its writer likes.
    struct stat status {};
    if (::stat(path->c_str(), &status) != 0) {
        fail("could not read file");
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        fail("not a regular file");
        return;
    }
    m_fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Checked again on what was opened, in case the path was swapped in between.
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0) {
        fail("could not read file");
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        fail("not a regular file");
        return;
    }
    m_size = static_cast<std::uint64_t>(status.st_size);
    if (m_size > m_maxBodyBytes) {
        fail(bodyTooLargeReason(m_maxBodyBytes));
        return;
    }
    m_body.reserve(static_cast<std::size_t>(m_size) + 1); // the last read looks one byte further
}

FileRead::~FileRead() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileRead::step() {
    if (m_done)
        return true;
    if (std::chrono::steady_clock::now() > m_deadline) {
        fail("timed out");
        return true;
    }
    // A file that grows while it is read is cut off one byte past the cap, to tell it apart from one that
    // fits exactly.
    const std::size_t room = m_maxBodyBytes - m_body.size() + 1;
    const std::size_t want = room < kPieceBytes ? room : kPieceBytes;
    const std::size_t before = m_body.size();
    m_body.resize(before + want);
    const ssize_t got = ::read(m_fd, m_body.data() + before, want);
    m_body.resize(before + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got < 0) {
        if (errno != EINTR && errno != EAGAIN)
            fail("could not read file");
        return m_done;
    }
    if (m_body.size() > m_maxBodyBytes) {
        fail(bodyTooLargeReason(m_maxBodyBytes));
        return true;
    }
    if (got == 0) {
        ::close(m_fd);
        m_fd = -1;
        m_done = true;
    }
    return m_done;
}

void FileRead::fail(std::string reason) {
    m_error = std::move(reason);
    m_done = true;
    m_body.clear();
    m_body.shrink_to_fit();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace engine
