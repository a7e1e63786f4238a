#include "garage/skin_folders.h"

namespace sefer::skins {

std::string_view folderForPackName(std::string_view name) {
    for (const ModelFolder& entry : kModelFolders)
        if (name.find(entry.model) != std::string_view::npos)
            return entry.folder;
    return Others;
}

} // namespace sefer::skins
