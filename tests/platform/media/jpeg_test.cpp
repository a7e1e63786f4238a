/*
 * Checks the JPEG encoder and decoder by sending pictures made in memory through encodeJpeg and
 * decodeImage, then comparing pixels by PSNR, sizes, header bytes or error texts. Most tests get
 * their file from encoded; encodeWithTurboJpeg supplies the progressive and grey ones.
 * frameHeaderAt finds the frame header, which one test reads and another overwrites with a false
 * size. The tests share no state, so their order does not matter.
 */
#include "platform/media/image_decoder.h"
#include "platform/media/jpeg_encoder.h"

#include "platform/media/test_images.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <turbojpeg.h>

namespace engine {
namespace {

std::vector<std::uint8_t> encoded(const Image& image, int quality) {
    // A failed encode is recorded without stopping the test, since a fatal ASSERT cannot be used
    // in a function that returns a value. The caller then goes on with an empty vector.
    std::optional<std::vector<std::uint8_t>> bytes = encodeJpeg(image, quality);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// The offset of the first baseline frame header (SOF0) in a JPEG our encoder wrote.
std::size_t frameHeaderAt(const std::vector<std::uint8_t>& jpeg) {
    // Writing the bound as i + 1 < size keeps an empty vector from wrapping around, as size() - 1
    // would.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
            return i;
    ADD_FAILURE() << "no SOF0 marker";
    // Zero can stand for failure because a JPEG starts with its FF D8 marker, so no frame header
    // sits there. Callers assert a result above 0 before indexing from it.
    return 0;
}

// Files made by TurboJPEG directly, for the kinds our own encoder never writes.
std::vector<std::uint8_t> encodeWithTurboJpeg(const Image& image, int subsampling, int flags) {
    tjhandle handle = tjInitCompress();
    // A null buffer with size 0 makes TurboJPEG allocate the output itself, so it has to be
    // released with tjFree after the bytes are copied.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The 0 after the width is the pitch: rows are tightly packed, width * 4 bytes each. The 90 is
    // the quality.
    const int rc = tjCompress2(handle, image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &out,
                               &size, subsampling, 90, flags);
    std::vector<std::uint8_t> bytes;
    if (rc == 0)
        bytes.assign(out, out + size);
    tjFree(out);
    tjDestroy(handle);
    EXPECT_EQ(rc, 0);
    return bytes;
}

TEST(Jpeg, RoundTripStaysClose) {
    const Image picture = test::makeSmoothImage(256, 192);
    const DecodeResult result = decodeImage(encoded(picture, 90));
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.image->width, 256);
    ASSERT_EQ(result.image->height, 192);
    EXPECT_GT(test::psnr(*result.image, picture), 38.0);
    // JPEG stores no alpha, so the decoder has to fill in 255.
    EXPECT_EQ(result.image->pixel(100, 100).a, 255);
}

TEST(Jpeg, QualityTradesSizeForFidelity) {
    const Image picture = test::makeLiveryImage(128, 128);
    // Both records start at zero, so quality 10 only has to beat nothing; each later step must be
    // strictly better and strictly larger than the one before.
    double lastPsnr = 0.0;
    std::size_t lastSize = 0;
    for (const int quality : {10, 50, 75, 95}) {
        const std::vector<std::uint8_t> bytes = encoded(picture, quality);
        const DecodeResult result = decodeImage(bytes);
        ASSERT_TRUE(result.ok()) << result.error;
        const double fidelity = test::psnr(*result.image, picture);
        EXPECT_GT(fidelity, lastPsnr) << "quality " << quality;
        EXPECT_GT(bytes.size(), lastSize) << "quality " << quality;
        lastPsnr = fidelity;
        lastSize = bytes.size();
    }
    EXPECT_GT(lastPsnr, 30.0) << "quality 95 on hard edges";
}

TEST(Jpeg, QualityIsClampedToOneToHundred) {
    const Image picture = test::makeSmoothImage(32, 32);
    const std::vector<std::uint8_t> lowest = encoded(picture, 1);
    const std::vector<std::uint8_t> highest = encoded(picture, 100);
    // Without this check, an encoder that ignored quality would pass all the comparisons below.
    EXPECT_NE(lowest, highest);
    EXPECT_EQ(encoded(picture, 0), lowest);
    EXPECT_EQ(encoded(picture, -40), lowest);
    EXPECT_EQ(encoded(picture, 101), highest);
    EXPECT_EQ(encoded(picture, 5000), highest);
}

TEST(Jpeg, EncoderWritesBaseline420) {
    const std::vector<std::uint8_t> jpeg = encoded(test::makeSmoothImage(48, 40), 75);
    const std::size_t sof = frameHeaderAt(jpeg);
    ASSERT_GT(sof, 0u);
    // The header takes 19 bytes for three components: marker 2, length 2, precision 1, height 2,
    // width 2, count 1, then 3 bytes per component (id, sampling, table).
    ASSERT_GE(jpeg.size(), sof + 19);
    EXPECT_EQ(jpeg[sof + 5] << 8 | jpeg[sof + 6], 40) << "height";
    EXPECT_EQ(jpeg[sof + 7] << 8 | jpeg[sof + 8], 48) << "width";
    ASSERT_EQ(jpeg[sof + 9], 3) << "three components";
    // The high four bits are the horizontal factor and the low four the vertical one. Sampling
    // bytes lie 3 apart, at 11, 14 and 17.
    EXPECT_EQ(jpeg[sof + 11], 0x22) << "luma sampled 2 x 2";
    EXPECT_EQ(jpeg[sof + 14], 0x11) << "Cb once per 2 x 2";
    EXPECT_EQ(jpeg[sof + 17], 0x11) << "Cr once per 2 x 2";
}

TEST(Jpeg, EncoderRefusesPicturesWithoutPixels) {
    EXPECT_FALSE(encodeJpeg(Image{}, 75).has_value());
    Image broken = Image::filled(16, 16, Rgba{});
    // 16 x 16 pixels need 1024 bytes; this leaves 1023, so the size fields no longer match the
    // data.
    broken.rgba.pop_back();
    engine::test::QuietLog log;
    EXPECT_FALSE(encodeJpeg(broken, 75, &log).has_value());
    EXPECT_TRUE(log.contains("JPEG encoding failed"));
}

TEST(Jpeg, GreyAndProgressiveFilesDecode) {
    const Image picture = test::makeSmoothImage(64, 48);
    const DecodeResult progressive =
        decodeImage(encodeWithTurboJpeg(picture, TJSAMP_444, TJFLAG_PROGRESSIVE));
    ASSERT_TRUE(progressive.ok()) << progressive.error;
    // The same 38 dB floor as for the baseline round trip.
    EXPECT_GT(test::psnr(*progressive.image, picture), 38.0);

    const DecodeResult grey = decodeImage(encodeWithTurboJpeg(picture, TJSAMP_GRAY, 0));
    ASSERT_TRUE(grey.ok()) << grey.error;
    const Rgba p = grey.image->pixel(10, 20);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_EQ(p.a, 255);
}

TEST(Jpeg, TruncatedFilesAreRefusedNotHalfPainted) {
    const std::vector<std::uint8_t> jpeg = encoded(test::makeLiveryImage(48, 32), 80);
    // The whole file must decode first, or the refusals below would prove nothing about cutting
    // it.
    ASSERT_TRUE(decodeImage(jpeg).ok());
    // libjpeg would paint the missing rows grey and only warn; every cut-off version must be refused,
    // from a header cut short to a file lacking only its end marker.
    for (std::size_t length = 3; length < jpeg.size(); ++length) {
        const DecodeResult result = decodeImage(std::span(jpeg).first(length));
        ASSERT_FALSE(result.ok()) << "a JPEG cut at " << length << " of " << jpeg.size()
                                  << " bytes was accepted";
        // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
        // rest of the message free.
        ASSERT_EQ(result.error.rfind("damaged JPEG: ", 0), 0u) << result.error;
    }
    // Bytes after the end marker do not touch the picture, so such a file is kept.
    std::vector<std::uint8_t> trailing = jpeg;
    trailing.insert(trailing.end(), {'x', 'y', 'z'});
    EXPECT_TRUE(decodeImage(trailing).ok());
}

TEST(Jpeg, SizeLimitHoldsOnBothSides) {
    EXPECT_TRUE(decodeImage(encoded(Image::filled(kMaxImageDimension, 8, Rgba{1, 2, 3, 255}), 50)).ok());
    // The expected text fixes the limit at 8192: one more pixel of width gives 8193.
    EXPECT_EQ(decodeImage(encoded(Image::filled(kMaxImageDimension + 1, 8, Rgba{}), 50)).error,
              "image too large: 8193 x 8");

    // A small file whose frame header is rewritten to claim 30 000 × 30 000 pixels.
    std::vector<std::uint8_t> claim = encoded(Image::filled(16, 16, Rgba{}), 50);
    const std::size_t sof = frameHeaderAt(claim);
    ASSERT_GT(sof, 0u);
    // Sizes are stored high byte first: 30000 is 117 * 256 + 48, so 117 goes to offsets 5 and 7
    // and 48 to 6 and 8. The compressed data still describes 16 x 16 pixels, so the expected error
    // shows that the size is judged before the missing data is noticed.
    claim[sof + 5] = claim[sof + 7] = 30000 >> 8;
    claim[sof + 6] = claim[sof + 8] = 30000 & 0xFF;
    EXPECT_EQ(decodeImage(claim).error, "image too large: 30000 x 30000");
}

} // namespace
} // namespace engine
