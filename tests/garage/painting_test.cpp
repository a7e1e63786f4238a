// The livery painter on a coach object built as a template: the player's coach with its company, tyre
// and lamp glow, other coaches with a random livery of their model, the showroom coach painted by
// FirmaSec, the slots found by texture and colour, and the colour key read back from the livery.

#include "garage/mapper.h"
#include "garage/skin_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "state/keys.h"
#include "state/scene_contract.h"

#include <gtest/gtest.h>
#include <set>

namespace sefer {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Texture;

// Builds a coach from an in-memory template and reads back the materials the Mapper leaves on its
// renderers. A test fills the preferences and the library list first and calls coach() afterwards,
// because a coach outside the showroom is already painted when coach() returns; a showroom coach
// is painted by FirmaSec. The expectations address materials by slot and child index, so they
// depend on the order in which coach() adds them. Liveries carry their colour key in pixel (0, 0)
// and a different colour elsewhere, so a read from the wrong pixel shows up.
constexpr glm::vec4 kRed{1, 0, 0, 1};
// The channels are 51, 102 and 153 of 255, so storing them in eight bits loses nothing.
constexpr glm::vec4 kGround{0.2f, 0.4f, 0.6f, 1}; // the default livery's bottom-left, 8-bit exact
// Differs from kGround and kRed, so a colour slot that was not repainted fails the comparison.
constexpr glm::vec4 kPatch{0.9f, 0.9f, 0.9f, 1};  // the colour material as the scene sets it

// An 8 by 4 texture with one key pixel; the other 31 pixels take `rest`, which is opaque black
// unless the test gives another colour.
std::shared_ptr<Texture> livery(const std::string& name, glm::vec4 corner, glm::vec4 rest = {0, 0, 0, 1}) {
    auto t = Texture::create(8, 4);
    t->name = name;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            t->setPixel(x, y, rest);
    // The key pixel is written after the fill, which would otherwise overwrite it.
    t->setPixel(0, 0, corner);
    t->apply();
    return t;
}

// Allows one 8-bit step per channel, about 0.0039: an expected 0.2 may come back as 0.197 but not
// as 0.19.
void expectColour(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1.0f / 255) << "component " << i;
}

// The defaults describe the player's coach with three slots and four children. Tests override
// single fields with designated initialisers, which must follow the declaration order.
struct CoachShape {
    bool sameSlot = false; ///< body and colour in one slot
    bool yama = true;      ///< a fourth child named "Yama"
    bool isPlayer = true;
    // With isPlayer false this makes the showroom coach; with both false it is one of the other
    // coaches.
    bool galeri = false;
};

class PaintingTest : public ::testing::Test {
protected:
    // Both services must be in place before coach() runs, since painting reads the chosen company
    // from the preferences and the colour key through the renderer. The member textures are older
    // still: their initialisers run before this body.
    PaintingTest() {
        engine.log().setEcho(false);
        engine.provide<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
        engine.provide(engine::Renderer::createNull(engine.log()));
    }
    engine::PreferenceStore& prefs() { return engine.get<engine::PreferenceStore>(); }
    // Returned by reference, so assigning to it replaces the list inside the library itself, the
    // one a coach of the make "Serta" looks in.
    SkinLibrary::Skins& serta() { return skinLibraryOf(engine).setraSkins; }

    /// A coach object: slots [body, glass, colour] (or [body+colour, glass]), three body parts and maybe
    /// "Yama", a tyre material and three tyre designs.
    Mapper& coach(const CoachShape& shape = {}) {
        // The lambda refers to `shape` and the fixture by reference, which holds because the
        // template is local and is instantiated before coach() returns.
        const engine::Template t{
            "Serta", [&](engine::Scene& s) -> GameObject& {
                GameObject& o = s.createObject("Serta");
                // Body, glass and colour are new objects on each run of the lambda, so a second
                // coach in the same test does not start from materials the first one painted.
                auto body = Material::create();
                body->setMainTexture(defaultLivery);
                auto glass = Material::create();
                glass->setColor({0.1f, 0.1f, 0.1f, 1});
                auto colour = Material::create();
                colour->setColor(kPatch);
                // Gives the body the patch colour beside its livery, so the search by texture and
                // the search by colour both end at slot 0.
                if (shape.sameSlot)
                    body->setColor(kPatch);
                auto& r = o.addComponent<engine::MeshRenderer>();
                // This order fixes the indices the tests use: 0 is the body, 1 the glass and, with
                // separate slots, 2 the colour.
                r.setSharedMaterials(shape.sameSlot ? std::vector{body, glass}
                                                    : std::vector{body, glass, colour});
                // Children 0 to 2 start with glass, so finding m.mat on them later proves that
                // they were painted.
                for (const char* part : {"Govde", "Camlar", "Tekerlekler"})
                    s.createObject(part, &o).addComponent<engine::MeshRenderer>().setMaterial(glass);
                // Child 3 exists in both branches; without "Yama" it has another name and wears
                // glass, so the test can show that it is left alone.
                if (shape.yama)
                    s.createObject(std::string(names::Yama), &o)
                        .addComponent<engine::MeshRenderer>()
                        .setMaterial(colour);
                else
                    s.createObject("Ayna", &o).addComponent<engine::MeshRenderer>().setMaterial(glass);
                // The fields are filled in while the template is built, so the instance has them
                // when it is painted during instantiate.
                auto& m = o.addComponent<Mapper>();
                m.skin = defaultLivery;
                m.mainMaterial = body;
                m.ColorMaterial = shape.sameSlot ? body : colour;
                m.otobusMarka = "Serta";
                m.lightMapTexture = lightMap;
                m.isPlayer = shape.isPlayer;
                m.galeri = shape.galeri;
                // The tyre material and its designs belong to the fixture, which lets a test see
                // the tyre choice through `tyre` without asking the coach.
                m.lastik = tyre;
                m.lastikler = tyres;
                return o;
            }};
        return *engine.activeScene().instantiate(t, {}, {1, 0, 0, 0}).getComponent<Mapper>();
    }
    static engine::MeshRenderer& renderer(Mapper& m) { return *m.getComponent<engine::MeshRenderer>(); }
    // Reads the renderer again on each call, so it sees slots replaced by a repaint. The index is
    // not checked: it must be below 3, or below 2 with a shared slot.
    static std::shared_ptr<Material> slot(Mapper& m, std::size_t i) {
        return renderer(m).sharedMaterials()[i];
    }
    static std::shared_ptr<Material> part(Mapper& m, std::size_t i) {
        return m.gameObject().child(i).getComponent<engine::MeshRenderer>()->sharedMaterial();
    }

    // Declared first, so it is destroyed after the textures and materials below.
    engine::Engine engine;
    // White around the ground colour: a key taken from another pixel would read as white.
    std::shared_ptr<Texture> defaultLivery = livery("Serta", kGround, {1, 1, 1, 1});
    std::shared_ptr<Texture> lightMap = livery("Farlar", {1, 1, 1, 1});
    std::shared_ptr<Material> tyre = Material::create();
    std::vector<std::shared_ptr<Texture>> tyres{livery("L0", kRed), livery("L1", kRed), livery("L2", kRed)};
};

TEST_F(PaintingTest, EmptyCompanyKeepsTheDefaultLiveryAndItsCornerColour) {
    Mapper& m = coach();
    EXPECT_EQ(m.skin, defaultLivery);
    // Compares pointers: the slot must hold the very material the Mapper keeps, not an equal copy.
    EXPECT_EQ(slot(m, 0), m.mat);
    EXPECT_EQ(m.mat->mainTexture(), defaultLivery);
    EXPECT_EQ(m.mat->getTexture(Mapper::kEmissionMap), lightMap) << "the player's coach gets the lamp map";
    expectColour(slot(m, 2)->color(), kGround);
    EXPECT_EQ(slot(m, 2), m.renkMateryali());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(part(m, i), m.mat) << "body part " << i;
    EXPECT_EQ(part(m, 3), m.renkMateryali());
    EXPECT_EQ(m.mainMaterialIndex, 0);
}

TEST_F(PaintingTest, CompanyTheModelDoesNotHaveKeepsTheDefault) {
    // The list is not empty, so falling back to the default must come from the name not matching.
    serta() = {livery("Var", kRed)};
    prefs().setString(keys::SecilenFirma, "Yok");
    Mapper& m = coach();
    EXPECT_EQ(m.mat->mainTexture(), defaultLivery);
    expectColour(slot(m, 2)->color(), kGround);
}

TEST_F(PaintingTest, RedBottomLeftPaintsTheColourSlotAndYamaRed) {
    auto red = livery("Kirmizi Turizm", kRed, {0, 0, 1, 1});
    // The wanted livery stands second, so taking the first entry without comparing names would
    // fail. Its other pixels are blue, so a wrong key pixel would fail too.
    serta() = {livery("Mavi", {0, 0, 1, 1}), red};
    prefs().setString(keys::SecilenFirma, "Kirmizi Turizm");
    Mapper& m = coach();
    EXPECT_EQ(m.skin, red);
    EXPECT_EQ(slot(m, 0)->mainTexture(), red);
    expectColour(slot(m, 2)->color(), kRed);
    expectColour(part(m, 3)->color(), kRed);
    EXPECT_EQ(slot(m, 1)->color(), glm::vec4(0.1f, 0.1f, 0.1f, 1)) << "other slots are left alone";
}

TEST_F(PaintingTest, ColourKeyIsReadBackEvenFromACompressedLivery) {
    auto red = livery("Kirmizi", kRed, {0, 1, 0, 1});
    // Without this the test could pass on an uncompressed texture and prove nothing about reading
    // a compressed one.
    ASSERT_TRUE(red->compress());
    serta() = {red};
    prefs().setString(keys::SecilenFirma, "Kirmizi");
    Mapper& m = coach();
    expectColour(m.renkMateryali()->color(), kRed);
    // No target was active before the painting, so null is what has to be restored.
    EXPECT_EQ(engine.get<engine::Renderer>().activeTarget(), nullptr)
        << "the previous target is active again";
}

TEST_F(PaintingTest, SharedSlotEndsWithTheColourMaterial) {
    Mapper& m = coach({.sameSlot = true});
    EXPECT_EQ(m.mainMaterialIndex, 0);
    // Both paintings address slot 0, and the colour material is the one that remains.
    EXPECT_EQ(slot(m, 0), m.renkMateryali());
    EXPECT_EQ(renderer(m).sharedMaterials().size(), 2u);
}

TEST_F(PaintingTest, WithoutYamaOnlyTheRendererAndThreePartsArePainted) {
    Mapper& m = coach({.yama = false});
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(part(m, i), m.mat);
    EXPECT_NE(part(m, 3), m.renkMateryali());
    EXPECT_NE(part(m, 3), m.mat);
}

TEST_F(PaintingTest, ShowroomCoachWaitsAndTwoRepaintsReplaceTheFirst) {
    auto a = livery("A Turizm", {0, 1, 0, 1});
    auto b = livery("B Seyahat", {0, 0, 1, 1});
    serta() = {a, b};
    Mapper& m = coach({.isPlayer = false, .galeri = true});
    // A copy of the slot list from before the first painting, kept to check the glass slot at the
    // end.
    const auto before = renderer(m).sharedMaterials();
    EXPECT_EQ(m.mat, nullptr) << "a showroom coach is not painted at creation";

    m.FirmaSec("A Turizm");
    EXPECT_EQ(slot(m, 0)->mainTexture(), a);
    expectColour(slot(m, 2)->color(), {0, 1, 0, 1});
    EXPECT_FALSE(m.mat->hasTexture(Mapper::kEmissionMap)) << "only the player's coach gets the lamp map";
    m.FirmaSec("B Seyahat");
    EXPECT_EQ(prefs().getString(keys::SecilenFirma), "B Seyahat");
    // Stops the test if the repaint changed the number of slots, since the lines below index up to
    // 2.
    ASSERT_EQ(renderer(m).sharedMaterials().size(), 3u);
    EXPECT_EQ(slot(m, 0)->mainTexture(), b) << "found by the livery the first painting put there";
    expectColour(slot(m, 2)->color(), {0, 0, 1, 1});
    EXPECT_EQ(slot(m, 1)->color(), before[1]->color());
    // The Mapper's own references move on to the painted materials; the second search has to start
    // from livery A, as the default livery is no longer on the coach.
    EXPECT_EQ(m.mainMaterial, m.mat);
    EXPECT_EQ(m.ColorMaterial, m.renkMateryali());
}

TEST_F(PaintingTest, LampGlowFollowsFarAcKapa) {
    Mapper& m = coach();
    // The glow is checked after a frame has run, here and after each toggle.
    engine.step();
    EXPECT_FALSE(slot(m, 0)->isKeywordEnabled(Mapper::kEmission)) << "off with a new coach";
    m.FarAcKapa();
    engine.step();
    EXPECT_TRUE(slot(m, 0)->isKeywordEnabled(Mapper::kEmission));
    m.FarAcKapa();
    engine.step();
    EXPECT_FALSE(slot(m, 0)->isKeywordEnabled(Mapper::kEmission)) << "two toggles leave it off";
}

TEST_F(PaintingTest, TyreDesignFromTheSavedChoice) {
    // Index 2 is the last of the three designs.
    prefs().setInt(keys::Lastik, 2);
    coach();
    EXPECT_EQ(tyre->mainTexture(), tyres[2]);
    // A choice the coach has no design for leaves the tyres as they are.
    tyre->setMainTexture(nullptr);
    // The designs have indices 0 to 2, so 5 is past the end. The texture was cleared just before,
    // so L2 from the first coach cannot hide a write.
    prefs().setInt(keys::Lastik, 5);
    coach();
    EXPECT_EQ(tyre->mainTexture(), nullptr);
}

TEST_F(PaintingTest, OtherCoachesWearARandomLiveryOfTheirModel) {
    EXPECT_EQ(coach({.isPlayer = false}).skin, defaultLivery) << "an empty list keeps the default";
    serta() = {livery("Tek", kRed)};
    EXPECT_EQ(coach({.isPlayer = false}).skin, serta()[0]) << "a list of one gives its only livery";
    serta() = {livery("A", kRed), livery("B", kRed), livery("C", kRed)};
    std::set<std::string> drawn;
    // With uniform draws, the chance that 40 coaches miss one given livery of three is (2/3)^40,
    // below one in ten million, so the set comparison below is stable.
    for (int k = 0; k < 40; ++k) {
        Mapper& m = coach({.isPlayer = false});
        drawn.insert(m.skin->name);
        EXPECT_EQ(m.mat->mainTexture(), m.skin);
        EXPECT_FALSE(m.mat->hasTexture(Mapper::kEmissionMap));
    }
    // Catches a draw whose upper bound leaves out the last index.
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B", "C"})) << "the last livery too";
}

} // namespace
} // namespace sefer
