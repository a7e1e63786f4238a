#pragma once
// One running game: the active scene, the scene catalogue, the clocks, the random source, the log and the
// engine-wide services (preference store, renderer, input, audio, HTTP …). Everything that outlives a
// scene belongs to it; there is no global state beside it.

#include "platform/core/engine_service.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_catalogue.h"
#include "platform/core/scene_load.h"
#include "platform/core/time.h"
#include "platform/core/type_key.h"

#include <cassert>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

struct EngineConfig {
    /// Frame time of headless runs, which step with a fixed frame time so that every run repeats.
    float fixedFrameTime = 1.0f / 60.0f;
    int maxFixedStepsPerFrame = 5;
    /// Background loads finish on the frame after they start, whatever the worker's speed, so that
    /// headless runs repeat; the window turns this off and swaps scenes as soon as they are built.
    bool deterministicLoading = true;
    std::uint64_t randomSeed = 0x5EFE2u;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return m_config; }
    void setDeterministicLoading(bool on) { m_config.deterministicLoading = on; }
    Log& log() { return m_log; }
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Random& random() { return m_random; }
    SceneCatalogue& catalogue() { return m_catalogue; }
    const SceneCatalogue& catalogue() const { return m_catalogue; }

    /// The scene in play; an empty, unnamed scene with build index -1 before the first load.
    Scene& activeScene() { return *m_active; }

    /// Replaces the active scene at the end of this frame. An index missing from the build is logged
    /// and ignored.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    /// Builds the scene in the background and swaps it in as soon as it is ready.
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    /// A load was requested and has not taken effect yet.
    bool loadPending() const { return m_pendingIndex >= 0 || m_async != nullptr; }

    /// One frame of `dt` seconds (default: the fixed frame time).
    void step();
    void step(float dt);
    void runFrames(int frames);
    /// Steps fixed frames until `seconds` more simulated seconds have passed.
    void runSeconds(double seconds);

    /// Stops or resumes the game's time (see Time::paused); takes effect from the next frame on.
    void setPaused(bool paused) { m_time.m_paused = paused; }
    bool paused() const { return m_time.m_paused; }

    void requestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // ---- services ----
    /// Registers the service of type T (replacing an earlier one); hooks run in registration order.
    template <class T> T& provide(std::unique_ptr<T> service) {
        T& ref = *service;
        remove<T>();
        if (auto* hooks = asHooks(&ref))
            m_hooks.push_back(hooks);
        m_services[TypeKey::of<T>()] = std::make_unique<Holder<T>>(std::move(service));
        m_serviceOrder.push_back(TypeKey::of<T>());
        return ref;
    }
    template <class T> T* find() const {
        auto it = m_services.find(TypeKey::of<T>());
        return it == m_services.end() ? nullptr : static_cast<Holder<T>&>(*it->second).object.get();
    }
    template <class T> T& get() const {
        T* service = find<T>();
        assert(service && "engine service not provided");
        return *service;
    }
    template <class T> void remove() {
        auto it = m_services.find(TypeKey::of<T>());
        if (it == m_services.end())
            return;
        auto* hooks = asHooks(static_cast<Holder<T>&>(*it->second).object.get());
        std::erase(m_hooks, hooks);
        std::erase(m_serviceOrder, TypeKey::of<T>());
        m_services.erase(it);
    }

private:
    template <class T> static EngineService* asHooks(T* service) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<EngineService*>(service);
        else
            return nullptr;
    }
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T> struct Holder : HolderBase {
        explicit Holder(std::unique_ptr<T> o) : object(std::move(o)) {}
        std::unique_ptr<T> object;
    };

    void applySceneLoad();
    void cancelAsync();
    void swapIn(std::shared_ptr<Scene> next);
    std::shared_ptr<Scene> build(const SceneEntry& entry);

    EngineConfig m_config;
    Log m_log;
    Time m_time;
    Random m_random;
    SceneCatalogue m_catalogue;
    std::unordered_map<TypeKey, std::unique_ptr<HolderBase>, TypeKeyHash> m_services;
    std::vector<TypeKey> m_serviceOrder; ///< services are destroyed in reverse order
    std::vector<EngineService*> m_hooks;
    std::shared_ptr<Scene> m_active;
    int m_pendingIndex = -1;
    std::shared_ptr<SceneLoad> m_async;
    std::uint64_t m_asyncRequestFrame = 0;
    bool m_quitRequested = false;
};

} // namespace engine
