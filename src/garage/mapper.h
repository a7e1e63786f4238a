#pragma once
// The livery painter of a coach model object: composes the coach's look from a livery of the skin library
// (or the coach's default one). It copies the body material with the livery as its main texture, takes
// the company colour from the livery's bottom-left pixel for the plain-coloured parts, and puts both into
// the renderer's slots and onto the body parts. Three modes:
//   galeri set     a showroom coach, painted only when a company button calls FirmaSec;
//   isPlayer set   the player's coach, painted at creation with the chosen company and tyre, its lamp
//                  light map glowing while FarAcKapa has switched the lamps on;
//   neither        any other coach, painted at creation with a random livery of its model.
// Creation painting runs in the awake step; the emission step every frame. A coach shown as a picture
// (an Image on its own object, the company screen) shows the livery on that picture as well.

#include "platform/core/behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace sefer {

class Mapper : public engine::Behaviour {
public:
    /// The livery; the scene gives the coach's default one, painting replaces it.
    std::shared_ptr<engine::Texture> skin;
    /// The body material as set up; its main texture marks the body slot. FirmaSec replaces it.
    std::shared_ptr<engine::Material> mainMaterial;
    /// The plain-colour material; its colour marks the colour slot. FirmaSec replaces it.
    std::shared_ptr<engine::Material> ColorMaterial;
    /// The body material made by the last painting.
    std::shared_ptr<engine::Material> mat;
    /// The coach model's name (state/coach_models.h).
    std::string otobusMarka;
    /// The lamp light map, the emission map of the player's coach.
    std::shared_ptr<engine::Texture> lightMapTexture;
    bool isPlayer = false;
    /// The lamps glow; toggled by FarAcKapa.
    bool far = false;
    /// Slot of the body material in the renderer's list, set by each painting.
    std::int32_t mainMaterialIndex = 0;
    /// Showroom coach: painted only when a company is chosen.
    bool galeri = false;
    /// The tyre material of the player's coach.
    std::shared_ptr<engine::Material> lastik;
    /// The tyre designs, indexed by the stored choice "Lastik".
    std::vector<std::shared_ptr<engine::Texture>> lastikler;

    static constexpr const char* kEmissionMap = "_EmissionMap";
    static constexpr const char* kEmission = "_EMISSION";

    const char* typeName() const override { return "Mapper"; }

    /// Stores the company under "SecilenFirma" and repaints the coach with its livery; the next
    /// FirmaSec finds the slots by what this one painted.
    void FirmaSec(const std::string& skinAdi);
    /// Switches the lamps' glow on or off.
    void FarAcKapa();
    /// Makes every livery of the model's list named `name` the livery (the last of equal names wins);
    /// with none, the livery stays.
    void lookup(const std::string& name);

    /// The colour material made by the last painting.
    const std::shared_ptr<engine::Material>& renkMateryali() const { return m_colourMaterial; }
    /// The bottom-left pixel of the livery, read back through a temporary render target.
    glm::vec4 renkAnahtari() const;

protected:
    void awake() override;
    /// The emission step.
    void update() override;

private:
    void compose();

    std::shared_ptr<engine::Material> m_colourMaterial;
};

} // namespace sefer
