/*
 * Swaps signboard textures at awake, each board on its own, so an absent texture or material skips
 * only that board.
 */
#include "garage/firma_tabela_yonetim.h"

#include "garage/skin_library.h"
#include "platform/render/material.h"

namespace sefer {

void FirmaTabelaYonetim::awake() {
    const SkinLibrary& library = skinLibraryOf(engine());
    if (library.firmalarUzun && firmauzun)
        firmauzun->setMainTexture(library.firmalarUzun);
    if (library.firmalarKisa && firmakisa)
        firmakisa->setMainTexture(library.firmalarKisa);
}

} // namespace sefer
