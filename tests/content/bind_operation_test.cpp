// A control bound to an operation of a behaviour: named for the scene dump, calling the operation with its
// bound argument while the behaviour lives and nothing once it is gone.

#include "content/bind_operation.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sefer::test {
namespace {

class Kayit : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    const char* typeName() const override { return "Kayit"; }
    void Bas() { calls.push_back("Bas"); }
    void Sec(int n) { calls.push_back("Sec " + std::to_string(n)); }
    void Yaz(const std::string& s) { calls.push_back("Yaz " + s); }
};

TEST(BindOperation, NamesTheOperationAndCallsItOnlyWhileItsBehaviourLives) {
    engine::Engine engine;
    engine.log().setEcho(false);
    engine::GameObject& object = engine.activeScene().createObject("Kayit");
    Kayit& target = object.addComponent<Kayit>();
    engine::ui::UiEvent<> press;
    content::bindOperation(press, target, &Kayit::Bas, "Bas");
    content::bindOperation(press, target, &Kayit::Sec, "Sec", 2);
    content::bindOperation(press, target, &Kayit::Yaz, "Yaz", std::string("Ankara"));

    ASSERT_EQ(press.bindings().size(), 3u);
    EXPECT_EQ(press.bindings()[0].operation, "Kayit.Bas");
    EXPECT_EQ(press.bindings()[1].operation, "Kayit.Sec(2)");
    EXPECT_EQ(press.bindings()[2].operation, "Kayit.Yaz(Ankara)");
    press.invoke();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Bas", "Sec 2", "Yaz Ankara"}));

    engine.activeScene().destroy(object);
    engine.step();  // destruction takes effect at the end of the frame
    press.invoke(); // must not reach the destroyed behaviour
    EXPECT_EQ(engine.activeScene().find("Kayit"), nullptr);
}

} // namespace
} // namespace sefer::test
