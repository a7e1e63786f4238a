/*
 * Drives decodeImage with byte arrays and decodeImageFile with files in a temporary folder, and
 * checks the picture or the exact refusal text that comes back. The inputs step through the
 * decoder's gates: empty input, the size limit, the leading magic bytes, then damage found by the
 * format's reader. File tests share a fixture that supplies the folder and a capturing log, while
 * the other tests pass a log only where they inspect it. Good pictures are made on the spot by
 * writePng and encodeJpeg, so no sample files are needed.
 */
#include "platform/media/image_decoder.h"

#include "platform/media/jpeg_encoder.h"
#include "platform/media/png_writer.h"
#include "platform/media/test_images.h"
#include "support/file_bytes.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    // A literal reaches this as a string_view, which ends before the first zero byte, so the
    // terminator is not copied.
    return {text.begin(), text.end()};
}

// GoogleTest builds a new fixture for each test, so file names and log counts from one test cannot
// affect another.
class MediaFiles : public ::testing::Test {
protected:
    // A failed write is recorded without stopping the test, and the path is still returned, which
    // lets calls sit inside a table of cases.
    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        fs::path path = m_dir / name;
        EXPECT_TRUE(test::writeBytes(path, bytes)) << path;
        return path;
    }

    test::TempDir m_dir{"sefer-media-"};
    test::QuietLog m_log;
};

TEST(Image, FilledHoldsTheColourInEveryPixelAtAnySize) {
    const Rgba colour{12, 34, 56, 78};
    // The first three sizes hold 1, 15 and 21 pixels, odd counts that leave a remainder for a fill
    // working in larger runs.
    for (const auto& [width, height] :
         {std::pair(1, 1), std::pair(3, 5), std::pair(7, 3), std::pair(64, 33)}) {
        const Image image = Image::filled(width, height, colour);
        ASSERT_TRUE(image.consistent()) << width << " x " << height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgba p = image.pixel(x, y);
                ASSERT_TRUE(p.r == colour.r && p.g == colour.g && p.b == colour.b && p.a == colour.a)
                    << width << " x " << height << " at " << x << ", " << y;
            }
    }
    EXPECT_TRUE(Image::filled(0, 4, colour).empty());
}

TEST(ImageDecoder, RefusesWhatIsNotAnImage) {
    // Reasons are compared as whole strings, so rewording a message breaks these cases. The two
    // magic cases stop one byte short, at 2 of 3 and 7 of 8 bytes; the next test supplies the
    // missing byte.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"zero bytes", {}, "empty input"},
        {"a text file", bytesOf("Travel-Ornek*http://example.org/ornek.jpg\n"), "not a JPEG or PNG image"},
        {"a GIF", bytesOf("GIF89a\x01\x00\x01\x00"), "not a JPEG or PNG image"},
        {"two bytes of JPEG magic", {0xFF, 0xD8}, "not a JPEG or PNG image"},
        {"the PNG magic short of one byte",
         {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A},
         "not a JPEG or PNG image"},
    };
    for (const auto& c : cases) {
        const DecodeResult result = decodeImage(c.bytes);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(result.error, c.reason) << c.what;
    }
}

TEST(ImageDecoder, BareMagicIsADamagedFileOfThatFormat) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the message open.
    EXPECT_EQ(decodeImage(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF}).error.rfind("damaged JPEG: ", 0), 0u);
    EXPECT_EQ(decodeImage(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})
                  .error.rfind("damaged PNG: ", 0),
              0u);
}

TEST(ImageDecoder, InputLimitIsCheckedBeforeDecoding) {
    // At the limit the bytes reach the PNG reader (and are refused as damaged); one byte more is refused
    // from the size alone.
    std::vector<std::uint8_t> bytes(kMaxImageInputBytes, 0);
    const std::vector<std::uint8_t> magic = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::copy(magic.begin(), magic.end(), bytes.begin());
    EXPECT_EQ(decodeImage(bytes).error.rfind("damaged PNG: ", 0), 0u);
    // The PNG magic is still in place, so the size must be judged before the format: 64 * 1024 *
    // 1024 + 1 = 67108865.
    bytes.push_back(0);
    EXPECT_EQ(decodeImage(bytes).error, "input too large: 67108865 bytes (at most 64 MiB)");
}

TEST(ImageDecoder, RefusalsAreLoggedUnderMedia) {
    engine::test::QuietLog log;
    EXPECT_FALSE(decodeImage(bytesOf("merhaba"), &log).ok());
    const std::vector<LogLine> lines = log.lines();
    // Fatal on a mismatch, because the checks below index lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].category, "MEDIA");
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].message.find("not a JPEG or PNG image"), std::string::npos);

    EXPECT_TRUE(decodeImage(test::writePng(Image::filled(2, 2, Rgba{}), false, false), &log).ok());
    // The one line is the earlier refusal; the same log is reused to show that success adds
    // nothing.
    EXPECT_EQ(log.lines().size(), 1u) << "a good picture logs nothing";
}

TEST_F(MediaFiles, FormatComesFromTheBytesNotTheName) {
    const Image picture = test::makeSmoothImage(12, 8);
    const fs::path pngNamedJpg = write("Travel-Ornek.jpg", test::writePng(picture, true, false));
    const fs::path jpegNamedPng = write("Serta-Alfa.png", encodeJpeg(picture, 90).value());
    const fs::path noExtension = write("FirmalarUzun", encodeJpeg(picture, 90).value());

    const DecodeResult png = decodeImageFile(pngNamedJpg, &m_log);
    ASSERT_TRUE(png.ok()) << png.error;
    // PNG is lossless, so the bytes must match. JPEG is not, so the loop below checks success and
    // width alone.
    EXPECT_EQ(png.image->rgba, picture.rgba);
    for (const fs::path& path : {jpegNamedPng, noExtension}) {
        const DecodeResult jpeg = decodeImageFile(path, &m_log);
        ASSERT_TRUE(jpeg.ok()) << path << ": " << jpeg.error;
        EXPECT_EQ(jpeg.image->width, 12);
    }
}

TEST_F(MediaFiles, FileOverTheLimitIsRefusedFromItsSize) {
    // A sparse file: 65 MiB long on paper, nothing on disk, so only a size check can refuse it cheaply.
    const fs::path big = write("Fortliner-Dev.jpg", {0xFF, 0xD8, 0xFF});
    // The file starts with JPEG magic and is extended with zeros, so a decoder that skipped the
    // size check would report damage instead.
    fs::resize_file(big, kMaxImageInputBytes + 1);
    const DecodeResult result = decodeImageFile(big, &m_log);
    EXPECT_EQ(result.error, "input too large: 67108865 bytes (at most 64 MiB)");
    EXPECT_TRUE(m_log.contains("Fortliner-Dev.jpg"));
}

TEST_F(MediaFiles, MissingFilesAndFoldersAreRefused) {
    fs::create_directories(m_dir / "Skins");
    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {
        {m_dir / "yok.jpg", "not a readable file"},
        {m_dir / "Skins", "not a readable file"},
        {write("bos.jpg", {}), "empty input"},
        {write("notlar.txt", bytesOf("sadece yazi")), "not a JPEG or PNG image"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeImageFile(c.path, &m_log).error, c.reason) << c.path;
    // Four cases give four refusals in the log, including those where no bytes could be read.
    EXPECT_EQ(m_log.count("refused"), 4u);
}

} // namespace
} // namespace engine
