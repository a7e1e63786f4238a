// The company screen (4) of the whole game, its liveries loaded by the start scene from a scratch skin
// folder: the list of company buttons, the notice, the tyre choice and painting the coach on show.

#include "content/purchase_looks.h"
#include "garage/firma_tabela_yonetim.h"
#include "garage/firma_yonetim.h"
#include "garage/skin_files.h"
#include "garage/skin_library.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sefer::test {
namespace {

// Drives the company screen through a booted game: a test writes livery files, boots, sets the
// Otobus preference to a model and opens the scene, then presses buttons by name and compares
// preferences, captions and textures. The files must be written before the game boots, and the
// preference set before the scene opens. The helpers look up buttons and the manager afresh on
// each call, because these belong to the open scene. The signboard test at the end leaves the game
// aside and steps a bare engine with one component.
struct CompanyScreen : ::testing::Test {
    Scenario s;
    // Bound to s, so it must stay declared after it: members are initialised in declaration order.
    scenario::ScenarioDriver& d = s.driver();

    /// Livery files of a model, written before the game starts so that the start scene loads them.
    void addLiveries(const std::string& model, const std::vector<std::string>& fileStems) {
        // Raised before use, so the files of one call get seeds 1, 2, 3 and so on; a second call
        // starts at 1 again.
        int seed = 0;
        for (const std::string& stem : fileStems)
            writeFile(s.dataDir() / "Skins" / model / (model + "-" + stem + ".jpg"),
                      jpegFile(liveryPicture(64, 32, engine::Rgba{200, 30, 30, 255}, ++seed)));
    }
    void openWith(const std::string& model) {
        s.bootToMenu();
        d.setPref("Otobus", model);
        ASSERT_TRUE(d.open(scenes::FirmaSecimi));
    }
    // Dereferenced unchecked, so call it only while the company screen is the active scene.
    FirmaYonetim& manager() { return *s.engine().activeScene().findObjectOfType<FirmaYonetim>(); }
    // Gives the children of Content in their order, or an empty list when there is no Content. The
    // pointers are not owned here, so fetch them again once the scene has been reopened.
    std::vector<engine::GameObject*> buttons() {
        std::vector<engine::GameObject*> found;
        if (engine::GameObject* content = d.findAnywhere("Content"))
            for (const auto& child : content->children())
                found.push_back(child.get());
        return found;
    }
    /// The caption of a company button, on the label inside it.
    static std::string caption(const engine::GameObject* button) {
        const auto* text = button->getComponentInChildren<engine::ui::Text>();
        return text ? text->text : "<no label>";
    }
    // Returns the texture itself, so that two liveries of the same name can still be told apart by
    // address.
    const engine::Texture* shownLivery(const std::string& coach) {
        const auto* picture = d.findAnywhere(coach)->getComponent<engine::ui::Image>();
        return picture ? picture->texture.get() : nullptr;
    }
};

TEST_F(CompanyScreen, EachLiveryOfTheModelGetsAButtonNinetyUnitsBelowTheOneBefore) {
    addLiveries("Serta", {"Kamil", "Metro", "Pamukkale"});
    openWith("Serta");
    const SkinLibrary::Skins& skins = skinLibraryOf(s.engine()).setraSkins;
    ASSERT_EQ(skins.size(), 3u);
    const std::vector<engine::GameObject*> list = buttons();
    ASSERT_EQ(list.size(), 3u);
    const float top = manager().ilkKonum.y;
    for (std::size_t k = 0; k < list.size(); ++k) {
        // It is k + 1 because the first button already hangs one step down: the three lie at top -
        // 90, top - 180 and top - 270.
        EXPECT_FLOAT_EQ(list[k]->transform().localPosition().y, top - 90.0f * static_cast<float>(k + 1));
        EXPECT_EQ(caption(list[k]), skins[k]->name) << "in library order";
    }
    EXPECT_TRUE(d.isActive("Serta"));
    for (const char* other : {"Fortliner", "Travel", "Starcity", "KaplamaBulunamadi"})
        EXPECT_FALSE(d.isActive(other)) << other;
}

TEST_F(CompanyScreen, AModelWithoutLiveriesShowsItsCoachAndTheNoticeInsteadOfButtons) {
    // A livery of another model keeps the library from being empty, so the notice has to answer to
    // the selected model's own list.
    addLiveries("Serta", {"Kamil"});
    const struct {
        const char* model;
        // The last two values are not names of coaches, and both fall back to Starcity.
        const char* coach;
    } cases[] = {{"Travel", "Travel"}, {"Fortliner", "Fortliner"}, {"Otobus", "Starcity"}, {"", "Starcity"}};
    s.bootToMenu();
    for (const auto& c : cases) {
        d.setPref("Otobus", c.model);
        ASSERT_TRUE(d.open(scenes::FirmaSecimi));
        EXPECT_TRUE(buttons().empty()) << c.model;
        EXPECT_TRUE(d.isActive(c.coach)) << c.model;
        EXPECT_TRUE(d.isActive("KaplamaBulunamadi")) << c.model;
        EXPECT_FALSE(d.isActive("Serta")) << c.model;
    }
}

TEST_F(CompanyScreen, OpeningResetsTheTyreAndTheCompanyAndTyreButtonsStoreTheirDesign) {
    addLiveries("Travel", {"Ulusoy"});
    s.bootToMenu();
    d.setPref("Otobus", "Travel");
    // Stale values that differ from what opening should leave behind, so that both resets show.
    d.setPref("Lastik", "0");
    d.setPref("SecilenFirma", "Ulusoy");
    ASSERT_TRUE(d.open(scenes::FirmaSecimi));
    EXPECT_EQ(d.prefInt("Lastik"), 2);
    // A bare preference is not a choice to remember. A company pressed on the screen does come
    // back, as TheCompanyChosenLastIsChosenAgainAndTheChoicesArePickedOut checks.
    EXPECT_EQ(d.prefText("SecilenFirma"), "");
    EXPECT_EQ(manager().lastik->mainTexture(), manager().lastikler[2]);

    // Button names count from 1 and the stored designs from 0, so Lastik1 stores 0.
    ASSERT_TRUE(d.press("Lastik1"));
    EXPECT_EQ(d.prefInt("Lastik"), 0);
    EXPECT_EQ(manager().lastik->mainTexture(), manager().lastikler[0]);
    // A tyre that does not exist is refused: the player's coach would read past the designs.
    for (int wrong : {-1, 3, 1000}) {
        // Called directly with indices outside 0 to 2, where 3 is the first past the end. The
        // preference and the material must both stay at the design pressed above.
        manager().LastikSecim(wrong);
        EXPECT_EQ(d.prefInt("Lastik"), 0) << wrong;
        EXPECT_EQ(manager().lastik->mainTexture(), manager().lastikler[0]) << wrong;
    }
}

TEST_F(CompanyScreen, TheSecondCompanyPressedIsStoredAndPainted) {
    addLiveries("Starcity", {"Kontur", "Nilufer"});
    openWith("Starcity");
    const std::vector<engine::GameObject*> list = buttons();
    ASSERT_EQ(list.size(), 2u);
    const std::string first = caption(list[0]);
    const std::string second = caption(list[1]);
    ASSERT_NE(first, second);

    ASSERT_TRUE(d.press(list[0]->name()));
    EXPECT_EQ(d.prefText("SecilenFirma"), first);
    ASSERT_NE(shownLivery("Starcity"), nullptr);
    EXPECT_EQ(shownLivery("Starcity")->name, first);
    ASSERT_TRUE(d.press(list[1]->name()));
    EXPECT_EQ(d.prefText("SecilenFirma"), second);
    EXPECT_EQ(shownLivery("Starcity")->name, second);
}

// The company pressed on one trip is chosen again, painted and picked out, when the screen next opens;
// the tyre in use is picked out among the three.
TEST_F(CompanyScreen, TheCompanyChosenLastIsChosenAgainAndTheChoicesArePickedOut) {
    addLiveries("Starcity", {"Kontur", "Nilufer"});
    openWith("Starcity");
    ASSERT_EQ(buttons().size(), 2u);
    const std::string second = caption(buttons()[1]);
    ASSERT_TRUE(d.press(buttons()[1]->name()));
    ASSERT_TRUE(d.press("Lastik1"));
    d.frames(1);
    const auto lit = [&](const engine::GameObject* o) {
        return o->getComponent<content::ChosenLook>()->lit();
    };
    EXPECT_FALSE(lit(buttons()[0]));
    EXPECT_TRUE(lit(buttons()[1]));
    EXPECT_TRUE(lit(d.findAnywhere("Lastik1")));
    EXPECT_FALSE(lit(d.findAnywhere("Lastik3")));

    ASSERT_TRUE(d.open(scenes::AnaMenu));
    d.frames(1);
    ASSERT_TRUE(d.open(scenes::FirmaSecimi));
    d.frames(2);
    EXPECT_EQ(d.prefText("SecilenFirma"), second) << "remembered from the last visit";
    ASSERT_NE(shownLivery("Starcity"), nullptr);
    EXPECT_EQ(shownLivery("Starcity")->name, second);
    EXPECT_TRUE(lit(buttons()[1]));
    EXPECT_FALSE(lit(buttons()[0]));
    // The tyre is not remembered as the company is: Lastik1 was pressed last time, yet Lastik3,
    // stored as 2, is lit again.
    EXPECT_TRUE(lit(d.findAnywhere("Lastik3"))) << "the tyre starts at its default each visit";
}

TEST_F(CompanyScreen, TwoLiveriesOfOneNameGiveTwoButtonsThatBothChooseIt) {
    // The trailing -1 and -2 do not become part of the name, so both files give a livery called
    // Ayni.
    addLiveries("Fortliner", {"Ayni-1", "Ayni-2"});
    openWith("Fortliner");
    const std::vector<engine::GameObject*> list = buttons();
    ASSERT_EQ(list.size(), 2u);
    const SkinLibrary::Skins& skins = skinLibraryOf(s.engine()).lionscoachSkins;
    for (engine::GameObject* button : list) {
        EXPECT_EQ(caption(button), "Ayni");
        // Cleared before each press, so the second button cannot pass on the value the first one
        // stored.
        d.setPref("SecilenFirma", "");
        ASSERT_TRUE(d.press(button->name()));
        EXPECT_EQ(d.prefText("SecilenFirma"), "Ayni");
        EXPECT_EQ(shownLivery("Fortliner"), skins.back().get()) << "the later livery of the name wins";
    }
}

TEST(CompanySignboards, TakeTheLibrarysSignboardsAndKeepTheirOwnWhereItHasNone) {
    engine::Engine engine;
    engine.log().setEcho(false);
    auto longSign = engine::Texture::create(8, 2);
    skinLibraryOf(engine).firmalarUzun = longSign;
    auto own = engine::Texture::create(4, 2);
    auto uzun = engine::Material::create();
    auto kisa = engine::Material::create();
    kisa->setMainTexture(own);
    // The builder captures the materials by reference and is needed when the scene is loaded, so
    // they must still be alive at loadScene.
    engine.catalogue().add(0, "Tabelalar", [&](engine::Scene& scene) {
        auto& signs = scene.createObject("Tabelalar").addComponent<FirmaTabelaYonetim>();
        signs.firmauzun = uzun;
        signs.firmakisa = kisa;
    });
    engine.loadScene(0);
    engine.step();
    EXPECT_EQ(uzun->mainTexture(), longSign);
    EXPECT_EQ(kisa->mainTexture(), own);
}

} // namespace
} // namespace sefer::test
