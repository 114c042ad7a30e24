#pragma once

// The loaders the fuzz targets feed. Each harness takes one input as text, hands it to the loader
// the game uses for that kind of file and checks what must hold whatever the text: a failure
// names its source, and what is read back is what was written. Run returns an empty string, or
// what did not hold. The libFuzzer targets and the corpus test of the normal test run share
// them, so a crashing input kept in the corpus is replayed by every test run.

#include <fmt/format.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/SquadCreator.h"
#include "economy/CloudSaveData.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "model/Player.h"
#include "model/Team.h"
#include "persistence/CloudJson.h"
#include "persistence/CloudSaveManager.h"
#include "persistence/CustomLeague.h"
#include "persistence/DateTime.h"
#include "persistence/LocalSaveManager.h"
#include "persistence/SaveFileSystem.h"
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
        ++_accepted;
        return {};
    }
    int Accepted() const { return _accepted; }

private:
    engine::Scene _scene;
    LeagueSystem* _league = nullptr;
    int _accepted = 0;
};

// A league file (the JSON a new game starts from): a refusal names the file; a league that is
// taken writes out and reads back as the same text, and builds teams that each hold at least the
// league's least roster, every player knowing his team.
class CustomLeagueHarness {
public:
    static constexpr const char* kFileName = "fuzz_league.json";

    CustomLeagueHarness() {
        engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
        _config = _scene.Add<ConfigManager>();
        _scene.Tick(0.0f);
    }

    std::string Run(std::string_view input) {
        QuietLog quiet;
        engine::Random::Seed(1);
        const Config& config = _config->GetCurrentConfig();
        const league_file::LeagueFileRead read = league_file::ReadText(input, kFileName, config);
        if (!read.Ok()) {
            return StartsWith(read.error, kFileName) ? "" : "error without the file: " + read.error;
        }
        const std::string written = league_file::WriteText(read.league);
        const league_file::LeagueFileRead again = league_file::ReadText(written, "written", config);
        if (!again.Ok()) {
            return "a league taken once is refused when written out: " + again.error;
        }
        if (league_file::WriteText(again.league) != written) {
            return "the league does not read back as written";
        }
        const league_file::BuiltLeague built = league_file::Build(read.league, config);
        if (built.teams.size() != read.league.teams.size()) {
            return "the built league has another number of teams";
        }
        for (const TeamPtr& team : built.teams) {
            if (team->GetPlayersFromTeam().size() < league_file::kLeastRosterPlayers) {
                return "a team was not topped up";
            }
            for (const PlayerPtr& player : team->GetPlayersFromTeam()) {
                if (player->GetTeamID() != team->GetTeamID()) {
                    return "a player does not know his team";
                }
            }
        }
        ++_accepted;
        return {};
    }
    int Accepted() const { return _accepted; }

private:
    engine::Scene _scene;
    ConfigManager* _config = nullptr;
    int _accepted = 0;
};

// A name list: the drawn name is one of the list's lines.
class NameListHarness {
public:
    std::string Run(std::string_view input) {
        ++_accepted;
        engine::Random::Seed(static_cast<uint64_t>(input.size()));
        const std::string name = SquadCreator::GetRandomNameFromList(input);
        if (name.find('\n') != std::string::npos) {
            return "the name spans lines";
        }
        // Formatted rather than summed: g++ 12 at -O3 warns falsely (-Wrestrict) on "\n" + text.
        const std::string lined = fmt::format("\n{}\n", input);
        return lined.find(fmt::format("\n{}\n", name)) != std::string::npos
                   ? ""
                   : "the name is no line of the list";
    }
    int Accepted() const { return _accepted; }

private:
    int _accepted = 0;
};

// The item file: a complete catalogue answers for every ID it holds and for every rarity.
class ItemFileHarness {
public:
    static constexpr const char* kFileName = "fuzz_items.txt";

    ItemFileHarness() { _items = _scene.Add<ItemDatabase>(_context); }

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
        ++_accepted;
        return {};
    }
    int Accepted() const { return _accepted; }

private:
    // Reading a text in hand asks no other system, so the catalogue needs no filled context.
    GameContext _context;
    engine::Scene _scene;
    ItemDatabase* _items = nullptr;
    int _accepted = 0;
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
        _accepted += ReadCloudSaveData(input, "input").Ok() ? 1 : 0;
        return CheckSignIn(std::string(input));
    }
    int Accepted() const { return _accepted; }

private:
    int _accepted = 0;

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
        engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
        FakeSignInService* signIn = nullptr;
        GameSceneOptions options;
        options.transition = TransitionSettings::Instant();
        options.runFirstFrame = false;
        options.configureServices = [&signIn, &text](Services& services) {
            engine::Scene& running = *services.GetScene();
            auto signInService = std::make_unique<FakeSignInService>(running);
            signIn = signInService.get();
            services.SetSignIn(std::move(signInService));
            auto cloud = std::make_unique<FakeCloudKeyValueStore>(running);
            cloud->SetStored(CloudSaveManager::kPlayerDataKey, text);
            cloud->SetStored(CloudSaveManager::kFreeSpinTimerKey, text);
            services.SetCloudStore(std::move(cloud));
            // Offline, so that the start-up does not sign in itself: this run signs in below.
            services.SetReachability(std::make_unique<FakeReachabilityService>(false));
        };
        const std::unique_ptr<GameScene> game = BuildGameScene(std::move(options));
        if (!game) {
            return "the start-up scene could not be built";
        }
        engine::Scene& scene = game->Scene();
        FakeSignInService& player = *signIn;
        GameManager* wallet = &game->Context().Game();
        CloudSaveManager* manager = &game->Context().CloudSaves();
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
        engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
        GameSceneOptions options;
        options.transition = TransitionSettings::Instant();
        options.dataDirectory = _folder.string();
        _game = BuildGameScene(std::move(options));
        _services = &_game->Context().ServiceHub();
    }
    ~RemoteConfigHarness() { DataDirectory::Clear(); }

    std::string Run(std::string_view input) {
        QuietLog quiet;
        std::ofstream(_folder / EmbeddedRemoteConfigService::kFileName,
                      std::ios::binary | std::ios::trunc)
            << input;
        auto fetch = _services->RemoteConfig().FetchConfigs({}, {});
        _game->Scene().Tick(0.1f);
        if (!fetch.IsDone()) {
            return "the fetch was never answered";
        }
        if (!fetch.GetResult()->Succeeded() &&
            !StartsWith(fetch.GetResult()->Error().Message, DataDirectory::FilePath(""))) {
            return "fetch error without the file: " + fetch.GetResult()->Error().Message;
        }
        _accepted += fetch.GetResult()->Succeeded() ? 1 : 0;
        return ReadEveryKey();
    }
    int Accepted() const { return _accepted; }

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
        (void)RemoteConfigManager::GetReviewLink(*_services);
        return {};
    }

    std::filesystem::path _folder;
    std::unique_ptr<GameScene> _game;
    Services* _services = nullptr;
    int _accepted = 0;
};

// The save files a fuzzing run reads and writes, kept in memory so that no input reaches the disk.
class MemorySaveFileSystem final : public SaveFileSystem {
public:
    bool Exists(const std::string& filePath) const override { return files.count(filePath) > 0; }
    std::optional<std::string> ReadWholeFile(const std::string& filePath) const override {
        const auto found = files.find(filePath);
        return found != files.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    std::optional<std::string> ReadStart(const std::string& filePath,
                                         size_t maxBytes) const override {
        const auto text = ReadWholeFile(filePath);
        return text ? std::optional<std::string>(text->substr(0, maxBytes)) : std::nullopt;
    }
    bool WriteWholeFileAtomically(const std::string& filePath, std::string_view content,
                                  std::string&) override {
        files[filePath] = std::string(content);
        return true;
    }

    std::map<std::string, std::string> files;
};

// A local save file, loaded into the running start-up scene as a filled save slot is. A save
// that loads must also play on for a week, and save and load again.
class SaveFileHarness {
public:
    static constexpr const char* kFileName = "fuzz_save";
    static constexpr const char* kResavedFileName = "fuzz_save_again";
    static constexpr int kMostFrames = 20000;

    SaveFileHarness() {
        engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
        QuietLog quiet;
        GameSceneOptions options;
        options.transition = TransitionSettings::Instant();
        _game = BuildGameScene(std::move(options));
        _files = std::make_shared<MemorySaveFileSystem>();
        if (_game) {
            _game->Context().LocalSaves().SetFileSystem(_files);
        }
    }

    std::string Run(std::string_view input) {
        QuietLog quiet;
        engine::Random::Seed(1);
        if (!_game) {
            return "the start-up scene could not be built";
        }
        LocalSaveManager& saves = _game->Context().LocalSaves();
        _files->files = {{kFileName, std::string(input)}};
        const LoadResult loaded = saves.LoadGame(kFileName, SavePathScope::AnyFolder);
        if (!loaded.Loaded()) {
            return loaded.error.find(kFileName) != std::string::npos
                       ? ""
                       : "load error without the file: " + loaded.error;
        }
        ++_accepted;
        _game->Game().Advance();
        if (!_game->StepUntilIdle(kMostFrames)) {
            return "the loaded game did not settle after an advance";
        }
        if (!saves.SetFilePath(kResavedFileName, SavePathScope::AnyFolder)) {
            return "the save file cannot be chosen";
        }
        if (const SaveResult saved = saves.SaveGame(); !saved.Ok()) {
            return "the loaded game cannot be saved: " + saved.error;
        }
        const LoadResult again = saves.LoadGame(kResavedFileName, SavePathScope::AnyFolder);
        return again.Loaded() ? "" : "the game saved after a load does not load: " + again.error;
    }
    int Accepted() const { return _accepted; }

private:
    int _accepted = 0;
    std::unique_ptr<GameScene> _game;
    std::shared_ptr<MemorySaveFileSystem> _files;
};

// The device's preferences file: whatever it holds, reading it never fails the game, and the
// flags written back read again as they were.
class PreferencesHarness {
public:
    explicit PreferencesHarness(std::filesystem::path folder) : _folder(std::move(folder)) {
        std::filesystem::create_directories(_folder);
    }
    ~PreferencesHarness() {
        engine::Preferences::SetFile("");
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    std::string Run(std::string_view input) {
        QuietLog quiet;
        const std::string file = (_folder / "preferences.txt").string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << input;
        engine::Preferences::SetFile(file);
        engine::Preferences::SetInt("fuzz_flag", static_cast<int>(input.size()));
        const int welcome = engine::Preferences::GetInt("Welcome_gems", -7);
        engine::Preferences::SetFile(file);
        if (engine::Preferences::GetInt("fuzz_flag") != static_cast<int>(input.size())) {
            return "a written flag did not read back";
        }
        if (engine::Preferences::GetInt("Welcome_gems", -7) != welcome) {
            return "a flag changed when the file was written again";
        }
        engine::Preferences::SetFile("");
        ++_accepted;
        return {};
    }
    int Accepted() const { return _accepted; }

private:
    std::filesystem::path _folder;
    int _accepted = 0;
};

// The authored configuration: a refusal names the file; a configuration that is taken reads
// the same again.
class AuthoredConfigHarness {
public:
    static constexpr const char* kFileName = "fuzz_config.json";

    std::string Run(std::string_view input) {
        QuietLog quiet;
        Config config;
        std::string error;
        if (!Config::LoadFromText(input, kFileName, config, error)) {
            return StartsWith(error, kFileName) ? "" : "error without the file: " + error;
        }
        Config again;
        if (!Config::LoadFromText(input, kFileName, again, error)) {
            return "a configuration taken once is refused the second time: " + error;
        }
        if (again.GetTotalDraftPicks() != config.GetTotalDraftPicks() ||
            again.PositionConfig.GetPositions().size() !=
                config.PositionConfig.GetPositions().size()) {
            return "the same text gave two configurations";
        }
        ++_accepted;
        return {};
    }
    int Accepted() const { return _accepted; }

private:
    int _accepted = 0;
};

// A picture file, through the door the screens open pictures by. The first byte chooses what
// stands under the picture's name (a regular file, a folder, a FIFO, a link to the file) and
// how large the file claims to be; the rest is the content. Only a regular file within the
// authored-file limit is read, whole and as written; everything else is refused with the file's
// name, and nothing waits.
class PictureHarness {
public:
    explicit PictureHarness(std::filesystem::path folder) : _folder(std::move(folder)) {
        std::filesystem::create_directories(_folder);
    }
    ~PictureHarness() {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    std::string Run(std::string_view input) {
        QuietLog quiet;
        const unsigned kind = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 5;
        const std::string_view content = input.empty() ? input : input.substr(1);
        const std::string file = (_folder / "Face.svg").string();
        const std::string target = (_folder / "target.svg").string();
        std::error_code ec;
        std::filesystem::remove_all(file, ec);
        std::filesystem::remove_all(target, ec);
        bool readable = false;
        switch (kind) {
            case 0:
                std::ofstream(file, std::ios::binary) << content;
                readable = true;
                break;
            case 1:
                std::filesystem::create_directory(file);
                break;
            case 2:
                if (::mkfifo(file.c_str(), 0644) != 0) {
                    return {};
                }
                break;
            case 3:
                std::ofstream(target, std::ios::binary) << content;
                std::filesystem::create_symlink(target, file);
                readable = true;
                break;
            default: {
                // A file larger than the limit, made sparse so that it costs no disk.
                std::ofstream(file, std::ios::binary) << content;
                std::filesystem::resize_file(file, engine::kMostAuthoredFileBytes + 1, ec);
                if (ec) {
                    return {};
                }
                break;
            }
        }
        std::string error;
        const std::optional<std::string> read = engine::ReadBoundedFile(
            file, engine::kMostAuthoredFileBytes, error, engine::Links::Follow);
        if (readable != read.has_value()) {
            return readable ? "a regular picture was refused: " + error
                            : "a picture that is no regular file within the limit was read";
        }
        if (read && *read != content) {
            return "the picture read is not the file written";
        }
        if (!read && error.find(file) == std::string::npos) {
            return "the refusal does not name the file: " + error;
        }
        ++_accepted;
        return {};
    }
    int Accepted() const { return _accepted; }

private:
    std::filesystem::path _folder;
    int _accepted = 0;
};

}  // namespace cw::fuzz
