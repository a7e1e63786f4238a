#pragma once
// Writes an RGBA image as a PNG file: screenshots of the window. A free function; safe on any thread.

#include "platform/media/image.h"

#include <filesystem>
#include <string>

namespace engine {

struct FileResult {
    bool ok = false;
    std::string error; ///< why not, when !ok
};

/// Writes `image` (rows top to bottom) to `path`, replacing a file there. The folder must exist.
FileResult writePngFile(const std::filesystem::path& path, const Image& image);

} // namespace engine
