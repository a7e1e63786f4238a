// The province table: 81 provinces in plate-code order, their names spelt as the game shows them, and
// centres that lie where the provinces are.

#include "state/provinces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string_view>

namespace sefer::test {
namespace {

TEST(Provinces, EightyOneInPlateCodeOrderEachNamedOnce) {
    ASSERT_EQ(provinces().size(), 81u);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < provinces().size(); ++i) {
        const Province& p = provinces()[i];
        // Plate 34 has to sit at index 33, because a lookup by plate - 1, like the one in the last
        // test, reads the table without searching.
        EXPECT_EQ(p.plate, int(i) + 1);
        EXPECT_FALSE(p.name.empty()) << p.plate;
        // For a name already in the set, insert gives false in second, so the failure names the
        // repeated province.
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        EXPECT_GT(p.population, 0) << p.name;
    }
}

TEST(Provinces, SpellsTheNamesAsTheGameDoes) {
    const struct {
        int plate;
        const char* name;
    } cases[] = {
        {1, "Adana"},      {3, "Afyon"},   {6, "Ankara"},    {17, "Çanakkale"}, {25, "Erzurum"},
        {32, "Isparta"},   {33, "Mersin"}, {34, "İstanbul"}, {35, "İzmir"},     {46, "Kahramanmaraş"},
        {63, "Şanlıurfa"}, {73, "Şırnak"}, {76, "Iğdır"},    {81, "Düzce"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(provinceName(c.plate), c.name) << c.plate;
    // The plain capital I (U+0049) and the dotted one (U+0130) are different letters.
    EXPECT_EQ(provinceName(32).substr(0, 1), "I");
    EXPECT_EQ(provinceName(34).substr(0, 2), "\u0130");
    // Plates outside 1 to 81 give an empty name; the smallest int is among them because plate - 1
    // would overflow on it.
    for (int plate : {0, -1, 82, std::numeric_limits<int>::min()})
        EXPECT_EQ(provinceName(plate), "") << plate;
}

TEST(Provinces, CentresLieInTurkeyWhereTheCitiesAre) {
    // This box is coarse: Ankara's pair swapped would fail, as 32.86 is below 35.8, but a swap
    // with both values between 35.8 and 42.2 would pass.
    for (const Province& p : provinces()) {
        EXPECT_TRUE(p.latitude > 35.8f && p.latitude < 42.2f) << p.name << " " << p.latitude;
        EXPECT_TRUE(p.longitude > 25.6f && p.longitude < 44.9f) << p.name << " " << p.longitude;
    }
    const struct {
        int plate;
        float latitude;
        float longitude;
    } known[] = {{6, 39.93f, 32.86f}, {22, 41.68f, 26.56f}, {34, 41.01f, 28.98f}, {65, 38.49f, 43.38f}};
    for (const auto& k : known) {
        const Province& p = provinces()[std::size_t(k.plate - 1)];
        // A tolerance of 0.05 degrees is about 5.5 km north to south.
        EXPECT_NEAR(p.latitude, k.latitude, 0.05f) << p.name;
        EXPECT_NEAR(p.longitude, k.longitude, 0.05f) << p.name;
    }
}

} // namespace
} // namespace sefer::test
