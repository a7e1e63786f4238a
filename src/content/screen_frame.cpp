/*
 * Builds the common frame of the preparation screens and hands its canvas, manager and body back
 * as references. A screen calls makeScreenFrame first, fills the body, then adds the buttons it
 * wants. Both buttons sit on the canvas and act through the frame's one ButtonManager.
 */
#include "content/screen_frame.h"
#include "content/bind_operation.h"

#include "content/ui_kit.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

ScreenFrame makeScreenFrame(engine::Scene& scene, const std::string& title, const std::string& subtitle) {
    GameObject& canvas = makeCanvas(scene);
    makeBackdrop(canvas, "Arkaplan", palette::kNight);
    // Far wider than the 1920 reference, so the bar still reaches both edges on very wide windows.
    makePanel(canvas, "BaslikCubugu", {{0.5f, 1}, {0, -70}, {4000, 140}}, palette::kDusk, 0);
    makeLabel(canvas, "Baslik", title, {{0, 1}, {560, -70}, {1000, 110}}, 64, ui::TextAnchor::MiddleLeft,
              true, palette::kAmber);
    makeLabel(canvas, "AltBaslik", subtitle, {{1, 1}, {-560, -70}, {1000, 100}}, 34,
              ui::TextAnchor::MiddleRight, false, palette::kMuted);
    // At a height of 1080 the body spans 370 to -390 around the centre, between the bar's lower
    // edge at 400 and the buttons' upper edge at -398.
    GameObject& body = makeRect(canvas, "Govde", {{0.5f, 0.5f}, {0, -10}, {1800, 760}});
    ButtonManager& manager = scene.createObject("ButtonManager").addComponent<ButtonManager>();
    return {canvas, manager, body};
}

ui::Button& addBackButton(ScreenFrame& frame) {
    ui::Button& back =
        makeButton(frame.canvas, "GeriButonu", "Geri", {{0, 0}, {200, 90}, {300, 104}}, palette::kSlate);
    engine::Ref<ButtonManager> bm(&frame.manager);
    bindOperation(back.onClick, *bm, &ButtonManager::OncekiSahneyeDon, "OncekiSahneyeDon");
    return back;
}

ui::Button& addNextButton(ScreenFrame& frame, const std::string& caption) {
    ui::Button& next =
        makeButton(frame.canvas, "DevamButonu", caption, {{1, 0}, {-220, 90}, {340, 104}}, palette::kAmber);
    engine::Ref<ButtonManager> bm(&frame.manager);
    bindOperation(next.onClick, *bm, &ButtonManager::SefereCik, "SefereCik");
    return next;
}

} // namespace sefer::content
