#pragma once
// Base of everything in a scene that can be destroyed and referred to by a weak handle: game objects and
// their components.

#include "platform/core/ref.h"

#include <memory>

namespace engine {

class Object {
public:
    Object() : m_token(std::make_shared<detail::ObjectToken>(detail::ObjectToken{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { m_token->object = nullptr; }

    const std::shared_ptr<detail::ObjectToken>& token() const { return m_token; }

    /// Set once a destroy has been requested; the object stays usable until the end of the frame.
    bool destroyRequested() const { return m_destroyRequested; }

private:
    friend class Scene;
    std::shared_ptr<detail::ObjectToken> m_token;
    bool m_destroyRequested = false;
};

} // namespace engine
