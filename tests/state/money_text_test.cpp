// Every amount of money reads the same way: dots between the thousands and " TL", whatever the locale.

#include "state/money_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace sefer::test {
namespace {

TEST(MoneyText, DotsBetweenTheThousandsWhateverTheLocale) {
    // The locale the environment names is English here; money still reads the Turkish way.
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    const struct {
        std::int64_t lira;
        const char* text;
    } cases[] = {
        {0, "0 TL"},
        {500, "500 TL"},
        {999, "999 TL"},
        {1000, "1.000 TL"},
        {2700, "2.700 TL"},
        {40000, "40.000 TL"},
        {1234567, "1.234.567 TL"},
        {-500, "-500 TL"},
        {-2700, "-2.700 TL"},
        {std::numeric_limits<std::int32_t>::max(), "2.147.483.647 TL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paraYazisi(c.lira), c.text) << c.lira;
    ::unsetenv("LC_ALL");
}

} // namespace
} // namespace sefer::test
