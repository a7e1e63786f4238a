#pragma once
// Step-wise routines written as C++20 coroutines. A routine belongs to the behaviour that started it and
// is dropped with it; the frame loop resumes it after the frame's delayed calls:
//   co_await nextFrame();            next frame
//   co_await seconds(1.0f);          after simulated seconds
//   co_await until(operation);       when a scene load or a download is done
//   co_await until([&]{ return …; }) when a condition holds (checked once per frame)

#include "platform/core/async_operation.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class Routine {
public:
    struct WaitNextFrame {};
    struct WaitSeconds {
        float seconds;
    };
    struct WaitOperation {
        std::shared_ptr<AsyncOperation> operation;
    };
    struct WaitCondition {
        std::function<bool()> condition;
    };
    using Wait = std::variant<WaitNextFrame, WaitSeconds, WaitOperation, WaitCondition>;

    struct promise_type {
        Wait wait = WaitNextFrame{};
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Routines run inside the frame loop, where nothing may throw.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return bool(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    void resume() { m_handle.resume(); }
    const Wait& wait() const { return m_handle.promise().wait; }

private:
    void destroy() {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

namespace detail {
struct WaitAwaiter {
    Routine::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

inline detail::WaitAwaiter nextFrame() {
    return {Routine::WaitNextFrame{}};
}
inline detail::WaitAwaiter seconds(float s) {
    return {Routine::WaitSeconds{s}};
}
inline detail::WaitAwaiter until(std::shared_ptr<AsyncOperation> operation) {
    return {Routine::WaitOperation{std::move(operation)}};
}
inline detail::WaitAwaiter until(std::function<bool()> condition) {
    return {Routine::WaitCondition{std::move(condition)}};
}

/// Identifies a running routine so that its behaviour can stop it.
struct RoutineId {
    unsigned value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

} // namespace engine
