#pragma once

// Saves are tested through the real start-up scene: a game is played for a while, saved into a
// slot of a temporary data directory, and loaded by a later run (a new scene), as a user closes
// the game and opens it again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "economy/ChecklistView.h"
#include "engine/Resources.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftSystem.h"
#include "offseason/StaffSystem.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffSystem.h"
#include "services/DataDirectory.h"
#include "support/GameSceneFixture.h"

namespace cw::testing {

inline constexpr int kSaveUserTeamID = 3;
// Enough teams for the sixteen of the playoffs and two that miss them.
inline constexpr int kSaveTeamCount = 18;
inline constexpr int kMostAdvances = 200;

// A data directory of the test's own, removed with everything in it afterwards.
class TemporaryDataDirectory {
public:
    TemporaryDataDirectory() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        std::replace_if(
            name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
        _folder = std::filesystem::temp_directory_path() /
                  ("courtwise_saves_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        DataDirectory::Set(_folder.string());
    }
    ~TemporaryDataDirectory() {
        DataDirectory::Clear();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
    TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

    std::string Folder() const { return _folder.string(); }
    std::string File(const std::string& name) const { return (_folder / name).string(); }

private:
    std::filesystem::path _folder;
};

inline std::string ReadFile(const std::string& path) {
    const std::optional<std::string> text = engine::ReadWholeFile(path);
    EXPECT_TRUE(text.has_value()) << path;
    return text.value_or("");
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// One run of the game: the start-up scene with the real simulator, short seasons and
// best-of-three series. A run that has to repeat another run's draws seeds the generator before
// it is built, not after loading: the load itself draws the loaded game's fresh draft class.
class SaveRun {
public:
    SaveRun() : play(PlayConfig(4, 3)) {}

    // A new game with a full league, as an empty slot starts one. The user's team is the
    // strongest, so that it reaches the playoffs and plays its series game by game.
    void StartNewGame(int userTeamID = kSaveUserTeamID) {
        std::string text;
        for (int i = 0; i < kSaveTeamCount; ++i) {
            text += "Team " + std::to_string(i) + (i == userTeamID ? ",90\n" : ",55\n");
        }
        const TeamsReadResult read = play.League().ReadTeamsFromText(text, "test league", false);
        ASSERT_TRUE(read.Ok()) << read.error;
        play.StartGame(userTeamID);
    }

    // The start-up screen's name-only league, as it stands before a filled slot is loaded.
    void ReadStartUpLeague() {
        const TeamsReadResult read =
            play.League().ReadTeamsFromText(LeagueText(kSaveTeamCount), "start-up league", true);
        ASSERT_TRUE(read.Ok()) << read.error;
    }

    void AdvanceUntil(const std::function<bool()>& done) {
        for (int advance = 0; !done(); ++advance) {
            ASSERT_LT(advance, kMostAdvances) << "the season did not get there";
            play.Advance();
        }
    }

    void AdvanceToStage(SeasonStage stage) {
        AdvanceUntil([this, stage] { return Game().GetSeasonStage() == stage; });
    }

    // Plays every pick of the draft and ends it.
    void RunDraft() {
        DraftSystem& draft = Context().Draft();
        for (int picks = 0; !draft.GetTeamPicks().empty(); ++picks) {
            ASSERT_LT(picks, 1000);
            draft.SimulatePick();
        }
        draft.SimulatePick();
    }

    GameContext& Context() { return play.Context(); }
    LocalSaveManager& Saves() { return Context().LocalSaves(); }
    LeagueSystem& League() { return play.League(); }
    GameManager& Game() { return play.Game(); }
    PlayoffSystem& Playoffs() { return play.Scene().Playoffs(); }
    TeamPtr UserTeam() { return League().GetTeam(Game().GetTeamID()); }

    // Saves into the slot file and returns the file's text.
    std::string SaveTo(const std::string& path) {
        EXPECT_TRUE(Saves().SetFilePath(path));
        const SaveResult saved = Saves().SaveGame();
        EXPECT_TRUE(saved.Ok()) << saved.error;
        return ReadFile(path);
    }

    // The save text the running game would give now, without touching any file.
    std::string Snapshot() {
        std::string error;
        std::optional<LocalSaveData> data = Saves().CaptureSaveData(error);
        EXPECT_TRUE(data.has_value()) << error;
        return data ? WriteLocalSave(*data).text : std::string();
    }

    PlayScene play;
};

// The listeners of the events teams and players subscribe to, so that a test can tell how many
// teams and players are listening.
struct ListenerCounts {
    size_t advance = GameManager::OnAdvance.ListenerCount();
    size_t contractsDue = LeagueSystem::OnContractsDue.ListenerCount();
    size_t newSeason = GameManager::OnNewSeasonStarted.ListenerCount();
    size_t matchPlayed = Match::OnMatchPlayed.ListenerCount();
    size_t regularSeasonFinished = LeagueSystem::OnRegularSeasonFinished.ListenerCount();
    size_t contractExpired = Player::OnContractExpired.ListenerCount();

    bool operator==(const ListenerCounts&) const = default;
};

// Replaces the value that follows the first `key` after the first `anchor`.
inline std::string ReplaceValueAfter(std::string text, const std::string& anchor,
                                     const std::string& key, const std::string& value) {
    const size_t from = text.find(anchor);
    const size_t at = from == std::string::npos ? from : text.find(key, from);
    EXPECT_NE(at, std::string::npos) << key << " after " << anchor;
    if (at == std::string::npos) {
        return text;
    }
    const size_t start = at + key.size();
    const size_t end = text.find_first_of(",}]", start);
    return text.replace(start, end - start, value);
}

// The save text without its last field, the staff: a save made before staff were saved.
inline std::string WithoutStaff(const std::string& text) {
    const size_t at = text.rfind(",\n\"Staff\":");
    EXPECT_NE(at, std::string::npos);
    return text.substr(0, at) + "}\n";
}

}  // namespace cw::testing
