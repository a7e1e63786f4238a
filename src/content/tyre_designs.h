#pragma once
// The tyre designs a company may choose ("Lastik" indexes them): shown on the company screen and worn by
// the player's coach.

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace sefer::content {

/// Dark rubber, each with a tread of its own; named "Lastik1", "Lastik2", …
std::vector<std::shared_ptr<engine::Texture>> tyreDesigns();

} // namespace sefer::content
