#pragma once
// The livery painter of a coach on show: looks a livery of its model up by name in the skin library and
// shows it on the coach's picture (the Image on its own object). One per coach object; the company
// buttons call FirmaSec when pressed. A showroom coach (galeri) keeps its scene look until then.

#include "platform/core/component.h"

#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace sefer {

class Mapper : public engine::Component {
public:
    /// The livery; the scene gives the coach's default one, FirmaSec replaces it.
    std::shared_ptr<engine::Texture> skin;
    /// "Fortliner", "Travel", "Serta" or "Starcity".
    std::string otobusMarka;
    /// Showroom coach: painted only when a company is chosen.
    bool galeri = false;

    const char* typeName() const override { return "Mapper"; }

    /// Stores the company under "SecilenFirma" and repaints the coach with its livery.
    void FirmaSec(const std::string& skinAdi);
    /// Makes every livery of the model's list named `name` the livery (the last of equal names wins);
    /// with none, the livery stays.
    void lookup(const std::string& name);

protected:
    void awake() override;

private:
    void paint();
};

} // namespace sefer
