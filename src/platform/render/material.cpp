/*
 * Holds a material's state as maps from property name to value, with defaults worked out on
 * reading and never stored, so the has... queries tell a set property from a defaulted one.
 * Shader, tiling and property setters raise m_version even when the value is unchanged, while
 * keyword calls raise it only when the set really changes. Lookups take a string_view without
 * building a string, as the containers compare with std::less<>.
 */
#include "platform/render/material.h"

#include "platform/render/texture.h"

namespace engine {

// The match is exact and case-sensitive: "standard" gives nullopt, and the caller has to decide on
// a fallback.
std::optional<ShaderKind> shaderFromName(std::string_view name) {
    if (name == "Standard")
        return ShaderKind::Standard;
    if (name == "Unlit")
        return ShaderKind::Unlit;
    if (name == "Transparent")
        return ShaderKind::Transparent;
    if (name == "Skybox")
        return ShaderKind::Skybox;
    return std::nullopt;
}

const char* shaderName(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Standard:
        return "Standard";
    case ShaderKind::Unlit:
        return "Unlit";
    case ShaderKind::Transparent:
        return "Transparent";
    case ShaderKind::Skybox:
        return "Skybox";
    }
    // Reached only by a value outside the enum.
    return "Standard";
}

Material::Material(ShaderKind shader) : m_shader(shader) {}

std::shared_ptr<Material> Material::create(ShaderKind shader) {
    return std::make_shared<Material>(shader);
}

std::shared_ptr<Material> Material::copy(const Material& source) {
    // m_version is not carried over: the copy starts again at 1, so versions can be compared only
    // within one material. A new member has to be added here by hand, or copies silently lose it.
    auto material = std::make_shared<Material>(source.m_shader);
    material->name = source.name;
    material->m_mainScale = source.m_mainScale;
    material->m_mainOffset = source.m_mainOffset;
    material->m_floats = source.m_floats;
    material->m_colors = source.m_colors;
    material->m_textures = source.m_textures;
    material->m_keywords = source.m_keywords;
    // Copied as an optional, so an unset queue stays unset and the copy's queue still follows its
    // shader.
    material->m_renderQueue = source.m_renderQueue;
    return material;
}

void Material::setShader(ShaderKind shader) {
    m_shader = shader;
    ++m_version;
}

void Material::setMainTextureScale(glm::vec2 scale) {
    m_mainScale = scale;
    ++m_version;
}

void Material::setMainTextureOffset(glm::vec2 offset) {
    m_mainOffset = offset;
    ++m_version;
}

void Material::setFloat(std::string_view property, float value) {
    m_floats.insert_or_assign(std::string(property), value);
    ++m_version;
}

float Material::getFloat(std::string_view property) const {
    if (auto it = m_floats.find(property); it != m_floats.end())
        return it->second;
    return property == "_Exposure" ? 1.0f : 0.0f;
}

bool Material::hasFloat(std::string_view property) const {
    return m_floats.contains(property);
}

void Material::setColor(std::string_view property, glm::vec4 colour) {
    m_colors.insert_or_assign(std::string(property), colour);
    ++m_version;
}

glm::vec4 Material::getColor(std::string_view property) const {
    if (auto it = m_colors.find(property); it != m_colors.end())
        return it->second;
    if (property == "_Color" || property == "_EmissionColor")
        return glm::vec4(1);
    if (property == "_SkyTint")
        return glm::vec4(0.33f, 0.52f, 0.85f, 1);
    if (property == "_HorizonColor")
        return glm::vec4(0.75f, 0.84f, 0.93f, 1);
    if (property == "_GroundColor")
        return glm::vec4(0.37f, 0.35f, 0.33f, 1);
    return glm::vec4(0);
}

bool Material::hasColor(std::string_view property) const {
    return m_colors.contains(property);
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    // A null texture is stored as an entry too; hasTexture() then still answers false, as it tests
    // the pointer and not only the key.
    m_textures.insert_or_assign(std::string(property), std::move(texture));
    ++m_version;
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
    if (auto it = m_textures.find(property); it != m_textures.end())
        return it->second;
    return nullptr;
}

bool Material::hasTexture(std::string_view property) const {
    auto it = m_textures.find(property);
    return it != m_textures.end() && it->second != nullptr;
}

void Material::enableKeyword(std::string_view keyword) {
    if (m_keywords.emplace(keyword).second)
        ++m_version;
}

void Material::disableKeyword(std::string_view keyword) {
    if (auto it = m_keywords.find(keyword); it != m_keywords.end()) {
        m_keywords.erase(it);
        ++m_version;
    }
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return m_keywords.contains(keyword);
}

int Material::renderQueue() const {
    // An explicit queue wins over the shader: Transparent with 2500 makes isTransparent() false,
    // while Standard with 3000 makes it true. Without one, setShader() also moves the material
    // between 2000 and 3000.
    if (m_renderQueue)
        return *m_renderQueue;
    return m_shader == ShaderKind::Transparent ? kTransparentQueue : kOpaqueQueue;
}

} // namespace engine
