#pragma once
// The company screen's manager: when the screen is created it resets the tyre and company choices, shows
// the coach of the model chosen in the garage and fills the scrolling list under "Content" with one
// company button per livery the skin library holds for that model (or shows the notice that there is
// none). Its tyre buttons call LastikSecim. One per company screen.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Material;
class Texture;
} // namespace engine

namespace sefer {

class FirmaYonetim : public engine::Component {
public:
    /// A company button: a FirmaSecButton and a text label in itself or a child.
    engine::Template firmaButonu;
    /// The coach model read from "Otobus" when the screen is created.
    std::string otobusModeli;
    /// Reference position of the list; only y counts: button k sits 90 × (k + 1) below it.
    glm::vec3 ilkKonum{0.0f};
    engine::Ref<engine::GameObject> bulunamadi;              ///< the notice that no livery was found
    engine::Ref<engine::GameObject> lionsCoach;              ///< "Fortliner"
    engine::Ref<engine::GameObject> Travego;                 ///< "Travel"
    engine::Ref<engine::GameObject> Setra;                   ///< "Serta"
    engine::Ref<engine::GameObject> Starliner;               ///< "Starcity", and any model outside the four
    std::shared_ptr<engine::Material> lastik;                ///< the tyre material on show
    std::vector<std::shared_ptr<engine::Texture>> lastikler; ///< the tyre designs; 2 is the default

    static constexpr int kVarsayilanLastik = 2;
    static constexpr float kButonAraligi = 90.0f;

    const char* typeName() const override { return "FirmaYonetim"; }

    /// The coach field of the model at `index` in coachModels(): lionsCoach, Travego, Setra, Starliner.
    engine::Ref<engine::GameObject>& coachField(std::size_t index);

    /// Shows tyre `i` and stores it under "Lastik". An index outside lastikler changes nothing, so the
    /// player's coach never reads a tyre that does not exist.
    void LastikSecim(int i);

protected:
    void awake() override;

private:
    engine::GameObject* coachOf(int model);
    void fillList(engine::GameObject& coach, const std::vector<std::shared_ptr<engine::Texture>>& skins);
};

} // namespace sefer
