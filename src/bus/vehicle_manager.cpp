/*
 * Models the coach's driving in Move and handles road triggers apart from it. Move measures the
 * speed, caps it, steers and drives with the gear values left by the previous step, and only then
 * picks the gear for the next one; the dashboard and the fuel check follow that choice. start()
 * must have run first, since it builds the torque table, the wheel circumference and the camera
 * pivots these steps use. A toll booth passes from onTriggerEnter to the delayed GiseKapat through
 * o.
 */
#include "bus/vehicle_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "world/npc_yonetim.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace sefer {

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kOdometreAdimi = 3;  ///< km/h; at or below it the odometer stands still
constexpr float kYakitOlcegi = 40;   ///< fuel units of the needle's full sweep, whatever the tank
constexpr float kBosDevirAcisi = 25; ///< the rev needle of an empty tank
constexpr float kBariyerAcik = 270;

// The fraction is clamped, so a value off the scale stops at an end instead of running past it.
float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

void needle(const engine::Ref<engine::ui::RectTransform>& rect, float angle) {
    if (rect)
        rect->transform().setLocalEulerAngles({0, 0, angle});
}

/// Writes digits and a suffix into `text` through a stack buffer, so that a label whose string already
/// has the capacity is rewritten without allocating.
template <class Number> void writeLabel(engine::ui::Text& text, Number value, const char* suffix = "") {
    char buffer[48];
    // Holds back 8 of the 48 characters for the suffix; " KM/H" needs 5. A whole float is written
    // without a decimal part, so gear 3 reads "3".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 8, value);
    if (error != std::errc())
        end = buffer;
    for (const char* s = suffix; *s && end < buffer + sizeof buffer; ++s)
        *end++ = *s;
    text.text.assign(buffer, end);
}

/// The barrier arm of a toll booth: the first child of the booth's first child.
engine::GameObject* bariyerKolu(engine::GameObject& gise) {
    // Both levels are tested before child(0) is taken, so a booth without an arm gives null and
    // its callers skip the animation.
    if (gise.childCount() == 0 || gise.child(0).childCount() == 0)
        return nullptr;
    return &gise.child(0).child(0);
}

float input(const engine::Engine& e, std::string_view axis) {
    const auto* in = e.find<engine::Input>();
    return in ? in->getAxis(axis) : 0.0f;
}

bool keyDown(const engine::Engine& e, engine::Key key) {
    const auto* in = e.find<engine::Input>();
    return in && in->getKeyDown(key);
}

} // namespace

void VehicleManager::start() {
    startTraffic(scene());

    rb = getComponent<engine::Rigidbody>();
    if (rb)
        rb->setDrag(surtunmeKuvveti);
    if (gameObject().childCount() > 0) {
        camRoty = gameObject().child(0).ref();
        if (camRoty->childCount() > 0)
            camRotx = camRoty->child(0).ref();
    }
    yakit = yakitDepo;
    audioSource = getComponent<engine::AudioSource>();

    const std::size_t n = vitesBasiMaxHiz.size();
    vitesBasiMaxTorq.assign(n, 0);
    // The top speeds are read in reverse order, which gives low gears the larger torque. With top
    // speeds 20, 40 and 80 and multipliers of 1, the torques are 800, 400 and 200. A gear without
    // a multiplier keeps 0.
    for (std::size_t j = 0; j < n && j < vitesTorqCarpani.size(); ++j)
        vitesBasiMaxTorq[j] = vitesTorqCarpani[j] * 10 * vitesBasiMaxHiz[n - 1 - j];

    if (!m_wheelCol.empty() && m_wheelCol[0])
        tekercevresi = m_wheelCol[0]->radius() * 6.28f;
    suspansiyonAyarlari();
    // Repeating the call lets changes to the suspension fields show while the scene runs.
    if (ayarlamaModu)
        invokeRepeating(
            "suspansiyonAyarlari", [this] { suspansiyonAyarlari(); }, kAyarlamaAraligi, kAyarlamaAraligi);
}

void VehicleManager::Move(float h, float v) {
    const glm::vec3 velocity = rb ? rb->velocity() : glm::vec3(0);
    suankiHiz = glm::length(velocity) * kKmhPerMs;
    // Scales the velocity down and keeps its direction. The strict comparison also means a coach
    // at rest is never normalized, as its speed is not above a cap of 0. suankiHiz keeps the value
    // from before the cut, which is what lets vitesHesapla change up.
    if (m_hizSiniri < suankiHiz && rb)
        rb->setVelocity(glm::normalize(velocity) * (m_hizSiniri / kKmhPerMs));

    direksiyon(h);

    switch (m_aracSurusTipi) {
    case aracSurusTipi::OndenCekisli:
        ondenCekisli(v);
        break;
    case aracSurusTipi::DortCeker:
        dortCeker(v);
        break;
    case aracSurusTipi::ArkadanItisli:
        arkadanItisli(v);
        break;
    }

    if (suankiHiz > kOdometreAdimi)
        kmSayaci += suankiHiz * engine().time().deltaTime() / kKmhPerMs / 100;

    if (kmsayaciText)
        writeLabel(*kmsayaciText, static_cast<long long>(suankiHiz), kHizBirimi);

    if (keyDown(engine(), engine::Key::Space))
        frenSesi();

    // Must come before gosterge, which shows the gear and derives the revs from it.
    vitesHesapla();
    if (gostergePaneli)
        gosterge();
    if (kamera)
        aracKamerasi();
    if (isiklar)
        aracIsiklari();

    const auto k = static_cast<std::int32_t>(kmSayaci);
    // Less than half a fuel unit counts as empty. stopVehicle has to run after vitesHesapla, which
    // would otherwise put the gear's torque back.
    if (yakit < 0.5f) {
        stopVehicle();
    } else if (oldkm < k) {
        // Burns once for each whole unit passed: with oldkm at 12 and the odometer at 14.2, fuel
        // is taken twice and oldkm becomes 14.
        for (std::int32_t unit = oldkm; unit < k; ++unit)
            yakit -= kmBasiYakitHarcamasi;
        oldkm = k;
    }
}

void VehicleManager::frenVoid(float f) {
    for (std::size_t i = 2; i < m_wheelCol.size(); ++i)
        if (m_wheelCol[i])
            m_wheelCol[i]->setBrakeTorque(m_frenGucu * f);
}

// Move is not called with the engine off, so the torque it set last has to be removed here.
void VehicleManager::motorKesildi() {
    for (const auto& wheel : m_wheelCol)
        if (wheel)
            wheel->setMotorTorque(0);
}

void VehicleManager::frenSesi() {
    const std::uint64_t frame = engine().time().frameCount();
    if (frame == m_frenSesiKaresi || !digerAudioSource || audiClip.empty())
        return;
    m_frenSesiKaresi = frame;
    digerAudioSource->playOneShot(audiClip[0]);
}

void VehicleManager::direksiyon(float h) {
    const float angle = m_OnTekerDonmeAcisi * h;
    for (std::size_t i = 0; i < m_wheelCol.size() && std::int32_t(i) < m_onTekerSayisi; ++i)
        if (m_wheelCol[i])
            m_wheelCol[i]->setSteerAngle(angle);
    // The last axle turns the other way, so that its tyres roll round the same centre as the front ones
    // instead of scrubbing sideways.
    const std::size_t n = m_wheelCol.size();
    // With fewer than four wheels the last two would overlap the front pair and overwrite its
    // angle.
    if (rearSteerRatio == 0 || n < 4)
        return;
    // The ratio applies to the tangents, not the angles: a front angle of 30 degrees with a ratio
    // of 0.5 gives about -16.1 degrees at the rear.
    const float rear = -glm::degrees(std::atan(rearSteerRatio * std::tan(glm::radians(angle))));
    for (std::size_t i = n - 2; i < n; ++i)
        if (m_wheelCol[i])
            m_wheelCol[i]->setSteerAngle(rear);
}

void VehicleManager::GiseKapat() {
    if (!o)
        return;
    if (engine::GameObject* arm = bariyerKolu(o->gameObject()))
        engine::Tweens::rotateLocal(*arm, {0, 0, 0}, kBariyerSuresi);
}

void VehicleManager::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (volume.compareTag(tags::Bitis)) {
        auto& prefs = prefsOf(*this);
        const std::string hedef = scenes::cityName(prefs.getInt(keys::Bitis));
        // Turns the stored city number into a name and then into a catalogue index, saved before
        // the scene change so that it is in place when the next scene starts.
        prefs.setInt(keys::HedefLevel, engine().catalogue().indexOf(hedef));
        engine().loadScene(scenes::Yukleme);
    }
    if (volume.compareTag(tags::Gise)) {
        if (engine::GameObject* arm = bariyerKolu(volume))
            engine::Tweens::rotateLocal(*arm, {0, 0, kBariyerAcik}, kBariyerSuresi);
        o = &other;
        invoke(
            "GiseKapat", [this] { GiseKapat(); }, kGiseKapanmaSuresi);
    }
}

void VehicleManager::suspansiyonAyarlari() {
    for (const auto& wheel : m_wheelCol)
        if (wheel)
            wheel->setSuspensionSpring({yaylanma, sonumleme, suspansiyonKonumu});
}

// Picks the first gear whose top speed is above the current speed, so the list must ascend. With
// tops of 20 and 40, a coach measured at 21 km/h under the cap of 20 gets gear 2 and a cap of 40
// for the next step. At or above the last top speed nothing matches and the previous gear, cap and
// torque stay.
void VehicleManager::vitesHesapla() {
    for (std::size_t j = 0; j < vitesBasiMaxHiz.size(); ++j)
        if (suankiHiz < vitesBasiMaxHiz[j]) {
            m_hizSiniri = vitesBasiMaxHiz[j];
            m_suankiTorq = j < vitesBasiMaxTorq.size() ? vitesBasiMaxTorq[j] : 0;
            m_vitesSayisi = float(j + 1);
            return;
        }
}

void VehicleManager::gosterge() {
    if (vitesText)
        writeLabel(*vitesText, m_vitesSayisi);
    // 40 units put the needle at -45 degrees, 20 at 0 and an empty tank at 45; a fuller tank stays
    // at -45 until it drops below 40.
    needle(yakitGostergesi, lerp(45, -45, yakit / kYakitOlcegi));
    needle(hizGostergesi, 42 - 1.2f * suankiHiz);

    const float g = m_vitesSayisi;
    // Before the first gear is picked the number is 0, and the rev needle and pitch are left
    // alone.
    if (g < 1 || g > float(vitesBasiMaxHiz.size()) || std::floor(g) != g)
        return;
    // The first term is the wheel's turns per minute, negated: km/h times 1000 / 60 is metres per
    // minute, divided by the circumference. At rest in gear 1 with a step of 80, r is 80 and the
    // needle stands at 0; speed lowers both.
    const float r = (-1000 / tekercevresi) * suankiHiz / 60 + vitesCarpani * g;
    needle(devirGostergesi, r - vitesCarpani);
    // A falling r raises the pitch within a gear. In gear 1 with a 0.02 s step, r at 80 gives a
    // fraction of 0.16 and a pitch of about 0.71; at r of 0 or below it is 1.8.
    if (audioSource)
        audioSource->setPitch(lerp(1.6f + 0.2f * g, -5, r * 0.1f * engine().time().deltaTime()));
}

// Yaw turns the outer pivot and pitch its child, so looking up or down does not tilt the axis of
// the sideways turn.
void VehicleManager::aracKamerasi() {
    const float x = input(engine(), engine::axes::MouseX);
    const float y = input(engine(), engine::axes::MouseY);
    if (camRoty)
        camRoty->transform().setLocalEulerAngles(camRoty->transform().localEulerAngles() +
                                                 glm::vec3(0, x, 0));
    if (camRotx)
        camRotx->transform().setLocalEulerAngles(camRotx->transform().localEulerAngles() +
                                                 glm::vec3(-y, 0, 0));
}

void VehicleManager::aracIsiklari() {
    if (far)
        far->setActive(farBool);
    if (stop)
        stop->setActive(farBool);
}

void VehicleManager::stopVehicle() {
    // Takes effect in the next Move, where surus multiplies the drive input by it.
    m_suankiTorq = 0;
    needle(devirGostergesi, kBosDevirAcisi);
    tekerKonum();
    frenVoid(1);
}

void VehicleManager::ondenCekisli(float v) {
    surus(0, std::min<std::size_t>(2, m_wheelCol.size()), v);
}

void VehicleManager::arkadanItisli(float v) {
    const std::size_t n = m_wheelCol.size();
    // Six wheels give the range 4 to 6, so wheels 4 and 5 drive; with fewer than two the range
    // starts at 0.
    surus(n >= 2 ? n - 2 : 0, n, v);
}

void VehicleManager::dortCeker(float v) {
    surus(0, m_wheelCol.size(), v);
}

void VehicleManager::surus(std::size_t from, std::size_t to, float v) {
    // Backwards beyond a walking pace the motor gives no more reverse drive; braking against the roll
    // (forward drive) still acts.
    const float backwards = rb ? -glm::dot(rb->velocity(), transform().forward()) * kKmhPerMs : 0.0f;
    // Rolling back at 16 km/h with a limit of 15, a drive of -1 gives no torque while a drive of 1
    // gives the full gear torque.
    const float torque = v < 0 && backwards > reverseSpeedLimit ? 0.0f : m_suankiTorq * v;
    for (std::size_t i = from; i < to; ++i)
        if (m_wheelCol[i])
            m_wheelCol[i]->setMotorTorque(torque);
    tekerKonum();
}

void VehicleManager::tekerKonum() {
    // Colliders and meshes are paired by index, and the shorter list ends the loop. An empty entry
    // is skipped without shifting the pairs after it.
    for (std::size_t i = 0; i < m_wheelCol.size() && i < m_wheelMesh.size(); ++i) {
        if (!m_wheelCol[i] || !m_wheelMesh[i])
            continue;
        glm::vec3 position;
        glm::quat rotation;
        m_wheelCol[i]->getWorldPose(position, rotation);
        m_wheelMesh[i]->transform().setPositionAndRotation(position, rotation);
    }
}

} // namespace sefer
