/*
 * Drives CloudSaveManager through headless runs of the game against a fake sign-in and a fake
 * cloud store. A test prepares the stored texts, the wallet or the next failure, signs in, lets
 * frames pass so that answers arrive, and then compares the wallet, the store, the save count and
 * the log. The fixture can end a run and start another on the same device: the cloud's contents,
 * the data folder and the log carry over, while the wallet, the manager and the fakes are new.
 * Preparation has to come before the sign-in, since that is what starts the load of the account.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "economy/CloudSaveData.h"
#include "economy/GameItem.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "model/RecordsFixture.h"
#include "persistence/CloudJson.h"
#include "persistence/CloudSaveManager.h"
#include "services/DataDirectory.h"
#include "services/FakeCloudKeyValueStore.h"
#include "services/FakeSignInService.h"
#include "services/ReachabilityService.h"
#include "services/Services.h"
#include "support/GameSceneFixture.h"

namespace cw {

// Readable failure messages for records.
static void PrintTo(const CloudSaveData& record, std::ostream* out) {
    *out << CloudSaveDataToJson(record);
}

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// None of these phrases is contained in another, so counting the gifts given does not also count
// the line about a gift already given.
constexpr const char* kWelcomeGiven = "Welcome gems gifted";
constexpr const char* kWelcomeAlreadyGiven = "Welcome gems already gifted";
constexpr const char* kTimerNotRetrieved = "Free Spin Timer not yet retrieved. Trying again.";

CloudSaveData Record(float salaryCapIncrease, int gems, std::vector<OwnedGameItem> items = {}) {
    return CloudSaveData(salaryCapIncrease, gems, items);
}

// Items made here differ only by the id, which is what the tests look for in the wallet.
GameItem Item(int id) {
    return GameItem(ItemType::Shoes, BallType::Gold, id, id, "Item", {{Skill::Speed, 1}});
}

// One device: a data directory with its preference file, and runs of the game on it. Each run is
// a headless game whose service hub has a fake sign-in and a fake cloud store; the device is
// offline for the start-up, so the test signs in as the start-up would. The cloud's contents
// carry over from run to run, as the cloud's would.
class CloudSaveManagerTest : public ::testing::Test {
protected:
    // The folder, the data directory and the preferences file must be in place before StartRun,
    // because the game built there uses them. Members with initialisers, such as the clock, are
    // ready before this body runs.
    CloudSaveManagerTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // The names of parameterised tests contain slashes, which would otherwise turn one test's
        // folder into several nested ones.
        std::replace(name.begin(), name.end(), '/', '_');
        dataFolder = std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR) / "cloud" / name;
        // Leftovers of an earlier execution go first; a kept record of the welcome gift would
        // change what the first sign-in does.
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        DataDirectory::Set(dataFolder.string());
        engine::Preferences::SetFile((dataFolder / "preferences.txt").string());
        StartRun();
    }
    // The game goes first, while its preferences file and data directory are still set, so nothing
    // it does on the way out lands elsewhere.
    ~CloudSaveManagerTest() override {
        play.reset();
        engine::Preferences::SetFile("");
        DataDirectory::Clear();
    }

    // A new run on the same device; the cloud keeps what it held.
    void StartRun() {
        // This must be a copy taken before the reset, because the store belongs to the run that is
        // about to be destroyed. On the first call there is no store yet and cloudAtStart is used.
        CloudKeyValueStore::Values cloud = store != nullptr ? store->Stored() : cloudAtStart;
        play.reset();
        GameSceneOptions options = testing::PlayScene::Options(testing::UniformConfig());
        // The first frame is held back so that the manager has its manual clock before any frame
        // runs; Frames(1) at the end then runs it.
        options.runFirstFrame = false;
        // The lambda refers to the local variable cloud, so it must be called before StartRun
        // returns.
        options.configureServices = [this, &cloud](Services& hub) {
            engine::Scene& running = *hub.GetScene();
            auto signInService = std::make_unique<FakeSignInService>(running);
            // The plain pointer is taken before ownership moves to the hub. It is valid until the
            // next StartRun or until the service is replaced.
            signIn = signInService.get();
            hub.SetSignIn(std::move(signInService));
            auto storeService = std::make_unique<FakeCloudKeyValueStore>(running);
            store = storeService.get();
            hub.SetCloudStore(std::move(storeService));
            // Values put in with SetStored are not counted as saves, so SaveCount covers what the
            // current run itself wrote.
            for (const auto& [key, value] : cloud) {
                store->SetStored(key, value);
            }
            hub.SetReachability(std::make_unique<FakeReachabilityService>(false));
        };
        play = std::make_unique<testing::PlayScene>(std::move(options));
        // These pointers lead into the new game and replace those of the last run, which died with
        // it.
        scene = &play->Scene().Scene();
        services = &play->Scene().ServiceHub();
        wallet = &play->Game();
        manager = &play->Context().CloudSaves();
        manager->SetClock(clock);
        Frames(1);
    }

    // Services answer during ticks, so a call made by a test has its result only after some
    // frames. Each frame is a tenth of a second of game time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->Tick(0.1f);
        }
    }
    // The sign-in of ServicesInitializing, and the frames until the account has arrived.
    void SignIn() {
        signIn->Initialize();
        signIn->SignInAnonymously();
        // Six frames cover the chain of answers from sign-in through load to a possible gift and
        // its save.
        Frames(6);
    }
    // Puts the record straight into the store, past the manager, as if an earlier run or another
    // device had written it.
    void StoreRecord(const CloudSaveData& record) {
        store->SetStored(CloudSaveManager::kPlayerDataKey, CloudSaveDataToJson(record));
    }
    // Gives nullopt when no record is stored. A text that cannot be read marks the test as failed
    // but does not stop it, so this is not meant for tests that store damaged text.
    std::optional<CloudSaveData> StoredRecord() const {
        const auto text = store->StoredValue(CloudSaveManager::kPlayerDataKey);
        if (!text) {
            return std::nullopt;
        }
        const CloudSaveDataRead read = ReadCloudSaveData(*text, "stored");
        EXPECT_TRUE(read.Ok()) << read.error;
        return read.record;
    }
    // Sets the device's flag for the welcome gift, so that gem counts and save counts show just
    // what the test itself does. It has to be called before SignIn.
    static void GiftAlreadyGiven() { engine::Preferences::SetInt("Welcome_gems", 1); }

    // Fifteen frames, or 1.5 seconds of game time, must be enough for all the tries of a read. A
    // read that gives up still answers with an empty optional, which is why the value is used
    // without a check for an error.
    std::optional<TimeObject> LoadTimeNow() {
        auto call = manager->LoadTime();
        Frames(15);
        EXPECT_TRUE(call.IsDone());
        return call.IsDone() ? *call.GetResult()->Value() : std::nullopt;
    }

    std::filesystem::path dataFolder;
    // Lives as long as the fixture, so its counts span all runs of a test: a gift given in the
    // first run still counts as 1 after the second.
    engine::LogCapture log;
    // Shared with the manager of each run, so the time a test sets carries over when a new run
    // starts.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(0);
    CloudKeyValueStore::Values cloudAtStart;
    // Owns the game that the pointers below lead into.
    std::unique_ptr<testing::PlayScene> play;
    engine::Scene* scene = nullptr;
    Services* services = nullptr;
    FakeSignInService* signIn = nullptr;
    FakeCloudKeyValueStore* store = nullptr;
    GameManager* wallet = nullptr;
    CloudSaveManager* manager = nullptr;
};

// A new account is stored with no gems and gets no gift in that run. The gift follows in the first
// run that finds a stored record, and it is given once.
TEST_F(CloudSaveManagerTest, NewAccountIsStoredAndTheWelcomeGiftFollowsOncePerDevice) {
    SignIn();
    EXPECT_TRUE(log.Contains("There is no such key as player_data!"));
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_EQ(StoredRecord(), Record(0.0f, 0));
    EXPECT_EQ(wallet->GetGems(), 0);
    EXPECT_FALSE(log.Contains(kWelcomeGiven));
    EXPECT_EQ(manager->GetAccountState(), CloudSaveManager::AccountState::Loaded);

    // The next run finds the record and gives the gift, which is stored at once.
    StartRun();
    SignIn();
    EXPECT_EQ(wallet->GetGems(), CloudSaveManager::kWelcomeGems);
    EXPECT_EQ(log.Count(kWelcomeGiven), 1);
    EXPECT_EQ(engine::Preferences::GetInt("Welcome_gems"), 1);
    // One save in this run, that of the gift. The save of the first run was counted by a store
    // that is gone.
    EXPECT_EQ(store->SaveCount(), 1);
    EXPECT_EQ(StoredRecord(), Record(0.0f, 10));

    // Once given on this device, never again.
    StartRun();
    SignIn();
    EXPECT_EQ(wallet->GetGems(), 10);
    EXPECT_EQ(log.Count(kWelcomeGiven), 1);
    EXPECT_TRUE(log.Contains(kWelcomeAlreadyGiven));
    EXPECT_EQ(store->SaveCount(), 0);
}

// What can happen to the preferences file between two runs on one device.
struct PreferencesDamage {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    // What the next start logs about it, or nullptr for nothing.
    const char* logged;
};

void PrintTo(const PreferencesDamage& damage, std::ostream* out) {
    *out << damage.name;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file when
    // the function returns. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// WithParamInterface adds the parameter to a fixture that is already a Test; TestWithParam would
// bring in a second Test base.
class WelcomeGiftAfterDamage : public CloudSaveManagerTest,
                               public ::testing::WithParamInterface<PreferencesDamage> {};

// The gift is given once per device: a damaged, emptied or lost preferences file does not give
// it again, and the damage is reported.
TEST_P(WelcomeGiftAfterDamage, IsNotGivenAgain) {
    StoreRecord(Record(0.0f, 0));
    SignIn();
    ASSERT_EQ(wallet->GetGems(), CloudSaveManager::kWelcomeGems);
    const std::filesystem::path preferences = dataFolder / "preferences.txt";
    // The preferences let go of the file before it is damaged, so that setting it again below
    // reads it anew.
    engine::Preferences::SetFile("");
    GetParam().damage(preferences);

    {
        // A capture of its own holds just what reopening the file logs. Its scope ends before the
        // next run, whose lines are looked up in the fixture's log.
        engine::LogCapture restart;
        engine::Preferences::SetFile(preferences.string());
        if (GetParam().logged != nullptr) {
            EXPECT_TRUE(restart.Contains(GetParam().logged));
        }
        // On Linux "Success" is the system's text for error code zero, so finding it would mean
        // that a message was built from an error that had not been set.
        for (const engine::LogLine& line : restart.Lines()) {
            EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("Success")));
        }
    }
    StartRun();
    SignIn();
    // Still the one gift from before the damage, as this log covers both runs.
    EXPECT_EQ(log.Count(kWelcomeGiven), 1);
    EXPECT_TRUE(log.Contains(kWelcomeAlreadyGiven));
    EXPECT_EQ(wallet->GetGems(), CloudSaveManager::kWelcomeGems);
    EXPECT_EQ(store->SaveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    CloudSaveManager, WelcomeGiftAfterDamage,
    ::testing::Values(
        PreferencesDamage{"Deleted",
                          [](const std::filesystem::path& file) { std::filesystem::remove(file); },
                          nullptr},
        PreferencesDamage{"Emptied", [](const std::filesystem::path& file) { WriteText(file, ""); },
                          nullptr},
        PreferencesDamage{"Garbage",
                          [](const std::filesystem::path& file) {
                              // The length is given because a string made from the pointer alone
                              // would end at the zero byte. The 21 bytes are the first line with
                              // its line break, 17 in all, then three control bytes and one z.
                              WriteText(file, std::string("Welcome_gems=yes\n\x01\x02\0zz", 21));
                          },
                          "preferences.txt, line 1: \"Welcome_gems=yes\" is not a flag line"},
        PreferencesDamage{"ValueOutOfRange",
                          [](const std::filesystem::path& file) {
                              // The line has the right form, but its value does not fit a 32-bit
                              // integer.
                              WriteText(file, "Welcome_gems=99999999999999\n");
                          },
                          "line 1: \"Welcome_gems=99999999999999\" is not a flag line"},
        PreferencesDamage{"AFolderInItsPlace",
                          [](const std::filesystem::path& file) {
                              // The file has to go first, as a folder cannot be created under a
                              // name that a file holds.
                              std::filesystem::remove(file);
                              std::filesystem::create_directory(file);
                          },
                          "preferences.txt: it is a folder, which is not a regular file"}),
    [](const ::testing::TestParamInfo<PreferencesDamage>& info) { return info.param.name; });

// Folders planted where the gift's two records are kept make both writes fail; the gift waits
// for a start that can record it instead of coming again at every start.
TEST_F(CloudSaveManagerTest, WelcomeGiftThatCannotBeRecordedIsNotGiven) {
    StoreRecord(Record(0.0f, 0));
    // The folders take the names of the two lock files, one for the preferences and one for the
    // separate record of the gift.
    std::filesystem::create_directory(dataFolder / "preferences.txt.lock");
    std::filesystem::create_directory(dataFolder / "Welcome_gems.fact.lock");
    for (int run = 0; run < 3; ++run) {
        StartRun();
        engine::Preferences::SetFile((dataFolder / "preferences.txt").string());
        SignIn();
        EXPECT_EQ(wallet->GetGems(), 0) << "run " << run;
    }
    EXPECT_EQ(log.Count(kWelcomeGiven), 0);
    EXPECT_TRUE(log.Contains("Welcome gems not gifted"));

    // Once one of the records can be kept, the gift comes, and only once.
    std::filesystem::remove(dataFolder / "Welcome_gems.fact.lock");
    // The preferences still cannot be written, so the record beside them has to do alone: the
    // first run gives the gift and the second must find it noted there.
    for (int run = 0; run < 2; ++run) {
        StartRun();
        engine::Preferences::SetFile((dataFolder / "preferences.txt").string());
        SignIn();
    }
    EXPECT_EQ(log.Count(kWelcomeGiven), 1);
    EXPECT_EQ(wallet->GetGems(), CloudSaveManager::kWelcomeGems);
}

// Gems in the wallet before the sign-in, gems in the stored record, and the balance that must
// result, which is the higher of the two.
struct BalanceCase {
    int inMemory;
    int stored;
    int expected;

    friend void PrintTo(const BalanceCase& c, std::ostream* out) {
        *out << "in memory " << c.inMemory << ", stored " << c.stored;
    }
};

class CloudBalanceTest : public CloudSaveManagerTest,
                         public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(CloudBalanceTest, StoredRecordFillsTheWalletWithoutLoweringTheBalance) {
    GiftAlreadyGiven();
    // The balance is set without a save and before the sign-in, as gems the wallet holds when the
    // record arrives.
    wallet->SetGems(GetParam().inMemory, false);
    StoreRecord(Record(0.2f, GetParam().stored, {OwnedGameItem(4, 12, 2), OwnedGameItem(7, 3, 1)}));
    SignIn();
    EXPECT_EQ(wallet->GetGems(), GetParam().expected);
    ASSERT_EQ(wallet->GetItems().size(), 2u);
    EXPECT_EQ(wallet->GetItems()[0].GetItemID(), 4);
    EXPECT_EQ(wallet->GetItems()[0].GetGamesRemaining(), 12);
    EXPECT_EQ(wallet->GetItems()[0].GetAmountInInventory(), 2);
    EXPECT_EQ(wallet->GetSalaryCapIncrease(), 0.2f);
    // Applying the record stores nothing.
    EXPECT_EQ(store->SaveCount(), 0);
}

// With 12 in memory, a stored 5 leaves 12 and a stored 30 raises it to 30. The two amounts are not
// added up.
INSTANTIATE_TEST_SUITE_P(Balances, CloudBalanceTest,
                         ::testing::Values(BalanceCase{12, 5, 12}, BalanceCase{12, 30, 30},
                                           BalanceCase{0, 0, 0}));

// The text has no Inventory field, which is not the same as an empty list, so item 3 stays while
// the gems are taken from the record.
TEST_F(CloudSaveManagerTest, RecordWithoutAnInventoryKeepsTheWalletsItems) {
    GiftAlreadyGiven();
    wallet->AddItem(Item(3));
    store->SetStored(CloudSaveManager::kPlayerDataKey, R"({"GemAmount":7})");
    SignIn();
    EXPECT_EQ(wallet->GetGems(), 7);
    ASSERT_EQ(wallet->GetItems().size(), 1u);
    EXPECT_EQ(wallet->GetItems()[0].GetItemID(), 3);
}

TEST_F(CloudSaveManagerTest, SecondSignInOfARunNeitherLoadsAgainNorGivesTheGiftAgain) {
    StoreRecord(Record(0.2f, 20));
    SignIn();
    SignIn();
    EXPECT_EQ(signIn->SignInCount(), 2);
    EXPECT_EQ(store->LoadCount(), 1);
    // Applying the record twice would count the bought increase twice.
    EXPECT_EQ(wallet->GetSalaryCapIncrease(), 0.2f);
    // 20 stored gems and 10 given. A second gift would make it 40.
    EXPECT_EQ(wallet->GetGems(), 30);
    EXPECT_EQ(log.Count(kWelcomeGiven), 1);
    EXPECT_EQ(store->SaveCount(), 1);
}

// The answers are held back, so the second sign-in falls into the time when the load is under way
// and the account does not yet count as loaded. Once they are released, the increase must have
// been applied a single time.
TEST_F(CloudSaveManagerTest, SignedInNotificationsDuringTheLoadStartNoSecondLoad) {
    GiftAlreadyGiven();
    StoreRecord(Record(0.2f, 20));
    store->Answers().HoldAnswers();
    SignIn();
    signIn->SignInAnonymously();
    Frames(3);
    store->Answers().ReleaseAnswers();
    Frames(6);
    EXPECT_EQ(store->LoadCount(), 1);
    EXPECT_EQ(wallet->GetSalaryCapIncrease(), 0.2f);
}

// Each wallet operation that changes the account, and how many writes it must cause.
struct WalletChange {
    const char* name;
    std::function<void(GameManager&)> change;
    int writes;

    friend void PrintTo(const WalletChange& c, std::ostream* out) { *out << c.name; }
};

class CloudWalletChangeTest : public CloudSaveManagerTest,
                              public ::testing::WithParamInterface<WalletChange> {};

// The stored text is read back and compared with the whole wallet, so a write that held just the
// changed value would fail here.
TEST_P(CloudWalletChangeTest, CausesOneWriteOfTheWholeRecordPerChange) {
    GiftAlreadyGiven();
    StoreRecord(Record(0.2f, 100, {OwnedGameItem(1, 4, 2)}));
    SignIn();
    ASSERT_EQ(store->SaveCount(), 0);
    // Taken after the sign-in, when wallet and store agree. A change that must cause no write has
    // to leave the store at this state.
    const CloudSaveData before = wallet->MakeSnapshot();
    GetParam().change(*wallet);
    Frames(2);
    EXPECT_EQ(store->SaveCount(), GetParam().writes);
    EXPECT_EQ(StoredRecord(), GetParam().writes > 0 ? wallet->MakeSnapshot() : before);
}

// The wallet starts with 100 gems and two of item 1, so spending 78 succeeds and spending 500
// fails without a write. SetGems writes or not according to its second argument.
INSTANTIATE_TEST_SUITE_P(
    Changes, CloudWalletChangeTest,
    ::testing::Values(
        WalletChange{"AddToGems", [](GameManager& w) { w.AddToGems(5); }, 1},
        WalletChange{"Spend", [](GameManager& w) { EXPECT_TRUE(w.CheckBuyItem(78)); }, 1},
        WalletChange{"FailedPurchase", [](GameManager& w) { EXPECT_FALSE(w.CheckBuyItem(500)); },
                     0},
        WalletChange{"SetGemsSaving", [](GameManager& w) { w.SetGems(300, true); }, 1},
        WalletChange{"SetGemsQuiet", [](GameManager& w) { w.SetGems(300, false); }, 0},
        WalletChange{"ItemGained", [](GameManager& w) { w.AddItem(Item(9)); }, 1},
        WalletChange{"ItemUsed", [](GameManager& w) { w.RemoveItem(w.GetItems()[0]); }, 1},
        WalletChange{"SalaryCapBought",
                     [](GameManager& w) {
                         w.SetSalaryCapIncrease(GameManager::kSalaryCapIncreasePerPurchase, true);
                     },
                     1},
        WalletChange{"SeasonStartReset", [](GameManager& w) { w.ResetSalaryCapIncrease(); }, 1},
        WalletChange{"ThreeChanges",
                     [](GameManager& w) {
                         // Three changes in a row make three writes; they are not merged into one,
                         // even though no frame passes between them. The last one holds 98 gems
                         // and the new item.
                         w.AddToGems(1);
                         w.AddItem(Item(2));
                         w.AddToGems(-3);
                     },
                     3}),
    [](const auto& info) { return std::string(info.param.name); });

// Until the account has loaded, the manager saves no wallet change, as that would replace the
// stored 40 gems with the 5 of a wallet that knows nothing of them. After the sign-in the higher
// balance counts, so the result is 40 and not 45.
TEST_F(CloudSaveManagerTest, WalletChangesBeforeTheAccountIsLoadedDoNotOverwriteIt) {
    GiftAlreadyGiven();
    StoreRecord(Record(0.4f, 40));
    wallet->AddToGems(5);
    wallet->AddItem(Item(1));
    Frames(2);
    EXPECT_EQ(store->SaveCount(), 0);
    EXPECT_EQ(StoredRecord(), Record(0.4f, 40));
    SignIn();
    EXPECT_EQ(wallet->GetGems(), 40);
}

// A record that is present but cannot be read is not treated as a missing one: no fresh record is
// written, no gift is given and later wallet changes are not saved, so the stored text stays as it
// was.
TEST_F(CloudSaveManagerTest, UnreadableRecordIsReportedKeptAndNotOverwritten) {
    const std::string damaged = R"({"GemAmount":"lots","Inventory":[]})";
    store->SetStored(CloudSaveManager::kPlayerDataKey, damaged);
    wallet->SetGems(3, false);
    SignIn();
    EXPECT_EQ(manager->GetAccountState(), CloudSaveManager::AccountState::Unreadable);
    EXPECT_TRUE(log.Contains("player_data: GemAmount must be a whole number"));
    EXPECT_EQ(wallet->GetGems(), 3);
    EXPECT_FALSE(log.Contains(kWelcomeGiven));
    wallet->AddToGems(1);
    Frames(2);
    EXPECT_EQ(store->SaveCount(), 0);
    EXPECT_EQ(store->StoredValue(CloudSaveManager::kPlayerDataKey), damaged);
}

// A kind of failure and the level at which a failed read of that kind is logged. Failed writes are
// logged as errors for each of these kinds.
struct StoreFailure {
    ServiceErrorKind kind;
    engine::LogLevel readLevel;

    friend void PrintTo(const StoreFailure& c, std::ostream* out) {
        *out << ServiceErrorKindName(c.kind);
    }
};

class CloudStoreFailureTest : public CloudSaveManagerTest,
                              public ::testing::WithParamInterface<StoreFailure> {
protected:
    // LogCapture::Contains is asked for text alone, so this looks for the level and the text in
    // the same line.
    bool Logged(engine::LogLevel level, const std::string& text) const {
        for (const engine::LogLine& line : log.Lines()) {
            if (line.level == level && line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// A failed read leaves the wallet and the stored record alone; the next sign-in tries again.
TEST_P(CloudStoreFailureTest, FailedReadIsLoggedAndRetriedAtTheNextSignIn) {
    GiftAlreadyGiven();
    StoreRecord(Record(0.0f, 25));
    // Just the next call to the store fails, so the load of the first sign-in is refused and that
    // of the second goes through.
    store->Answers().FailNext(GetParam().kind, "read refused");
    SignIn();
    EXPECT_TRUE(Logged(GetParam().readLevel, "Could not read player_data"));
    EXPECT_TRUE(log.Contains("read refused"));
    EXPECT_EQ(wallet->GetGems(), 0);
    EXPECT_EQ(store->SaveCount(), 0);
    EXPECT_EQ(StoredRecord(), Record(0.0f, 25));
    // The state goes back to NotLoaded, not to Unreadable, and this is what lets the next sign-in
    // load again.
    EXPECT_EQ(manager->GetAccountState(), CloudSaveManager::AccountState::NotLoaded);

    SignIn();
    EXPECT_EQ(wallet->GetGems(), 25);
}

// A dropped write is logged; the next change stores the whole state, the dropped change with it.
TEST_P(CloudStoreFailureTest, DroppedWriteIsLoggedAndMadeGoodByTheNextChange) {
    GiftAlreadyGiven();
    StoreRecord(Record(0.0f, 25));
    SignIn();
    store->Answers().FailNext(GetParam().kind, "write refused");
    // This record of 99 gems is the write that fails. It never passes through the wallet, so the
    // change after it starts from 25 and stores 30.
    auto dropped = manager->ForceSaveSingleData(CloudSaveManager::kPlayerDataKey,
                                                CloudSaveDataToJson(Record(0.0f, 99)));
    wallet->AddToGems(5);
    Frames(2);
    ASSERT_TRUE(dropped.IsDone());
    EXPECT_EQ(dropped.GetResult()->Error().Kind, GetParam().kind);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Could not save player_data"));
    EXPECT_TRUE(log.Contains("write refused"));
    EXPECT_EQ(wallet->GetGems(), 30);
    EXPECT_EQ(StoredRecord(), Record(0.0f, 30));

    // The write of 31 gems is refused and the one of 32 goes through. Each write carries the whole
    // state, so nothing has to be repeated.
    store->Answers().FailNext(GetParam().kind, "write refused");
    wallet->AddToGems(1);
    wallet->AddToGems(1);
    Frames(2);
    EXPECT_EQ(StoredRecord(), Record(0.0f, 32));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CloudStoreFailureTest,
    ::testing::Values(StoreFailure{ServiceErrorKind::Validation, engine::LogLevel::Error},
                      StoreFailure{ServiceErrorKind::RateLimit, engine::LogLevel::Error},
                      StoreFailure{ServiceErrorKind::Other, engine::LogLevel::Warning}));

TEST_F(CloudSaveManagerTest, SuccessfulSaveLogsTheKeyTheValueAndTheNewWriteLock) {
    // A direct save needs no sign-in and no loaded account, unlike the saves that follow wallet
    // changes. As it is the first save of this run's store, the lock is lock-1.
    auto saved = manager->ForceSaveSingleData("some_key", R"({"a":1})");
    Frames(1);
    ASSERT_TRUE(saved.GetResult()->Succeeded());
    EXPECT_TRUE(
        log.Contains(R"(Successfully saved some_key:{"a":1} with updated write lock lock-1)"));
}

TEST_F(CloudSaveManagerTest, RetrieveAnswersTheStoredTextOrNothingForAnAbsentKey) {
    store->SetStored("present", "[1,2]");
    auto present = manager->RetrieveSpecificData("present");
    auto absent = manager->RetrieveSpecificData("absent");
    // The answer comes with a later frame, even when the key is there.
    EXPECT_FALSE(present.IsDone());
    Frames(2);
    EXPECT_EQ(*present.GetResult()->Value(), std::optional<std::string>("[1,2]"));
    // An absent key is a success that holds no text, not an error, and looking for it does not
    // create it.
    EXPECT_EQ(*absent.GetResult()->Value(), std::nullopt);
    EXPECT_TRUE(log.Contains("There is no such key as absent!"));
    EXPECT_EQ(store->SaveCount(), 0);
}

TEST_F(CloudSaveManagerTest, FreeSpinTimerIsStoredAndReadBack) {
    const DateTime time = *DateTime::FromParts(2024, 3, 5, 14, 7, 9);
    manager->SetFreeSpinTimer(time);
    Frames(1);
    EXPECT_TRUE(log.Contains("New time set: 2024-03-05 14:07:09"));
    // Both fields are written with the same time, though the text is the one that counts on
    // reading.
    EXPECT_EQ(
        store->StoredValue(CloudSaveManager::kFreeSpinTimerKey),
        R"({"FreeSpinTimeString":"2024-03-05 14:07:09","FreeSpinTime":"2024-03-05 14:07:09"})");
    const std::optional<TimeObject> read = LoadTimeNow();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->FreeSpinTime, time);
    EXPECT_EQ(read->FreeSpinTimeString, "2024-03-05 14:07:09");
}

// A missing timer is created and stored with the earliest date-time. That lies more than a day
// back from any real date, so it reads as a spin that is long due.
TEST_F(CloudSaveManagerTest, MissingFreeSpinTimerIsCreatedAsNeverSet) {
    const std::optional<TimeObject> read = LoadTimeNow();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->FreeSpinTime, DateTime::MinValue());
    EXPECT_TRUE(log.Contains("There is no such key as free_spin_timer!"));
    EXPECT_EQ(store->StoredValue(CloudSaveManager::kFreeSpinTimerKey),
              TimeObject(DateTime::MinValue()).ToJson());
}

// A stored timer text and what must come of it: nullopt means no timer at all, while MinValue
// means a timer that was read but holds no usable time.
struct StoredTimer {
    const char* name;
    const char* json;
    std::optional<DateTime> expected;

    friend void PrintTo(const StoredTimer& c, std::ostream* out) { *out << c.name; }
};

class CloudTimerReadTest : public CloudSaveManagerTest,
                           public ::testing::WithParamInterface<StoredTimer> {};

TEST_P(CloudTimerReadTest, ReadsBackAsExpected) {
    store->SetStored(CloudSaveManager::kFreeSpinTimerKey, GetParam().json);
    const std::optional<TimeObject> read = LoadTimeNow();
    if (!GetParam().expected) {
        EXPECT_FALSE(read.has_value());
        EXPECT_TRUE(log.Contains(kTimerNotRetrieved));
        return;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->FreeSpinTime, *GetParam().expected);
    EXPECT_FALSE(log.Contains(kTimerNotRetrieved));
}

// The line runs between text that is not a JSON object, which gives nothing, and an object without
// a usable FreeSpinTimeString, which gives MinValue. NoText shows that a valid FreeSpinTime does
// not stand in for the missing text.
INSTANTIATE_TEST_SUITE_P(
    Texts, CloudTimerReadTest,
    ::testing::Values(
        StoredTimer{"DeviceFormat", R"({"FreeSpinTimeString":"2023-12-31 18:00:00"})",
                    DateTime::FromParts(2023, 12, 31, 18, 0, 0)},
        // Another device's format, that this one cannot parse, makes a free spin available.
        StoredTimer{"OtherDeviceFormat", R"({"FreeSpinTimeString":"31.12.2023 18:00:00"})",
                    DateTime::MinValue()},
        StoredTimer{"OtherDeviceFormatUs", R"({"FreeSpinTimeString":"12/31/2023 6:00:00 PM"})",
                    DateTime::MinValue()},
        StoredTimer{"NoText", R"({"FreeSpinTime":"2023-12-31 18:00:00"})", DateTime::MinValue()},
        StoredTimer{"TextNotAString", R"({"FreeSpinTimeString":17})", DateTime::MinValue()},
        StoredTimer{"NotJson", "{\"FreeSpinTimeString\":", std::nullopt},
        StoredTimer{"NotAnObject", "[\"2023-12-31 18:00:00\"]", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Just one load is made to fail. A second try would have found the key absent and created the
// timer, so the empty result shows that a failed read ends the attempt at once.
TEST_F(CloudSaveManagerTest, FailedTimerReadGivesNothing) {
    store->Answers().FailNext(ServiceErrorKind::RateLimit, "slow down");
    EXPECT_FALSE(LoadTimeNow().has_value());
    EXPECT_TRUE(log.Contains(kTimerNotRetrieved));
}

// A store whose saves report success but keep nothing.
class ForgetfulStore final : public CloudKeyValueStore {
public:
    explicit ForgetfulStore(engine::Scene& scene) : _scene(scene) {}
    // Answers with a lock for each key, as a real save would, so the caller cannot tell that
    // nothing was kept.
    ServiceCall<WriteLocks> Save(Values values) override {
        ServiceCall<WriteLocks> call;
        WriteLocks locks;
        for (const auto& entry : values) {
            locks[entry.first] = "lost";
        }
        PostAnswer(_scene, call, ServiceResult<WriteLocks>::Success(locks));
        return call;
    }
    // An empty map is how a store says that none of the keys exist, so the manager takes the timer
    // for missing each time.
    ServiceCall<Values> Load(std::set<std::string>) override {
        ++loads;
        ServiceCall<Values> call;
        PostAnswer(_scene, call, ServiceResult<Values>::Success({}));
        return call;
    }
    int loads = 0;

private:
    // Just a reference, so the scene must outlive the store.
    engine::Scene& _scene;
};

TEST_F(CloudSaveManagerTest, TimerThatNeverArrivesEndsTheReadAfterABoundedNumberOfTries) {
    auto forgetful = std::make_unique<ForgetfulStore>(*scene);
    // Taken before the move, so the count of loads can be read while the hub owns the store. The
    // fixture's own store pointer must not be used after the exchange.
    ForgetfulStore& lossy = *forgetful;
    services->SetCloudStore(std::move(forgetful));
    EXPECT_FALSE(LoadTimeNow().has_value());
    // The count must match exactly, so if the number of tries grows, the frames in LoadTimeNow may
    // have to grow with it.
    EXPECT_EQ(lossy.loads, CloudSaveManager::kFreeSpinTimerReadAttempts);
    EXPECT_TRUE(log.Contains(kTimerNotRetrieved));
}

TEST_F(CloudSaveManagerTest, WithoutAStoreCallsFailWithoutTouchingTheWallet) {
    services->SetCloudStore(nullptr);
    auto saved = manager->ForceSaveSingleData("k", "{}");
    auto read = manager->RetrieveSpecificData("k");
    // Even with no store to ask, the failure arrives with a later frame, so callers can wait for
    // it in the same way. The frames in SignIn deliver both answers.
    EXPECT_FALSE(saved.IsDone());
    SignIn();
    EXPECT_FALSE(saved.GetResult()->Succeeded());
    EXPECT_FALSE(read.GetResult()->Succeeded());
    EXPECT_EQ(manager->GetAccountState(), CloudSaveManager::AccountState::NotLoaded);
    EXPECT_TRUE(log.Contains("no cloud store is installed"));
}

TEST_F(CloudSaveManagerTest, LocalTimeFollowsTheInjectedClock) {
    clock->Set(1705320000);  // 2024-01-15 12:00:00 UTC, far from any daylight-saving change.
    const DateTime before = manager->LocalNow();
    clock->Advance(90 * 60);
    // Both readings use the same local offset, so it cancels out and the result does not depend on
    // the machine's time zone: 5400 seconds are 1.5 hours.
    EXPECT_DOUBLE_EQ(DateTime::HoursBetween(before, manager->LocalNow()), 1.5);
}

}  // namespace
}  // namespace cw
