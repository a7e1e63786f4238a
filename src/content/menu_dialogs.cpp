/*
 * Builds the main menu's dialogs, each as a full-canvas shade with a panel on it, and leaves them
 * inactive until their root is shown. makeDialog makes the common shell and returns its root and
 * content area; the terminal and info panels fill that area and pass the root on to the caller.
 * The tutorial offer builds its own shell, with two answer buttons in place of the close button.
 */
#include "content/menu_dialogs.h"
#include "content/bind_operation.h"

#include "content/shrink_to_fit.h"
#include "content/terminal_panel.h"
#include "content/ui_kit.h"
#include "state/menu_contract.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

// The content area is 180 shorter than the panel and shifted down by 50, which leaves 140 above it
// for the title row and 40 below. A 1200 by 760 panel gets an area of 1120 by 580.
Dialog makeDialog(GameObject& canvas, const std::string& name, const std::string& title, glm::vec2 size) {
    GameObject& root = makeFill(canvas, name);
    // The shade takes the taps around the panel so that nothing under the dialog reacts.
    root.addComponent<ui::Image>().color = palette::kShade;
    ui::Image& panel = makePanel(root, name + "Kutu", {{0.5f, 0.5f}, {0, 0}, size}, palette::kPanel, 32);
    GameObject& p = panel.gameObject();
    p.addComponent<ShrinkToFit>();
    makeLabel(p, "Baslik", title, {{0.5f, 1}, {0, -60}, {size.x - 260, 80}}, 52, ui::TextAnchor::MiddleCenter,
              true, palette::kAmber);
    ui::Button& close =
        makeButton(p, menu_screen::KapatButonu, "Kapat", {{1, 1}, {-110, -60}, {170, 76}}, palette::kRed, 34);
    // Closing only deactivates the root, so the same objects are shown again at the next opening.
    bindSetActive(close, root, false);
    markBackAction(close);
    GameObject& body = makeRect(p, "Icerik", {{0.5f, 0.5f}, {0, -50}, {size.x - 80, size.y - 180}});
    root.setActive(false);
    return {root, body};
}

GameObject& makeTerminalPanel(GameObject& canvas) {
    Dialog d = makeDialog(canvas, "TerminalPanel", "Terminaller", {1800, 1000});
    // The root is already inactive when the map is built into the 1720 by 820 body, so do not
    // count on a finished layout at this point.
    buildTerminalMap(d.body);
    return d.root;
}

namespace {
// A dialog that says something: its text fills the content area.
GameObject& makeTextDialog(GameObject& canvas, const std::string& name, const std::string& title,
                           const std::string& text) {
    Dialog d = makeDialog(canvas, name, title, {1200, 760});
    // In the 1120 by 580 body this box keeps 20 free at each side and 30 above and below.
    makeLabel(d.body, "Metin", text, {{0.5f, 0.5f}, {0, 0}, {1080, 520}}, 36, ui::TextAnchor::UpperLeft,
              false, palette::kWhite);
    return d.root;
}
} // namespace

GameObject& makeInfoPanel(GameObject& canvas) {
    return makeTextDialog(canvas, "BilgiPanel", "Sefer Hakkında",
                          "Türkiye'nin 81 ili arasında kendi otobüs firmanı kur.\n"
                          "Terminal al, rotanı planla, bilet sat ve yolcularını şehirden şehire taşı.\n\n"
                          "Kayıtlı oyunun ve kendi kaplamaların bu bilgisayarda saklanır.\n"
                          "Kendi kaplamalarını <b>Skinler</b> ekranından ekleyebilirsin.");
}

// The manager is dereferenced while the panel is built, so it must already point to a live
// ButtonManager.
GameObject& makeTutorialOffer(GameObject& canvas, const engine::Ref<ButtonManager>& manager) {
    GameObject& root = makeFill(canvas, "TutorialPanel");
    root.addComponent<ui::Image>().color = palette::kShade;
    ui::Image& panel =
        makePanel(root, "TutorialKutu", {{0.5f, 0.5f}, {0, 0}, {1100, 560}}, palette::kPanel, 32);
    GameObject& p = panel.gameObject();
    makeLabel(p, "Baslik", "Sefer'e hoş geldin!", {{0.5f, 1}, {0, -80}, {1000, 90}}, 60,
              ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    makeLabel(p, "Aciklama",
              "Kasanda 100 TL, garajında bir Serta otobüsü, İstanbul ve Erzurum'da birer terminalin var.\n"
              "Nasıl oynandığını kısaca görmek ister misin?",
              {{0.5f, 0.5f}, {0, 10}, {980, 200}}, 36, ui::TextAnchor::MiddleCenter, false, palette::kWhite);
    ui::Button& yes =
        makeButton(p, "TutorialEvet", "Evet, göster", {{0.5f, 0}, {-220, 90}, {380, 100}}, palette::kAmber);
    bindOperation(yes.onClick, *manager, &ButtonManager::Tutorial, "Tutorial");
    markMainAction(yes);
    ui::Button& no = makeButton(p, menu_screen::TutorialHayir, "Şimdi değil",
                                {{0.5f, 0}, {220, 90}, {380, 100}}, palette::kSlate);
    // Declining hides the panel and doubles as the back action; what accepting does is left to
    // ButtonManager::Tutorial.
    bindSetActive(no, root, false);
    markBackAction(no);
    root.setActive(false);
    return root;
}

} // namespace sefer::content
