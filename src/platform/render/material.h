#pragma once
// How a surface is drawn: a shader kind, the main texture and colour, named float, colour and texture
// properties and shader keywords. Shared between renderers through std::shared_ptr; copy() makes an
// independent material (the livery painter paints copies). Main thread, or a scene builder's thread
// before the scene is shown.
//
// What the shaders read:
//   Standard     lit: _MainTex × _Color × (ambient + sun × shadow); plus, under the keyword _EMISSION,
//                _EmissionMap × _EmissionColor (each white when unset); fogged.
//   Unlit        _MainTex × _Color, fogged.
//   Transparent  as Standard, blended by alpha, drawn after the opaque ones from back to front.
//   Skybox       the sky of RenderSettings: a gradient of _SkyTint (zenith), _HorizonColor and
//                _GroundColor, all times _Exposure (default 1).
// Colours are linear; no sRGB conversion anywhere.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Texture;

enum class ShaderKind { Standard, Unlit, Transparent, Skybox };

/// "Standard", "Unlit", "Transparent" or "Skybox"; anything else has no shader.
std::optional<ShaderKind> shaderFromName(std::string_view name);
const char* shaderName(ShaderKind kind);

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(ShaderKind shader = ShaderKind::Standard);
    static std::shared_ptr<Material> create(ShaderKind shader = ShaderKind::Standard);
    /// A new material with every property and keyword of `source`; later changes to either one leave
    /// the other alone (textures themselves stay shared, as they are references).
    static std::shared_ptr<Material> copy(const Material& source);

    std::string name;

    ShaderKind shader() const { return m_shader; }
    void setShader(ShaderKind shader);

    /// The texture property "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> texture) { setTexture("_MainTex", std::move(texture)); }
    /// The colour property "_Color" (default opaque white).
    glm::vec4 color() const { return getColor("_Color"); }
    void setColor(glm::vec4 colour) { setColor("_Color", colour); }
    /// Tiling and offset of the main texture.
    glm::vec2 mainTextureScale() const { return m_mainScale; }
    void setMainTextureScale(glm::vec2 scale);
    glm::vec2 mainTextureOffset() const { return m_mainOffset; }
    void setMainTextureOffset(glm::vec2 offset);

    void setFloat(std::string_view property, float value);
    /// 0 when the property was never set (or the shader's default: _Exposure is 1).
    float getFloat(std::string_view property) const;
    bool hasFloat(std::string_view property) const;
    void setColor(std::string_view property, glm::vec4 colour);
    /// When unset: opaque white for "_Color" and "_EmissionColor", the default sky for the three sky
    /// colours, transparent black for anything else.
    glm::vec4 getColor(std::string_view property) const;
    bool hasColor(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture(std::string_view property) const;
    bool hasTexture(std::string_view property) const;

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& keywords() const { return m_keywords; }

    /// 2000 for opaque shaders, 3000 for Transparent, unless set; 3000 and above draw as transparent.
    int renderQueue() const;
    void setRenderQueue(int queue) { m_renderQueue = queue; }
    bool isTransparent() const { return renderQueue() >= kTransparentQueue; }

    /// Bumped by every change.
    std::uint64_t version() const { return m_version; }

private:
    ShaderKind m_shader;
    glm::vec2 m_mainScale{1};
    glm::vec2 m_mainOffset{0};
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, glm::vec4, std::less<>> m_colors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
    std::set<std::string, std::less<>> m_keywords;
    std::optional<int> m_renderQueue;
    std::uint64_t m_version = 1;
};

} // namespace engine
