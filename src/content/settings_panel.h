#pragma once
// The "Ayarlar" dialog, of the main menu and of the pause menu: volumes, the window, the graphics quality,
// the camera and steering, the on-screen controls and the list of keys. Every control changes the
// SettingsService at once (which stores the change); opening the dialog shows the settings as they are.

#include "content/settings_service.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

namespace sefer::content {

/// Keeps the dialog's controls showing the settings: refreshed each time the dialog opens.
class SettingsPanel : public engine::Behaviour {
public:
    /// One control: how it shows the settings on its caption (and slider).
    struct Row {
        engine::Ref<engine::ui::Text> caption;
        engine::Ref<engine::ui::Slider> slider;
        std::function<std::string(const Settings&)> describe;
        std::function<float(const Settings&)> sliderValue; ///< empty for buttons
    };
    std::vector<Row> rows;
    /// Says that a software rasteriser draws (and that the first start chose Düşük for it); empty otherwise.
    engine::Ref<engine::ui::Text> softwareNote;

    const char* typeName() const override { return "SettingsPanel"; }

    /// Applies `edit` to the settings through the service and refreshes the captions.
    void Change(const std::function<void(Settings&)>& edit);
    void Refresh();

protected:
    void onEnable() override { Refresh(); }
};

/// The dialog on `canvas`, hidden until its opener shows it.
engine::GameObject& makeSettingsPanel(engine::GameObject& canvas);

} // namespace sefer::content
