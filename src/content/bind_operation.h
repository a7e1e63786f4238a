#pragma once
// Wires a control to an operation of a behaviour, as a scene does: the control's event calls the
// operation through a weak handle, so a press after the behaviour is gone does nothing, and the binding
// is named "<Class>.<Operation>" (with its bound argument: "GarajYoneticisi.OtobusSec(2)") for the scene
// dump. Operations take no argument or one number or text bound here.

#include "platform/core/ref.h"
#include "platform/ui/ui_event.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace sefer::content {

namespace detail {
inline std::string argumentText(const std::string& text) {
    return text;
}
template <class Number>
requires std::is_arithmetic_v<Number> std::string argumentText(Number value) {
    if constexpr (std::is_same_v<Number, bool>)
        return value ? "true" : "false";
    else
        return std::to_string(value);
}
} // namespace detail

/// `event` calls `operation` (named `name`) of `target` while `target` lives.
template <class T>
void bindOperation(engine::ui::UiEvent<>& event, T& target, void (T::*operation)(), std::string_view name) {
    engine::Ref<T> ref(&target);
    event.add(std::string(target.typeName()) + "." + std::string(name), [ref, operation] {
        if (T* t = ref.get())
            (t->*operation)();
    });
}

/// `event` calls `operation` (named `name`) of `target` with `argument` while `target` lives.
template <class T, class Param, class Arg>
void bindOperation(engine::ui::UiEvent<>& event, T& target, void (T::*operation)(Param),
                   std::string_view name, Arg argument) {
    engine::Ref<T> ref(&target);
    event.add(std::string(target.typeName()) + "." + std::string(name) + "(" +
                  detail::argumentText(argument) + ")",
              [ref, operation, argument] {
                  if (T* t = ref.get())
                      (t->*operation)(argument);
              });
}

} // namespace sefer::content
