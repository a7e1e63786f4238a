/*
 * Paints the tyre textures pixel by pixel in memory and returns them in design order, so a
 * position in the vector is the design's number.
 */
#include "content/tyre_designs.h"

#include "platform/render/texture.h"

#include <string>

#include <glm/vec4.hpp>

namespace sefer::content {

namespace {

constexpr int kDesigns = 3;

std::shared_ptr<engine::Texture> tyreDesign(int i) {
    auto texture = engine::Texture::create(64, 64);
    texture->name = "Lastik" + std::to_string(i + 1);
    const glm::vec4 rubber{0.10f, 0.10f, 0.11f, 1};
    const glm::vec4 groove{0.32f, 0.33f, 0.36f, 1};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The + 64 keeps x - y from going below zero: at x = 0, y = 10 it gives 54 % 16 = 6,
            // plain rubber, where -10 would count as below 3 and be cut.
            bool cut = false;
            if (i == 0)
                cut = y % 16 < 3;
            else if (i == 1)
                cut = (x + y) % 16 < 3 || (x - y + 64) % 16 < 3;
            else
                cut = (x + (y / 8 % 2) * 8) % 16 < 3 || y % 32 < 2;
            texture->setPixel(x, y, cut ? groove : rubber);
        }
    texture->apply();
    return texture;
}

} // namespace

std::vector<std::shared_ptr<engine::Texture>> tyreDesigns() {
    std::vector<std::shared_ptr<engine::Texture>> out;
    out.reserve(kDesigns);
    for (int i = 0; i < kDesigns; ++i)
        out.push_back(tyreDesign(i));
    return out;
}

} // namespace sefer::content
