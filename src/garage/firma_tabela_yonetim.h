#pragma once
// Puts the skin library's company signboard textures onto the long and the short signboard materials of
// a scene when its object is created; a signboard with no texture in the library keeps its own.

#include "platform/core/component.h"

#include <memory>

namespace engine {
class Material;
}

namespace sefer {

class FirmaTabelaYonetim : public engine::Component {
public:
    std::shared_ptr<engine::Material> firmauzun; ///< the long signboard
    std::shared_ptr<engine::Material> firmakisa; ///< the short signboard

    const char* typeName() const override { return "FirmaTabelaYonetim"; }

protected:
    void awake() override;
};

} // namespace sefer
