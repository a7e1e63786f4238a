/*
 * Builds small object trees in an engine's active scene and checks what handles, lookups,
 * reparenting and templates give as the tree changes. The lookup tests are tables of steps: each
 * applies one change and then asks the same question twice, so that an answer remembered from
 * before the change, or a wrong one stored by the first ask, shows up. Destruction takes effect
 * when engine.step() ends the frame, so a row that destroys something also steps the engine.
 */
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::test {
namespace {

class Marker : public Behaviour {
public:
    // Gives template copies a link whose target can be compared with the copy's own child.
    Ref<GameObject> partner;
};

TEST(Objects, WeakHandleStaysValidUntilTheEndOfTheFrameThenReadsNull) {
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& a = s.createObject("a");
    GameObject& child = s.createObject("child", &a);
    // The handles don't keep their objects alive, which is what lets them read null after the
    // step.
    Ref<GameObject> ra(a), rchild(child);
    s.destroy(a);
    EXPECT_TRUE(ra);
    EXPECT_TRUE(a.destroyRequested());
    engine.step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rchild) << "children go with their parent";
    EXPECT_TRUE(ra.expired());
    EXPECT_EQ(s.objectCount(), 0u);
}

TEST(Objects, FindByNameAndTagSeeOnlyActiveObjects) {
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& root = s.createObject("Canvas");
    GameObject& panel = s.createObject("Panel", &root);
    GameObject& label = s.createObject("Label", &panel);
    label.setTag("AIHuman");
    GameObject& other = s.createObject("Other");
    other.setTag("AIHuman");

    EXPECT_EQ(s.find("Label"), &label);
    EXPECT_EQ(s.find("Canvas/Panel/Label"), &label);
    EXPECT_EQ(s.findAllWithTag("AIHuman").size(), 2u);
    // Both label and other carry the tag; label is returned because its root, Canvas, comes before
    // Other in tree order.
    EXPECT_EQ(s.findWithTag("AIHuman"), &label);

    // Hides label through its ancestor without touching label's own flag, so activeSelf() stays
    // true while activeInHierarchy() turns false.
    panel.setActive(false);
    EXPECT_EQ(s.find("Label"), nullptr);
    EXPECT_EQ(s.find("Canvas/Panel/Label"), nullptr);
    EXPECT_EQ(s.findAllWithTag("AIHuman"), (std::vector<GameObject*>{&other}));
    EXPECT_EQ(root.findChild("Panel/Label"), &label) << "a child lookup also sees inactive objects";
    EXPECT_FALSE(label.activeInHierarchy());
    EXPECT_TRUE(label.activeSelf());
}

TEST(Objects, TagLookupsFollowEveryChangeOfTheTree) {
    // The first active object with the tag, in tree order, after each change, asked again and again as
    // the coach's helpers ask for the player's coach every frame.
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& first = s.createObject("First");
    GameObject& second = s.createObject("Second");
    second.setTag("Player");
    struct Step {
        const char* what;
        std::function<void()> change;
        // Null means whatever made holds at that moment: still null in the row that destroys
        // second, the new object in the last row.
        GameObject* expected;
    };
    GameObject* made = nullptr;
    // The rows share one scene and run in order, each starting from the tree the row before it
    // left, so moving a row changes what the later ones must expect.
    const Step steps[] = {
        {"as built", [] {}, &second},
        {"an earlier object takes the tag", [&] { first.setTag("Player"); }, &first},
        {"it is deactivated", [&] { first.setActive(false); }, &second},
        {"and active again", [&] { first.setActive(true); }, &first},
        {"it gives the tag up", [&] { first.setTag("Untagged"); }, &second},
        {"the second one is destroyed",
         [&] {
             // The reference is dead once the frame ends, so no later row may use second.
             s.destroy(second);
             engine.step();
         },
         nullptr},
        {"a new one is made under the first",
         [&] {
             made = &s.createObject("Made", &first);
             made->setTag("Player");
         },
         nullptr}, // checked below: its address is only known now
    };
    for (const Step& step : steps) {
        step.change();
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(s.findWithTag("Player"), step.expected ? step.expected : made) << step.what;
    }
    // Asked between two lookups of Player: an answer kept for one tag must neither be given for
    // another nor be spoiled by it.
    EXPECT_EQ(s.findWithTag("NPC"), nullptr) << "another tag beside it";
    EXPECT_EQ(s.findWithTag("Player"), made);
}

TEST(Objects, NameLookupsFollowEveryChangeOfTheTree) {
    // Asked again and again as the autopilot asks for panels that are mostly not there, by name and by
    // path, after each change.
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& canvas = s.createObject("Canvas");
    GameObject& panel = s.createObject("Panel", &canvas);
    struct Step {
        const char* what;
        std::function<void()> change;
        GameObject* byName;
        // Differs from byName only in the row that moves the panel to the root: the name still
        // matches there, but no Pause is left under Canvas.
        GameObject* byPath;
    };
    GameObject* made = nullptr;
    const Step steps[] = {
        {"not there yet", [] {}, nullptr, nullptr},
        {"a panel is renamed to it", [&] { panel.setName("Pause"); }, &panel, &panel},
        {"its parent is deactivated", [&] { canvas.setActive(false); }, nullptr, nullptr},
        {"and active again", [&] { canvas.setActive(true); }, &panel, &panel},
        {"it moves to the root", [&] { panel.setParent(nullptr); }, &panel, nullptr},
        {"it is destroyed",
         [&] {
             s.destroy(panel);
             engine.step();
         },
         nullptr, nullptr},
        {"a new one is made", [&] { made = &s.createObject("Pause", &canvas); }, nullptr, nullptr},
    };
    for (const Step& step : steps) {
        step.change();
        // Once made is set, by the last row, it replaces both expected values of that row, since
        // the new object's address can't be known when the table is built.
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(s.find("Pause"), made ? made : step.byName) << step.what;
            EXPECT_EQ(s.find("Canvas/Pause"), made ? made : step.byPath) << step.what;
        }
    }
    // Other0 to Other39 all miss. However many answers are remembered, Pause must still be found
    // afterwards.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(s.find("Other" + std::to_string(i)), nullptr) << "many other names asked in between";
    EXPECT_EQ(s.find("Pause"), made);
}

TEST(Objects, SetParentKeepsLocalValuesUnlessAskedToKeepTheWorldPose) {
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& p = s.createObject("p");
    p.transform().setPosition({10, 0, 0});
    GameObject& a = s.createObject("a");
    a.transform().setLocalPosition({1, 2, 3});
    // The local offset (1, 2, 3) is kept and now counts from p at x = 10, so the world x becomes
    // 11.
    a.setParent(&p);
    EXPECT_EQ(a.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(a.transform().position(), glm::vec3(11, 2, 3));

    GameObject& b = s.createObject("b");
    b.transform().setPosition({1, 2, 3});
    // With true the world position is kept instead, so the local x has to become 1 - 10 = -9.
    b.setParent(&p, true);
    EXPECT_EQ(b.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(p.childCount(), 2u);
    // The children were in the order a, b; moving a to the end puts it at index 1.
    a.setAsLastSibling();
    EXPECT_EQ(&p.child(1), &a);

    p.setParent(&a); // a cycle is refused
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_TRUE(engine.log().contains("own descendant"));
}

TEST(Objects, TemplateCopiesAreWiredOnlyToThemselves) {
    Engine engine;
    Scene& s = engine.activeScene();
    // The builder links the root to the door made in the same run, so a copy's link leads to its
    // own child and not to another copy's door.
    Template coach{"Coach", [](Scene& scene) -> GameObject& {
                       GameObject& root = scene.createObject("Coach");
                       GameObject& door = scene.createObject("Door", &root);
                       root.addComponent<Marker>().partner = door.ref();
                       return root;
                   }};
    GameObject& one = s.instantiate(coach, {0, 0, 5}, Transform::quatFromEuler({0, 90, 0}));
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    GameObject& two = s.instantiate(coach, {0, 0, 9}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(one.getComponent<Marker>()->partner.get(), one.findChild("Door"));
    EXPECT_EQ(two.getComponent<Marker>()->partner.get(), two.findChild("Door"));
    EXPECT_NEAR(one.transform().position().z, 5, 1e-6);
    EXPECT_NEAR(one.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(s.findObjectsOfType<Marker>().size(), 2u);
}

TEST(Objects, ComponentLookupsWalkUpAndDown) {
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& root = s.createObject("root");
    Marker& m = root.addComponent<Marker>();
    GameObject& mid = s.createObject("mid", &root);
    GameObject& leaf = s.createObject("leaf", &mid);
    Marker& deep = leaf.addComponent<Marker>();
    // The search upwards begins at the object itself: leaf finds its own Marker, while mid has
    // none and climbs to the root's.
    EXPECT_EQ(leaf.getComponentInParent<Marker>(), &deep);
    EXPECT_EQ(mid.getComponentInParent<Marker>(), &m);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(), &deep);
    leaf.setActive(false);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(true), &deep);
    // The root's own Marker is counted; the one on the inactive leaf is not.
    EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 1u);
}

// Asked again and again as game code asks every frame, with another kind asked in between: each answer
// is what a search of the components would give after each change.
TEST(Objects, ComponentLookupsFollowEveryChangeOfTheComponents) {
    // A second kind with no instance until the end, so that an answer remembered for Marker would
    // show if it were given for this type, or the other way round.
    struct Other : Behaviour {};
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& o = s.createObject("o");
    Marker* first = nullptr;
    Marker* second = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        // Points to the variable and not to the component, because the components are only made as
        // the steps run; it is read after the change.
        Marker** expected; // null: none
    };
    const Step steps[] = {
        {"none yet", [] {}, nullptr},
        {"one is added", [&] { first = &o.addComponent<Marker>(); }, &first},
        {"a second one after it", [&] { second = &o.addComponent<Marker>(); }, &first},
        {"the first is destroyed",
         [&] {
             s.destroy(*first);
             engine.step();
         },
         &second},
        {"the second too",
         [&] {
             s.destroy(*second);
             engine.step();
         },
         nullptr},
    };
    for (const Step& step : steps) {
        step.change();
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(o.getComponent<Marker>(), step.expected ? *step.expected : nullptr) << step.what;
            EXPECT_EQ(o.getComponent<Other>(), nullptr) << step.what;
        }
    }
    Other& other = o.addComponent<Other>();
    EXPECT_EQ(o.getComponent<Other>(), &other);
    // Both Markers are gone by now, so other is the only component that can match the base class.
    EXPECT_EQ(o.getComponent<Behaviour>(), &other) << "a base class finds the first component of its kind";
}

} // namespace
} // namespace engine::test
