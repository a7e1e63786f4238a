#include "garage/mapper.h"

#include "garage/skin_library.h"
#include "platform/core/game_object.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "state/game_prefs.h"
#include "state/keys.h"

namespace sefer {

void Mapper::FirmaSec(const std::string& skinAdi) {
    prefsOf(*this).setString(keys::SecilenFirma, skinAdi);
    lookup(skinAdi);
    paint();
}

void Mapper::lookup(const std::string& name) {
    const SkinLibrary::Skins* list = skinLibraryOf(engine()).listOf(otobusMarka);
    if (!list)
        return;
    for (const auto& texture : *list)
        if (texture && texture->name == name)
            skin = texture;
}

void Mapper::awake() {
    if (!galeri)
        paint();
}

void Mapper::paint() {
    if (auto* picture = gameObject().getComponent<engine::ui::Image>())
        picture->texture = skin;
}

} // namespace sefer
