/*
 * Builds the map as a stack of layers under one fixed-size root: sea, neighbouring lands, the
 * country's land, its coast lines and the place names, each drawn over the ones before. Pictures,
 * lines and names are all positioned through the same MapFrame, which makes them line up. The
 * names' rectangles are kept in TurkeyMap, and addMapLabels hands them on as obstacles for the
 * city labels.
 */
#include "content/map_view.h"

#include "content/map_fit.h"
#include "content/map_geography.h"
#include "content/map_projection.h"
#include "content/map_texture.h"
#include "content/ui_kit.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_line.h"

#include <cmath>

namespace sefer::content {

namespace ui = engine::ui;

namespace {
constexpr int kLandTextureWidth = 1280;
constexpr glm::vec4 kSea{0.090f, 0.196f, 0.310f, 1};
constexpr glm::vec4 kNeighbours{0.212f, 0.235f, 0.267f, 1}; ///< grey: land that is not ours to serve
constexpr glm::vec4 kLand{0.267f, 0.431f, 0.345f, 1};       ///< muted green, light against the sea
constexpr glm::vec4 kCoast{0.580f, 0.745f, 0.655f, 1};      ///< a lighter rim that keeps the edge crisp
constexpr glm::vec4 kSeaName{0.45f, 0.60f, 0.75f, 1};
constexpr glm::vec4 kCountryName{0.50f, 0.53f, 0.57f, 1};
constexpr float kCoastWidth = 2.5f;
constexpr int kPlaceNameSize = 24;
constexpr float kPi = 3.14159265f;

// The texture is spread over the whole root, so it has to cover exactly the map's frame. The
// picture is no raycast target and takes no taps.
ui::Image& addPicture(engine::GameObject& root, const std::string& name,
                      std::shared_ptr<engine::Texture> texture) {
    ui::Image& image = makeFill(root, name).addComponent<ui::Image>();
    image.texture = std::move(texture);
    image.raycastTarget = false;
    return image;
}
} // namespace

TurkeyMap makeTurkeyMap(engine::GameObject& area, glm::vec2 plannedRoom) {
    const MapFrame frame = turkeyMapFrame();
    engine::GameObject& root = makeRect(area, "Harita", {{0.5f, 0.5f}, {0, 0}, frame.size()});
    root.addComponent<MapFit>().fitInto(plannedRoom);

    ui::Image& sea = makeFill(root, "Deniz").addComponent<ui::Image>();
    sea.color = kSea;
    sea.cornerRadius = 18;
    sea.raycastTarget = false;
    // The neighbours' rings reach under the country, so this picture must be added before the land
    // or it would cover the border.
    addPicture(root, "Komsular", makeRingsTexture(frame, kLandTextureWidth, neighbourLands(), kNeighbours));
    addPicture(root, "Kara", makeLandTexture(frame, kLandTextureWidth, kLand));

    engine::GameObject& coasts = makeFill(root, "Kiyi");
    for (std::size_t r = 0; r < turkeyLand().size(); ++r) {
        std::vector<glm::vec2> points;
        for (const glm::vec2& p : turkeyLand()[r])
            points.push_back(frame.toLocal(p.x, p.y));
        makeOutline(coasts, "Kiyi" + std::to_string(r + 1), points, kCoastWidth, kCoast);
    }

    TurkeyMap map{root, frame, {}};
    engine::GameObject& names = makeFill(root, "YerAdlari");
    for (const MapPlaceName& place : mapPlaceNames()) {
        const glm::vec2 at = frame.toLocal(place.latitude, place.longitude);
        // Wide enough for the name at its size: about two thirds of an em a letter.
        const glm::vec2 size{static_cast<float>(place.name.size()) * kPlaceNameSize * 0.58f,
                             kPlaceNameSize * 1.3f};
        ui::Text& label = makeLabel(names, std::string(place.name), std::string(place.name),
                                    {{0.5f, 0.5f}, at, size}, kPlaceNameSize, ui::TextAnchor::MiddleCenter,
                                    false, place.sea ? kSeaName : kCountryName);
        label.fontStyle = place.sea ? ui::FontStyle::Italic : ui::FontStyle::Normal;
        label.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
        // The box is centred on the name's point. A name of 8 bytes reserves 8 * 24 * 0.58 =
        // 111.36 by 31.2; size() counts bytes, so a letter stored in two of them counts twice.
        map.placeNames.push_back({at - size * 0.5f, at + size * 0.5f});
    }
    return map;
}

engine::GameObject& makeMapLayer(TurkeyMap& map, const std::string& name) {
    return makeFill(map.root, name);
}

// The frame's origin is its centre, so the bounds run from minus half to plus half its size. The
// name rectangles are copied: later changes to map.placeNames do not reach the labels.
MapLabels& addMapLabels(TurkeyMap& map) {
    auto& labels = map.root.addComponent<MapLabels>();
    const glm::vec2 half = map.frame.size() * 0.5f;
    labels.bounds = {-half, half};
    labels.obstacles = map.placeNames;
    return labels;
}

// Repeats the first point at the end to close the loop, so 4 points become 5. An empty list has no
// first point and stays empty.
engine::GameObject& makeOutline(engine::GameObject& parent, const std::string& name,
                                const std::vector<glm::vec2>& points, float thickness, glm::vec4 colour) {
    engine::GameObject& o = makeFill(parent, name);
    auto& line = o.addComponent<ui::LineRenderer2D>();
    line.points = points;
    if (!points.empty())
        line.points.push_back(points.front());
    line.lineThickness = thickness;
    line.color = colour;
    line.raycastTarget = false;
    return o;
}

// Stops one step short of a full turn, because makeOutline adds the closing point. Radius 10 with
// 4 segments gives (10, 0), (0, 10), (-10, 0) and (0, -10), up to rounding.
std::vector<glm::vec2> circlePoints(float radius, int segments) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Here half is the distance from the centre to a corner: 10 gives sides of about 14.1.
std::vector<glm::vec2> diamondPoints(float half) {
    return {{0, half}, {half, 0}, {0, -half}, {-half, 0}};
}

std::vector<glm::vec2> squarePoints(float half) {
    return {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
}

} // namespace sefer::content
