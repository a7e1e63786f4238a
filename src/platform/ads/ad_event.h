#pragma once
// An event of the rewarded-video object (loaded, failed to load, closed, reward). Handlers are added by
// the game's components, usually bound to the component that adds them: such a handler is dropped once
// its owner is destroyed, so a handler left behind by a scene that is gone is never called. Owned by
// the rewarded-video object; raised on the main thread from the advert provider's frame hook.

#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// A handler that runs only while `owner` (a component or an object) lives.
    void add(Object& owner, Handler fn) { m_handlers.push_back({Ref<Object>(owner), true, std::move(fn)}); }
    /// A handler that lives as long as the event.
    void add(Handler fn) { m_handlers.push_back({Ref<Object>(), false, std::move(fn)}); }
    void clear() { m_handlers.clear(); }

    /// Handlers that would run now.
    std::size_t handlerCount() const {
        std::size_t live = 0;
        for (const Entry& e : m_handlers)
            live += e.alive() ? 1 : 0;
        return live;
    }

    /// Calls the live handlers in the order added. A handler may add handlers (they run from the next
    /// raise on) or destroy its owner (destruction is deferred to the end of the frame).
    void raise(Args... args) {
        std::erase_if(m_handlers, [](const Entry& e) { return !e.alive(); });
        const std::vector<Entry> snapshot = m_handlers;
        for (const Entry& e : snapshot)
            if (e.alive() && e.fn)
                e.fn(args...);
    }

private:
    struct Entry {
        Ref<Object> owner;
        bool owned = false;
        Handler fn;

        bool alive() const { return !owned || owner.get() != nullptr; }
    };
    std::vector<Entry> m_handlers;
};

} // namespace engine
