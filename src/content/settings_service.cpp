#include "content/settings_service.h"

#include "platform/app/application.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"
#include "state/control_tuning.h"
#include "state/extra_keys.h"
#include "state/scene_contract.h"

#include <algorithm>
#include <memory>

namespace sefer::content {

namespace {
/// Frames after a scene takes over in which its control roots are gathered again: a coach placed in
/// its first start steps brings its own.
constexpr int kGatherFrames = 3;
} // namespace

SettingsService::SettingsService(engine::Engine& engine, bool windowFromCommandLine)
    : m_engine(engine), m_windowFromCommandLine(windowFromCommandLine) {
    const auto* renderer = engine.find<engine::Renderer>();
    m_softwareRasteriser = renderer && renderer->softwareRasteriser();
    if (auto* prefs = engine.find<engine::PreferenceStore>()) {
        m_settings = loadSettings(*prefs, engine.log());
        // The first start (no graphics setting stored yet) on a CPU rasteriser starts low, where it stays
        // playable; the player may raise it, and that is kept.
        if (m_softwareRasteriser && !prefs->find(keys::own::ayar::GolgeCozunurlugu)) {
            engine.log().info("SETTINGS", "the 3D view is drawn in software (" + renderer->device() +
                                              "): the first start picks the Düşük preset");
            m_settings = withPreset(m_settings, GraphicsPreset::Low);
            saveSettings(m_settings, *prefs);
        }
    }
    if (!engine.find<ControlTuning>())
        engine.provide(std::make_unique<ControlTuning>());
    apply(!windowFromCommandLine);
}

void SettingsService::change(const Settings& settings) {
    // Compared before m_settings is overwritten, or no difference would be left to see. Only mode
    // and size count, so moving a volume slider does not set the window mode again.
    const bool window = settings.fullScreen != m_settings.fullScreen ||
                        settings.windowWidth != m_settings.windowWidth ||
                        settings.windowHeight != m_settings.windowHeight;
    m_settings = settings;
    if (auto* prefs = m_engine.find<engine::PreferenceStore>())
        saveSettings(m_settings, *prefs);
    apply(window);
}

void SettingsService::toggleFullScreen() {
    Settings next = m_settings;
    next.fullScreen = !next.fullScreen;
    change(next);
}

// Does nothing in full screen, or when the command line chose the window, so neither of those
// sizes replaces the player's own windowed one.
void SettingsService::rememberWindow(glm::ivec2 position, glm::ivec2 size) {
    if (m_settings.fullScreen || m_windowFromCommandLine)
        return;
    Settings next = m_settings;
    next.windowX = position.x;
    next.windowY = position.y;
    // Keeps the stored size within bounds: a window 500 wide and 300 high is remembered as 640 by
    // 360.
    next.windowWidth = std::clamp(size.x, 640, 16384);
    next.windowHeight = std::clamp(size.y, 360, 16384);
    // An unchanged window costs no write to the store.
    if (next == m_settings)
        return;
    m_settings = next;
    if (auto* prefs = m_engine.find<engine::PreferenceStore>())
        saveSettings(m_settings, *prefs);
}

void SettingsService::apply(bool window) {
    const Settings& s = m_settings;
    if (auto* audio = m_engine.find<engine::AudioDevice>()) {
        audio->setVolume(float(s.masterVolume) / 100.0f);
        audio->setGroupVolume(engine::AudioGroup::Effects, float(s.effectsVolume) / 100.0f);
        audio->setGroupVolume(engine::AudioGroup::Engine, float(s.engineVolume) / 100.0f);
    }
    m_dynamicResolution.setBounds(float(lowestRenderScale(s)) / 100.0f, float(s.renderScale) / 100.0f);
    m_dynamicResolution.setBudget(1.0f / float(s.frameLimit > 0 ? s.frameLimit : 60));
    m_dynamicResolution.reset();
    if (auto* renderer = m_engine.find<engine::Renderer>()) {
        engine::RenderQuality quality = renderer->quality();
        quality.drawDistance = float(s.drawDistance);
        quality.renderScale = float(s.renderScale) / 100.0f;
        renderer->setQuality(quality);
        renderer->setShadowMapSize(s.shadowMapSize);
    }
    if (auto* tuning = m_engine.find<ControlTuning>()) {
        tuning->steeringSensitivity = float(s.steeringSensitivity) / 100.0f;
        tuning->cameraSensitivity = float(s.cameraSensitivity) / 100.0f;
        tuning->cameraInvert = s.cameraInvert;
    }
    if (auto* ui = m_engine.find<engine::ui::UiSystem>())
        ui->setUiScale(float(uiScale()) / 100.0f);
    if (window && !m_windowFromCommandLine)
        if (auto* app = m_engine.find<engine::Application>())
            app->setWindowMode(s.fullScreen, {s.windowWidth, s.windowHeight});
}

void SettingsService::frameWorked(float seconds) {
    if (!m_settings.dynamicResolution)
        return;
    const float before = m_dynamicResolution.scale();
    const float scale = m_dynamicResolution.frame(seconds);
    if (scale != before)
        applyRenderScale(scale);
}

void SettingsService::applyRenderScale(float scale) {
    if (auto* renderer = m_engine.find<engine::Renderer>()) {
        engine::RenderQuality quality = renderer->quality();
        quality.renderScale = scale;
        renderer->setQuality(quality);
    }
}

int SettingsService::uiScale() const {
    if (m_settings.uiScale != Settings::kUiScaleFromDisplay)
        return m_settings.uiScale;
    const auto* app = m_engine.find<engine::Application>();
    return app ? uiScaleForDisplay(app->currentResolution(), app->displayDpi()) : 100;
}

void SettingsService::sceneUnloading(engine::Scene&) {
    // A scene may draw at a resolution of its own (the test drive's, set as the scene starts) and switch
    // full screen with it; the next scene is back under the player's settings.
    if (auto* renderer = m_engine.find<engine::Renderer>()) {
        engine::RenderQuality quality = renderer->quality();
        // A zero resolution means the scene set none of its own, so the window is left alone.
        // Otherwise the reset goes first, because apply() reads the quality back from the renderer
        // and would carry the old resolution on.
        if (quality.resolution != glm::ivec2(0)) {
            quality.resolution = {0, 0};
            renderer->setQuality(quality);
            apply(true);
        }
    }
}

void SettingsService::sceneActivated(engine::Scene& scene) {
    m_activatedFrame = m_engine.time().frameCount();
    // A new scene starts at the chosen scale: the last one's frame times say nothing of it.
    if (m_dynamicResolution.scale() != float(m_settings.renderScale) / 100.0f) {
        m_dynamicResolution.reset();
        applyRenderScale(m_dynamicResolution.scale());
    }
    m_controls.clear();
    for (engine::GameObject* root : scene.findAllWithTag(tags::EkranKontrolu))
        m_controls.push_back(root->ref());
    showTouchControls(m_controlsShown);
}

void SettingsService::endFrame() {
    const auto* input = m_engine.find<engine::Input>();
    bool shown = true;
    switch (m_settings.touchControls) {
    case TouchControls::Always:
        shown = true;
        break;
    case TouchControls::Never:
        shown = false;
        break;
    case TouchControls::Auto:
        // Without an Input service the automatic setting hides the controls.
        shown = input && input->lastInputWasTouch();
        break;
    }
    // The hold can only add visibility: it overrides Never, and once it is released the setting
    // decides again on the next call.
    shown = shown || m_controlsHeld;
    engine::Scene& scene = m_engine.activeScene();
    // With activation at frame 100, roots are looked for up to and including frame 103. The
    // none_of test keeps a root already gathered from entering the list twice.
    if (m_engine.time().frameCount() - m_activatedFrame <= kGatherFrames)
        for (engine::GameObject* root : scene.findAllWithTag(tags::EkranKontrolu))
            if (std::none_of(m_controls.begin(), m_controls.end(),
                             [root](const engine::Ref<engine::GameObject>& r) { return r.get() == root; }))
                m_controls.push_back(root->ref());
    // At the end of the frame, once the UI has had this frame's touches: the touch that brings hidden
    // controls back lands on none of them, so a player never presses a control that was not on screen.
    showTouchControls(shown);
}

// Runs at every endFrame(), so setActive() is called only on roots whose state differs. A
// reference that no longer yields an object is skipped.
void SettingsService::showTouchControls(bool shown) {
    m_controlsShown = shown;
    for (const engine::Ref<engine::GameObject>& root : m_controls)
        if (engine::GameObject* o = root.get(); o && o->activeSelf() != shown)
            o->setActive(shown);
}

} // namespace sefer::content
