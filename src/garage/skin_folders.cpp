/*
 * Picks the skin folder for a pack-list name and splits folder paths into parts.
 */
#include "garage/skin_folders.h"

#include "state/coach_models.h"

namespace sefer::skins {

std::string_view folderForPackName(std::string_view name) {
    // Case-sensitive substring match; the earlier model wins when a name holds two.
    for (const CoachModel& model : coachModels())
        if (name.find(model.name) != std::string_view::npos)
            return model.skinFolder;
    return Others;
}

std::vector<std::string> folderParts(std::string_view skinFolder) {
    std::vector<std::string> parts;
    while (!skinFolder.empty()) {
        const std::size_t slash = skinFolder.find('/');
        const std::string_view part = skinFolder.substr(0, slash);
        // The leading '/' of "/Skins/Serta/" yields an empty part, dropped here.
        if (!part.empty())
            parts.emplace_back(part);
        // Without this exit, npos + 1 wraps to 0 and the loop never ends.
        if (slash == std::string_view::npos)
            break;
        skinFolder.remove_prefix(slash + 1);
    }
    return parts;
}

} // namespace sefer::skins
