/*
 * Checks material state through its getters: copying, keywords, values of unset properties, shader
 * names and what counts as transparent. The last test moves on to mesh renderers, whose slots
 * begin with a shared material that is swapped for a private copy when material() or materials()
 * is first read. A copy takes over colours, floats, keywords and shader by value, but points to
 * the same textures.
 */
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(Material, ACopyIsIndependentOfItsSource) {
    auto livery = Texture::create(2, 2);
    auto lights = Texture::create(2, 2);
    Material body(ShaderKind::Standard);
    body.setMainTexture(livery);
    body.setColor({1, 0, 0, 1});
    body.setFloat("_Glossiness", 0.3f);
    body.enableKeyword("_EMISSION");

    auto painted = Material::copy(body);
    EXPECT_EQ(painted->mainTexture(), livery) << "textures are shared references";
    EXPECT_TRUE(painted->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(painted->color(), glm::vec4(1, 0, 0, 1));

    // Each kind of state is changed on the copy, so storage still shared for any one of them would
    // show up in the checks on body below.
    painted->setMainTexture(Texture::create(4, 4));
    painted->setColor({0, 1, 0, 1});
    painted->setFloat("_Glossiness", 0.9f);
    // This property never existed on body, which catches an entry added to a shared table and not
    // just an overwritten one.
    painted->setTexture("_EmissionMap", lights);
    painted->disableKeyword("_EMISSION");
    painted->setShader(ShaderKind::Unlit);

    EXPECT_EQ(body.mainTexture(), livery);
    EXPECT_EQ(body.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(body.getFloat("_Glossiness"), 0.3f);
    EXPECT_FALSE(body.hasTexture("_EmissionMap"));
    EXPECT_TRUE(body.isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(body.shader(), ShaderKind::Standard);
}

TEST(Material, KeywordsSwitchOnAndOffAndChangeTheVersion) {
    Material m;
    const auto v0 = m.version();
    m.enableKeyword("_EMISSION");
    // Enabling twice must not store a second entry, or a single disable would leave the keyword
    // on.
    m.enableKeyword("_EMISSION");
    EXPECT_EQ(m.keywords().size(), 1u);
    EXPECT_GT(m.version(), v0);
    m.disableKeyword("_EMISSION");
    // Disabling a keyword that was never enabled is accepted and changes nothing in the set.
    m.disableKeyword("_NOT_THERE");
    EXPECT_FALSE(m.isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m.keywords().empty());
}

TEST(Material, UnsetPropertiesReadAsTheShadersDefaults) {
    Material sky(ShaderKind::Skybox);
    EXPECT_FLOAT_EQ(sky.getFloat("_Exposure"), 1.0f) << "a sky without exposure is at full brightness";
    // Zero must count as a set value: a lookup that took 0 for "missing" would return the default
    // of 1 here.
    sky.setFloat("_Exposure", 0);
    EXPECT_FLOAT_EQ(sky.getFloat("_Exposure"), 0.0f) << "an exposure of 0 is kept, not replaced";
    EXPECT_FLOAT_EQ(sky.getFloat("_Unknown"), 0.0f);
    // The main colour falls back to opaque white, whereas an unknown colour name reads as zero in
    // all four channels.
    EXPECT_EQ(sky.color(), glm::vec4(1));
    EXPECT_EQ(sky.getColor("_Nothing"), glm::vec4(0));
    EXPECT_EQ(sky.mainTexture(), nullptr);
}

TEST(Material, ShaderNamesAndQueues) {
    EXPECT_EQ(shaderFromName("Transparent"), ShaderKind::Transparent);
    EXPECT_EQ(shaderFromName("standard"), std::nullopt) << "names are exact";
    EXPECT_STREQ(shaderName(ShaderKind::Skybox), "Skybox");
    Material glass(ShaderKind::Transparent);
    EXPECT_TRUE(glass.isTransparent());
    Material body;
    EXPECT_FALSE(body.isTransparent());
    // The shader is still Standard here; only the queue has changed.
    body.setRenderQueue(3000);
    EXPECT_TRUE(body.isTransparent()) << "the queue decides, whatever the shader";
}

TEST(MeshRendererSlots, MaterialsAreThisRenderersOwnCopiesSharedMaterialsAreNot) {
    Engine engine;
    auto shared = Material::create();
    shared->setColor({0, 0, 1, 1});
    auto& a = engine.activeScene().createObject("a").addComponent<MeshRenderer>(makeBoxMesh(), shared);
    auto& b = engine.activeScene().createObject("b").addComponent<MeshRenderer>(makeBoxMesh(), shared);

    auto own = a.materials();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_NE(own[0], shared) << "reading materials() makes an instance";
    EXPECT_EQ(a.materials()[0], own[0]) << "and only once";
    // The edit goes to a's instance, so the blue of the shared material, which b still uses, must
    // survive.
    own[0]->setColor({1, 1, 0, 1});
    EXPECT_EQ(shared->color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(b.sharedMaterial(), shared) << "the other renderer is untouched";

    auto mine = Material::create();
    // An empty slot stays null when read, since there is nothing to make an instance of.
    a.setMaterials({mine, nullptr});
    EXPECT_EQ(a.materials()[0], mine) << "materials given with setMaterials are already its own";
    EXPECT_EQ(a.materials()[1], nullptr);
    // Ownership belongs to the slot and not to the material: the same object is a's own, yet only
    // shared for b, so b makes a copy.
    b.setSharedMaterial(mine);
    EXPECT_NE(b.material(), mine) << "a shared slot is copied on first material() read";
}

} // namespace
} // namespace engine::test
