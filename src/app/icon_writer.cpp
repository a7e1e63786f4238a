// Writes the game's icon as a PNG file for the desktop (the install step's icon under XDG's hicolor
// theme): `sefer-icon SIZE FILE`. Run by the build, so that no picture needs to be kept in the sources.

#include "content/game_icon.h"
#include "platform/render/png_file.h"

#include <charconv>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
        std::cerr << "usage: sefer-icon SIZE FILE (SIZE 16 to 1024)\n";
        return 2;
    }
    const engine::FileResult written = engine::writePngFile(argv[2], sefer::content::paintGameIcon(size));
    if (!written.ok) {
        std::cerr << "sefer-icon: " << written.error << '\n';
        return 1;
    }
    return 0;
}
