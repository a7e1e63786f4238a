// Writes a first corpus for each fuzzer into the folder given: a few well-formed inputs for the fuzzer
// to mutate from (a PNG's checksums and a JPEG's tables are out of reach of blind mutation).
//   fuzz_seeds DIR   makes DIR/pack_list, DIR/script_line, DIR/rich_text, DIR/content_hash
//                    and DIR/image_decoder

#include "platform/media/image.h"
#include "platform/media/jpeg_encoder.h"
#include "platform/render/png_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps newlines and zero bytes as they are. In a missing folder the stream fails to
// open, the write does nothing and the result is false, so callers create the folder first.
bool write(const fs::path& file, const void* bytes, std::size_t size) {
    std::ofstream out(file, std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    return bool(out);
}

// Each text is named by its place in the list (seed0, seed1 and so on), so reordering the list
// renames the files. Lengths come from the string, not a terminator: an empty text makes an empty
// file, and zero bytes are kept.
bool writeTexts(const fs::path& folder, const std::vector<std::string>& texts) {
    // An existing folder is accepted, so a second run overwrites the seeds of the same names.
    fs::create_directories(folder);
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!write(folder / ("seed" + std::to_string(i)), texts[i].data(), texts[i].size()))
            return false;
    return true;
}

// Red grows with x and green with y: at width 24 the last column gets 23 * 255 / 24 = 244. Alpha
// drops by one per column, there from 255 to 232, so the picture is partly transparent; past a
// width of 256 it would wrap.
engine::Image gradient(int width, int height) {
    engine::Image image = engine::Image::filled(width, height, engine::Rgba{0, 0, 0, 255});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           engine::Rgba{std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height), 128,
                                        std::uint8_t(255 - x)});
    return image;
}

bool writeImages(const fs::path& folder) {
    fs::create_directories(folder);
    const engine::Image small = gradient(3, 2), larger = gradient(24, 16);
    if (!engine::writePngFile(folder / "small.png", small).ok ||
        !engine::writePngFile(folder / "larger.png", larger).ok)
        return false;
    for (int quality : {30, 90}) {
        // The result may be empty, so it is tested before its bytes are used.
        const auto jpeg = engine::encodeJpeg(larger, quality);
        if (!jpeg || !write(folder / ("q" + std::to_string(quality) + ".jpg"), jpeg->data(), jpeg->size()))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds DIR\n";
        return 2;
    }
    const fs::path dir = argv[1];
    // The chain stops at the first group that fails and leaves what was already written. The
    // content_hash texts are 0, 7, 8, 9 and 17 bytes long, the last all zeros.
    const bool ok =
        writeTexts(dir / "pack_list", {"Travel-Ornek*http://example.org/a.jpg*Serta-Mavi*/sdcard/b.png",
                                       "a**b", "", "Fortliner-Şahin*file:///tmp/c.jpg"}) &&
        writeTexts(dir / "script_line",
                   {"open 1\npress SefereCik\nwait 2.5\n", "type UrlAlani http://a b\r\naxis Vertical -1\n",
                    "set pref Para 50000\nprint label ParaYazi\nexpect label ParaYazi 100 TL\n",
                    "# comment\nhold space\nrelease space\ntap e\nexpect inactive TutorialPanel\n"}) &&
        writeTexts(dir / "rich_text",
                   {"<b>Kalın</b> ve <i>eğik</i>", "<color=#ff8800aa>renk</color><size=40>büyük</size>",
                    "<color=red><b>iç içe</color></b>", "<unknown>a</i>"}) &&
        writeTexts(dir / "content_hash", {"", "1234567", "12345678", "123456789", std::string(17, '\0')}) &&
        writeImages(dir / "image_decoder");
    if (!ok) {
        std::cerr << "fuzz_seeds: cannot write into " << dir << '\n';
        return 1;
    }
    return 0;
}
