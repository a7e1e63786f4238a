#pragma once
// Whole files as bytes, for tests that write a fixture into a temporary folder or read back what the code
// under test wrote.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

/// The file's bytes; empty when it cannot be read.
std::string readBytes(const std::filesystem::path& file);

/// Replaces the file with `bytes`, making the folders on the way; false when it cannot be written.
bool writeBytes(const std::filesystem::path& file, const std::string& bytes);
bool writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

} // namespace engine::test
