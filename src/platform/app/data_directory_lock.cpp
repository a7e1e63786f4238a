#include "platform/app/data_directory_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::filesystem::path DataDirectoryLock::fileOf(const std::filesystem::path& dataDir) {
    return dataDir / "sefer.lock";
}

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = fileOf(dataDir);
    m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        if (errno == ELOOP)
            m_error = "cannot lock " + file.string() + ": it is a symbolic link, which is not followed";
        else if (errno == EISDIR)
            m_error = "cannot lock " + file.string() + ": it is a folder";
        else
            m_error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // flock belongs to the open file, not the process: the kernel drops it when the game exits or is
    // killed, so a crash never leaves the directory locked.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            m_state = State::Busy;
            char text[32] = {};
            const ssize_t got = ::pread(m_fd, text, sizeof text - 1, 0);
            for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i)
                m_holder += text[i];
        } else {
            m_error = "cannot lock " + file.string() + ": " + std::strerror(errno);
        }
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_state = State::Held;
    // Only to name the holder to a second game; the lock itself is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(m_fd, 0) == 0)
        static_cast<void>(::pwrite(m_fd, pid.data(), pid.size(), 0));
}

DataDirectoryLock::~DataDirectoryLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace engine
