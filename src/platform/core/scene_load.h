#pragma once
// A background scene load: the builder runs on a worker thread while frames go on; the engine swaps the
// new scene in at the end of the first frame after it is ready. Progress runs 0 … 0.9 while building
// and reaches 1 with the done flag when the new scene has taken over.

#include "platform/core/async_operation.h"

#include <atomic>
#include <future>
#include <memory>

namespace engine {

class Scene;

class SceneLoad : public AsyncOperation {
public:
    bool isDone() const override { return m_done; }
    float progress() const override;
    int buildIndex() const { return m_buildIndex; }
    /// The build has no scene of the index or name asked for: done at once, and nothing is loaded.
    bool failed() const { return m_failed; }

private:
    friend class Engine;
    int m_buildIndex = -1;
    std::shared_ptr<Scene> m_scene; ///< filled by the worker; handed to the engine when built
    std::future<void> m_building;
    std::atomic<bool> m_built{false};
    bool m_done = false;
    bool m_cancelled = false;
    bool m_failed = false;
};

} // namespace engine
