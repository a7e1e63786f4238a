#pragma once
// A list of named callbacks that a UI control fires: a button's click, press and release, a slider's new
// value, an input field's edits. Each binding carries the operation it stands for
// ("ButtonManager.SefereCik") so that scene dumps show what a control does. Owned by its control; fired
// on the main thread by the event system or by code.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args> class UiEvent {
public:
    struct Binding {
        std::string operation; ///< "Class.Operation" as the scene wires it
        std::function<void(Args...)> fn;
    };

    void add(std::string operation, std::function<void(Args...)> fn) {
        m_bindings.push_back({std::move(operation), std::move(fn)});
    }
    const std::vector<Binding>& bindings() const { return m_bindings; }
    bool empty() const { return m_bindings.empty(); }
    void clear() { m_bindings.clear(); }

    /// Calls every binding in the order added. A callback may add or clear bindings (or destroy the
    /// control's object, which is deferred): the call runs over the list as it stood when it began.
    void invoke(Args... args) const {
        const std::vector<Binding> snapshot = m_bindings;
        for (const Binding& b : snapshot)
            if (b.fn)
                b.fn(args...);
    }

private:
    std::vector<Binding> m_bindings;
};

} // namespace engine::ui
