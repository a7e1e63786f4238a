/*
 * Searches a livery's name for each model's name, case-sensitively; a name matching none goes to
 * "Others".
 */
#include "garage/skin_folders.h"

#include "state/coach_models.h"

namespace sefer::skins {

std::string_view folderForPackName(std::string_view name) {
    for (const CoachModel& model : coachModels())
        if (name.find(model.name) != std::string_view::npos)
            return model.skinFolder;
    return Others;
}

} // namespace sefer::skins
