#pragma once
// Makes sure only one game runs on a data directory at a time: the lock of a file "sefer.lock" in it,
// held as long as this object lives and released by the kernel when the process ends, however it ends.
// Taken by the executable before the saved game opens.

#include <filesystem>
#include <string>

namespace engine {

class DataDirectoryLock {
public:
    enum class State {
        Held,   ///< this process holds the directory now
        Busy,   ///< another process holds it
        Failed, ///< no lock file could be made or locked (error() says why)
    };

    /// Tries once, without waiting.
    explicit DataDirectoryLock(const std::filesystem::path& dataDir);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    State state() const { return m_state; }
    /// With Busy: the process id the holder wrote into the file, when it is readable ("" otherwise).
    const std::string& holder() const { return m_holder; }
    const std::string& error() const { return m_error; }

    static std::filesystem::path fileOf(const std::filesystem::path& dataDir);

private:
    int m_fd = -1;
    State m_state = State::Failed;
    std::string m_holder;
    std::string m_error;
};

} // namespace engine
