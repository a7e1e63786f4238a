// The trip controller: boarding in the start city and its 30-second cancellation, the destination's
// result at exactly four park contacts, continuing and going back with their money, and the side states
// (engine, gear and mirror, brake and lamps, refreshment, multimedia, road assistance).

#include "bus/ai_human.h"
#include "bus/bus_fixture.h"
#include "bus/door_control.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "garage/mapper.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

namespace sefer::test {
namespace {

// These texts are compared whole with the notice on screen, so a change of wording in the game
// must be made here too.
constexpr const char* kKapiyiAc = "Ön kapıyı aç ve yolcuları al!";
constexpr const char* kIptal = "Yolcuları almadın, sefer iptal oldu!";

class TripTest : public BusTest {
protected:
    // Returns a reference to the live text, so each call reads the current notice. It needs the
    // coach's scene to be still open.
    const std::string& notice(const Coach& c) { return c.vc->oyuniciuyari->text; }
    // Gives 0 also when the passengers' holder cannot be found, as in a destination city.
    std::size_t passengersLeft() {
        return scene().find(names::Yolcular) ? scene().find(names::Yolcular)->childCount() : 0;
    }
    bool walking() {
        const auto humans = scene().findObjectsOfType<AIHuman>();
        // all_of is true for an empty range, so without the first test a scene with no passengers
        // would count as walking.
        return !humans.empty() &&
               std::all_of(humans.begin(), humans.end(), [](AIHuman* h) { return h->yurume; });
    }
    // The door is pressed first, so its flag has already flipped when KapiAcilma runs. With the
    // engine off the press does nothing, and KapiAcilma then meets a closed door.
    void openFrontDoor(const Coach& c) {
        c.doors->OpenCloseDoor1();
        c.vc->KapiAcilma();
    }
    /// Seconds since the coach was placed.
    double since() { return engine.time().time() - m_placedAt; }
    // Loads the scene of the departure city itself, which makes it the start city with passengers
    // and the 30 s timer. The clock is read after loadCity has run the first frame, so a timer
    // started at placement may be slightly ahead of since().
    Coach start(int from = 34, int to = 6) {
        trip(from, to);
        Coach c = loadCity(from);
        m_placedAt = engine.time().time();
        return c;
    }

private:
    // Set by start() alone. A test that calls loadCity directly leaves it at 0, and since() would
    // then count from time zero of the engine.
    double m_placedAt = 0;
};

TEST_F(TripTest, BoardingWithTheEngineOnAndTheFrontDoorOpen) {
    const Coach c = start();
    EXPECT_EQ(notice(c), kKapiyiAc);
    ASSERT_EQ(passengersLeft(), 3u);
    c.vc->MotorAcKapa();
    openFrontDoor(c);
    EXPECT_TRUE(c.vc->bindiler);
    EXPECT_EQ(notice(c), "");
    EXPECT_FALSE(c.vc->canvas->activeSelf()) << "the controls hide while the passengers board";
    EXPECT_TRUE(walking());

    // The 20 s cap keeps the test from hanging if a passenger never arrives, and stays clear of
    // the cancellation at 30 s.
    while (passengersLeft() > 0 && since() < 20)
        step();
    // One more frame, so the controller can notice that the last passenger has gone.
    step();
    EXPECT_EQ(passengersLeft(), 0u);
    EXPECT_TRUE(engine.log().contains("Bindiler"));
    EXPECT_TRUE(c.vc->canvas->activeSelf());
    const double boardedAt = since();

    simulate(31 - since());
    EXPECT_EQ(activeIndex(), scenes::cityIndex(34)) << "boarding began: the 30 s timer does nothing";
    EXPECT_EQ(engine.log().count("Bindiler"), 1u);
    // 30 s after boarding ended, the multimedia reminder (not cleared by a timer).
    simulate(boardedAt + 29.8 - since());
    EXPECT_EQ(notice(c), "");
    // From 29.8 s to 30.2 s after boarding, across the moment when the reminder is due.
    simulate(0.4);
    EXPECT_EQ(notice(c), "Multimedya sistemini açmayı unuttun!");
    // Twice the 1.5 s after which an ordinary notice is cleared.
    simulate(3);
    EXPECT_EQ(notice(c), "Multimedya sistemini açmayı unuttun!");
}

TEST_F(TripTest, FrontDoorWithTheEngineOffDoesNothingAndTheTripIsCancelled) {
    // Seeded so that the end of the test can tell the two apart: a cancelled trip leaves the
    // balance as it was but takes the package.
    prefs.setInt(keys::Para, 900);
    prefs.setInt(keys::Ikram, 1);
    const Coach c = start();
    openFrontDoor(c);
    EXPECT_FALSE(c.vc->bindiler);
    EXPECT_FALSE(c.doors->door1) << "the door does not move either";
    EXPECT_FALSE(walking());
    EXPECT_EQ(notice(c), kKapiyiAc);

    // The checks bracket both delays. At 29.9 s the first notice still stands, at 30.1 s the
    // cancellation shows, at 31.8 s the city is still open, and at 32.1 s the loading scene is.
    simulate(29.9 - since());
    EXPECT_EQ(notice(c), kKapiyiAc);
    simulate(0.2);
    EXPECT_EQ(notice(c), kIptal);
    simulate(1.7);
    EXPECT_EQ(activeIndex(), scenes::cityIndex(34));
    simulate(0.3);
    EXPECT_EQ(activeIndex(), scenes::Yukleme) << "back to the menu 2 s after the notice";
    EXPECT_EQ(prefs.getInt(keys::HedefLevel), scenes::AnaMenu);
    EXPECT_EQ(prefs.getInt(keys::Para), 900) << "no revenue";
    EXPECT_EQ(prefs.getInt(keys::Ikram), 0) << "the package is gone";
}

TEST_F(TripTest, BoardingDuringTheCancellationDoesNotStopTheReturn) {
    const Coach c = start();
    // Inside the 2 s between the cancellation notice and the return. Boarding can still begin
    // here, but the scene change already under way goes ahead.
    simulate(30.2 - since());
    ASSERT_EQ(notice(c), kIptal);
    c.vc->MotorAcKapa();
    openFrontDoor(c);
    EXPECT_TRUE(c.vc->bindiler);
    EXPECT_TRUE(walking());
    simulate(2);
    EXPECT_EQ(activeIndex(), scenes::Yukleme);
}

TEST_F(TripTest, SecondOpeningOfTheFrontDoorDoesNothingMore) {
    const Coach c = start();
    c.vc->MotorAcKapa();
    openFrontDoor(c);
    // Both are changed by hand to values that boarding would overwrite: it empties the notice and
    // hides the controls. If they survive, the second opening did not start it again.
    c.vc->oyuniciuyari->text = "x";
    c.vc->canvas->setActive(true);
    // OpenCloseDoor1 toggles, so the door has to be closed here for the next call to be a real
    // opening.
    c.doors->OpenCloseDoor1(); // closing
    openFrontDoor(c);
    EXPECT_EQ(notice(c), "x");
    EXPECT_TRUE(c.vc->canvas->activeSelf());
}

TEST_F(TripTest, DestinationHasNoBoardingAndNoTimer) {
    trip(34, 6);
    const Coach d = loadCity(6);
    EXPECT_EQ(notice(d), "");
    d.vc->MotorAcKapa();
    openFrontDoor(d);
    EXPECT_FALSE(d.vc->bindiler);
    EXPECT_TRUE(d.doors->door1) << "the door itself opens";
    // Past the 30 s timer and the 2 s return of a start city, so a timer running here would have
    // changed the scene.
    simulate(35);
    EXPECT_EQ(activeIndex(), scenes::cityIndex(6));
    EXPECT_EQ(notice(d), "");
}

TEST_F(TripTest, ResultAtExactlyFourContacts) {
    prefs.setInt(keys::KAZANC, 1250);
    trip(34, 6);
    const Coach c = loadCity(6);
    // The default city has no platform zones, so no contact disturbs the count written here. 5
    // shows that the condition is equality, not "at least four".
    for (int count : {3, 5, 0, -1}) {
        c.vc->parkSensor = count;
        step();
        EXPECT_FALSE(c.vc->seferbittipanel->activeSelf()) << count;
    }
    c.vc->parkSensor = 4;
    step();
    EXPECT_TRUE(c.vc->seferbittipanel->activeSelf());
    // The revenue of 1250 is written with a dot between the thousands.
    EXPECT_EQ(c.vc->oyunsonmesaj->text,
              "Sefer tamamlandı! Sefer geliri: <b><color=yellow>1.250 TL</color></b>");
    // Shown once: dropping below 4 and back writes nothing new.
    c.vc->oyunsonmesaj->text = "";
    c.vc->parkSensor = 3;
    step();
    c.vc->parkSensor = 4;
    step();
    EXPECT_EQ(c.vc->oyunsonmesaj->text, "");
}

TEST_F(TripTest, ParkEtShowsTheResultOnTheNextStep) {
    trip(34, 6);
    const Coach c = loadCity(6);
    // The call itself leaves the panel hidden; the controller shows it in its next frame, so code
    // that needs the panel must let a frame pass.
    c.vc->ParkEt();
    EXPECT_FALSE(c.vc->seferbittipanel->activeSelf());
    step();
    EXPECT_TRUE(c.vc->seferbittipanel->activeSelf());
}

TEST_F(TripTest, ContinueAndBackToTheMenuWithTheirMoney) {
    struct Row {
        const char* name;
        std::int32_t para;
        std::int32_t kazanc;
        bool devam;
        std::int32_t after;
    } rows[] = {
        {"continue banks the revenue", 100, 1250, true, 1350},
        {"back to the menu keeps the balance", 100, 1250, false, 100},
        {"a full balance stays full instead of wrapping", std::numeric_limits<std::int32_t>::max() - 5, 1250,
         true, std::numeric_limits<std::int32_t>::max()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        prefs.setInt(keys::Para, row.para);
        prefs.setInt(keys::KAZANC, row.kazanc);
        prefs.setInt(keys::Ikram, 1);
        // A value that is not the menu, so the check below cannot pass on what the row before left
        // behind.
        prefs.setInt(keys::HedefLevel, 77);
        trip(34, 6);
        const Coach c = loadCity(6);
        // Drops the saves made while setting up, so that only those of the trip's end are counted.
        prefs.saves.clear();
        // The coach has not been parked here: both ways out work without the result panel having
        // been shown.
        row.devam ? c.vc->DevamEt() : c.vc->AnaMenuyeDon();
        EXPECT_EQ(prefs.getInt(keys::Para), row.after);
        EXPECT_EQ(prefs.getInt(keys::HedefLevel), scenes::AnaMenu);
        EXPECT_EQ(prefs.getInt(keys::Ikram), 0);
        // Money, package and next scene are saved as one unit: a kill between them loses nothing.
        ASSERT_EQ(prefs.saves.size(), 1u);
        std::vector<std::string> saved = prefs.saves[0];
        std::sort(saved.begin(), saved.end());
        // The keys are sorted first because their order within a save does not matter. The
        // expected list must be in sorted order too, so the refreshment key has to sort after
        // "Para".
        EXPECT_EQ(saved, (std::vector<std::string>{"HedefLevel", "Para", std::string(keys::Ikram)}));
        step();
        EXPECT_EQ(activeIndex(), scenes::Yukleme);
    }
}

TEST_F(TripTest, EngineSwitchDoorsMultimediaAndRefreshment) {
    prefs.setInt(keys::Ikram, 1);
    const Coach c = start();
    // Both need the engine. The notice of the start city must still be there afterwards, and the
    // red image means that the multimedia is off.
    c.vc->IkramYap();
    c.vc->WifiAc();
    EXPECT_EQ(notice(c), kKapiyiAc) << "with the engine off neither works";
    EXPECT_EQ(c.vc->wifiimage->color, glm::vec4(1, 0, 0, 1));

    c.vc->MotorAcKapa();
    EXPECT_TRUE(c.doors->kullanilabilir);
    EXPECT_TRUE(c.vc->rolanti->enabled());
    c.vc->WifiAc();
    EXPECT_EQ(c.vc->wifiimage->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(notice(c), "Araç multimedya sistemi açıldı!");
    c.vc->IkramYap();
    EXPECT_EQ(notice(c), "İkram servisi başladı!");
    EXPECT_EQ(prefs.getInt(keys::Ikram), 0);
    simulate(1.6);
    EXPECT_EQ(notice(c), "") << "cleared 1.5 s later";
    // The missing package is reported even though the service has already run in this scene, so
    // that answer takes precedence over the served-once rule.
    c.vc->IkramYap();
    EXPECT_EQ(notice(c), "İkram paketi bulunamadı.") << "the package was used up";
    simulate(1.6);
    // With a new package in hand the served-once rule applies: no message, and the package is not
    // used up.
    prefs.setInt(keys::Ikram, 1);
    c.vc->IkramYap();
    EXPECT_EQ(notice(c), "") << "served once in this scene: nothing at all";
    EXPECT_EQ(prefs.getInt(keys::Ikram), 1);

    // The multimedia was left on above, so this shows the engine switching it off along with the
    // doors and the idle component.
    c.vc->MotorAcKapa();
    EXPECT_FALSE(c.vc->wifi) << "the engine going off turns the multimedia off";
    EXPECT_EQ(c.vc->wifiimage->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(c.vm->kmsayaciText->text, "0 KM/H");
    EXPECT_FALSE(c.doors->kullanilabilir);
    EXPECT_FALSE(c.vc->rolanti->enabled());
    c.vc->MotorAcKapa();
    EXPECT_FALSE(c.vc->wifi) << "and on again it stays off";
}

TEST_F(TripTest, ANoticeIsNeverEmptiedByTheClearingOfAnOlderOne) {
    const Coach c = start();
    c.vc->MotorAcKapa();
    c.vc->WifiAc();
    EXPECT_EQ(notice(c), "Araç multimedya sistemi açıldı!");
    // The first notice is due to be cleared at 1.5 s and the second, written at 1.0 s, at 2.5 s.
    // The checks at 1.7 s and 2.7 s fall just after each.
    simulate(1.0);
    c.vc->WifiAc();
    EXPECT_EQ(notice(c), "Araç multimedya sistemi kapatıldı!");
    simulate(0.7);
    EXPECT_EQ(notice(c), "Araç multimedya sistemi kapatıldı!") << "the first notice's clearing was due";
    simulate(1.0);
    EXPECT_EQ(notice(c), "") << "its own clearing, 1.5 s after it";

    // A notice that stays (the multimedia reminder) outlives the clearing of the one before it.
    c.vc->WifiAc();
    // On and off again, so the multimedia ends up off as it was, with the clearings of two notices
    // still pending. The 2 s wait below goes past both, and neither may empty the reminder.
    c.vc->WifiAc();
    c.vc->WifiUyari();
    simulate(2);
    EXPECT_EQ(notice(c), "Multimedya sistemini açmayı unuttun!");
}

TEST_F(TripTest, BrakeFlipsTheLampGlowOnPressAndReleaseAndSoundsOnPress) {
    const Coach c = start();
    // The count is read after the press and again after the release, so a sound on either is told
    // apart.
    engine::AudioSource& brake = *c.vm->digerAudioSource;
    c.vc->FrenYap(true);
    EXPECT_TRUE(c.mapper->far);
    EXPECT_FLOAT_EQ(c.vc->f, 1);
    EXPECT_EQ(brake.oneShotCount(), 1u);
    c.vc->FrenYap(false);
    EXPECT_FALSE(c.mapper->far);
    EXPECT_FLOAT_EQ(c.vc->f, 0);
    EXPECT_EQ(brake.oneShotCount(), 1u) << "no sound on the release";
}

TEST_F(TripTest, MirrorShowsExactlyInReverseWithTheInteriorCamera) {
    const Coach c = start();
    engine::GameObject& mirrorCamera = c.find("KameraIc/AynaKamera");
    // The mirror counts as shown only when both its picture in the interface and the camera that
    // belongs to it are active.
    auto mirror = [&] { return c.vc->dikizAynasiUI->activeSelf() && mirrorCamera.activeSelf(); };
    // Reverse gear and interior camera are reached in both orders: gear first and then camera,
    // later gear again with the camera already inside. The mirror has to be worked out anew on a
    // change of either one.
    c.vc->Vites();
    EXPECT_EQ(c.vc->vitesks, -1);
    EXPECT_EQ(c.vc->vitesGorsel->texture, c.vc->vitesgeri);
    EXPECT_FALSE(mirror()) << "reverse with the exterior camera";
    c.vc->KameraDegistir();
    EXPECT_TRUE(c.vc->kameraic->activeSelf());
    EXPECT_FALSE(c.vc->kameradis->activeSelf());
    EXPECT_TRUE(mirror()) << "then the interior camera";
    c.vc->Vites();
    EXPECT_FALSE(mirror()) << "forward again";
    EXPECT_EQ(c.vc->vitesGorsel->texture, c.vc->vitesileri);
    c.vc->Vites();
    EXPECT_TRUE(mirror());
    c.vc->KameraDegistir();
    EXPECT_FALSE(mirror());
    EXPECT_TRUE(c.vc->kameradis->activeSelf());
}

TEST_F(TripTest, RoadAssistanceTakesTheNearestPointTheEarlierOfEqualOnes) {
    trip(34, 6);
    CityOptions city;
    // From the origin the points of the two holders lie 30, 30, 40 and 200 away along the ground,
    // so the first two tie and the order in the list decides.
    city.assistanceGidis = {{30, 0.5f, 0}, {-30, 0.5f, 0}, {0, 0.5f, 40}};
    city.assistanceDonus = {{0, 0.5f, 200}};
    const Coach c = loadCity(34, city);
    // Set again by hand because the first frame may have moved the coach, and the tie needs it
    // exactly in the middle.
    c.root->transform().setPosition({0, 0.05f, 0});
    c.vc->YolYardim();
    EXPECT_EQ(c.root->transform().position(), glm::vec3(30, 0.5f, 0)) << "of equally near points the first";
    EXPECT_EQ(notice(c), "<b><color=red>Yol yardım çağırıldı!</color></b>");
    // From here the third point is 5 away and the first two about 46, so the choice follows the
    // coach's present position and not the earlier call.
    c.root->transform().setPosition({0, 0.05f, 35});
    c.vc->YolYardim();
    EXPECT_EQ(c.root->transform().position(), glm::vec3(0, 0.5f, 40));
}

} // namespace
} // namespace sefer::test

namespace sefer::test {
namespace {

// A full disk at the end of the trip: the revenue stays owed on the result panel, said in the message,
// and the next continue pays it once.
TEST_F(TripTest, APayoutTheDiskRefusesStaysOwedAndIsPaidOnceByTheNextContinue) {
    prefs.setInt(keys::Para, 100);
    prefs.setInt(keys::KAZANC, 1250);
    trip(34, 6);
    const Coach c = loadCity(6);
    c.vc->ParkEt();
    step();
    // Set only now, so the saves of the set-up do not use up the refusal. It covers one save, and
    // the next DevamEt goes through.
    prefs.refuseNext = 1;
    c.vc->DevamEt();
    // A scene change asked for by DevamEt would take effect in this frame, so the city still being
    // open shows that none was.
    step();
    EXPECT_EQ(activeIndex(), scenes::cityIndex(6)) << "the scene stays";
    EXPECT_EQ(prefs.getInt(keys::Para), 100);
    EXPECT_EQ(c.vc->pendingPayout(), 1);
    EXPECT_TRUE(c.vc->seferbittipanel->activeSelf());
    EXPECT_NE(c.vc->oyunsonmesaj->text.find("Kazanç kaydedilemedi"), std::string::npos)
        << c.vc->oyunsonmesaj->text;
    // rfind with position 0 tests for a prefix: the failure is added after the usual result text
    // and does not replace it.
    EXPECT_EQ(c.vc->oyunsonmesaj->text.rfind("Sefer tamamlandı! Sefer geliri: <b><color=yellow>1.250 TL", 0),
              0u);

    c.vc->DevamEt();
    // 100 + 1250, paid once: the refused attempt added nothing to the balance.
    EXPECT_EQ(prefs.getInt(keys::Para), 1350);
    step();
    EXPECT_EQ(activeIndex(), scenes::Yukleme);
}

// Ends that arrive in one frame (a click and a key, before the scene change at the end of the frame)
// pay once; an abandonment after a payout in the same frame takes nothing back.
TEST_F(TripTest, TwoEndsInOneFramePayOnce) {
    prefs.setInt(keys::Para, 100);
    prefs.setInt(keys::KAZANC, 1250);
    trip(34, 6);
    const Coach c = loadCity(6);
    c.vc->ParkEt();
    step();
    prefs.saves.clear();
    // No frame runs between the three calls, so the scene and its controller are still there for
    // each. The first pays and saves; the other two must add neither money nor a save.
    c.vc->DevamEt();
    c.vc->DevamEt();
    c.vc->AnaMenuyeDon();
    EXPECT_EQ(prefs.getInt(keys::Para), 1350);
    EXPECT_EQ(prefs.saves.size(), 1u);
    step();
    EXPECT_EQ(activeIndex(), scenes::Yukleme);
}

// An abandoned trip moves no money, so a refused save does not keep the player in the city.
TEST_F(TripTest, AnAbandonedTripLeavesEvenWhenTheDiskRefusesIt) {
    prefs.setInt(keys::Para, 100);
    trip(34, 6);
    const Coach c = loadCity(6);
    prefs.refuseNext = 1;
    c.vc->AnaMenuyeDon();
    // The target reads as the menu although a save was refused, so the loading scene still knows
    // where to go. A refused payout differs: there the city stays open.
    EXPECT_EQ(prefs.getInt(keys::HedefLevel), scenes::AnaMenu);
    step();
    EXPECT_EQ(activeIndex(), scenes::Yukleme);
    EXPECT_EQ(prefs.getInt(keys::Para), 100);
}

// A balance at the largest value keeps what fits, and the result says how much of the pay does not.
TEST_F(TripTest, APayThatDoesNotFitUnderTheLargestBalanceIsSaidOnTheResult) {
    // The room under the largest value is 0, then 1000, then exactly 1250. Of a pay of 1250 that
    // leaves out 1250, then 250, then nothing, and the exact fit must show no note.
    const struct {
        std::int32_t para;
        const char* note; ///< nullptr: no note
    } cases[] = {
        {std::numeric_limits<std::int32_t>::max(), "gelirin 1.250 TL'si kasaya sığmayacak"},
        {std::numeric_limits<std::int32_t>::max() - 1000, "gelirin 250 TL'si kasaya sığmayacak"},
        {std::numeric_limits<std::int32_t>::max() - 1250, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.para);
        prefs.setInt(keys::Para, row.para);
        prefs.setInt(keys::KAZANC, 1250);
        trip(34, 6);
        const Coach c = loadCity(6);
        // Only parks, without continuing: the note has to be on the result before anything is
        // paid.
        c.vc->ParkEt();
        step();
        const std::string& text = c.vc->oyunsonmesaj->text;
        // Where no note is expected, the search is for the verb alone, so a note with any amount
        // would fail the test.
        if (row.note)
            EXPECT_NE(text.find(row.note), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("sığmayacak"), std::string::npos) << text;
    }
}

} // namespace
} // namespace sefer::test
