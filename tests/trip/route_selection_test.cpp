// Route selection through the real route screen: which markers are offered, what each tap chooses and
// paints, the route line, and what continuing stores.

#include "content/map_frame.h"
#include "platform/ui/ui_line.h"
#include "state/menu_contract.h"
#include "state/provinces.h"
#include "trip/sefer_yonetim.h"
#include "trip_screens.h"

namespace sefer::test {
namespace {

using markerColor::kGreen;
using markerColor::kWhite;
using markerColor::kYellow;

// Drives the route screen by tapping markers and follows the choice through colours, labels, the
// line and the stored preferences. Taps take turns: one sets the start, the next the destination,
// and after a complete choice the turn goes back to the start. Green marks the start, yellow the
// destination and white a marker without a role. Nothing is stored until the player continues,
// which writes both plates and resets the map. Terminals beyond the two of a new game must be
// stored before the screen is shown.
struct RouteSelection : TripScreens {
    engine::ui::LineRenderer2D* line() { return find<engine::ui::LineRenderer2D>("RotaCizgisi"); }
    // Returns the marker's local position, which the tests compare directly with the line's
    // points, so both must share one coordinate space. The plate must exist, as the lookup is not
    // checked for null.
    glm::vec2 markerPosition(int p) {
        const glm::vec3 at = d.findAnywhere(plate(p))->transform().localPosition();
        return {at.x, at.y};
    }
};

TEST_F(RouteSelection, ANewGameOffersOnlyIstanbulAndErzurum) {
    show(scenes::RotaSecimi);
    EXPECT_EQ(d.label("Uyari"), "Başlangıç ve Bitiş Noktalarını Seçiniz");
    // Goes through all 81 plates, so a marker offered by mistake fails as surely as a missing one.
    for (int p = 1; p <= 81; ++p)
        EXPECT_EQ(d.isActive(plate(p)), p == 34 || p == 25) << p;
    EXPECT_FALSE(d.isActive("SeferPaneli"));
    // A press on a hidden marker is refused with a message giving the reason, which tells this
    // case from a marker that does not exist.
    EXPECT_TRUE(d.press("6").message.find("hidden") != std::string::npos) << "Ankara has no terminal yet";
}

TEST_F(RouteSelection, MarkersSitAtTheirLatitudeAndLongitude) {
    show(scenes::RotaSecimi);
    const content::MapFrame frame = content::turkeyMapFrame();
    for (const auto& p : provinces()) {
        engine::GameObject* marker = d.findAnywhere(plate(p.plate));
        ASSERT_NE(marker, nullptr) << p.plate;
        EXPECT_EQ(marker->tag(), "SehirlerSecilmemis");
        // The expected place comes from the same frame that maps latitude and longitude to the
        // map, so this checks that the markers follow it; the comparisons at the end check the
        // directions independently.
        const glm::vec2 expected = frame.toLocal(p.latitude, p.longitude);
        EXPECT_NEAR(markerPosition(p.plate).x, expected.x, 0.01f) << p.plate;
        EXPECT_NEAR(markerPosition(p.plate).y, expected.y, 0.01f) << p.plate;
    }
    // Edirne lies west of Van, Sinop north of Hatay.
    EXPECT_LT(markerPosition(22).x, markerPosition(65).x);
    // Larger y is further north in the map's local space.
    EXPECT_GT(markerPosition(57).y, markerPosition(31).y);
}

TEST_F(RouteSelection, StartThenDestinationPaintsNamesAndDrawsTheLine) {
    show(scenes::RotaSecimi);
    ASSERT_TRUE(d.press("34"));
    EXPECT_EQ(colorOf("34"), kGreen);
    EXPECT_EQ(d.label("BaslangicYazi"), "İstanbul");
    // The trip panel waits for both ends; a start alone must not open it.
    EXPECT_FALSE(d.isActive("SeferPaneli")) << "no destination yet";
    ASSERT_TRUE(d.press("25"));
    EXPECT_EQ(colorOf("34"), kGreen);
    EXPECT_EQ(colorOf("25"), kYellow);
    EXPECT_EQ(d.label("BitisYazi"), "Erzurum");
    EXPECT_TRUE(d.isActive("SeferPaneli"));
    // Asserted, not just expected, because the next lines index the first two points.
    ASSERT_GE(line()->points.size(), 2u);
    EXPECT_EQ(line()->points[0], markerPosition(34));
    EXPECT_EQ(line()->points[1], markerPosition(25));
    EXPECT_EQ(line()->resolution, 20);
}

TEST_F(RouteSelection, TappingTheStartAgainLetsTheNextTapChooseANewStart) {
    show(scenes::RotaSecimi);
    ASSERT_TRUE(d.press("34"));
    // The second tap falls on the destination's turn. Choosing the start again sets no destination
    // but uses up that turn, so İstanbul stays green and the third tap replaces it.
    ASSERT_TRUE(d.press("34"));
    EXPECT_EQ(colorOf("34"), kGreen);
    EXPECT_EQ(d.label("BaslangicYazi"), "İstanbul");
    EXPECT_EQ(d.label("BitisYazi"), "Bitiş");
    EXPECT_FALSE(d.isActive("SeferPaneli"));
    ASSERT_TRUE(d.press("25"));
    EXPECT_EQ(colorOf("25"), kGreen) << "the third tap chose a start, not the destination";
    EXPECT_EQ(colorOf("34"), kWhite);
    EXPECT_EQ(d.label("BaslangicYazi"), "Erzurum");
    EXPECT_EQ(d.label("BitisYazi"), "Bitiş");
    EXPECT_FALSE(d.isActive("SeferPaneli"));
}

TEST_F(RouteSelection, AThirdTapAfterACompleteChoiceChoosesANewStart) {
    // Ankara is not owned in a new game, so its terminal is stored to give the test a third marker
    // to tap.
    d.setPref("6", "1");
    show(scenes::RotaSecimi);
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("25"));
    ASSERT_TRUE(d.press("6"));
    EXPECT_EQ(colorOf("6"), kGreen);
    EXPECT_EQ(colorOf("34"), kWhite) << "the old start lost its role";
    // Only the start is replaced. The old destination stays, so the line now runs from Ankara to
    // Erzurum.
    EXPECT_EQ(colorOf("25"), kYellow);
    EXPECT_EQ(d.label("BaslangicYazi"), "Ankara");
    EXPECT_EQ(line()->points[0], markerPosition(6));
    EXPECT_EQ(line()->points[1], markerPosition(25));
}

TEST_F(RouteSelection, TheDestinationTappedAsTheNextStartIsIgnoredAndTheTapAfterSetsTheDestination) {
    d.setPref("6", "1");
    show(scenes::RotaSecimi);
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("25"));
    // This tap falls on the start's turn, but a city cannot be both ends. The choice stays as it
    // was while the turn still passes on, so the tap on Ankara replaces the destination and not
    // the start.
    ASSERT_TRUE(d.press("25"));
    EXPECT_EQ(colorOf("34"), kGreen);
    EXPECT_EQ(colorOf("25"), kYellow);
    EXPECT_EQ(d.label("BaslangicYazi"), "İstanbul");
    ASSERT_TRUE(d.press("6"));
    EXPECT_EQ(colorOf("6"), kYellow);
    EXPECT_EQ(colorOf("25"), kWhite);
    EXPECT_EQ(colorOf("34"), kGreen);
    EXPECT_EQ(d.label("BitisYazi"), "Ankara");
}

TEST_F(RouteSelection, ContinuingWithOnlyAStartWarnsAndStoresNothing) {
    show(scenes::RotaSecimi);
    ASSERT_TRUE(d.press("34"));
    auto* yonetim = find<SeferYonetim>("SeferYonetim");
    ASSERT_NE(yonetim, nullptr);
    yonetim->Devam(); // the continue button is only shown with a destination; the operation still refuses
    EXPECT_EQ(d.label("Uyari"), "Başlangıç veya Bitiş Noktasını <b><color=red>Seçmediniz</color></b>");
    // Zero stands for no stored plate, as plate codes begin at 1.
    EXPECT_EQ(d.prefInt("Baslangic"), 0);
    EXPECT_EQ(d.prefInt("Bitis"), 0);
    EXPECT_TRUE(d.isActive("RotaPanel"));
    EXPECT_FALSE(d.isActive("IkramPanel"));
}

TEST_F(RouteSelection, ContinuingStoresTheRouteOpensTheRefreshmentPanelAndClearsTheMap) {
    show(scenes::RotaSecimi);
    // The taps go from the higher plate to the lower one, so the stored pair proves that tap order
    // decides the direction, not plate order.
    ASSERT_TRUE(d.press("25"));
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
    EXPECT_EQ(d.prefInt("Baslangic"), 25);
    EXPECT_EQ(d.prefInt("Bitis"), 34);
    EXPECT_TRUE(d.isActive("IkramPanel"));
    EXPECT_FALSE(d.isActive("RotaPanel"));
    EXPECT_EQ(colorOf("34"), kWhite);
    EXPECT_EQ(colorOf("25"), kWhite);
    EXPECT_EQ(find<engine::ui::Text>("BaslangicYazi")->text, "Başlangıç");
    EXPECT_EQ(find<engine::ui::Text>("BitisYazi")->text, "Bitiş");
    // Resetting keeps the two points and moves both to the origin, so the line has no length while
    // indexes 0 and 1 stay valid.
    EXPECT_EQ(line()->points[0], glm::vec2(0));
    EXPECT_EQ(line()->points[1], glm::vec2(0));
    // Reads the panel's own flag, so a closed parent alone would not satisfy the check.
    EXPECT_FALSE(d.findAnywhere("SeferPaneli")->activeSelf());
}

TEST_F(RouteSelection, ClearingForgetsTheChoice) {
    show(scenes::RotaSecimi);
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("25"));
    ASSERT_TRUE(d.press("SecimiTemizle"));
    EXPECT_EQ(colorOf("34"), kWhite);
    EXPECT_EQ(colorOf("25"), kWhite);
    EXPECT_EQ(d.label("BaslangicYazi"), "Başlangıç");
    EXPECT_EQ(d.label("BitisYazi"), "Bitiş");
    EXPECT_FALSE(d.isActive("SeferPaneli"));
    EXPECT_EQ(line()->points[1], glm::vec2(0));
    // The next tap is a start again.
    ASSERT_TRUE(d.press("25"));
    // Green shows that the turn was reset to the start along with the colours.
    EXPECT_EQ(colorOf("25"), kGreen);
    EXPECT_EQ(d.prefInt("Baslangic"), 0) << "clearing stores nothing";
}

TEST_F(RouteSelection, TheBackButtonReturnsToTheMenuWithoutTouchingAHeldPackage) {
    d.setPref("Para", "1000");
    d.setPref("\u0130kram", "1");
    show(scenes::RotaSecimi);
    ASSERT_TRUE(d.press(controls::GeriButonu));
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
    EXPECT_EQ(d.prefInt("Para"), 1000);
    // Opening the refreshment panel sets this to 0, so a remaining 1 shows that leaving by the
    // back button skips that step.
    EXPECT_EQ(d.prefInt("\u0130kram"), 1) << "the refreshment panel never opened";
}

} // namespace
} // namespace sefer::test
