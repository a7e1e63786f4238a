#include "garage/mapper_yonetim.h"

#include "garage/skin_folder_loader.h"
#include "garage/skin_library.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <string>

namespace sefer {

void MapperYonetim::Yukle() {
    SkinLibrary& library = skinLibraryOf(engine());
    for (SkinLibrary::Skins* list : library.lists())
        list->clear();

    const auto* app = engine().find<engine::Application>();
    if (!app) {
        engine().log().error("SKINS",
                             "no Application service, so no data directory: the library stays empty");
        return;
    }
    dirPath = app->persistentDataPath().string();

    SkinFolderContents contents = loadSkinFolders(dirPath, engine().log(), loadThreads);
    std::size_t total = 0;
    for (std::size_t i = 0; i < kCoachModelCount; ++i) {
        total += contents.models[i].size();
        *library.lists()[i] = std::move(contents.models[i]);
    }
    if (contents.firmalarUzun)
        library.firmalarUzun = std::move(contents.firmalarUzun);
    if (contents.firmalarKisa)
        library.firmalarKisa = std::move(contents.firmalarKisa);

    engine().log().info("SKINS", "library loaded: " + std::to_string(total) + " liveries");
}

MapperYonetim& addSkinLibrary(engine::GameObject& object) {
    return object.addComponent<MapperYonetim>();
}

} // namespace sefer
