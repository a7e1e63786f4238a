#include "app/report_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace sefer::app {

namespace fs = std::filesystem;

namespace {

/// The path with every link and ".." that exists resolved, or the plain absolute path.
fs::path resolved(const fs::path& path) {
    std::error_code error;
    fs::path result = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::absolute(path, error).lexically_normal() : result;
}

bool within(const fs::path& path, const fs::path& folder) {
    const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

/// Writes `text` to a new file beside `path` and renames it over `path`; why not, or "".
std::string replaceFile(const fs::path& path, std::string_view text) {
    const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".part");
    // A leftover of an earlier run (or anything planted under that name) goes first; O_EXCL then makes
    // sure the file written is a new one of ours, and no link.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return systemError("cannot write the report " + path.string());
    std::string problem;
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            problem = systemError("cannot write the report " + path.string());
            break;
        }
        text.remove_prefix(std::size_t(n));
    }
    if (::close(fd) != 0 && problem.empty())
        problem = systemError("cannot write the report " + path.string());
    // The rename replaces a link in the report's place; it never writes through it.
    if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        problem = systemError("cannot put the report " + path.string() + " in place");
    if (!problem.empty())
        ::unlink(temporary.c_str());
    return problem;
}

} // namespace

std::string reportPathProblem(const fs::path& report, const fs::path& dataDir, const fs::path& cacheDir) {
    const fs::path target = resolved(report);
    const fs::path data = resolved(dataDir);
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db-journal", "sefer.lock"}) {
        // Resolved, and compared as files too: a hard link to the saved game is the saved game.
        if (target == data / name || sameFile(report, dataDir / name))
            return "the report " + report.string() + " would overwrite the game's own " + name;
    }
    std::array<fs::path, 3> folders = {data / "Skins", data / "cache", fs::path()};
    if (!cacheDir.empty())
        folders[2] = resolved(cacheDir);
    for (const fs::path& folder : folders)
        if (!folder.empty() && within(target, folder))
            return "the report " + report.string() + " would be written inside the game's own folder " +
                   folder.string();
    return {};
}

class ReportFile::Buffer : public std::streambuf {
public:
    explicit Buffer(fs::path path) : m_path(std::move(path)) {}

    const std::string& error() const { return m_error; }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            m_text += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        m_text.append(s, std::size_t(n));
        return n;
    }
    int sync() override {
        m_error = replaceFile(m_path, m_text);
        return m_error.empty() ? 0 : -1;
    }

private:
    fs::path m_path;
    std::string m_text; ///< the whole report so far
    std::string m_error;
};

ReportFile::ReportFile(fs::path path)
    : m_buffer(std::make_unique<Buffer>(std::move(path))), m_stream(m_buffer.get()) {
    m_stream.flush();
}

ReportFile::~ReportFile() = default;

const std::string& ReportFile::error() const {
    return m_buffer->error();
}

} // namespace sefer::app
