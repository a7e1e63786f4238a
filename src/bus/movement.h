#pragma once
// The test drive's own coach model, on the coach object beside its rigid body, AudioControl, DoorControl
// and Mapper: each physics step it reads the on-screen axes, steers the front wheels, drives the first
// rear axle up to maxSpeed, sets the wheel meshes on their colliders and the valve and idle volumes; its
// operations, bound to the scene's controls, start the engine, toggle the three doors, the gear direction
// and the brake (which also toggles the lamp glow), cycle the cameras and pick the frame's resolution.
// In reverse it measures the free distance behind the coach; it raises a toll barrier while the coach is
// in the booth. No trip logic: no traffic, fuel, distance or saved state.
//
// Limits: the engine cannot be stopped; a coach with one rear axle simply leaves BLLC/BRRC unused.

#include "bus/driver_controls.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class Texture;
class WheelCollider;
namespace ui {
class Image;
}
} // namespace engine

namespace sefer {

class AudioControl;
class DoorControl;
class Mapper;

class Movement : public engine::Behaviour {
public:
    enum class DingilTipi : std::int32_t {
        ÇiftDingil = 0, ///< two rear axles: six wheels
        TekDingil = 1,  ///< one rear axle: four wheels
    };

    DingilTipi dingilTipi = DingilTipi::ÇiftDingil;
    engine::Ref<engine::WheelCollider> FLC, FRC;   ///< front wheels: steered
    engine::Ref<engine::WheelCollider> BLC, BRC;   ///< first rear axle: driven and braked
    engine::Ref<engine::WheelCollider> BLLC, BRRC; ///< second rear axle: rolls along, nothing more
    /// The visible wheels of the six colliders above, in the same order.
    engine::Ref<engine::GameObject> FL, FR, BL, BR, BLL, BRR;
    float m_horizontalInput = 0; ///< steering, −1 … 1
    float m_verticalInput = 0;   ///< pedal after the gear sign, −1 … 1
    float m_steeringAngle = 0;   ///< front-wheel angle, degrees
    float maxSteerAngle = 30;    ///< front-wheel angle at full input, degrees
    float motorForce = 50;       ///< drive torque per driven wheel at full input, N m
    /// The engine's power over the driven wheels, W: the drive torque times the wheels' speed gives no
    /// more, so the pull falls off as the coach gathers speed. 0: no limit, motorForce at any speed.
    float motorPower = 0;
    /// Twice the speed in km/h taken to the nearest whole number (halves to even), 0 … 120: the sounds'
    /// speed value.
    std::int32_t speed_KM = 0;
    engine::Ref<engine::Rigidbody> rb;           ///< from this object
    engine::Ref<AudioControl> ac;                ///< from this object
    engine::Ref<DoorControl> dc;                 ///< from this object
    std::int32_t vites = 1;                      ///< gear sign: 1 forward, −1 reverse
    std::shared_ptr<engine::Texture> vitesileri; ///< the gear button's picture for forward
    std::shared_ptr<engine::Texture> vitesgeri;  ///< and for reverse
    engine::Ref<engine::ui::Image> vitesResim;   ///< the gear button's image: its picture is the gear
    float fren = 800;                            ///< brake torque per braked wheel, N m
    bool motor = false;                          ///< the engine runs
    /// The coach's cameras, camera 0 active at first; camera 1 turns with the steering and has its own
    /// rigid body.
    std::vector<engine::Ref<engine::GameObject>> kameralar;
    engine::Ref<engine::GameObject> connect;         ///< raised by 0.02 while the brake is held
    std::int32_t kameraindis = 0;                    ///< the active camera
    engine::Ref<engine::GameObject> parkSensor;      ///< the reversing sensor; it looks along its −z
    engine::Ref<engine::ui::Image> parkSensoruImage; ///< its indicator: green far, red near
    engine::Ref<engine::AudioSource> parkSensorSes;  ///< its tone: louder when nearer
    float Speed = 0;                                 ///< km/h
    float maxSpeed = 90;                             ///< km/h above which the motor gives nothing
    engine::Ref<Mapper> mapper;                      ///< from this object
    /// The second rear axle steers against the front (six-wheel coaches): the tangent of its angle is this
    /// share of the front's. 0: it rolls straight.
    float rearSteerRatio = 0;
    /// km/h backwards above which the motor gives no more reverse drive.
    float reverseSpeedLimit = 15;

    static constexpr float kFrenKalkisi = 0.02f; ///< how far `connect` rises under the brake
    static constexpr float kSensorMenzili = 30;  ///< length of the sensor's ray
    static constexpr float kSensorOlcegi = 10;   ///< distance at which the indicator is all green
    static constexpr float kBariyerSuresi = 1;   ///< seconds the barrier arm takes to turn
    static constexpr float kBariyerAcik = 270;   ///< the arm's roll when open
    /// `fren` is the torque for a car of this mass on wheels of this radius; the coach's brakes give as
    /// much more as its own mass and wheels ask, so that it stops as a car with that brake would.
    static constexpr float kFrenKutlesi = 1400;
    static constexpr float kFrenYaricapi = 0.35f;

    /// Brake torque per braked wheel at full brake for this coach: `fren` scaled by its mass and wheels.
    float frenTorku() const;
    /// Drive torque per driven wheel at full input at `kmh`: motorForce, or less where the engine's power
    /// cannot give it at that wheel speed.
    float motorTorku(float kmh) const;

    const char* typeName() const override { return "Movement"; }

    void MotorBaslat();
    void OpenCloseDoor1();
    void OpenCloseDoor2();
    void OpenCloseDoor3();
    /// The next camera of kameralar, after the last the first.
    void Kamera();
    /// Forward to reverse and back; the gear is read from the gear button's picture.
    void VitesDegistir();
    /// `fren` non-zero on pressing the pedal, 0 on releasing it.
    void FrenYap(std::int32_t fren);
    /// The resolution preset 1, 2 or 3 (anything else does nothing).
    void SetR(std::int32_t i);

    // The parts of the drive step, public for the scene's tests to run one at a time.
    void GetInput();
    void Steer();
    void UpdateWheelPoses();
    void UpdateWheelPose(const engine::Ref<engine::WheelCollider>& collider,
                         const engine::Ref<engine::GameObject>& mesh);
    void Accelerate();
    void BusSounds();
    void ParkSensor();

protected:
    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void setResolution(int width, int height, bool fullScreen);
    void brakes(float torque);

    DriverControls m_surucu;   ///< the ramps of the steering and the pedals, the lock shrinking with speed
    bool m_frenBasili = false; ///< the brake pedal is held
    float m_fren = 0;          ///< the brake pedal's travel, 0 … 1
    /// The window as it was when the yard opened, given back when it closes.
    bool m_pencereSaklandi = false;
    glm::ivec2 m_eskiCozunurluk{0};
    bool m_eskiTamEkran = false;
};

} // namespace sefer
