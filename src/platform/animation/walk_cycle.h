#pragma once
// A procedural walk: while an Animator bool is true, wired limbs swing about their rest pose and a body
// bobs; when it turns false they ease back to rest. Runs in the frame update.

#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine {

class GameObject;

class WalkCycle : public Behaviour {
public:
    struct Limb {
        Ref<GameObject> object;
        glm::vec3 axis{1, 0, 0}; ///< local axis of the swing (x: forwards and backwards)
        float amplitude = 30;    ///< degrees either side of rest at full stride
        float phase = 0;         ///< offset in strides: 0.5 swings opposite to 0
    };

    Ref<Animator> animator;            ///< null: the Animator on this object or above, found at start
    std::string parameter = "walking"; ///< the bool parameter that means "walking"
    float stridesPerSecond = 0.9f;
    float blendSeconds = 0.25f; ///< time to swing into or out of the walk
    std::vector<Limb> limbs;
    Ref<GameObject> body;    ///< bobs up and down while walking (optional)
    float bobHeight = 0.04f; ///< metres at full stride

    const char* typeName() const override { return "WalkCycle"; }

    /// 0 standing … 1 in full stride.
    float weight() const { return m_weight; }

protected:
    void start() override;
    void update() override;

private:
    struct Rest {
        glm::quat rotation;
        glm::vec3 position;
    };
    static Rest restOf(const Ref<GameObject>& object);

    std::vector<Rest> m_limbRest;
    Rest m_bodyRest{};
    float m_weight = 0;
    double m_stride = 0; ///< strides walked, its fraction is the phase of the cycle
};

} // namespace engine
