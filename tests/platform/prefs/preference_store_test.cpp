// The rules every preference store keeps, run over the memory store and the SQLite store alike. For the
// SQLite store "reopen" closes the file and opens it again, so each case also checks what survives a restart.

#include "platform/core/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

struct MemoryBackend {
    std::unique_ptr<PreferenceStore> open() { return std::make_unique<MemoryPreferenceStore>(); }
    std::unique_ptr<PreferenceStore> reopen(std::unique_ptr<PreferenceStore> store) { return store; }
};

struct SqliteBackend {
    test::TempDir dir;
    Log log;

    std::unique_ptr<PreferenceStore> open() { return SqlitePreferenceStore::open(dir / "prefs.db", log); }
    std::unique_ptr<PreferenceStore> reopen(std::unique_ptr<PreferenceStore> store) {
        store.reset();
        return open();
    }
};

template <class Backend> class PreferenceStoreTest : public ::testing::Test {
protected:
    void reopen() { store = backend.reopen(std::move(store)); }

    Backend backend;
    std::unique_ptr<PreferenceStore> store = backend.open();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferenceStoreTest, Backends);

TYPED_TEST(PreferenceStoreTest, AbsentKeysReadAsZeroAndEmptyText) {
    this->store->setInt("34", 1);
    this->reopen();
    EXPECT_EQ(this->store->getInt("6"), 0);
    EXPECT_EQ(this->store->getString("Otobus"), "");
    EXPECT_EQ(this->store->getInt("3"), 0) << "a prefix of a stored key is another key";
    EXPECT_EQ(this->store->getInt("340"), 0) << "an extension of a stored key is another key";
}

TYPED_TEST(PreferenceStoreTest, ValuesReadBackAfterReopenAndListSortedByKey) {
    using std::string_literals::operator""s;
    // Given in the order entries() must list them: byte order of the UTF-8 keys.
    const std::vector<PreferenceEntry> expected = {
        {"", 5}, // the empty key is a key like any other
        {"25", 1},
        {"34", 1},
        {"Ikram", 2},                                    // plain capital I
        {"I\xCC\x87kram", 4},                            // "I" + U+0307 looks like "İkram": not normalised
        {"KAZANC", std::numeric_limits<int32_t>::max()}, // the ends of the 32-bit range
        {"Para", std::numeric_limits<int32_t>::min()},
        {"SecilenFirma", ""s},                              // empty text is a stored text, not absence
        {"a\0b"s, 8},                                       // a key with a zero byte keeps its full length
        {"ikram", 3},                                       // case is not folded
        {"Ödül", "Sefer İstanbul→Erzurum: çğıöşü ÇĞİÖŞÜ"s}, // Turkish letters in key and text
        {"İkram", 1},                                       // capital dotted I, U+0130
    };
    for (const auto& entry : expected) {
        if (const auto* number = std::get_if<int32_t>(&entry.value))
            this->store->setInt(entry.key, *number);
        else
            this->store->setString(entry.key, std::get<std::string>(entry.value));
    }
    this->reopen();

    for (const auto& entry : expected) {
        SCOPED_TRACE(entry.key);
        if (const auto* number = std::get_if<int32_t>(&entry.value)) {
            EXPECT_EQ(this->store->getInt(entry.key), *number);
            EXPECT_EQ(this->store->getString(entry.key), "") << "an integer reads as empty text";
        } else {
            EXPECT_EQ(this->store->getString(entry.key), std::get<std::string>(entry.value));
            EXPECT_EQ(this->store->getInt(entry.key), 0) << "a text reads as integer 0";
        }
    }
    EXPECT_EQ(this->store->entries(), expected);
    EXPECT_EQ(this->store->getInt("a"), 0) << "the key with a zero byte must not be cut at it";
}

TYPED_TEST(PreferenceStoreTest, WritingTheOtherTypeReplacesTheValue) {
    this->store->setInt("Otobus", 7);
    this->store->setString("Otobus", "Serta");
    this->store->setString("Para", "yüz");
    this->store->setInt("Para", 100);
    this->reopen();
    EXPECT_EQ(this->store->getInt("Otobus"), 0);
    EXPECT_EQ(this->store->getString("Otobus"), "Serta");
    EXPECT_EQ(this->store->getInt("Para"), 100);
    EXPECT_EQ(this->store->getString("Para"), "");
    EXPECT_EQ(this->store->entries(), (std::vector<PreferenceEntry>{{"Otobus", "Serta"}, {"Para", 100}}));

    this->store->setInt("Para", 7);
    this->reopen();
    EXPECT_EQ(this->store->getInt("Para"), 7) << "the last write wins";
}

TYPED_TEST(PreferenceStoreTest, TransactionWritesAreSeenAtOnceAndKeptTogether) {
    this->store->transaction([&] {
        this->store->setInt("IlkGiris", 1);
        this->store->setInt("Para", 100);
        EXPECT_EQ(this->store->getInt("Para"), 100) << "reads inside the transaction see its writes";
        this->store->transaction([&] { this->store->setString("Otobus", "Serta"); });
        this->store->setInt("Para", 150);
    });
    this->reopen();
    EXPECT_EQ(this->store->entries(),
              (std::vector<PreferenceEntry>{{"IlkGiris", 1}, {"Otobus", "Serta"}, {"Para", 150}}));
}

TYPED_TEST(PreferenceStoreTest, ThrowingTransactionLeavesEveryValueAsBefore) {
    this->store->setInt("Para", 7);
    this->store->setString("Otobus", "Serta");
    EXPECT_THROW(this->store->transaction([&] {
        this->store->setInt("Para", 500);
        this->store->setInt("Otobus", 3); // replaces the type
        // A nested call joins the outer one, so its writes go back with it.
        this->store->transaction([&] { this->store->setInt("İkram", 1); });
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    const std::vector<PreferenceEntry> before = {{"Otobus", "Serta"}, {"Para", 7}};
    EXPECT_EQ(this->store->entries(), before);
    this->reopen();
    EXPECT_EQ(this->store->entries(), before);

    this->store->setInt("Para", 8);
    this->reopen();
    EXPECT_EQ(this->store->getInt("Para"), 8) << "the store keeps working after the throw";
}

} // namespace
} // namespace engine
