/*
 * Stops and restarts the engine's time and shows the matching overlays, and builds the canvas they
 * live on. The buttons, the keys and a lost focus all end in the same few operations, which share
 * m_paused (this menu holds the engine paused) and m_pausedToAsk (only the question caused it).
 * The open dialog is not stored apart: update() reads it from the objects' own active flags, so
 * each path that closes a dialog has to switch its object off. addPauseMenu() fills in the
 * references those operations work on.
 */
#include "content/pause_menu.h"

#include "bus/vehicle_controller.h"
#include "content/bind_operation.h"
#include "content/settings_panel.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "state/pause_contract.h"
#include "state/scene_indices.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {
/// Above every canvas of the scene, the coach's dashboard included.
constexpr int kPauseSortingOrder = 100;

// A reference that is not set is passed over, so the operations also run on a menu with only some
// of its parts.
void setActive(const engine::Ref<GameObject>& o, bool active) {
    if (o)
        o->setActive(active);
}
} // namespace

void PauseMenu::Duraklat() {
    // A second call changes nothing: focus lost while the question stands alone does not bring the
    // box back.
    if (m_paused)
        return;
    m_paused = true;
    engine().setPaused(true);
    // The box may still be off from an earlier question, as Devam() does not switch it on again.
    setActive(box, true);
    setActive(panel, true);
}

// The dialogs are closed before the m_paused test, so they go even when the game is already
// running. Clearing m_pausedToAsk matters for the next pause: left set, "Hayır" would resume the
// game instead of going back to the menu.
void PauseMenu::Devam() {
    setActive(settings, false);
    setActive(confirm, false);
    setActive(panel, false);
    m_pausedToAsk = false;
    if (!m_paused)
        return;
    m_paused = false;
    engine().setPaused(false);
}

void PauseMenu::AnaMenuSor() {
    if (!m_paused) {
        // Asked from the game itself: the question alone over the paused scene.
        Duraklat();
        // Has to follow Duraklat(), which switches the box on. The panel stays on because the
        // question is its child.
        setActive(box, false);
        m_pausedToAsk = true;
    }
    // Worded anew at each asking, by whether the scene holds a trip controller at that moment.
    if (question)
        question->text = scene().findObjectOfType<VehicleController>()
                             ? "Ana menüye dönülsün mü?\nBu sefer yarıda kalır."
                             : "Ana menüye dönülsün mü?";
    setActive(confirm, true);
}

void PauseMenu::AnaMenuVazgec() {
    if (m_pausedToAsk) {
        Devam();
        return;
    }
    setActive(confirm, false);
}

void PauseMenu::AnaMenuyeDon() {
    // The way out runs on the game's clock (the trip controller's delayed calls, the loading scene).
    Devam();
    // With a trip controller the leaving is its job alone; the return keeps a second scene load
    // from starting here.
    if (auto* trip = scene().findObjectOfType<VehicleController>()) {
        trip->AnaMenuyeDon();
        return;
    }
    engine().loadScene(scenes::AnaMenu);
}

void PauseMenu::update() {
    const auto* input = engine().find<engine::Input>();
    if (!input)
        return;
    // One press undoes one step. With the settings open, the first press closes them, the second
    // resumes the game.
    if (input->getKeyDown(engine::Key::Escape) || input->getKeyDown(engine::Key::PadStart)) {
        // Esc steps back: out of the settings or the question first, then out of the pause.
        if (!m_paused)
            Duraklat();
        else if (settings && settings->activeSelf())
            setActive(settings, false);
        else if (confirm && confirm->activeSelf())
            AnaMenuVazgec();
        else
            Devam();
        // A frame that handled the key skips the focus test, so a resume is not undone within the
        // same call.
        return;
    }
    if (input->focusLost())
        Duraklat();
}

void PauseMenu::onDestroy() {
    // The scene goes (a load while paused): the next one starts with the game running.
    if (m_paused)
        engine().setPaused(false);
}

PauseMenu& addPauseMenu(engine::Scene& scene, glm::vec2 controlAt) {
    GameObject& canvas = makeCanvas(scene, "DuraklatmaKanvasi", kPauseSortingOrder);
    // The component sits on the canvas, not on the panel, because the panel is off while the game
    // runs and update() must still see the keys.
    PauseMenu& menu = canvas.addComponent<PauseMenu>();

    ui::Button& pause = makeButton(canvas, pause_screen::DuraklatButonu, "II", {{0, 1}, controlAt, {96, 84}},
                                   palette::kSlate, 40);
    bindOperation(pause.onClick, menu, &PauseMenu::Duraklat, "Duraklat");
    // Driving takes the keys and the pad: the "II" is for fingers, Esc and Start pause.
    setFocusReach(pause.gameObject(), false);

    GameObject& panel = makeFill(canvas, pause_screen::DuraklatmaPaneli);
    // The shade dims the scene and takes every tap around the menu.
    panel.addComponent<ui::Image>().color = palette::kShade;
    GameObject& box = makePanel(panel, pause_screen::DuraklatmaKutusu, {{0.5f, 0.5f}, {0, 0}, {720, 580}},
                                palette::kPanel, 32)
                          .gameObject();
    makeLabel(box, "Baslik", "Duraklatıldı", {{0.5f, 1}, {0, -80}, {640, 90}}, 58,
              ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    // The three buttons are 100 high and set 120 apart (-210, -330, -450), which leaves 20 between
    // them.
    ui::Button& carryOn = makeButton(box, pause_screen::DuraklatmaDevam, "Devam",
                                     {{0.5f, 1}, {0, -210}, {520, 100}}, palette::kAmber, 44);
    bindOperation(carryOn.onClick, menu, &PauseMenu::Devam, "Devam");
    markMainAction(carryOn);
    markBackAction(carryOn);
    ui::Button& settingsButton = makeButton(box, pause_screen::DuraklatmaAyarlar, "Ayarlar",
                                            {{0.5f, 1}, {0, -330}, {520, 100}}, palette::kSlate, 44);
    ui::Button& leave = makeButton(box, pause_screen::DuraklatmaAnaMenu, "Ana Menü",
                                   {{0.5f, 1}, {0, -450}, {520, 100}}, palette::kSlate, 44);
    bindOperation(leave.onClick, menu, &PauseMenu::AnaMenuSor, "AnaMenuSor");

    GameObject& confirm = makeFill(panel, pause_screen::AnaMenuSorusu);
    confirm.addComponent<ui::Image>().color = palette::kShade;
    GameObject& question =
        makePanel(confirm, "SoruKutusu", {{0.5f, 0.5f}, {0, 0}, {900, 420}}, palette::kPanel, 32)
            .gameObject();
    ui::Text& questionText = makeLabel(question, "SoruYazisi", "", {{0.5f, 1}, {0, -120}, {820, 160}}, 42,
                                       ui::TextAnchor::MiddleCenter, false, palette::kWhite);
    ui::Button& yes = makeButton(question, pause_screen::AnaMenuEvet, "Evet",
                                 {{0.5f, 0}, {-200, 90}, {340, 100}}, palette::kRed, 40);
    bindOperation(yes.onClick, menu, &PauseMenu::AnaMenuyeDon, "AnaMenuyeDon");
    ui::Button& no = makeButton(question, pause_screen::AnaMenuHayir, "Hayır",
                                {{0.5f, 0}, {200, 90}, {340, 100}}, palette::kSlate, 40);
    bindOperation(no.onClick, menu, &PauseMenu::AnaMenuVazgec, "AnaMenuVazgec");
    markMainAction(no);
    markBackAction(no);
    // Off by its own flag, since Duraklat() switches on only the box and the panel; otherwise the
    // first pause would open with the question showing.
    confirm.setActive(false);

    // A child of the canvas, so hiding the panel does not hide it; Devam() closes it by itself.
    GameObject& settings = makeSettingsPanel(canvas);
    bindSetActive(settingsButton, settings, true);

    menu.panel = panel.ref();
    menu.box = box.ref();
    menu.confirm = confirm.ref();
    menu.question = engine::Ref<ui::Text>(&questionText);
    menu.settings = settings.ref();
    menu.controls = {.pause = pause,
                     .carryOn = carryOn,
                     .settings = settingsButton,
                     .toMenu = leave,
                     .yes = yes,
                     .no = no,
                     .panel = panel,
                     .confirm = confirm};
    panel.setActive(false);
    return menu;
}

} // namespace sefer::content
