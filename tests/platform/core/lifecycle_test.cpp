#include "probe.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The journal without the per-frame late and fixed steps, whose count depends on the frame times.
Journal without(const Journal& j, const std::string& step) {
    Journal out;
    for (const auto& s : j)
        if (s.find(step) == std::string::npos && s.find(".fixed") == std::string::npos)
            out.push_back(s);
    return out;
}

TEST(Lifecycle, RuntimeObjectRunsAwakeEnableAtOnceThenStartBeforeFirstUpdate) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& o = engine.activeScene().createObject("o");
    o.addComponent<Probe>(j);
    EXPECT_EQ(j, (Journal{"p.awake", "p.enable"}));
    engine.step(); // 1/60 s: no fixed step is due yet
    EXPECT_EQ(j, (Journal{"p.awake", "p.enable", "p.start", "p.update", "p.late"}));
    engine.activeScene().destroy(o);
    EXPECT_EQ(j.size(), 5u) << "destruction waits for the end of the frame";
    engine.step();
    EXPECT_EQ(j.back(), "p.destroy");
    EXPECT_EQ(j[j.size() - 2], "p.disable");
}

TEST(Lifecycle, BuilderWiresFieldsBeforeAwakeAndSceneActivationRunsIt) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    engine.catalogue().add(1, "built", [&](Scene& s) {
        auto& p = s.createObject("o").addComponent<Probe>(j);
        p.wiredValue = "wired";
    });
    engine.loadScene(1);
    EXPECT_TRUE(j.empty());
    engine.step();
    EXPECT_EQ(j, (Journal{"p.awake:wired", "p.enable"}));
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& parent = s.createObject("parent");
    parent.setActive(false);
    GameObject& child = s.createObject("child", &parent);
    child.addComponent<Probe>(j);
    engine.step();
    EXPECT_TRUE(j.empty());
    parent.setActive(true);
    EXPECT_EQ(j, (Journal{"p.awake", "p.enable"}));
    engine.step();
    EXPECT_EQ(without(j, "late"), (Journal{"p.awake", "p.enable", "p.start", "p.update"}));
    parent.setActive(false);
    EXPECT_EQ(j.back(), "p.disable");
    const auto before = j.size();
    engine.step();
    EXPECT_EQ(j.size(), before) << "an inactive object gets no updates";
}

TEST(Lifecycle, DisabledBehaviourStartsOnlyWhenEnabled) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& o = engine.activeScene().createObject("o");
    Probe& p = o.addComponent<Probe>(j);
    p.setEnabled(false);
    engine.step();
    EXPECT_EQ(j, (Journal{"p.awake", "p.enable", "p.disable"}));
    p.setEnabled(true);
    engine.step();
    EXPECT_EQ(without(j, "late"),
              (Journal{"p.awake", "p.enable", "p.disable", "p.enable", "p.start", "p.update"}));
}

class Spawner : public Behaviour {
public:
    explicit Spawner(Journal& j) : m_j(j) {}

protected:
    void update() override {
        if (!m_spawned) {
            m_spawned = true;
            scene().createObject("late").addComponent<Probe>(m_j, "q");
        }
    }

private:
    Journal& m_j;
    bool m_spawned = false;
};

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    engine.activeScene().createObject("s").addComponent<Spawner>(j);
    engine.step();
    EXPECT_EQ(j, (Journal{"q.awake", "q.enable"}));
    engine.step();
    EXPECT_EQ(without(j, "late"), (Journal{"q.awake", "q.enable", "q.start", "q.update"}));
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& o = engine.activeScene().createObject("o");
    Probe& p = o.addComponent<Probe>(j);
    Ref<Probe> ref(p);
    engine.activeScene().destroy(p);
    engine.step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    EXPECT_NE(engine.activeScene().find("o"), nullptr);
}

} // namespace
} // namespace engine::test
