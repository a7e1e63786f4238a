#pragma once
// The vehicle model of the player's coach in a city scene, on the coach root beside its rigid body. Each
// physics step while the engine runs, the trip controller hands it the steering and drive inputs (Move)
// and the brake (frenVoid); it drives the wheel colliders, caps the speed, picks the gear from the speed,
// counts distance and fuel and turns the dashboard. It also starts the city's traffic when it is placed,
// opens the destination city at the exit of the road and raises the toll barriers it drives into.
// Creation runs in the start step; a template sets every tuning value before that.

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class WheelCollider;
namespace ui {
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

namespace sefer {

class VehicleManager : public engine::Behaviour {
public:
    /// Which wheels the motor drives.
    enum class aracSurusTipi : std::int32_t {
        OndenCekisli = 0,  ///< wheels 0 and 1
        ArkadanItisli = 1, ///< the last two wheels of the list
        DortCeker = 2,     ///< every wheel
    };

    aracSurusTipi m_aracSurusTipi = aracSurusTipi::DortCeker;
    float surtunmeKuvveti = 0;                    ///< linear drag of the rigid body, applied at creation
    float kmSayaci = 0;                           ///< odometer in units of 100 m
    float m_frenGucu = 0;                         ///< brake torque at full brake
    std::int32_t m_onTekerSayisi = 0;             ///< steered wheels, counted from wheel 0
    float m_OnTekerDonmeAcisi = 0;                ///< steer angle in degrees at full input
    float m_suankiTorq = 500;                     ///< motor torque at full drive input, from the gear table
    float suankiHiz = 0;                          ///< km/h, measured by Move
    float m_hizSiniri = 0;                        ///< speed cap in km/h of the gear picked last
    std::vector<engine::AudioClipPtr> audiClip;   ///< element 0: the brake sound
    engine::Ref<engine::AudioSource> audioSource; ///< the engine sound on the root; pitch follows the revs
    engine::Ref<engine::AudioSource> digerAudioSource; ///< plays audiClip[0] once
    bool ayarlamaModu = false;                  ///< tuning: apply the suspension settings again every 0.1 s
    float yaylanma = 35000;                     ///< suspension spring of every wheel
    float sonumleme = 4500;                     ///< suspension damper of every wheel
    float suspansiyonKonumu = 0.5f;             ///< suspension target position of every wheel
    float yakitDepo = 0;                        ///< tank capacity; the tank starts full
    float kmBasiYakitHarcamasi = 0;             ///< fuel burnt per whole odometer unit
    float yakit = 0;                            ///< fuel left
    std::int32_t oldkm = 0;                     ///< last whole odometer unit fuel was burnt for
    std::vector<float> vitesBasiMaxHiz;         ///< per gear, ascending: the speed up to which it is used
    std::vector<float> vitesTorqCarpani;        ///< per gear: the torque multiplier
    float vitesCarpani = 80;                    ///< rev-needle step per gear, degrees
    std::vector<float> vitesBasiMaxTorq;        ///< per gear: the motor torque, made at creation
    float m_vitesSayisi = 0;                    ///< current gear, 1-based; 0 before the first pick
    bool gostergePaneli = false;                ///< the dashboard is shown and updated
    engine::Ref<engine::ui::Text> vitesText;    ///< the gear number
    engine::Ref<engine::ui::Text> kmsayaciText; ///< the speed: whole km/h and " KM/H"
    engine::Ref<engine::ui::RectTransform> hizGostergesi;   ///< speed needle
    engine::Ref<engine::ui::RectTransform> devirGostergesi; ///< rev needle
    engine::Ref<engine::ui::RectTransform> yakitGostergesi; ///< fuel needle
    float tekercevresi = 0;                                 ///< wheel circumference in metres, from wheel 0
    bool kamera = false;                                    ///< mouse-look turns the camera pivots
    bool isiklar = false;                                   ///< the lights follow farBool
    engine::Ref<engine::GameObject> far;                    ///< headlights
    engine::Ref<engine::GameObject> stop;                   ///< stop lights
    bool farBool = false;                                   ///< the lights are on
    std::vector<engine::Ref<engine::WheelCollider>> m_wheelCol; ///< front pair first, driven rear pair last
    std::vector<engine::Ref<engine::GameObject>> m_wheelMesh;   ///< the visible wheels, index for index
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> camRoty; ///< camera yaw pivot: the root's first child
    engine::Ref<engine::GameObject> camRotx; ///< camera pitch pivot: camRoty's first child
    engine::Ref<engine::Collider> o;         ///< the toll booth entered last
    /// The last axle (the last two wheels) steers against the front: the tangent of its angle is this
    /// share of the front's. 0 on a coach whose rear axles do not steer.
    float rearSteerRatio = 0;
    /// km/h backwards above which the motor gives no more reverse drive: a coach reverses at a walk.
    float reverseSpeedLimit = 15;

    static constexpr const char* kHizBirimi = " KM/H";
    static constexpr float kGiseKapanmaSuresi = 25; ///< seconds from entering a booth to its closing
    static constexpr float kBariyerSuresi = 1;      ///< seconds the barrier arm takes to turn
    static constexpr float kAyarlamaAraligi = 0.1f;

    const char* typeName() const override { return "VehicleManager"; }

    /// One physics step of driving: `h` steering −1 … 1, `v` drive −1 … 1 already signed by the gear
    /// direction. Allocates nothing but the label texts.
    void Move(float h, float v);
    /// Brake torque m_frenGucu × `f` on every wheel from index 2 on; never on the front pair.
    void frenVoid(float f);
    /// The engine is off: no motor torque on any wheel, the brakes left as they are.
    void motorKesildi();
    /// Plays the brake sound (audiClip[0] on digerAudioSource), at most once a frame: the brake pedal and
    /// its Space key are one press.
    void frenSesi();
    /// Lowers the arm of the toll booth in `o`.
    void GiseKapat();
    /// Switches the headlights and stop lights on or off: the coach's lights key.
    void toggleLights() { farBool = !farBool; }

protected:
    void start() override;
    /// The city exit ("Bitis") opens the destination city; a toll booth ("Gise") raises its barrier.
    void onTriggerEnter(engine::Collider& other) override;

private:
    void suspansiyonAyarlari();
    void vitesHesapla();
    void gosterge();
    void aracKamerasi();
    void aracIsiklari();
    void stopVehicle();
    void ondenCekisli(float v);
    void arkadanItisli(float v);
    void dortCeker(float v);
    void tekerKonum();
    void surus(std::size_t from, std::size_t to, float v);
    void direksiyon(float h);

    std::uint64_t m_frenSesiKaresi = ~std::uint64_t(0); ///< the frame the brake sound played last
};

} // namespace sefer
