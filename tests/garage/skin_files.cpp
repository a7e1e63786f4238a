/*
 * Builds livery pictures, encodes them, puts the bytes on disk and lists what a folder holds. A
 * picture from liveryPicture becomes bytes in jpegFile or pngFile, and writeFile stores them. The
 * functions share no state; a failed JPEG encoding or write shows up as a GoogleTest failure.
 */
#include "garage/skin_files.h"

#include "platform/media/jpeg_encoder.h"
#include "platform/media/png_writer.h"
#include "platform/media/test_images.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sefer::test {

engine::Image liveryPicture(int width, int height, engine::Rgba corner, int seed) {
    // The source is `seed` columns wider than the result, so x + seed stays inside it for a seed
    // of 0 or more: width 64 and seed 3 read columns 3 to 66 of 67.
    engine::Image image = engine::test::makeLiveryImage(width + seed, height);
    engine::Image cut = engine::Image::filled(width, height, corner);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!(x < 8 && y >= height - 8)) // rows run top to bottom: the last rows are the bottom
                cut.setPixel(x, y, image.pixel(x + seed, y));
    return cut;
}

std::vector<std::uint8_t> jpegFile(const engine::Image& image, int quality) {
    auto bytes = engine::encodeJpeg(image, quality);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::vector<std::uint8_t> pngFile(const engine::Image& image) {
    return engine::test::writePng(image, false, false);
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(engine::test::writeBytes(path, bytes)) << path;
}

std::vector<std::string> filesBelow(const std::filesystem::path& root) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file())
            files.push_back(std::filesystem::relative(it->path(), root).string());
    // Directory iteration has no set order; sorting makes the list comparable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace sefer::test
