#pragma once
// A forked child for the crash tests: it runs a function and talks back over a pipe, and the test kills it
// or waits for it. The child never returns into the test runner; it leaves with _exit.

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::test {

class ChildProcess {
public:
    /// `body` gets the write end of the pipe; the child exits with 0 when it returns, 3 when it throws.
    explicit ChildProcess(const std::function<void(int pipe)>& body) {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("pipe failed");
        m_pid = fork();
        if (m_pid < 0)
            throw std::runtime_error("fork failed");
        if (m_pid == 0) {
            close(fds[0]);
            try {
                body(fds[1]);
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
        close(fds[1]);
        m_pipe = fds[0];
    }
    ~ChildProcess() {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
        close(m_pipe);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The next byte the child sent; nullopt when it closed the pipe or sent nothing within `timeoutMs`.
    std::optional<char> readByte(int timeoutMs = 20000) {
        pollfd wanted{m_pipe, POLLIN, 0};
        if (poll(&wanted, 1, timeoutMs) != 1)
            return std::nullopt;
        char byte;
        if (read(m_pipe, &byte, 1) != 1)
            return std::nullopt;
        return byte;
    }

    /// Everything the child sends until it closes the pipe (by exiting).
    std::string readAll() {
        std::string text;
        while (auto byte = readByte())
            text += *byte;
        return text;
    }

    void kill(int signal) { ::kill(m_pid, signal); }

    /// The wait status of the ended child (see WIFEXITED, WTERMSIG).
    int wait() {
        if (!m_status) {
            int status = 0;
            while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
            m_status = status;
        }
        return *m_status;
    }

private:
    pid_t m_pid = -1;
    int m_pipe = -1;
    std::optional<int> m_status;
};

/// Sends `text` to the parent through `pipe`.
inline void send(int pipe, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(pipe, text.data() + sent, text.size() - sent);
        if (n <= 0)
            return;
        sent += std::size_t(n);
    }
}

} // namespace engine::test
