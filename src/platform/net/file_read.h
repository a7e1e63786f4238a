#pragma once
// Reads the file behind a file address for the download thread, a piece at a time, so that a file read
// keeps to the same limits as a network transfer (size, time, cancelling) and never blocks the thread:
// only regular files are read, and a device, a pipe or a socket is refused before it is opened.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileRead {
public:
    /// Opens the file of a checked file address ("file:///…", "file://localhost/…"). On failure the
    /// reason is in error() and done() is true.
    FileRead(const std::string& address, std::size_t maxBodyBytes,
             std::chrono::steady_clock::time_point deadline);
    ~FileRead();
    FileRead(const FileRead&) = delete;
    FileRead& operator=(const FileRead&) = delete;

    /// Reads the next piece; true once the read has ended, whole or failed.
    bool step();
    bool done() const { return m_done; }
    /// Why the read failed; empty when the whole file was read.
    const std::string& error() const { return m_error; }
    /// The size the file had when it was opened.
    std::uint64_t size() const { return m_size; }
    std::vector<std::uint8_t>& body() { return m_body; }

private:
    void fail(std::string reason);

    int m_fd = -1;
    std::size_t m_maxBodyBytes;
    std::chrono::steady_clock::time_point m_deadline;
    std::uint64_t m_size = 0;
    bool m_done = false;
    std::string m_error;
    std::vector<std::uint8_t> m_body;
};

/// "body larger than 32 MiB": the reason both kinds of transfer give for a body over the cap.
std::string bodyTooLargeReason(std::size_t maxBodyBytes);

} // namespace engine
