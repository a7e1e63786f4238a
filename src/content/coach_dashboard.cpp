#include "content/coach_dashboard.h"

#include "content/coach_keys.h"
#include "content/guide_readout.h"
#include "content/ui_kit.h"
#include "state/scene_contract.h"

#include "platform/render/texture.h"
#include "platform/ui/virtual_joystick.h"
#include "state/coach_screen_contract.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

constexpr glm::vec4 kNeedle{0.98f, 0.33f, 0.20f, 1};
constexpr glm::vec4 kDial{0.055f, 0.082f, 0.137f, 1};
constexpr glm::vec4 kGreen{0.16f, 0.62f, 0.30f, 1};

/// A needle turning about the dial's centre: its pivot sits at the needle's foot.
// The coach turns its needles only once it drives, so each starts where its dial reads at rest.
GameObject& needle(GameObject& dial, const std::string& name, float length, float width, float restAngle) {
    GameObject& n = makeRect(dial, name, {{0.5f, 0.5f}, {0, 0}, {width, length}});
    auto& rect = *n.getComponent<ui::RectTransform>();
    // The foot lies 8% up the rectangle, so a needle 105 long reaches 96.6 past the dial's centre
    // and leaves a tail of 8.4 behind it. A pivot in the middle would make it spin like a
    // propeller.
    rect.pivot = {0.5f, 0.08f};
    n.transform().setLocalEulerAngles({0, 0, restAngle});
    n.addComponent<ui::Image>().color = kNeedle;
    return n;
}

/// A round dial with ticks at the needle angles of the values given, labelled every `labelEvery`; the
/// ticks and the figures scale with its size.
GameObject& dial(GameObject& parent, const std::string& name, glm::vec2 at, float size, float (*angle)(float),
                 float from, float to, float step, int labelEvery, const char* caption) {
    ui::Image& face = makePanel(parent, name, {{0.5f, 0.5f}, at, {size, size}}, kDial, size / 2);
    GameObject& o = face.gameObject();
    const float radius = size / 2;
    const int font = std::max(12, int(size * 0.1f));
    int k = 0;
    for (float v = from; v <= to + 1e-3f; v += step, ++k) {
        const float a = glm::radians(angle(v));
        const glm::vec2 dir{-std::sin(a), std::cos(a)};
        const bool major = k % labelEvery == 0;
        GameObject& tick =
            makeRect(o, "Cizgi", {{0.5f, 0.5f}, dir * (radius * 0.89f), {3, size * (major ? 0.09f : 0.05f)}});
        tick.transform().setLocalEulerAngles({0, 0, angle(v)});
        tick.addComponent<ui::Image>().color = major ? palette::kWhite : palette::kMuted;
        if (major)
            makeLabel(o, "Deger", std::to_string(int(std::lround(v))),
                      {{0.5f, 0.5f}, dir * (radius * 0.64f), {size * 0.3f, size * 0.14f}}, font,
                      ui::TextAnchor::MiddleCenter, false, palette::kMuted);
    }
    makeLabel(o, "Baslik", caption, {{0.5f, 0.5f}, {0, -radius * 0.42f}, {size * 0.8f, size * 0.13f}}, font,
              ui::TextAnchor::MiddleCenter, false, palette::kMuted);
    return o;
}

// The needle angles of the vehicle model: speed 42 − 1.2 × km/h, revs from the gear's step, fuel from 45
// (empty) to −45 (40 units).
float speedAngle(float kmh) {
    // 50 km/h gives -18 degrees, a little right of upright; the dial's end at 120 gives -102.
    return 42 - 1.2f * kmh;
}
float revAngle(float mark) {
    // Marks 0 to 10 sweep half a turn, from 90 degrees (flat left) through upright at 5 to -90.
    return 90 - mark * 18;
}
float fuelAngle(float quarter) {
    // The argument is in quarters of a tank, not units: half full is 2 and stands upright at 0
    // degrees.
    return 45 - quarter * 22.5f;
}

// The offset counts from the anchor: {1, 0} is the bottom right corner, so a negative x moves the
// button in from the right edge.
ui::Button& control(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                    glm::vec2 at, glm::vec2 size, glm::vec4 colour, int font = 28) {
    return makeButton(parent, name, caption, {anchor, at, size}, colour, font);
}

void addCluster(GameObject& canvas, CoachDashboard& d) {
    ui::Image& panel =
        makePanel(canvas, "GostergePaneli", dashboardPlace(DashboardPanel::Cluster), palette::kPanel, 28);
    GameObject& p = panel.gameObject();
    constexpr float kDialSize = 172;
    GameObject& speed = dial(p, "HizGostergesi", {-222, 0}, kDialSize, speedAngle, 0, 120, 10, 4, "km/h");
    d.speedNeedle = &needle(speed, "HizIbresi", 72, 6, speedAngle(0));
    GameObject& revs = dial(p, "DevirGostergesi", {222, 0}, kDialSize, revAngle, 0, 10, 1, 2, "devir");
    d.revNeedle = &needle(revs, "DevirIbresi", 72, 6, revAngle(0));
    GameObject& fuel = dial(p, "YakitGostergesi", {0, 42}, 96, fuelAngle, 0, 4, 1, 4, "yakıt");
    // Every city starts with a full tank.
    d.fuelNeedle = &needle(fuel, "YakitIbresi", 38, 4, fuelAngle(4));
    makeLabel(fuel, "Bos", "E", {{0.5f, 0.5f}, {-30, -6}, {20, 20}}, 14, ui::TextAnchor::MiddleCenter, true,
              palette::kRed);
    makeLabel(fuel, "Dolu", "F", {{0.5f, 0.5f}, {30, -6}, {20, 20}}, 14, ui::TextAnchor::MiddleCenter, true,
              kGreen);

    d.speed = &makeLabel(p, coach_screen::HizYazisi, "0 KM/H", {{0.5f, 0.5f}, {0, -26}, {220, 38}}, 30,
                         ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    makeLabel(p, "VitesBaslik", "Vites", {{0.5f, 0.5f}, {-70, -66}, {80, 30}}, 18,
              ui::TextAnchor::MiddleCenter, false, palette::kMuted);
    d.gear = &makeLabel(p, "VitesYazisi", "0", {{0.5f, 0.5f}, {-18, -66}, {50, 36}}, 30,
                        ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    d.forward = makeGearPicture(true);
    d.reverse = makeGearPicture(false);
    GameObject& direction = makeRect(p, "VitesYonu", {{0.5f, 0.5f}, {40, -66}, {40, 40}});
    d.direction = &direction.addComponent<ui::Image>();
    d.direction->texture = d.forward;
    d.direction->preserveAspect = true;

    d.multimedia =
        &makePanel(p, "MultimedyaGostergesi", {{0.5f, 1}, {222, 18}, {150, 34}}, palette::kRed, 15);
    makeLabel(d.multimedia->gameObject(), "MultimedyaYazisi", "Multimedya", {{0.5f, 0.5f}, {0, 0}, {150, 34}},
              19, ui::TextAnchor::MiddleCenter, true, palette::kWhite);
}

/// The park sensors seen from above, the coach's nose up: a lamp at each corner, grey until its sensor
/// stands in a bay's zone. Drawn over the result's shade, so that the four lit lamps and "Park edildi"
/// stay in sight with the result.
void addSensorLamps(GameObject& canvas, CoachDashboard& d) {
    ui::Image& panel =
        makePanel(canvas, "SensorLambalari", dashboardPlace(DashboardPanel::Sensors), palette::kPanel, 24);
    GameObject& p = panel.gameObject();
    d.sensors = &p;
    makeLabel(p, "ParkSensorBaslik", "Park sensörleri", {{0.5f, 1}, {0, -20}, {190, 28}}, 19,
              ui::TextAnchor::MiddleCenter, true, palette::kMuted);
    ui::Image& plan = makePanel(p, "OtobusPlani", {{0.5f, 0.5f}, {0, -4}, {46, 104}}, palette::kSlate, 8);
    const glm::vec2 corners[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (std::size_t k = 0; k < kSensorNames.size(); ++k) {
        ui::Image& lamp =
            makePanel(plan.gameObject(), std::string("Lamba") + kSensorNames[k],
                      {{0.5f, 0.5f}, corners[k] * glm::vec2(34, 44), {24, 24}}, kSensorLampOff, 12);
        lamp.raycastTarget = false;
        d.sensorLamps[k] = &lamp;
    }
    d.parked = &makeLabel(p, "ParkEdildi", "", {{0.5f, 0}, {0, 22}, {190, 32}}, 24,
                          ui::TextAnchor::MiddleCenter, true, kSensorLampOn);
    panel.raycastTarget = false;
    plan.raycastTarget = false;
}

void addNoticeAndMirror(GameObject& canvas, CoachDashboard& d) {
    d.notice = &makeLabel(canvas, "OyunUyari", "", dashboardPlace(DashboardPanel::Notice), 46,
                          ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    d.boarding = &makeLabel(canvas, "YolcuSayaci", "", dashboardPlace(DashboardPanel::Boarding), 38,
                            ui::TextAnchor::MiddleCenter, true, palette::kGold);
    const Place mirror = dashboardPlace(DashboardPanel::Mirror);
    ui::Image& frame = makePanel(canvas, "DikizAynasi", mirror, kDial, 18);
    d.mirror = &frame.gameObject();
    GameObject& glass = makeRect(*d.mirror, "AynaGoruntu", {{0.5f, 0.5f}, {0, 0}, mirror.size - 20.0f});
    d.mirrorImage = &glass.addComponent<ui::Image>();
    d.mirror->setActive(false);
}

/// One hint at a time for a player on a first trip: a box under the notices that the hints fill.
void addHint(GameObject& canvas, CoachDashboard& d) {
    const Place place = dashboardPlace(DashboardPanel::Hint);
    ui::Image& box = makePanel(canvas, "IpucuKutusu", place, {0.106f, 0.157f, 0.251f, 0.8f}, 22);
    box.raycastTarget = false;
    d.hint = &box.gameObject();
    makeLabel(*d.hint, "IpucuBaslik", "İpucu", {{0, 0.5f}, {80, 0}, {130, 40}}, 28,
              ui::TextAnchor::MiddleLeft, true, palette::kAmber);
    d.hintText =
        &makeLabel(*d.hint, "IpucuYazisi", "", {{0.5f, 0.5f}, {70, 0}, place.size - glm::vec2(180, 16)}, 28,
                   ui::TextAnchor::MiddleLeft, false, palette::kWhite);
    d.hint->setActive(false);
}

/// Why the trip ended without a result, in the middle of the screen until the main menu opens.
void addCancellation(GameObject& canvas, CoachDashboard& d) {
    GameObject& shade = makeBackdrop(canvas, coach_screen::SeferIptalPaneli, palette::kShade).gameObject();
    d.cancelled = &shade;
    ui::Image& box = makePanel(shade, "IptalKutusu", {{0.5f, 0.5f}, {0, 0}, {1100, 400}}, palette::kPanel);
    GameObject& b = box.gameObject();
    makeLabel(b, "IptalBaslik", "Sefer iptal oldu", {{0.5f, 1}, {0, -70}, {900, 80}}, 56,
              ui::TextAnchor::MiddleCenter, true, palette::kRed);
    makeLabel(b, "IptalNedeni",
              "Yolcuları almadın: ön kapı 30 saniye içinde açılıp biniş başlamadı.\n"
              "Motoru çalıştırıp (E) ön kapıyı açınca (F) yolcular biner.",
              {{0.5f, 0.5f}, {0, -10}, {1000, 130}}, 32, ui::TextAnchor::MiddleCenter, false,
              palette::kWhite);
    makeLabel(b, "IptalDonus", "Ana menüye dönülüyor…", {{0.5f, 0}, {0, 50}, {900, 40}}, 28,
              ui::TextAnchor::MiddleCenter, false, palette::kMuted);
    shade.setActive(false);
}

void addResult(GameObject& canvas, CoachDashboard& d) {
    GameObject& shade = makeBackdrop(canvas, coach_screen::SeferSonuPaneli, palette::kShade).gameObject();
    d.result = &shade;
    ui::Image& panel = makePanel(shade, "SonucKutusu", {{0.5f, 0.5f}, {0, 0}, {1100, 520}}, palette::kPanel);
    GameObject& p = panel.gameObject();
    makeLabel(p, "SonucBaslik", "Sefer Sonucu", {{0.5f, 1}, {0, -70}, {900, 80}}, 56,
              ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    d.resultMessage = &makeLabel(p, coach_screen::OyunSonMesaj, "", {{0.5f, 0.5f}, {0, 40}, {1000, 160}}, 42,
                                 ui::TextAnchor::MiddleCenter, false, palette::kWhite);
    d.carryOn = &control(p, controls::DevamButonu, "Devam Et", {0.5f, 0}, {-230, 100}, {400, 110},
                         palette::kAmber, 40);
    d.bonus = &control(p, coach_screen::BonusButonu, "Reklam İzle: 2 Kat Kazan", {0.5f, 0}, {230, 100},
                       {420, 110}, palette::kTeal, 32);
    markMainAction(*d.carryOn);
    // Over the driving screen, the result is a screen of its own: the focus comes in.
    setFocusReach(shade, true);
    shade.setActive(false);
}

} // namespace

std::shared_ptr<engine::Texture> makeGearPicture(bool up) {
    const glm::vec4 colour = up ? kGreen : palette::kRed;
    constexpr int kSize = 64;
    auto t = engine::Texture::create(kSize, kSize);
    t->name = up ? "VitesIleri" : "VitesGeri";
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Rows count from the tip; texel row 0 is drawn at the bottom.
            const int row = up ? kSize - 1 - y : y;
            // The centre is 31.5, between columns 31 and 32, so the distances are 0.5, 1.5 and so
            // on and the arrow comes out symmetric.
            const float half = std::abs(float(x) - (kSize - 1) / 2.0f);
            // The head widens by row: row 7 fills 2 texels and row 33, with a limit of 25.65,
            // fills 52. Row 6 stays empty because the distance is never 0. The shaft below is 16
            // wide and ends at row 57.
            const bool head = row >= 6 && row < 34 && half <= float(row - 6) * 0.95f;
            const bool shaft = row >= 34 && row < 58 && half <= 8;
            t->setPixel(x, y, head || shaft ? colour : glm::vec4(0));
        }
    return t;
}

Place dashboardPlace(DashboardPanel panel) {
    // Reference canvas 1920 × 1080. The gauges and the two panels beside them share one row along the
    // bottom, above the keys' line; the notices and the hint box hang from the top centre, over the sky
    // and the far road, leaving the sides clear (the bays come up on the left, the passengers wait on the
    // right). The on-screen controls keep the corners: the stick bottom left, the pedal and the
    // buttons down the right edge and along the top right.
    constexpr float kRow = 34 + 190.0f / 2; // the bottom row's centre, clear of the keys' line
    switch (panel) {
    case DashboardPanel::Cluster:
        return {{0.5f, 0}, {0, kRow}, {640, 190}};
    case DashboardPanel::Sensors:
        return {{0.5f, 0}, {430, kRow}, {200, 190}};
    case DashboardPanel::Guide:
        return {{0.5f, 0}, {-430, kRow}, {200, 190}};
    case DashboardPanel::Notice:
        return {{0.5f, 1}, {0, -170}, {1500, 80}};
    case DashboardPanel::Boarding:
        return {{0.5f, 1}, {0, -234}, {900, 50}};
    case DashboardPanel::Hint:
        return {{0.5f, 1}, {0, -312}, {1040, 100}};
    case DashboardPanel::Mirror:
        return {{0.5f, 1}, {0, -480}, {560, 220}};
    case DashboardPanel::KeysHelp:
        return {{0.5f, 0}, {0, 14}, {1900, 26}};
    }
    return {};
}

void addCoachControls(GameObject& canvas, CoachDashboard& d, CoachScreen screen) {
    // The settings show or hide all of them (a keyboard player has no use for them); the trip hides the
    // driving ones during boarding on a parent of their own, so the two never undo each other.
    GameObject& controls = makeFill(canvas, coach_screen::EkranKontrolleri);
    controls.setTag(std::string(tags::EkranKontrolu));

    // Always there: the engine and the doors (the passengers board through the front one).
    d.engine =
        &control(controls, coach_screen::MotorButonu, "Motor", {1, 0}, {-120, 560}, {200, 90}, palette::kRed);
    d.frontDoor = &control(controls, coach_screen::OnKapiButonu, "Ön Kapı", {1, 0}, {-120, 460}, {200, 90},
                           palette::kTeal);
    d.middleDoor = &control(controls, coach_screen::OrtaKapiButonu, "Orta Kapı", {1, 0}, {-120, 360},
                            {200, 90}, palette::kSlate);
    d.driverDoor = &control(controls, coach_screen::SoforKapiButonu, "Şoför Kapısı", {1, 0}, {-120, 260},
                            {200, 90}, palette::kSlate, 24);

    // Driving: hidden while the passengers walk in.
    GameObject& driving = makeFill(controls, "SurusKontrolleri");
    d.driving = &driving;
    ui::Image& pad = makePanel(driving, "Joystick", {{0, 0}, {230, 230}, {320, 320}}, {1, 1, 1, 0.18f}, 160);
    ui::Image& knob = makePanel(pad.gameObject(), "JoystickTopuz", {{0.5f, 0.5f}, {0, 0}, {130, 130}},
                                {1, 1, 1, 0.55f}, 65);
    auto& stick = pad.gameObject().addComponent<ui::VirtualJoystick>();
    stick.handle = engine::Ref<ui::RectTransform>(knob.gameObject().getComponent<ui::RectTransform>());
    d.brake = &control(driving, coach_screen::FrenButonu, "Fren", {1, 0}, {-330, 150}, {200, 200},
                       palette::kRed, 40);
    const bool trip = screen == CoachScreen::Trip;
    // Without the trip's gauges, the gear control shows the direction itself.
    d.gearDirection = &control(driving, coach_screen::VitesButonu, trip ? "İleri / Geri" : "", {1, 0},
                               {-120, 150}, {200, 90}, palette::kAmber, trip ? 26 : 28);
    if (!trip) {
        GameObject& picture =
            makeRect(d.gearDirection->gameObject(), "VitesResmi", {{0.5f, 0.5f}, {0, 0}, {70, 70}});
        d.direction = &picture.addComponent<ui::Image>();
        d.direction->preserveAspect = true;
    }
    const struct {
        const char* name;
        const char* caption;
        ui::Button** slot;
    } top[] = {{coach_screen::KameraButonu, "Kamera", &d.camera},
               {coach_screen::IkramButonu, "İkram", &d.refreshment},
               {coach_screen::MultimedyaButonu, "Multimedya", &d.media},
               {coach_screen::YolYardimButonu, "Yol Yardım", &d.assistance}};
    float x = -120;
    // The test drive has the camera alone there; its resolution presets take the rest of the row.
    for (std::size_t i = 0; i < (trip ? std::size(top) : 1); ++i) {
        *top[i].slot =
            &control(driving, top[i].name, top[i].caption, {1, 1}, {x, -60}, {210, 80}, palette::kSlate, 26);
        x -= 225;
    }
}

ui::Text& addKeysHelp(GameObject& canvas, std::span<const CoachControl> operations) {
    return makeLabel(canvas, coach_screen::TusYardimi, keysHelp(operations),
                     dashboardPlace(DashboardPanel::KeysHelp), 19, ui::TextAnchor::MiddleCenter, false,
                     palette::kMuted);
}

CoachScreenHandles handlesOf(const CoachDashboard& d) {
    CoachScreenHandles h;
    h.engine = d.engine;
    h.frontDoor = d.frontDoor;
    h.middleDoor = d.middleDoor;
    h.driverDoor = d.driverDoor;
    h.gearDirection = d.gearDirection;
    h.camera = d.camera;
    h.brake = d.brake;
    h.refreshment = d.refreshment;
    h.media = d.media;
    h.assistance = d.assistance;
    h.result = d.result;
    h.resultMessage = d.resultMessage;
    h.carryOn = d.carryOn;
    h.bonus = d.bonus;
    h.cancelled = d.cancelled;
    return h;
}

CoachDashboard addCoachDashboard(GameObject& root) {
    CoachDashboard d;
    GameObject& canvas = makeCanvas(root.scene(), "OtobusEkrani", 1, &root);
    // While driving the keys and the pad are the coach's.
    setFocusReach(canvas, false);
    d.canvas = &canvas;
    addCluster(canvas, d);
    addNoticeAndMirror(canvas, d);
    addHint(canvas, d);
    addCoachControls(canvas, d, CoachScreen::Trip);
    addKeysHelp(canvas, kTripControls);
    addResult(canvas, d);
    addSensorLamps(canvas, d);
    addGuideReadout(canvas);
    addCancellation(canvas, d);
    return d;
}

} // namespace sefer::content
