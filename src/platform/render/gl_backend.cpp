#include "platform/render/gl_backend.h"

#include "platform/core/log.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_resources.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/null_backend.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_view.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

/// Casters up to this far beyond the shadowed area towards the sun still throw their shadow into it.
constexpr float kShadowCasterReach = 150.0f;

struct SurfaceUniforms {
    GLint model, normalMatrix, viewProjection, lightViewProjection, mainST, shadowNormalOffset;
    GLint color, lit, emission, emissionColor, ambient, sunDirection, sunColor, shadows, shadowStrength,
        shadowTexel, fogMode, fogColor, fogParams, eye;
};

struct SkyUniforms {
    GLint inverseViewProjection, eye, zenith, horizon, ground, exposure, sunDirection, sunColor;
};

GLint uniform(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

glm::mat4 fitShadow(const RenderView& view, float& texelWorld) {
    const glm::mat4 inverse = glm::inverse(view.projection * view.view);
    const glm::vec3 forward(view.view[0][2], view.view[1][2], view.view[2][2]);
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 ndc(i & 1 ? 1 : -1, i & 2 ? 1 : -1);
        glm::vec4 n = inverse * glm::vec4(ndc, -1, 1);
        glm::vec4 f = inverse * glm::vec4(ndc, 1, 1);
        const glm::vec3 nearPoint = glm::vec3(n) / n.w;
        const glm::vec3 farPoint = glm::vec3(f) / f.w;
        // Shadows reach only the shadow distance: cut each corner ray there.
        const float nearZ = glm::dot(nearPoint - view.eye, forward);
        const float farZ = glm::dot(farPoint - view.eye, forward);
        const float sliceFar = std::min(view.shadowDistance, farZ);
        const float t = farZ > nearZ ? std::clamp((sliceFar - nearZ) / (farZ - nearZ), 0.0f, 1.0f) : 1.0f;
        corners[std::size_t(i)] = nearPoint;
        corners[std::size_t(i + 4)] = glm::mix(nearPoint, farPoint, t);
    }
    glm::vec3 centre(0);
    for (const auto& c : corners)
        centre += c / 8.0f;
    float radius = 0;
    for (const auto& c : corners)
        radius = std::max(radius, glm::length(c - centre));
    // Whole metres and whole texels: the map does not swim as the camera moves or turns.
    radius = std::ceil(radius);
    const glm::vec3 dir = view.sun.direction;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 orientation = glm::lookAtLH(glm::vec3(0), dir, up);
    texelWorld = 2.0f * radius / float(GlBackend::kShadowMapSize);
    glm::vec3 lightSpace = glm::vec3(orientation * glm::vec4(centre, 1));
    lightSpace.x = std::floor(lightSpace.x / texelWorld) * texelWorld;
    lightSpace.y = std::floor(lightSpace.y / texelWorld) * texelWorld;
    centre = glm::vec3(glm::inverse(orientation) * glm::vec4(lightSpace, 1));
    const float back = radius + kShadowCasterReach;
    const glm::mat4 lightView = glm::lookAtLH(centre - dir * back, centre, up);
    return glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, back + radius) * lightView;
}

} // namespace

struct GlBackend::State {
    Log& log;
    Window& window;
    std::shared_ptr<GlReleaseQueue> queue = std::make_shared<GlReleaseQueue>();
    bool ready = false;
    bool s3tc = false;
    bool reportedError = false;
    bool viewShadows = false; ///< the current view has a shadow map
    GLuint surface = 0, shadow = 0, sky = 0, blit = 0, overlay = 0;
    SurfaceUniforms surfaceUniforms{};
    SkyUniforms skyUniforms{};
    GLint shadowModel = -1, shadowLightViewProjection = -1, blitTint = -1, overlayScreen = -1;
    GLuint white = 0;
    GLuint emptyVao = 0;
    GLuint shadowFbo = 0, shadowMap = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    std::vector<UiVertex> overlayVertices;

    State(Log& l, Window& w) : log(l), window(w) {}

    void drawItems(const std::vector<DrawItem>& items);
    void drawSky(const RenderView& view);
    GLuint textureOf(const Texture* texture) {
        return texture ? glTexture(*texture, queue, s3tc, white) : white;
    }
};

GlBackend::GlBackend(Log& log, Window& window) : m_state(std::make_unique<State>(log, window)) {
    State& s = *m_state;
    s.s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    s.surface = buildGlProgram(GlProgramKind::Surface, log);
    s.shadow = buildGlProgram(GlProgramKind::ShadowDepth, log);
    s.sky = buildGlProgram(GlProgramKind::Sky, log);
    s.blit = buildGlProgram(GlProgramKind::Blit, log);
    s.overlay = buildGlProgram(GlProgramKind::Overlay, log);
    s.ready = s.surface && s.shadow && s.sky && s.blit && s.overlay;
    if (!s.ready) {
        log.error("RENDER", "the GL renderer is not usable: a shader failed to build");
        return;
    }
    const GLuint p = s.surface;
    s.surfaceUniforms = {uniform(p, "uModel"),          uniform(p, "uNormalMatrix"),
                         uniform(p, "uViewProjection"), uniform(p, "uLightViewProjection"),
                         uniform(p, "uMainST"),         uniform(p, "uShadowNormalOffset"),
                         uniform(p, "uColor"),          uniform(p, "uLit"),
                         uniform(p, "uEmission"),       uniform(p, "uEmissionColor"),
                         uniform(p, "uAmbient"),        uniform(p, "uSunDirection"),
                         uniform(p, "uSunColor"),       uniform(p, "uShadows"),
                         uniform(p, "uShadowStrength"), uniform(p, "uShadowTexel"),
                         uniform(p, "uFogMode"),        uniform(p, "uFogColor"),
                         uniform(p, "uFogParams"),      uniform(p, "uEye")};
    glUseProgram(p);
    glUniform1i(uniform(p, "uMainTex"), 0);
    glUniform1i(uniform(p, "uEmissionMap"), 1);
    glUniform1i(uniform(p, "uShadowMap"), 2);
    const GLuint k = s.sky;
    s.skyUniforms = {uniform(k, "uInverseViewProjection"),
                     uniform(k, "uEye"),
                     uniform(k, "uZenith"),
                     uniform(k, "uHorizon"),
                     uniform(k, "uGround"),
                     uniform(k, "uExposure"),
                     uniform(k, "uSunDirection"),
                     uniform(k, "uSunColor")};
    s.shadowModel = uniform(s.shadow, "uModel");
    s.shadowLightViewProjection = uniform(s.shadow, "uLightViewProjection");
    s.blitTint = uniform(s.blit, "uTint");
    glUseProgram(s.blit);
    glUniform1i(uniform(s.blit, "uSource"), 0);
    s.overlayScreen = uniform(s.overlay, "uScreen");
    glUseProgram(s.overlay);
    glUniform1i(uniform(s.overlay, "uTexture"), 0);

    const std::uint8_t whiteTexel[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whiteTexel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &s.emptyVao);

    glGenTextures(1, &s.shadowMap);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log.error("RENDER", "the shadow map's frame buffer is incomplete; shadows will be missing");

    glGenVertexArrays(1, &s.overlayVao);
    glGenBuffers(1, &s.overlayVbo);
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    constexpr GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Front faces wind clockwise in our left-handed world, as the meshes are built.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, window.frameBuffer());
    log.info("RENDER",
             std::string("GL renderer ready") + (s.s3tc ? ", BC1 textures stay compressed on the GPU" : ""));
}

GlBackend::~GlBackend() {
    State& s = *m_state;
    s.queue->drain();
    const GLuint textures[] = {s.white, s.shadowMap};
    glDeleteTextures(2, textures);
    glDeleteFramebuffers(1, &s.shadowFbo);
    glDeleteBuffers(1, &s.overlayVbo);
    const GLuint arrays[] = {s.emptyVao, s.overlayVao};
    glDeleteVertexArrays(2, arrays);
    for (GLuint p : {s.surface, s.shadow, s.sky, s.blit, s.overlay})
        glDeleteProgram(p);
}

bool GlBackend::ready() const {
    return m_state->ready;
}

glm::ivec2 GlBackend::screenSize() const {
    return m_state->window.drawableSize();
}

void GlBackend::beginFrame() {
    State& s = *m_state;
    s.queue->drain();
    const glm::ivec2 size = s.window.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, s.window.frameBuffer());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::State::drawItems(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
        const Material& m = *item.material;
        const GlMeshHandle& mesh = glMesh(*item.mesh, queue);
        const auto sub = std::size_t(item.subMesh);
        if (sub >= mesh.subMeshCount.size() || mesh.subMeshCount[sub] == 0)
            continue;
        const bool lit = m.shader() == ShaderKind::Standard || m.shader() == ShaderKind::Transparent;
        const bool emission = m.isKeywordEnabled("_EMISSION");
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textureOf(m.mainTexture().get()));
        if (emission) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, textureOf(m.getTexture("_EmissionMap").get()));
            glUniform3fv(surfaceUniforms.emissionColor, 1,
                         glm::value_ptr(glm::vec3(m.getColor("_EmissionColor"))));
        }
        glUniform1i(surfaceUniforms.lit, lit ? 1 : 0);
        glUniform1i(surfaceUniforms.shadows, viewShadows && item.receiveShadows ? 1 : 0);
        glUniform1i(surfaceUniforms.emission, emission ? 1 : 0);
        glUniform4fv(surfaceUniforms.color, 1, glm::value_ptr(m.color()));
        const glm::vec4 st(m.mainTextureScale(), m.mainTextureOffset());
        glUniform4fv(surfaceUniforms.mainST, 1, glm::value_ptr(st));
        glUniformMatrix4fv(surfaceUniforms.model, 1, GL_FALSE, glm::value_ptr(item.model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(surfaceUniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, GLsizei(mesh.subMeshCount[sub]), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(mesh.subMeshStart[sub]) * 4));
    }
}

void GlBackend::State::drawSky(const RenderView& view) {
    const Material& m = *view.sky;
    glUseProgram(sky);
    const glm::mat4 inverse = glm::inverse(view.projection * view.view);
    glUniformMatrix4fv(skyUniforms.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyUniforms.eye, 1, glm::value_ptr(view.eye));
    glUniform3fv(skyUniforms.zenith, 1, glm::value_ptr(glm::vec3(m.getColor("_SkyTint"))));
    glUniform3fv(skyUniforms.horizon, 1, glm::value_ptr(glm::vec3(m.getColor("_HorizonColor"))));
    glUniform3fv(skyUniforms.ground, 1, glm::value_ptr(glm::vec3(m.getColor("_GroundColor"))));
    glUniform1f(skyUniforms.exposure, std::max(m.getFloat("_Exposure"), 0.0f));
    glUniform3fv(skyUniforms.sunDirection, 1, glm::value_ptr(view.sun.direction));
    glUniform3fv(skyUniforms.sunColor, 1, glm::value_ptr(view.sun.present ? view.sun.color : glm::vec3(0)));
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
}

void GlBackend::drawView(const RenderView& view) {
    State& s = *m_state;
    if (!s.ready)
        return;
    GLuint fbo = s.window.frameBuffer();
    bool hasDepth = true;
    if (view.target) {
        const GlTargetHandle& h = glTarget(*view.target, s.queue, s.log);
        fbo = h.fbo;
        hasDepth = h.depth != 0;
    }

    const bool shadows = view.sun.present && view.sun.shadows && !view.shadowCasters.empty();
    glm::mat4 lightViewProjection(1);
    float texelWorld = 0;
    if (shadows) {
        lightViewProjection = fitShadow(view, texelWorld);
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        glUseProgram(s.shadow);
        glUniformMatrix4fv(s.shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
        // Casters outside the light's box throw no shadow on anything this camera shows.
        const Frustum lightVolume = Frustum::fromMatrix(lightViewProjection);
        for (const DrawItem& item : view.shadowCasters) {
            if (!lightVolume.intersects(item.bounds))
                continue;
            const GlMeshHandle& mesh = glMesh(*item.mesh, s.queue);
            const auto sub = std::size_t(item.subMesh);
            if (sub >= mesh.subMeshCount.size() || mesh.subMeshCount[sub] == 0)
                continue;
            glUniformMatrix4fv(s.shadowModel, 1, GL_FALSE, glm::value_ptr(item.model));
            glBindVertexArray(mesh.vao);
            glDrawElements(GL_TRIANGLES, GLsizei(mesh.subMeshCount[sub]), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(std::size_t(mesh.subMeshStart[sub]) * 4));
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const glm::ivec4 vp = view.viewport;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glDepthMask(GL_TRUE);
    switch (view.clear) {
    case ClearMode::Skybox:
    case ClearMode::SolidColor:
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case ClearMode::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case ClearMode::Nothing:
        break;
    }

    glUseProgram(s.surface);
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(s.surfaceUniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(s.surfaceUniforms.lightViewProjection, 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    glUniform1f(s.surfaceUniforms.shadowNormalOffset,
                shadows ? std::max(view.sun.shadowBias, texelWorld * 1.5f) : 0.0f);
    glUniform3fv(s.surfaceUniforms.ambient, 1, glm::value_ptr(view.ambient));
    glUniform3fv(s.surfaceUniforms.sunDirection, 1, glm::value_ptr(view.sun.direction));
    glUniform3fv(s.surfaceUniforms.sunColor, 1,
                 glm::value_ptr(view.sun.present ? view.sun.color : glm::vec3(0)));
    s.viewShadows = shadows;
    glUniform1f(s.surfaceUniforms.shadowStrength, view.sun.shadowStrength);
    glUniform1f(s.surfaceUniforms.shadowTexel, 1.0f / float(kShadowMapSize));
    const int fogMode = !view.fog.enabled                       ? 0
                        : view.fog.mode == FogMode::Linear      ? 1
                        : view.fog.mode == FogMode::Exponential ? 2
                                                                : 3;
    glUniform1i(s.surfaceUniforms.fogMode, fogMode);
    glUniform3fv(s.surfaceUniforms.fogColor, 1, glm::value_ptr(view.fog.color));
    glUniform3f(s.surfaceUniforms.fogParams, view.fog.density, view.fog.start, view.fog.end);
    glUniform3fv(s.surfaceUniforms.eye, 1, glm::value_ptr(view.eye));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    s.drawItems(view.opaque);
    if (view.sky && hasDepth)
        s.drawSky(view);

    if (!view.transparent.empty()) {
        glUseProgram(s.surface);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        s.drawItems(view.transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (view.target)
        view.target->markWritten(RenderTexture::Residency::Gpu);
}

void GlBackend::drawOverlay(const UiDrawList& list) {
    State& s = *m_state;
    if (!s.ready || list.commands.empty())
        return;
    s.overlayVertices.clear();
    for (const UiDrawCommand& c : list.commands)
        s.overlayVertices.insert(s.overlayVertices.end(), c.vertices.begin(), c.vertices.end());
    if (s.overlayVertices.empty())
        return;
    const glm::ivec2 size = s.window.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, s.window.frameBuffer());
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.overlay);
    glUniform2f(s.overlayScreen, float(size.x), float(size.y));
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    // A fresh store each frame lets the driver hand us new memory instead of waiting for the last draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.overlayVertices.size() * sizeof(UiVertex)),
                 s.overlayVertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    GLint first = 0;
    for (const UiDrawCommand& c : list.commands) {
        const auto count = GLsizei(c.vertices.size());
        if (count == 0)
            continue;
        GLuint texture = s.white;
        if (c.renderTexture) {
            texture = glTarget(*c.renderTexture, s.queue, s.log).colour;
        } else if (c.texture) {
            texture = s.textureOf(c.texture.get());
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.clip->x, c.clip->y, std::max(c.clip->z, 0), std::max(c.clip->w, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlBackend::endFrame() {
    State& s = *m_state;
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && !s.reportedError) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", unsigned(error));
        s.log.error("RENDER", std::string("GL reported error ") + code + " during a frame (reported once)");
        s.reportedError = true;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
}

void GlBackend::blit(const BlitSource& source, RenderTexture& target, const Material* material) {
    State& s = *m_state;
    if (!s.ready)
        return;
    GLuint texture = 0;
    if (source.texture)
        texture = s.textureOf(source.texture);
    else if (source.renderTexture)
        texture = glTarget(*source.renderTexture, s.queue, s.log).colour;
    else
        return;
    const GlTargetHandle& dst = glTarget(target, s.queue, s.log);
    glBindFramebuffer(GL_FRAMEBUFFER, dst.fbo);
    glViewport(0, 0, target.width(), target.height());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(s.blit);
    const glm::vec4 tint = material ? material->color() : glm::vec4(1);
    glUniform4fv(s.blitTint, 1, glm::value_ptr(tint));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, s.window.frameBuffer());
    target.markWritten(RenderTexture::Residency::Gpu);
}

Image GlBackend::readPixels(const RenderTexture& source, glm::ivec4 rect) {
    State& s = *m_state;
    const auto* h = dynamic_cast<const GlTargetHandle*>(source.gpuHandle());
    if (!h || source.residency() != RenderTexture::Residency::Gpu)
        return cpuReadPixels(source, rect);
    Image out = Image::filled(rect.z, rect.w, Rgba{});
    if (out.empty())
        return out;
    std::vector<std::uint8_t> rows(out.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, h->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.x, rect.y, rect.z, rect.w, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, s.window.frameBuffer());
    const std::size_t stride = std::size_t(rect.z) * 4;
    for (int y = 0; y < rect.w; ++y)
        std::memcpy(out.rgba.data() + std::size_t(y) * stride,
                    rows.data() + std::size_t(rect.w - 1 - y) * stride, stride);
    return out;
}

} // namespace engine
