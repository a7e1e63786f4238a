#pragma once
// Weak handles to engine objects. A handle reads as null once its object has been destroyed, so a
// component may keep references to other objects across frames without ever dangling.

#include <concepts>
#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; the object clears `object` when it is freed.
struct ObjectToken {
    Object* object = nullptr;
};
} // namespace detail

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_token(target ? target->token() : nullptr) {}
    Ref(T& target) : m_token(target.token()) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : m_token(other.token()) {}

    T* get() const { return m_token && m_token->object ? static_cast<T*>(m_token->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// True when the handle pointed at something that has since been destroyed.
    bool expired() const { return m_token && !m_token->object; }
    void reset() { m_token.reset(); }

    const std::shared_ptr<detail::ObjectToken>& token() const { return m_token; }

    template <class U> bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<detail::ObjectToken> m_token;
};

/// Downcasting handle conversion; null when the target is not a `T`.
template <class T, class U> Ref<T> refCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

} // namespace engine
