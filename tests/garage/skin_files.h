#pragma once
// Livery files for the skin tests: small pictures with a known bottom-left colour (the company colour the
// painters read), written as JPEG or PNG, and a file writer that makes the folders on the way.

#include "platform/media/image.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sefer::test {

/// A livery-like picture whose bottom-left 8 × 8 corner is `corner`; `seed` varies the rest.
engine::Image liveryPicture(int width, int height, engine::Rgba corner, int seed = 0);

std::vector<std::uint8_t> jpegFile(const engine::Image& image, int quality = 92);
std::vector<std::uint8_t> pngFile(const engine::Image& image);

/// Writes `bytes` to `path`, creating its folders.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

/// Every regular file below `root`, as paths relative to it, sorted.
std::vector<std::string> filesBelow(const std::filesystem::path& root);

} // namespace sefer::test
