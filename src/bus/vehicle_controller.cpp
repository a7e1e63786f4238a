/*
 * Runs a trip from boarding to payout, by way of button handlers, delayed calls and checks
 * repeated in each physics step. In the start city, start() schedules Binmediler and gathers the
 * passengers; KapiAcilma sends them walking and sets bindiler, which turns the scheduled
 * cancellation into a no-op. fixedUpdate then polls the scene: an emptied aiparent ends boarding,
 * and parkSensor at 4 brings up the result. A payout that could not be saved stays in
 * m_pendingPayout, which links payoutNotSaved, sonucMesaji and the next DevamEt.
 */
#include "bus/vehicle_controller.h"

#include "bus/ai_human.h"
#include "bus/door_control.h"
#include "bus/sefer_sonu.h"
#include "bus/sehir_rolu.h"
#include "bus/vehicle_manager.h"
#include "garage/mapper.h"
#include "platform/ads/ad_provider.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/number_format.h"
#include "platform/ui/text.h"
#include "state/control_tuning.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/money_text.h"
#include "state/scene_contract.h"

#include <algorithm>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

namespace sefer {

namespace {

constexpr glm::vec4 kKirmizi{1, 0, 0, 1};
constexpr glm::vec4 kYesil{0, 1, 0, 1};

constexpr const char* kKapiyiAc = "Ön kapıyı aç ve yolcuları al!";
constexpr const char* kIptal = "Yolcuları almadın, sefer iptal oldu!";
constexpr const char* kWifiHatirlat = "Multimedya sistemini açmayı unuttun!";
constexpr const char* kIkramBasladi = "İkram servisi başladı!";
constexpr const char* kIkramYok = "İkram paketi bulunamadı.";
constexpr const char* kWifiAcik = "Araç multimedya sistemi açıldı!";
constexpr const char* kWifiKapali = "Araç multimedya sistemi kapatıldı!";
constexpr const char* kYolYardim = "<b><color=red>Yol yardım çağırıldı!</color></b>";
// sonucMesaji puts the amount between these two pieces; the tags opened here are closed in
// kSonucSonu, so the two must be changed together.
constexpr const char* kSonucBasi = "Sefer tamamlandı! Sefer geliri: <b><color=yellow>";
constexpr const char* kSonucSonu = "</color></b>";
constexpr const char* kKaydedilemedi =
    "<color=red>Kazanç kaydedilemedi: oyun kaydı diske yazılamıyor (disk dolu olabilir). Kasan "
    "değişmedi; yer açıp \"Devam Et\" ile yeniden dene.</color>";

// Null when the mapper is unset or its object has no DoorControl, so callers test the result
// before using it.
DoorControl* kapilar(const engine::Ref<Mapper>& mapper) {
    return mapper ? mapper->getComponent<DoorControl>() : nullptr;
}

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o)
        o->setActive(on);
}

} // namespace

void VehicleController::start() {
    m_vehicleM = getComponent<VehicleManager>();
    if (wifiimage)
        wifiimage->color = kKirmizi;
    if (baslangicSehri(*this)) {
        yolyardim = scene().find(names::YolYardımGidiş);
        uyari(kKapiyiAc, false);
        invoke(
            "Binmediler", [this] { Binmediler(); }, kIptalSuresi);
        // The same deadline as the delayed call above, kept as a time so that IptaleKalanSure can
        // count down to it.
        m_iptalZamani = engine().time().time() + kIptalSuresi;
    } else {
        yolyardim = scene().find(names::YolYardımDönüş);
    }
    if (baslangicSehri(*this)) {
        aihumans.clear();
        for (engine::GameObject* human : scene().findAllWithTag(tags::AIHuman)) {
            aihumans.emplace_back(human);
            // The boarding point is set here, before YolcularBinmeyeBaslasin tells the passengers
            // to walk.
            if (auto* yolcu = human->getComponent<AIHuman>())
                yolcu->target = onkapiBinmePos;
        }
        // The first passenger's parent stands for all of them: fixedUpdate takes boarding as
        // finished when it has no children left, so the passengers must share one parent.
        if (!aihumans.empty())
            aiparent = aihumans.front()->parent();
    }
}

void VehicleController::fixedUpdate() {
    // Without a vehicle model the driving part is skipped, while the parking and boarding checks
    // below still run.
    if (m_vehicleM) {
        // Under a full-screen advert the stick and the keys are the advert's, not the coach's.
        const auto* in = engine::advertShowing(engine()) ? nullptr : engine().find<engine::Input>();
        const auto* tuning = engine().find<ControlTuning>();
        const float kmh = m_vehicleM->rb ? glm::length(m_vehicleM->rb->velocity()) * 3.6f : 0.0f;
        // The ramps are updated with the engine off too, with both axes read as 0, because the
        // brake still has to come out of them.
        const DriverInputs hands =
            m_surucu.update(in && motor ? in->getAxis(engine::axes::Horizontal) : 0.0f,
                            in && motor ? in->getAxis(engine::axes::Vertical) : 0.0f, f > 0, kmh,
                            engine().time().deltaTime(), tuning ? tuning->steeringSensitivity : 1.0f);
        if (motor) {
            // The gear direction gives the drive its sign: a drive of 0.5 with vitesks at -1
            // reaches Move as -0.5.
            m_vehicleM->Move(hands.steer, hands.drive * float(vitesks));
        } else {
            // With the engine off nothing drives the wheels, and the brake pedal still holds the coach.
            m_vehicleM->motorKesildi();
        }
        m_vehicleM->frenVoid(hands.brake);
    }
    // goster lets the result be opened once, although parkSensor may stay at 4 for many steps.
    if (parkSensor == 4 && !goster) {
        setActive(seferbittipanel, true);
        goster = true;
        if (oyunsonmesaj)
            oyunsonmesaj->text = sonucMesaji();
    }
    // repeat1 keeps an empty parent from being handled again in each later step, which would
    // schedule the multimedia reminder over and over.
    if (baslangicSehri(*this) && aiparent && aiparent->childCount() == 0 && !repeat1) {
        repeat1 = true;
        YolcularBindi();
    }
}

// The delayed call is not cancelled when boarding begins; it still arrives and ends here on
// bindiler.
void VehicleController::Binmediler() {
    if (bindiler)
        return;
    uyari(kIptal, false);
    setActive(iptalpanel, true);
    invoke(
        "AnaMenuyeDon", [this] { AnaMenuyeDon(); }, kIptalDonusSuresi);
}

double VehicleController::IptaleKalanSure() const {
    if (bindiler || m_iptalZamani < 0 || !attached())
        return -1;
    // Clamped at 0 because a negative result means that no cancellation is due. With the deadline
    // at 35 s, the answer is 15 at 20 s and 0 at 36 s.
    return std::max(0.0, m_iptalZamani - engine().time().time());
}

// The engine enters this test through kullanilabilir, which MotorAcKapa switches with the motor.
// After the first accepted opening ilkkapiAcildi makes later ones do nothing here. The controls
// hidden here come back in YolcularBindi.
void VehicleController::KapiAcilma() {
    const DoorControl* doors = kapilar(mapper);
    if (!doors || !doors->kullanilabilir || !baslangicSehri(*this) || ilkkapiAcildi)
        return;
    ilkkapiAcildi = true;
    OyunUyariTemizle();
    setActive(canvas, false);
    YolcularBinmeyeBaslasin();
}

void VehicleController::YolcularBinmeyeBaslasin() {
    bindiler = true;
    for (const auto& human : aihumans)
        if (human)
            if (auto* yolcu = human->getComponent<AIHuman>())
                yolcu->YurumeyeBasla();
}

void VehicleController::YolcularBindi() {
    engine().log().info("GAME", "Bindiler");
    setActive(canvas, true);
    invoke(
        "WifiUyari", [this] { WifiUyari(); }, kWifiHatirlatmaSuresi);
}

// The state is tested when the reminder falls due, so multimedia switched on in the meantime
// suppresses it.
void VehicleController::WifiUyari() {
    if (!wifi)
        uyari(kWifiHatirlat, false);
}

void VehicleController::MotorAcKapa() {
    motor = !motor;
    DoorControl* doors = kapilar(mapper);
    if (motor) {
        if (doors)
            doors->kullanilabilir = true;
        if (sesKaynak && motorAc)
            sesKaynak->playOneShot(motorAc);
        if (rolanti)
            rolanti->setEnabled(true);
    } else {
        if (wifiimage)
            wifiimage->color = kKirmizi;
        // WifiAc refuses to act while the engine is off, so the multimedia state and its indicator
        // are reset here.
        wifi = false;
        // fixedUpdate stops calling Move with the engine off, and Move is what rewrites this
        // label; without the reset it would keep the last speed.
        if (auto* vm = getComponent<VehicleManager>(); vm && vm->kmsayaciText)
            vm->kmsayaciText->text = std::string("0") + VehicleManager::kHizBirimi;
        if (doors)
            doors->kullanilabilir = false;
        if (sesKaynak && motorKapat)
            sesKaynak->playOneShot(motorKapat);
        if (rolanti)
            rolanti->setEnabled(false);
    }
}

void VehicleController::Vites() {
    vitesks = -vitesks;
    const bool ileri = vitesks == 1;
    // The mirror belongs to reversing in the interior view. In the exterior view nothing is shown
    // now; KameraDegistir looks at vitesks when the player returns inside.
    if (kameraic && kameraic->activeInHierarchy())
        aynayiGoster(!ileri);
    if (vitesGorsel)
        vitesGorsel->texture = ileri ? vitesileri : vitesgeri;
}

// Only stores the pedal state in f; the next fixedUpdate passes it through m_surucu, and the
// resulting brake value goes to frenVoid.
void VehicleController::FrenYap(bool fren) {
    if (mapper)
        mapper->FarAcKapa();
    if (fren) {
        f = 1;
        if (m_vehicleM)
            m_vehicleM->frenSesi();
    } else {
        f = 0;
    }
}

// The interior rig's active state decides the direction of the switch, so no separate flag has to
// be kept in step. The mirror is hidden on the way out and shown on the way in only if reverse is
// engaged.
void VehicleController::KameraDegistir() {
    if (kameraic && kameraic->activeInHierarchy()) {
        aynayiGoster(false);
        kameraic->setActive(false);
        setActive(kameradis, true);
    } else {
        if (vitesks == -1)
            aynayiGoster(true);
        setActive(kameraic, true);
        setActive(kameradis, false);
    }
}

void VehicleController::IkramYap() {
    if (!motor)
        return;
    auto& prefs = prefsOf(*this);
    if (prefs.getInt(keys::Ikram) == 1) {
        // Once served in this scene, a further package is left unspent in the prefs and no notice
        // appears.
        if (ikram)
            return;
        ikram = true;
        prefs.setInt(keys::Ikram, 0);
        if (sesKaynak && ikramanons)
            sesKaynak->playOneShot(ikramanons);
        uyari(kIkramBasladi, true);
    } else {
        uyari(kIkramYok, true);
    }
}

void VehicleController::WifiAc() {
    if (!motor)
        return;
    wifi = !wifi;
    if (wifiimage)
        wifiimage->color = wifi ? kYesil : kKirmizi;
    uyari(wifi ? kWifiAcik : kWifiKapali, true);
}

void VehicleController::YolYardim() {
    if (!yolyardim || yolyardim->childCount() == 0)
        return;
    const glm::vec3 here = transform().position();
    engine::GameObject* candidate = &yolyardim->child(0);
    // Keeps the nearest point found so far. With points 40, 25 and 60 m away the candidate goes
    // from the first to the second and stays there; on a tie the earlier one wins.
    for (const auto& point : yolyardim->children())
        if (glm::distance(point->transform().position(), here) <
            glm::distance(candidate->transform().position(), here))
            candidate = point.get();
    uyari(kYolYardim, true);
    transform().setPositionAndRotation(candidate->transform().position(), candidate->transform().rotation());
}

void VehicleController::OyunUyariTemizle() {
    if (oyuniciuyari)
        oyuniciuyari->text.clear();
}

void VehicleController::DevamEt() {
    if (engine::advertShowing(engine()))
        return;
    // A payout owed since a failed save (the advert's too) is what continuing pays.
    const std::int32_t kat = m_pendingPayout > 0 ? m_pendingPayout : 1;
    if (seferiBitir(engine(), kat) == TripEnd::NotSaved)
        payoutNotSaved(kat);
}

void VehicleController::AnaMenuyeDon() {
    if (engine::advertShowing(engine()))
        return;
    // A multiplier of 0 asks for no revenue, so there is no owed payout to record from the result.
    seferiBitir(engine(), 0);
}

void VehicleController::payoutNotSaved(std::int32_t kat) {
    // Set before the message is built, because sonucMesaji reads it to add the failure text.
    m_pendingPayout = kat;
    engine().log().warning("GAME", "the trip's payout could not be saved; it stays owed");
    setActive(seferbittipanel, true);
    goster = true;
    if (oyunsonmesaj)
        oyunsonmesaj->text = sonucMesaji();
}

std::string VehicleController::sonucMesaji() const {
    const auto& prefs = prefsOf(*this);
    const std::int32_t kazanc = prefs.getInt(keys::KAZANC);
    std::string mesaj = kSonucBasi + paraYazisi(kazanc) + kSonucSonu;
    if (m_pendingPayout > 1)
        mesaj += "\nReklam ödülü: <b>2 kat</b> gelir ödenecek.";
    // While nothing is owed, the overflow is worked out for a single payout, the multiplier
    // DevamEt would use.
    const std::int64_t disarida =
        revenueLeftOut(prefs.getInt(keys::Para), kazanc, std::max<std::int32_t>(m_pendingPayout, 1));
    if (disarida > 0) {
        mesaj += "\n<color=orange>Kasa en fazla " + paraYazisi(std::numeric_limits<std::int32_t>::max()) +
                 " tutabilir: gelirin " + paraYazisi(disarida) + "'si kasaya sığmayacak.</color>";
    }
    if (m_pendingPayout > 0)
        mesaj += std::string("\n") + kKaydedilemedi;
    return mesaj;
}

void VehicleController::ParkEt() {
    // The value fixedUpdate waits for, so the result opens in the next physics step.
    parkSensor = 4;
}

// With temizle false the notice stays until another replaces it or OyunUyariTemizle is called. The
// name given to cancelInvoke must match the one given to invoke below.
void VehicleController::uyari(const char* mesaj, bool temizle) {
    // A notice owns the line from now on: the clearing of an older one must not empty it.
    cancelInvoke("OyunUyariTemizle");
    if (oyuniciuyari)
        oyuniciuyari->text = mesaj;
    if (temizle)
        invoke(
            "OyunUyariTemizle", [this] { OyunUyariTemizle(); }, kUyariSuresi);
}

// The parameter hides the member goster here, so the flag for the shown result is untouched. The
// mirror must remain the rig's first child.
void VehicleController::aynayiGoster(bool goster) {
    if (kameraic && kameraic->childCount() > 0)
        kameraic->child(0).setActive(goster);
    setActive(dikizAynasiUI, goster);
}

} // namespace sefer
