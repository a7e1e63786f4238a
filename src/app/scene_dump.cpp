/*
 * Writes a scene as indented text, a header line and then the object tree depth first. dumpScene
 * hands each root to dumpObject at depth 1, which prints the object's own line, its text and its
 * button bindings before recursing into the children, so a parent always comes ahead of its
 * subtree.
 */
#include "app/scene_dump.h"

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <ostream>

namespace sefer::app {

namespace {
void dumpObject(const engine::GameObject& o, int depth, std::ostream& out) {
    // Two spaces a level: a root at depth 1 is indented by 2, its grandchild at depth 3 by 6.
    // Detail lines add two more, which lines them up with the object's children.
    const std::string indent(std::size_t(depth) * 2, ' ');
    out << indent << '"' << o.name() << '"';
    if (o.tag() != "Untagged")
        out << " tag=" << o.tag();
    if (!o.activeSelf())
        out << " inactive";
    out << " [";
    bool first = true;
    for (const auto& c : o.components()) {
        out << (first ? "" : ", ") << c->typeName() << (c->enabled() ? "" : " (disabled)");
        first = false;
    }
    out << "]\n";
    if (const auto* text = o.getComponent<engine::ui::Text>(); text && !text->text.empty())
        out << indent << "  text: \"" << text->text << "\"\n";
    if (const auto* button = o.getComponent<engine::ui::Button>()) {
        for (const auto& b : button->onClick.bindings())
            out << indent << "  on click: " << b.operation << '\n';
        for (const auto& b : button->onPress.bindings())
            out << indent << "  on press: " << b.operation << '\n';
        for (const auto& b : button->onRelease.bindings())
            out << indent << "  on release: " << b.operation << '\n';
    }
    for (const auto& child : o.children())
        dumpObject(*child, depth + 1, out);
}
} // namespace

void dumpScene(const engine::Scene& scene, std::ostream& out) {
    out << "scene " << scene.buildIndex() << " \"" << scene.name() << "\"\n";
    for (const auto& root : scene.roots())
        dumpObject(*root, 1, out);
}

} // namespace sefer::app
