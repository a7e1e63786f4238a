#pragma once
// Named bool, float and trigger parameters that drive an object's procedural animations (a passenger's
// walk); game code writes them, animation behaviours such as WalkCycle read them each frame.

#include "platform/core/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    const char* typeName() const override { return "Animator"; }

    void setBool(std::string_view name, bool value) { set(m_bools, name, value); }
    bool getBool(std::string_view name) const { return get(m_bools, name, false); }
    void setFloat(std::string_view name, float value) { set(m_floats, name, value); }
    float getFloat(std::string_view name) const { return get(m_floats, name, 0.0f); }
    /// A trigger stays set until an animation consumes it (or it is reset).
    void setTrigger(std::string_view name) { set(m_triggers, name, true); }
    void resetTrigger(std::string_view name) { set(m_triggers, name, false); }
    bool isTriggerSet(std::string_view name) const { return get(m_triggers, name, false); }
    /// True once per setTrigger: reads and clears it.
    bool consumeTrigger(std::string_view name);

private:
    template <class T> struct Parameter {
        std::string name;
        T value;
    };
    // An animator holds a handful of parameters: a linear search beats hashing the name.
    template <class T> static void set(std::vector<Parameter<T>>& list, std::string_view name, T value) {
        for (auto& p : list)
            if (p.name == name) {
                p.value = value;
                return;
            }
        list.push_back({std::string(name), value});
    }
    template <class T> static T get(const std::vector<Parameter<T>>& list, std::string_view name, T absent) {
        for (const auto& p : list)
            if (p.name == name)
                return p.value;
        return absent;
    }

    std::vector<Parameter<bool>> m_bools;
    std::vector<Parameter<float>> m_floats;
    std::vector<Parameter<bool>> m_triggers;
};

} // namespace engine
