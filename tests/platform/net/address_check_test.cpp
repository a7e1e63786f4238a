// The address check in front of every transfer: which schemes pass, and what curl is handed.

#include "platform/net/address_check.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FetchableAddress, KeepsWellFormedAddressesAndEncodesTypedPaths) {
    struct Case {
        const char* given;
        const char* handed; ///< what curl gets; nullptr when refused
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/paket.txt", "http://127.0.0.1:8080/paket.txt"},    // unchanged
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},                // unchanged
        {"HTTPS://example.org/", "https://example.org/"},                          // scheme lower-cased
        {"file:///home/oyuncu/a b/ş.jpg", "file:///home/oyuncu/a%20b/%c5%9f.jpg"}, // typed path encoded
        {"file:///home/oyuncu/a%20b.jpg", "file:///home/oyuncu/a%20b.jpg"},        // escapes kept once
        {"ftp://example.org/a", nullptr},                                          // scheme refused
        {"gopher://example.org/", nullptr},                                        // scheme refused
        {"C:/Skins/paket.txt", nullptr},                                           // no scheme we allow
        {"example.org/paket.txt", nullptr},                                        // no scheme at all
        {"http://exa mple.org/", nullptr},                                         // a space in a host
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const std::optional<std::string> handed = fetchableAddress(c.given);
        if (c.handed == nullptr) {
            EXPECT_FALSE(handed.has_value()) << *handed;
        } else {
            ASSERT_TRUE(handed.has_value());
            EXPECT_EQ(*handed, c.handed);
        }
    }
}

} // namespace
} // namespace engine
