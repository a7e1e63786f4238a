#pragma once
// A fresh folder under the system's temporary directory for one test or benchmark, removed with all it
// holds when the object goes. The caller picks the start of its name, so that a test can give the folder
// what a player's path may hold (a blank, a dash, Turkish letters). Needs nothing of the engine.

#include <filesystem>
#include <string_view>

namespace engine::test {

class TempDir {
public:
    /// Throws std::runtime_error when no folder can be made: a test must not go on writing elsewhere.
    explicit TempDir(std::string_view prefix = "sefer-test-");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace engine::test

// The game's tests name it from their own namespace.
namespace sefer::test {
using engine::test::TempDir;
} // namespace sefer::test
