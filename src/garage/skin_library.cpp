/*
 * Finds a model's livery list through the model's index, and adds an empty library to the engine
 * when it has none.
 */
#include "garage/skin_library.h"

#include "platform/core/engine.h"
#include "platform/render/texture.h"

namespace sefer {

SkinLibrary::Skins* SkinLibrary::listOf(std::string_view model) {
    // The const overload does the lookup; its const may be cast away because this overload runs on
    // a non-const library.
    return const_cast<Skins*>(static_cast<const SkinLibrary&>(*this).listOf(model));
}

const SkinLibrary::Skins* SkinLibrary::listOf(std::string_view model) const {
    const int i = coachModelIndex(model);
    return i < 0 ? nullptr : lists()[std::size_t(i)];
}

std::array<SkinLibrary::Skins*, kCoachModelCount> SkinLibrary::lists() {
    // The order must follow coachModels(), as listOf picks by position.
    return {&lionscoachSkins, &travegoSkins, &setraSkins, &starlinerSkins};
}

std::array<const SkinLibrary::Skins*, kCoachModelCount> SkinLibrary::lists() const {
    return {&lionscoachSkins, &travegoSkins, &setraSkins, &starlinerSkins};
}

SkinLibrary& skinLibraryOf(engine::Engine& engine) {
    if (SkinLibrary* library = engine.find<SkinLibrary>())
        return *library;
    return engine.provide(std::make_unique<SkinLibrary>());
}

} // namespace sefer
