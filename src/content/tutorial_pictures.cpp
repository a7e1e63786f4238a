/*
 * Builds the tutorial's pictures inside frames the caller has already sized. The coach picture is
 * live: addTutorialStage() points the stage's camera at a render texture, frames filled by
 * addCoachPicture() show that texture, and TutorialCamera re-aims the camera when the page
 * changes. The map pictures place markers and road through the map's own projection, and the
 * ticket picture is laid out by arithmetic.
 */
#include "content/tutorial_pictures.h"

#include "content/coach_stage.h"
#include "content/map_view.h"
#include "content/road_network.h"
#include "content/ticket_prices.h"
#include "content/ui_kit.h"
#include "menu/tutorial.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_line.h"
#include "state/provinces.h"
#include "trip/marker_colors.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {
// 768 by 432 is 16:9, the same shape as the tutorial scene's 720 by 405 frames, so the picture
// fills them undistorted.
constexpr int kPictureWidth = 768;
constexpr int kPictureHeight = 432;
constexpr float kMarker = 64;

glm::vec2 at(const MapFrame& frame, int plate) {
    // Plates count from 1 and the table from 0, so plate 34 reads element 33. The plate must lie
    // between 1 and the size of provinces().
    const Province& p = provinces()[static_cast<std::size_t>(plate - 1)];
    return frame.toLocal(p.latitude, p.longitude);
}

TurkeyMap mapIn(GameObject& frame) {
    // The map is fitted to sizeDelta, which equals the frame's size only for a rect placed with a
    // fixed size, as makeRect() does, and not for a stretched one.
    const glm::vec2 room = frame.getComponent<ui::RectTransform>()->sizeDelta;
    return makeTurkeyMap(frame, room);
}

void disc(GameObject& layer, const MapFrame& frame, int plate, glm::vec4 colour) {
    ui::Image& image = makePanel(layer, "Isaret" + std::to_string(plate),
                                 {{0.5f, 0.5f}, at(frame, plate), {kMarker, kMarker}}, colour, kMarker / 2);
    image.raycastTarget = false;
}

void square(GameObject& layer, const MapFrame& frame, int plate, glm::vec4 colour) {
    ui::Image& image = makePanel(layer, "Isaret" + std::to_string(plate),
                                 {{0.5f, 0.5f}, at(frame, plate), {kMarker, kMarker}}, colour, 5);
    image.raycastTarget = false;
}
} // namespace

void TutorialCamera::lateUpdate() {
    // m_page starts at -1, so page 0 is aimed at on the first pass; after that the camera moves
    // only when the page index changes.
    if (!tutorial || !camera || tutorial->i == m_page)
        return;
    m_page = tutorial->i;
    if (m_page >= 0 && m_page < static_cast<int>(eyes.size()))
        aimStageCamera(*camera, eyes[static_cast<std::size_t>(m_page)], 0);
}

std::shared_ptr<engine::RenderTexture> addTutorialStage(engine::Scene& scene, Tutorial& tutorial,
                                                        std::vector<glm::vec3> eyes) {
    CoachStage stage = addCoachStage(scene, 0);
    auto picture = engine::RenderTexture::create(kPictureWidth, kPictureHeight);
    picture->name = "OgreticiResim";
    auto* lens = stage.camera.getComponent<engine::Camera>();
    lens->targetTexture = picture;
    lens->fieldOfView = 40;
    auto& follow = stage.camera.addComponent<TutorialCamera>();
    follow.tutorial = engine::Ref<Tutorial>(&tutorial);
    follow.camera = stage.camera.ref();
    follow.eyes = std::move(eyes);
    return picture;
}

void addCoachPicture(GameObject& frame, const std::shared_ptr<engine::RenderTexture>& picture) {
    ui::Image& image = makeFill(frame, "Resim").addComponent<ui::Image>();
    image.renderTexture = picture;
    image.raycastTarget = false;
}

void addTerminalsPicture(GameObject& frame) {
    TurkeyMap map = mapIn(frame);
    GameObject& layer = makeMapLayer(map, "Isaretler");
    for (int plate : {6, 35, 7, 1, 55, 21, 16, 38})
        square(layer, map.frame, plate, markerColor::kYellow);
    for (int plate : {34, 25})
        disc(layer, map.frame, plate, markerColor::kGreen);
}

void addRoutePicture(GameObject& frame) {
    TurkeyMap map = mapIn(frame);
    ui::LineRenderer2D& road = makeMapLayer(map, "Yol").addComponent<ui::LineRenderer2D>();
    // The line passes through the provinces on the way, so it bends with the roads instead of
    // joining the two ends directly.
    for (int plate : roadRoute(34, 6).plates)
        road.points.push_back(at(map.frame, plate));
    road.lineThickness = 26;
    road.color = palette::kAmber;
    road.raycastTarget = false;
    GameObject& layer = makeMapLayer(map, "Isaretler");
    disc(layer, map.frame, 34, markerColor::kGreen);
    // The ring is asked for at 64 / 2 + 16 = 48 from its centre, 16 outside the disc's edge at 32.
    // The anchor offset then moves it onto the city.
    makeOutline(layer, "KalkisHalkasi", circlePoints(kMarker / 2 + 16), 10, palette::kWhite)
        .getComponent<ui::RectTransform>()
        ->anchoredPosition = at(map.frame, 34);
    square(layer, map.frame, 6, markerColor::kYellow);
    makeOutline(layer, "VarisCercevesi", squarePoints(kMarker / 2 + 16), 10, palette::kWhite)
        .getComponent<ui::RectTransform>()
        ->anchoredPosition = at(map.frame, 6);
    disc(layer, map.frame, 25, markerColor::kWhite);
}

void addTicketPicture(GameObject& frame) {
    makeBackdrop(frame, "Zemin", palette::kCard).raycastTarget = false;
    const glm::vec2 size = frame.getComponent<ui::RectTransform>()->sizeDelta;
    makeLabel(frame, "Fiyat",
              "BİLET FİYATI: <color=#00FF00>" + std::to_string(int(ticketPrice::kStart)) + " TL</color>",
              {{0.5f, 1}, {0, -50}, {size.x - 40, 60}}, 40, ui::TextAnchor::MiddleCenter, true,
              palette::kWhite);
    ui::Slider& slider = makeSlider(frame, "FiyatCubugu", {{0.5f, 1}, {0, -125}, {size.x - 120, 60}},
                                    ticketPrice::kMin, ticketPrice::kMax, ticketPrice::kStart);
    slider.interactable = false;
    // The seats of a 46-seat coach, in rows of two on each side of the aisle, filled as a sale fills them.
    constexpr int kSeats = 46;
    constexpr int kSold = 33;
    constexpr float kSeat = 34;
    GameObject& seats = makeRect(frame, "Koltuklar", {{0.5f, 0}, {0, 110}, {size.x - 60, 170}});
    for (int n = 0; n < kSeats; ++n) {
        // Four seats make a column, so n = 33 is column 8, row 1. The 46 seats take 12 columns,
        // the last with two seats; the 33 sold fill eight columns and one seat of the ninth.
        const int column = n / 4;
        const int row = n % 4;
        const float x = (static_cast<float>(column) - 5.5f) * (kSeat + 8);
        // Rows sit 40 apart, and the extra 8 away from the middle widens the gap between rows 1
        // and 2 to 56 for the aisle: y is -68, -28, 28 and 68. Half a seat more reaches 85, half
        // of the 170 given.
        const float y = (static_cast<float>(row) - 1.5f) * (kSeat + 6) + (row >= 2 ? 8.0f : -8.0f);
        makePanel(seats, "Koltuk", {{0.5f, 0.5f}, {x, y}, {kSeat, kSeat}},
                  n < kSold ? palette::kAmber : palette::kSlate, 8)
            .raycastTarget = false;
    }
}

} // namespace sefer::content
