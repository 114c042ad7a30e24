/*
 * Checks the cloud store that keeps its values in an SQLite file of the data directory. Each test
 * saves and loads through SaveNow and LoadNow, which make the call, run one frame and return the
 * answer. Values are kept per player and key and must come back as the same text, also after
 * Reopen. The later tests damage, replace or enlarge the file behind the store's back and check
 * which error is reported and that the file is not overwritten.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "services/ServicesFixture.h"
#include "services/SqliteCloudKeyValueStore.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

constexpr const char* kRecord =
    R"({"SalaryCapIncrease":0.2,"GemAmount":12,"Inventory":[{"ItemID":3,"GamesRemaining":5,"AmountInInventory":1}]})";
constexpr const char* kTimer =
    R"({"FreeSpinTimeString":"2024-03-05 14:07:09","FreeSpinTime":"2024-03-05 14:07:09"})";

// A store in a fresh data directory for a player the test names; Reopen stands for the next run
// of the game on the same device.
class SqliteStoreTest : public testing::ServicesTest {
protected:
    // Offline, the start-up leaves the store's file to the test.
    SqliteStoreTest() {
        Offline();
        StartUp();
        Reopen();
    }

    void Reopen() {
        // The old store goes first, so that its hold on the database file has ended before the new
        // one is made.
        store.reset();
        // The store asks for the player through this function, so a test changes player by
        // assigning playerId, without reopening.
        store = std::make_unique<SqliteCloudKeyValueStore>(*scene, [this] { return playerId; });
    }

    ServiceResult<CloudKeyValueStore::WriteLocks> SaveNow(CloudKeyValueStore::Values values) {
        auto call = store->Save(std::move(values));
        Frames(1);
        // Returns a copy, because the call ends with this function. The one frame above is what
        // makes the result available to dereference.
        return *call.GetResult();
    }
    ServiceResult<CloudKeyValueStore::Values> LoadNow(std::set<std::string> keys) {
        auto call = store->Load(std::move(keys));
        Frames(1);
        return *call.GetResult();
    }
    std::string DatabaseFile() const { return DataFile(SqliteCloudKeyValueStore::kFileName); }

    std::string playerId = "player-1";
    std::unique_ptr<SqliteCloudKeyValueStore> store;
};

TEST_F(SqliteStoreTest, KeysAndJsonValuesSurviveAReopenAndEachSaveGivesANewWriteLock) {
    const auto first = SaveNow({{"player_data", kRecord}, {"free_spin_timer", kTimer}});
    ASSERT_TRUE(first.Succeeded()) << first.Error().Describe();
    EXPECT_THAT(*first.Value(),
                ElementsAre(Pair("free_spin_timer", "1"), Pair("player_data", "1")));
    EXPECT_TRUE(std::filesystem::exists(DatabaseFile()));

    Reopen();
    const auto loaded = LoadNow({"player_data", "free_spin_timer", "missing"});
    ASSERT_TRUE(loaded.Succeeded()) << loaded.Error().Describe();
    EXPECT_THAT(*loaded.Value(),
                ElementsAre(Pair("free_spin_timer", kTimer), Pair("player_data", kRecord)));

    const auto second = SaveNow({{"player_data", R"({"GemAmount":13})"}});
    // Locks count the writes of a key, and the count is kept in the file: 1 before the reopen, 2
    // after it.
    EXPECT_THAT(*second.Value(), ElementsAre(Pair("player_data", "2")));
    EXPECT_THAT(*LoadNow({"player_data"}).Value(),
                ElementsAre(Pair("player_data", R"({"GemAmount":13})")));
}

TEST_F(SqliteStoreTest, TextThatLooksLikeSqlIsStoredAsItStands) {
    const std::string value = R"({"name":"Robert'); DROP TABLE cloud_values;--","q":"\"' OR 1=1"})";
    ASSERT_TRUE(SaveNow({{"player_data", value}}).Succeeded());
    // If this id were pasted into the SQL text, its quotes would close the literal and the
    // condition would match each player's rows. The loads below show that both players keep their
    // own value.
    playerId = "x' OR '1'='1";
    ASSERT_TRUE(SaveNow({{"player_data", "{}"}}).Succeeded());
    EXPECT_THAT(*LoadNow({"player_data"}).Value(), ElementsAre(Pair("player_data", "{}")));
    playerId = "player-1";
    EXPECT_THAT(*LoadNow({"player_data"}).Value(), ElementsAre(Pair("player_data", value)));
}

TEST_F(SqliteStoreTest, EachPlayerSeesOnlyHisOwnKeys) {
    ASSERT_TRUE(SaveNow({{"player_data", kRecord}}).Succeeded());
    playerId = "player-2";
    EXPECT_THAT(*LoadNow({"player_data"}).Value(), IsEmpty());
    // The lock is "1" again although player-1 has already written this key: the count belongs to
    // player and key together.
    EXPECT_THAT(*SaveNow({{"player_data", "{}"}}).Value(), ElementsAre(Pair("player_data", "1")));
}

struct InvalidSave {
    const char* name;
    std::string key;
    std::string value;
    const char* reason;

    friend void PrintTo(const InvalidSave& c, std::ostream* out) { *out << c.name; }
};

class SqliteInvalidSaveTest : public SqliteStoreTest,
                              public ::testing::WithParamInterface<InvalidSave> {};

// A bad entry fails the whole save with a validation error; neither it nor the good entry
// beside it is written, and what was stored before stays.
TEST_P(SqliteInvalidSaveTest, IsRejectedWholeAndStoresNothing) {
    ASSERT_TRUE(SaveNow({{"player_data", kRecord}}).Succeeded());
    // The values are ordered by key, so the bad entry may come before or after the good ones:
    // "timer" follows "other" and "player_data", while the empty key precedes them. A store that
    // wrote entries as it checked them would leave some behind in the "timer" cases.
    const auto rejected =
        SaveNow({{GetParam().key, GetParam().value}, {"player_data", "{}"}, {"other", "1"}});
    ASSERT_FALSE(rejected.Succeeded());
    EXPECT_EQ(rejected.Error().Kind, ServiceErrorKind::Validation);
    EXPECT_THAT(rejected.Error().Message, HasSubstr(GetParam().reason));
    EXPECT_THAT(*LoadNow({"player_data", "other"}).Value(),
                ElementsAre(Pair("player_data", kRecord)));
}

// ValueTooLarge is a valid JSON string, so only its size can get it refused: 1048576 letters and
// two quotes make 1048578 bytes, two over the limit. The limit thus counts the quotes too.
INSTANTIATE_TEST_SUITE_P(
    Entries, SqliteInvalidSaveTest,
    ::testing::Values(
        InvalidSave{"EmptyKey", "", "{}", "invalid key"},
        InvalidSave{"KeyWithSpace", "player data", "{}", "invalid key"},
        InvalidSave{"KeyWithQuote", "x'--", "{}", "invalid key"},
        InvalidSave{"KeyTooLong", std::string(256, 'k'), "{}", "invalid key"},
        InvalidSave{"ValueNotJson", "timer", "{GemAmount: 3}", "is not JSON text"},
        InvalidSave{"ValueEmpty", "timer", "", "is not JSON text"},
        InvalidSave{"ValueTooLarge", "timer",
                    "\"" + std::string(SqliteCloudKeyValueStore::kMaximumValueBytes, 'a') + "\"",
                    "at most"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, LoadOfAnInvalidKeyIsAValidationError) {
    // One bad key fails the whole load; the good key beside it is not answered separately.
    const auto loaded = LoadNow({"player_data", "bad key"});
    ASSERT_FALSE(loaded.Succeeded());
    EXPECT_EQ(loaded.Error().Kind, ServiceErrorKind::Validation);
}

TEST_F(SqliteStoreTest, LongestKeyIsAccepted) {
    const std::string key(SqliteCloudKeyValueStore::kMaximumKeyLength, 'k');
    ASSERT_TRUE(SaveNow({{key, "[]"}}).Succeeded());
    EXPECT_THAT(*LoadNow({key}).Value(), ElementsAre(Pair(key, "[]")));
}

TEST_F(SqliteStoreTest, WithoutASignedInPlayerOrADataDirectoryCallsFailAsOtherErrors) {
    playerId.clear();
    const auto anonymous = SaveNow({{"player_data", "{}"}});
    ASSERT_FALSE(anonymous.Succeeded());
    EXPECT_EQ(anonymous.Error().Kind, ServiceErrorKind::Other);
    EXPECT_THAT(anonymous.Error().Message, HasSubstr("not signed in"));
    // The missing player is noticed before the database is opened, so a refused save does not
    // leave a new file behind.
    EXPECT_FALSE(std::filesystem::exists(DatabaseFile()));

    playerId = "player-1";
    DataDirectory::Clear();
    const auto nowhere = LoadNow({"player_data"});
    ASSERT_FALSE(nowhere.Succeeded());
    EXPECT_EQ(nowhere.Error().Kind, ServiceErrorKind::Other);
    EXPECT_THAT(nowhere.Error().Message, HasSubstr("no data directory"));
}

TEST_F(SqliteStoreTest, DamagedDatabaseFileIsReportedWithItsNameAndLeftAsItIs) {
    const std::string garbage(4096, 'x');
    // The file can still be planted here, after the store was made, because the store opens it
    // only at the first call. The text lacks the header of an SQLite database.
    WriteDataFile(SqliteCloudKeyValueStore::kFileName, garbage);
    const auto saved = SaveNow({{"player_data", "{}"}});
    ASSERT_FALSE(saved.Succeeded());
    EXPECT_EQ(saved.Error().Kind, ServiceErrorKind::Other);
    EXPECT_THAT(saved.Error().Message, HasSubstr(DatabaseFile()));
    EXPECT_EQ(engine::ReadWholeFile(DatabaseFile()), garbage);
}

// A link under the store's name, to a database or to where none is yet, is never followed:
// neither gets the account's writes.
TEST_F(SqliteStoreTest, ALinkInPlaceOfTheStoreIsNotFollowed) {
    const std::string elsewhere = DataFile("elsewhere");
    std::filesystem::create_directories(elsewhere);
    for (const std::string& target : {elsewhere + "/other.db", elsewhere + "/none.db"}) {
        SCOPED_TRACE(target);
        if (target.ends_with("other.db")) {
            sqlite3* other = nullptr;
            ASSERT_EQ(sqlite3_open(target.c_str(), &other), SQLITE_OK);
            sqlite3_close(other);
        }
        const bool existed = std::filesystem::exists(target);
        const auto before = std::filesystem::exists(target) ? std::filesystem::file_size(target) : 0;
        // Takes away the link of the previous round, as create_symlink fails when the name is in
        // use. Removing a link leaves its target alone, so other.db is still there.
        std::filesystem::remove(DatabaseFile());
        std::filesystem::create_symlink(target, DatabaseFile());
        Reopen();
        const auto saved = SaveNow({{"player_data", "{}"}});
        ASSERT_FALSE(saved.Succeeded());
        EXPECT_THAT(saved.Error().Message, HasSubstr(DatabaseFile() + " is a link"));
        // For none.db the link points at nothing, and an open that followed it would create the
        // target. Its continued absence shows that this did not happen.
        EXPECT_EQ(std::filesystem::exists(target), existed);
        if (existed) {
            EXPECT_EQ(std::filesystem::file_size(target), before);
        }
    }
}

// SQLite takes an empty file for a new database: the account it held is gone, and that is
// said rather than passed over.
TEST_F(SqliteStoreTest, AnEmptyStoreFileIsReported) {
    WriteDataFile(SqliteCloudKeyValueStore::kFileName, "");
    engine::LogCapture log;
    // The loss is only logged; the load itself succeeds, so the capture has to be in place before
    // this call.
    const auto loaded = LoadNow({"player_data"});
    EXPECT_TRUE(loaded.Succeeded());
    EXPECT_TRUE(log.Contains(DatabaseFile() + " is empty (0 bytes): the account data it held is "
                                              "lost"));
}

// A value larger than the store ever writes (from a damaged or foreign file) is refused from
// its size before it is copied out.
TEST_F(SqliteStoreTest, AStoredValueLargerThanAnyWrittenIsRefused) {
    ASSERT_TRUE(SaveNow({{"player_data", kRecord}}).Succeeded());
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &database), SQLITE_OK);
    // hex() gives two digits for each zero byte, so the value becomes 2 x 1048576 digits and two
    // quotes, 2097154 bytes. It is still a JSON string, which leaves its size as the reason to
    // refuse it.
    const std::string grow = "UPDATE cloud_values SET value = '\"' || hex(zeroblob(" +
                             std::to_string(SqliteCloudKeyValueStore::kMaximumValueBytes) +
                             ")) || '\"'";
    EXPECT_EQ(sqlite3_exec(database, grow.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
    const auto loaded = LoadNow({"player_data"});
    ASSERT_FALSE(loaded.Succeeded());
    // The file can be read and only the value is out of bounds, so the kind is Validation, where a
    // damaged file gives Other.
    EXPECT_EQ(loaded.Error().Kind, ServiceErrorKind::Validation);
    EXPECT_THAT(loaded.Error().Message, HasSubstr("bytes, more than the 1048576 a value may hold"));
}

TEST_F(SqliteStoreTest, AnswersComeAtTheNextFrameInCallOrder) {
    auto save = store->Save({{"player_data", kRecord}});
    // Asked for before the save has been answered. It still finds the record, because the save's
    // work comes first in the same frame.
    auto load = store->Load({"player_data"});
    EXPECT_FALSE(save.IsDone());
    EXPECT_FALSE(load.IsDone());
    Frames(1);
    ASSERT_TRUE(load.IsDone());
    EXPECT_THAT(*load.GetResult()->Value(), ElementsAre(Pair("player_data", kRecord)));
}

}  // namespace
}  // namespace cw
