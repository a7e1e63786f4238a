/*
 * Consumes a trigger; the early return also keeps an unknown name from being added to the list.
 */
#include "platform/animation/animator.h"

namespace engine {

bool Animator::consumeTrigger(std::string_view name) {
    if (!isTriggerSet(name))
        return false;
    resetTrigger(name);
    return true;
}

} // namespace engine
