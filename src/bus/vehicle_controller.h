#pragma once
// The trip controller on the coach root: turns the on-screen controls into the trip. In the start city it
// has the player start the engine and open the front door so that the passengers board, and cancels the
// trip when boarding has not begun 30 s after the coach was placed; in the destination city it waits for
// the coach to stand in a bay (four park-sensor contacts), shows the result and pays the revenue. In both
// it runs the engine switch, gear direction, brake, cameras, refreshment, multimedia and road assistance,
// and feeds the vehicle model every physics step while the engine runs. Creation runs in the start step.

#include "bus/driver_controls.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Texture;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace sefer {

class Mapper;
class VehicleManager;

class VehicleController : public engine::Behaviour {
public:
    engine::Ref<VehicleManager> m_vehicleM;      ///< the vehicle model on this object
    std::int32_t vitesks = 1;                    ///< gear direction: 1 forward, −1 reverse
    float f = 0;                                 ///< brake factor: 1 while the brake is held
    engine::Ref<Mapper> mapper;                  ///< the body's livery painter; its object has the doors
    engine::Ref<engine::ui::Image> vitesGorsel;  ///< gear-direction indicator
    std::shared_ptr<engine::Texture> vitesileri; ///< its picture for forward
    std::shared_ptr<engine::Texture> vitesgeri;  ///< its picture for reverse
    bool motor = false;                          ///< the engine runs
    engine::Ref<engine::AudioSource> sesKaynak;  ///< engine start and stop, refreshment announcement
    engine::Ref<engine::AudioSource> rolanti;    ///< idle loop, enabled while the engine runs
    engine::AudioClipPtr motorAc;
    engine::AudioClipPtr motorKapat;
    engine::AudioClipPtr ikramanons;
    engine::Ref<engine::GameObject> kameraic;              ///< interior camera rig; first child: the mirror's
    engine::Ref<engine::GameObject> kameradis;             ///< exterior camera rig
    bool ikram = false;                                    ///< the refreshment service ran in this scene
    engine::Ref<engine::ui::Text> oyuniciuyari;            ///< the notice line
    bool wifi = false;                                     ///< the multimedia system is on
    engine::Ref<engine::ui::Image> wifiimage;              ///< multimedia indicator: red off, green on
    std::int32_t parkSensor = 0;                           ///< park sensors inside platform zones
    engine::Ref<engine::GameObject> seferbittipanel;       ///< the trip result panel
    bool goster = false;                                   ///< the result has been shown
    bool ilkkapiAcildi = false;                            ///< the front door was opened for boarding
    engine::Ref<engine::GameObject> canvas;                ///< controls hidden while the passengers board
    bool bindiler = false;                                 ///< boarding has begun
    std::vector<engine::Ref<engine::GameObject>> aihumans; ///< the start city's passengers
    engine::Ref<engine::GameObject> onkapiBinmePos;        ///< boarding point at the front door
    bool repeat1 = false;                                  ///< the end of boarding has been handled
    engine::Ref<engine::GameObject> aiparent;              ///< the passengers' common parent
    engine::Ref<engine::ui::Text> oyunsonmesaj;            ///< the result message
    engine::Ref<engine::GameObject> dikizAynasiUI;         ///< the rear-view mirror's frame on screen
    engine::Ref<engine::GameObject> yolyardim;             ///< holder of this scene's road-assistance points
    /// The panel that tells why the trip was cancelled, on screen until the main menu opens.
    engine::Ref<engine::GameObject> iptalpanel;

    static constexpr float kIptalSuresi = 30; ///< seconds to begin boarding before the trip is cancelled
    static constexpr float kIptalDonusSuresi = 2;
    static constexpr float kWifiHatirlatmaSuresi = 30;
    static constexpr float kUyariSuresi = 1.5f; ///< most notices are cleared after this

    const char* typeName() const override { return "VehicleController"; }

    void MotorAcKapa();
    /// The front door was opened: boarding begins the first time, in the start city, with the engine on.
    void KapiAcilma();
    void Vites();
    /// `fren`: true on pressing the brake control, false on releasing it.
    void FrenYap(bool fren);
    void KameraDegistir();
    void IkramYap();
    void WifiAc();
    /// Sets the coach down on the nearest road-assistance point.
    void YolYardim();
    /// Banks the revenue and returns to the main menu.
    void DevamEt();
    /// Returns to the main menu without the revenue.
    void AnaMenuyeDon();
    void ParkEt();
    void YolcularBinmeyeBaslasin();
    void YolcularBindi();
    /// 30 s after the start city's creation: cancels the trip unless boarding has begun.
    void Binmediler();
    void WifiUyari();
    void OyunUyariTemizle();

    /// How many times the revenue is still owed (1, or 2 after the advert) because its save failed; 0
    /// while nothing is owed. The result stays on screen and the next continue pays it.
    std::int32_t pendingPayout() const { return m_pendingPayout; }
    /// A payout of `kat` times the revenue could not be saved: the result says so and keeps it owed.
    void payoutNotSaved(std::int32_t kat);

    /// Seconds left before the start city cancels the trip; negative when no cancellation is due (the
    /// destination, or boarding has begun).
    double IptaleKalanSure() const;

protected:
    void start() override;
    void fixedUpdate() override;

private:
    void uyari(const char* mesaj, bool temizle);
    void aynayiGoster(bool goster);
    std::string sonucMesaji() const;

    std::int32_t m_pendingPayout = 0;
    double m_iptalZamani = -1; ///< the game time at which Binmediler is due

    /// The player's hands and feet: the ramps of the steering and the pedals, the lock shrinking with speed.
    DriverControls m_surucu;
};

} // namespace sefer
