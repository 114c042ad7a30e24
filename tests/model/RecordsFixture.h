#pragma once

// Shared set-up of the team, lineup, match and league tests: a headless game scene with a
// configuration whose positions weight all thirteen skills alike, so that a player whose skills all
// equal R is rated exactly R, and players built to a given position, rating and planned minutes.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/PlayerSkill.h"
#include "model/Skill.h"
#include "season/LeagueSystem.h"
#include "support/GameSceneFixture.h"

namespace cw::testing {

inline Config UniformConfig(int amountInStartingTeam = 3) {
    return Config::WithPositions(Config::UniformBasketballPositions(amountInStartingTeam));
}

// A headless game scene before its first frame: the tests raise the league's events by hand, and
// the systems' first-frame listeners (the game state's stage changes among them) stay out. The
// game state has no user's team until a test sets one, since that is itself a case (every match
// a regular-season match of two computer teams).
class RecordsScene {
public:
    explicit RecordsScene(Config config = UniformConfig()) : play(Options(std::move(config))) {
        configManager = &play.Context().Configuration();
        league = &play.League();
        play.Game().SetSelectedTeamID(-1);
        RestartRandom();
    }

    GameManager& SetGameState(SeasonStage stage, int userTeamID) {
        gameManager = &play.Game();
        gameManager->SetLoadData(stage, 0, 0, userTeamID);
        return *gameManager;
    }

    static GameSceneOptions Options(Config config) {
        GameSceneOptions options = PlayScene::Options(std::move(config));
        options.runFirstFrame = false;
        return options;
    }

    PlayScene play;
    ConfigManager* configManager = nullptr;
    LeagueSystem* league = nullptr;
    // Set once a test has given the game state a stage and a user's team.
    GameManager* gameManager = nullptr;
};

inline std::vector<PlayerSkill> SkillsAllRated(int rating) {
    std::vector<PlayerSkill> skills;
    for (int i = 0; i < kBasketballSkillCount; ++i) {
        skills.emplace_back(static_cast<Skill>(i), rating);
    }
    return skills;
}

// A league player of the configured position, rated exactly `rating`, with the given minutes.
inline PlayerPtr MakePlayer(std::string_view position, int rating, int teamID = 0,
                            int minutes = 0) {
    const Position* configured = ConfigManager::Current().PositionConfig.GetPosition(position);
    auto player = std::make_shared<Player>("Test", std::string(position), *configured, 50, teamID);
    player->SetSkills(SkillsAllRated(rating));
    player->CalculateRatingForPosition();
    player->SetMinutes(minutes);
    return player;
}

// Writes one field through a record's field list, as the loader does.
template <class Value>
struct FieldWriter {
    std::string_view name;
    const Value& value;

    template <class Field>
    void operator()(std::string_view fieldName, Field& field) {
        if constexpr (std::is_same_v<Field, Value>) {
            if (fieldName == name) {
                field = value;
            }
        }
    }
};

// Reads one field through a record's field list, as the saver does.
template <class Value>
struct FieldReader {
    std::string_view name;
    Value value{};

    template <class Field>
    void operator()(std::string_view fieldName, Field& field) {
        if constexpr (std::is_same_v<Field, Value>) {
            if (fieldName == name) {
                value = field;
            }
        }
    }
};

// For fields that the record offers no setter for.
template <class Record, class Value>
void SetField(Record& record, std::string_view name, const Value& value) {
    FieldWriter<Value> writer{name, value};
    record.Fields(writer);
}

template <class Value, class Record>
Value GetField(Record& record, std::string_view name) {
    FieldReader<Value> reader{name};
    record.Fields(reader);
    return reader.value;
}

}  // namespace cw::testing
