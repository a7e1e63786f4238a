#include "garage/skin_library.h"

#include "platform/core/engine.h"
#include "platform/render/texture.h"

namespace sefer {

SkinLibrary::Skins* SkinLibrary::listOf(std::string_view model) {
    return const_cast<Skins*>(static_cast<const SkinLibrary&>(*this).listOf(model));
}

const SkinLibrary::Skins* SkinLibrary::listOf(std::string_view model) const {
    if (model == "Fortliner")
        return &lionscoachSkins;
    if (model == "Travel")
        return &travegoSkins;
    if (model == "Serta")
        return &setraSkins;
    if (model == "Starcity")
        return &starlinerSkins;
    return nullptr;
}

SkinLibrary& skinLibraryOf(engine::Engine& engine) {
    if (SkinLibrary* library = engine.find<SkinLibrary>())
        return *library;
    return engine.provide(std::make_unique<SkinLibrary>());
}

} // namespace sefer
