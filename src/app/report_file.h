#pragma once
// The autopilot's report: a stream whose every flush writes the whole report again beside its name and
// renames it over it, so that a reader, or a run killed half-way, only ever finds whole lines, and a
// failed write leaves the report as it was. Made only for a path that is none of the data directory's
// own files: the saved game and its companions, the lock, the cache and the skin folders.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace sefer::app {

/// Why `report` must not be written by a game on `dataDir` whose cache is `cacheDir`, or "".
std::string reportPathProblem(const std::filesystem::path& report, const std::filesystem::path& dataDir,
                              const std::filesystem::path& cacheDir);

class ReportFile {
public:
    /// Writes an empty report at once, so that a path that cannot be written fails before any trip;
    /// error() then says why.
    explicit ReportFile(std::filesystem::path path);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    /// What the trips are written to; a flush puts what it holds on disk.
    std::ostream& stream() { return m_stream; }
    /// Why the last write of the file failed; "" while every one succeeded.
    const std::string& error() const;

private:
    class Buffer;
    std::unique_ptr<Buffer> m_buffer;
    std::ostream m_stream;
};

} // namespace sefer::app
