#include "content/map_view.h"

#include "content/map_fit.h"
#include "content/map_texture.h"
#include "content/turkey_outline.h"
#include "content/ui_kit.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_line.h"

namespace sefer::content {

namespace ui = engine::ui;

namespace {
constexpr int kLandTextureWidth = 1280;
constexpr glm::vec4 kLand{0.231f, 0.376f, 0.333f, 1};  ///< muted green, light against the night sea
constexpr glm::vec4 kCoast{0.525f, 0.690f, 0.620f, 1}; ///< a lighter rim that keeps the edge crisp
constexpr float kCoastWidth = 3.0f;
} // namespace

TurkeyMap makeTurkeyMap(engine::GameObject& area, glm::vec2 plannedRoom) {
    const MapFrame frame = turkeyMapFrame();
    engine::GameObject& root = makeRect(area, "Harita", {{0.5f, 0.5f}, {0, 0}, frame.size()});
    root.addComponent<MapFit>().fitInto(plannedRoom);

    ui::Image& land = makeFill(root, "Kara").addComponent<ui::Image>();
    land.texture = makeLandTexture(frame, kLandTextureWidth, kLand);
    land.raycastTarget = false;

    ui::LineRenderer2D& coast = makeFill(root, "Kiyi").addComponent<ui::LineRenderer2D>();
    for (const glm::vec2& p : turkeyOutline())
        coast.points.push_back(frame.toLocal(p.x, p.y));
    coast.lineThickness = kCoastWidth;
    coast.color = kCoast;
    coast.raycastTarget = false;
    return {root, frame};
}

engine::GameObject& makeMapLayer(TurkeyMap& map, const std::string& name) {
    return makeFill(map.root, name);
}

} // namespace sefer::content
