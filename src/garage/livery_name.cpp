/*
 * Narrows a view of the path in steps and copies once at the end; a missing second dash or dot
 * leaves the piece whole.
 */
#include "garage/livery_name.h"

namespace sefer {

std::optional<std::string> liveryNameOf(std::string_view skinPath) {
    const std::size_t firstDash = skinPath.find('-');
    if (firstDash == std::string_view::npos)
        return std::nullopt;
    std::string_view piece = skinPath.substr(firstDash + 1);
    piece = piece.substr(0, piece.find('-'));
    piece = piece.substr(0, piece.find('.'));
    return std::string(piece);
}

} // namespace sefer
