#pragma once

// The loaders the fuzz targets feed. Each harness takes one input as text, hands it to the loader
// the game uses for that kind of file and checks what must hold whatever the text: a failure
// names its source, and what is read back is what was written. Run returns an empty string, or
// what did not hold. The libFuzzer targets and the corpus test of the normal test run share
// them, so a crashing input kept in the corpus is replayed by every test run.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SquadCreator.h"
#include "economy/CloudSaveData.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "model/Team.h"
#include "persistence/CloudJson.h"
#include "persistence/CloudSaveManager.h"
#include "persistence/DateTime.h"
#include "persistence/TimeObject.h"
#include "season/LeagueSystem.h"
#include "services/DataDirectory.h"
#include "services/EmbeddedRemoteConfigService.h"
#include "services/FakeCloudKeyValueStore.h"
#include "services/FakeSignInService.h"
#include "services/RemoteConfigManager.h"
#include "services/Services.h"

namespace cw::fuzz {

// Keeps the log quiet while it lives: a loader that reports every bad line would spend the
// fuzzer's time writing to standard error.
class QuietLog {
public:
    QuietLog() : _previous(engine::Log::SetSink([](engine::LogLevel, std::string_view) {})) {}
    ~QuietLog() { engine::Log::SetSink(std::move(_previous)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    engine::Log::Sink _previous;
};

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The league file. The first byte chooses the name-only reading of the start-up screen (odd)
// or the full one with squads and draft picks (even); the rest is the file.
class LeagueFileHarness {
public:
    static constexpr const char* kFileName = "fuzz_league.txt";

    LeagueFileHarness() {
        engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
        _scene.Add<ConfigManager>();
        _league = _scene.Add<LeagueSystem>();
        _scene.Add<GameManager>();
        _scene.Tick(0.0f);
    }

    std::string Run(std::string_view input) {
        QuietLog quiet;
        engine::Random::Seed(1);
        const bool isDummy = !input.empty() && (static_cast<unsigned char>(input[0]) & 1) != 0;
        const std::string text(input.empty() ? input : input.substr(1));
        const TeamsReadResult read = _league->ReadTeamsFromText(text, kFileName, isDummy);
        if (!read.Ok()) {
            return StartsWith(read.error, kFileName) ? "" : "error without the file: " + read.error;
        }
        for (size_t i = 0; i < read.teams.size(); ++i) {
            if (!read.teams[i] || _league->GetTeam(read.teams[i]->GetTeamID()) == nullptr) {
                return "team " + std::to_string(i) + " cannot be found by its ID";
            }
        }
        return {};
    }

private:
    engine::Scene _scene;
    LeagueSystem* _league = nullptr;
};

// A name list: the drawn name is one of the list's lines.
class NameListHarness {
public:
    std::string Run(std::string_view input) {
        engine::Random::Seed(static_cast<uint64_t>(input.size()));
        const std::string name = SquadCreator::GetRandomNameFromList(input);
        if (name.find('\n') != std::string::npos) {
            return "the name spans lines";
        }
        const std::string lined = "\n" + std::string(input) + "\n";
        return lined.find("\n" + name + "\n") != std::string::npos
                   ? ""
                   : "the name is no line of the list";
    }
};

// The item file: a complete catalogue answers for every ID it holds and for every rarity.
class ItemFileHarness {
public:
    static constexpr const char* kFileName = "fuzz_items.txt";

    ItemFileHarness() { _items = _scene.Add<ItemDatabase>(); }

    std::string Run(std::string_view input) {
        QuietLog quiet;
        engine::Random::Seed(1);
        const ItemFileReport report = _items->InitializeItemDatabase(input, kFileName);
        if (!report.Complete()) {
            return StartsWith(report.Error, kFileName) ? ""
                                                       : "error without the file: " + report.Error;
        }
        for (int id = 0; id < report.ItemCount; ++id) {
            const GameItem* item = _items->GetGameItemByID(id);
            if (item == nullptr || item->GetItemID() != id) {
                return "item " + std::to_string(id) + " is not found by its ID";
            }
        }
        for (int rarity = 0; rarity < kBallTypeCount; ++rarity) {
            const GameItem* reward = _items->DecideReward(static_cast<BallType>(rarity));
            if (reward != nullptr && static_cast<int>(reward->GetBallType()) != rarity) {
                return "a reward of another rarity was drawn";
            }
        }
        return {};
    }

private:
    engine::Scene _scene;
    ItemDatabase* _items = nullptr;
};

// The cloud account data: the text as the stored "player_data" record and as the stored
// "free_spin_timer", read directly and through a sign-in of the cloud account manager.
class CloudRecordHarness {
public:
    std::string Run(std::string_view input) {
        QuietLog quiet;
        if (std::string problem = CheckRecord(input); !problem.empty()) {
            return problem;
        }
        if (std::string problem = CheckTimer(input); !problem.empty()) {
            return problem;
        }
        return CheckSignIn(std::string(input));
    }

private:
    static std::string CheckRecord(std::string_view input) {
        const CloudSaveDataRead read = ReadCloudSaveData(input, CloudSaveManager::kPlayerDataKey);
        if (!read.Ok()) {
            return StartsWith(read.error, CloudSaveManager::kPlayerDataKey)
                       ? ""
                       : "record error without the key: " + read.error;
        }
        const CloudSaveDataRead again =
            ReadCloudSaveData(CloudSaveDataToJson(*read.record), "written");
        return again.Ok() && again.record == read.record && again.hasInventory
                   ? ""
                   : "the record does not read back as written: " + again.error;
    }

    static std::string CheckTimer(std::string_view input) {
        std::string error;
        const auto timer = TimeObject::FromJson(input, CloudSaveManager::kFreeSpinTimerKey, error);
        if (timer) {
            const auto again = TimeObject::FromJson(timer->ToJson(), "written", error);
            if (!again || again->FreeSpinTime != timer->FreeSpinTime) {
                return "the timer does not read back as written";
            }
        }
        if (const auto time = DateTime::Parse(input)) {
            if (DateTime::Parse(time->ToString()) != time) {
                return "the date-time does not read back as written";
            }
        }
        return {};
    }

    // A run of the game that signs in and finds the text stored under both keys.
    static std::string CheckSignIn(const std::string& text) {
        engine::Preferences::SetFile("");
        engine::Scene scene;
        Services* services = scene.Add<Services>();
        auto signIn = std::make_unique<FakeSignInService>(scene);
        FakeSignInService& player = *signIn;
        services->SetSignIn(std::move(signIn));
        auto cloud = std::make_unique<FakeCloudKeyValueStore>(scene);
        cloud->SetStored(CloudSaveManager::kPlayerDataKey, text);
        cloud->SetStored(CloudSaveManager::kFreeSpinTimerKey, text);
        services->SetCloudStore(std::move(cloud));
        GameManager* wallet = scene.Add<GameManager>();
        CloudSaveManager* manager = scene.Add<CloudSaveManager>();
        scene.Tick(0.1f);
        player.Initialize();
        player.SignInAnonymously();
        auto timer = manager->LoadTime();
        for (int frame = 0; frame < 20; ++frame) {
            scene.Tick(0.1f);
        }
        if (!timer.IsDone()) {
            return "the free-spin timer was never answered";
        }
        const CloudSaveDataRead read = ReadCloudSaveData(text, "stored");
        if (read.Ok() && wallet->GetGems() < read.record->GemAmount) {
            return "the wallet holds less than the stored balance";
        }
        engine::Preferences::Clear();
        return {};
    }
};

// The remote configuration file of the data directory, fetched and read with every typed
// lookup of the game's keys and of the keys the file itself holds.
class RemoteConfigHarness {
public:
    explicit RemoteConfigHarness(std::filesystem::path folder) : _folder(std::move(folder)) {
        std::filesystem::create_directories(_folder);
        DataDirectory::Set(_folder.string());
        _services = _scene.Add<Services>();
        _scene.Tick(0.0f);
    }
    ~RemoteConfigHarness() { DataDirectory::Clear(); }

    std::string Run(std::string_view input) {
        QuietLog quiet;
        std::ofstream(_folder / EmbeddedRemoteConfigService::kFileName,
                      std::ios::binary | std::ios::trunc)
            << input;
        auto fetch = _services->RemoteConfig().FetchConfigs({}, {});
        _scene.Tick(0.1f);
        if (!fetch.IsDone()) {
            return "the fetch was never answered";
        }
        if (!fetch.GetResult()->Succeeded() &&
            !StartsWith(fetch.GetResult()->Error().Message, DataDirectory::FilePath(""))) {
            return "fetch error without the file: " + fetch.GetResult()->Error().Message;
        }
        return ReadEveryKey();
    }

private:
    std::string ReadEveryKey() const {
        const RemoteConfigValues& values = _services->RemoteConfig().AppConfig();
        std::vector<std::string> keys = {"forcewin_cost",          "wheelspin_cost",
                                         "increasesalarycap_cost", "scoutplayer_cost",
                                         "review_link_android",    "review_link_ios"};
        const nlohmann::json config = nlohmann::json::parse(values.ToJson(), nullptr, false);
        if (config.is_discarded() || !config.is_object()) {
            return "the fetched configuration is not a JSON object";
        }
        for (const auto& entry : config.items()) {
            keys.push_back(entry.key());
        }
        for (const std::string& key : keys) {
            (void)values.GetInt(key, 78);
            (void)values.GetFloat(key, 0.5f);
            (void)values.GetBool(key, false);
            (void)values.GetString(key, "default");
            (void)values.HasKey(key);
        }
        (void)RemoteConfigManager::GetReviewLink();
        return {};
    }

    std::filesystem::path _folder;
    engine::Scene _scene;
    Services* _services = nullptr;
};

}  // namespace cw::fuzz
