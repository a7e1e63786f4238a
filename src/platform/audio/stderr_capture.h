#pragma once
// Holds back what the process writes to its standard error while it lives, so that a library that
// reports in many lines (ALSA and OpenAL Soft looking for a sound card that is not there) can be told
// in one line of our own log. What was held back is given by finish(); if the caller wants it shown
// after all, it writes it itself. Only for short calls on the main thread at start-up: lines other
// threads write meanwhile are held back too.

#include <string>

namespace engine {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Puts standard error back and returns what was written to it meanwhile (empty if the capture could
    /// not be set up, in which case nothing was held back). Called once; the destructor calls it too.
    std::string finish();

private:
    int m_saved = -1; ///< the original standard error, while captured
    int m_file = -1;  ///< the unnamed temporary file that receives it
};

/// The gist of a library's report: its first non-empty line without the "ALSA lib file.c:855:(func) "
/// and "AL lib: (EE) " prefixes, at most 200 bytes.
std::string firstReportLine(const std::string& report);

} // namespace engine
