/*
 * Makes players from a target rating and two text lists of names. CreateSquad and CreateDraftClass
 * decide how many players to make and in which positions, draw a rating for each and hand both to
 * CreatePlayer, which adds the names and builds the player. Positions and draft size are read from
 * the current configuration at each call, so nothing is kept between calls. FindNameListProblem
 * stands apart: it checks the length of the lists' lines without making a player.
 */
#include "core/SquadCreator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "model/Player.h"

namespace cw {

namespace {

constexpr int kLowestDraftRating = 30;
constexpr int kHighestDraftRating = 80;
// A draft class holds half as many prospects again as the draft has picks, so the last picks
// still have a choice.
constexpr float kDraftClassSizeFactor = 1.5f;

}  // namespace

PlayerList SquadCreator::CreateSquad(int teamID, int rating) const {
    PlayerList players;
    for (const Position& position : ConfigManager::Current().PositionConfig.GetPositions()) {
        for (int i = 0; i < position.GetAmountInStartingTeam(); ++i) {
            const int playerRating = DrawSquadPlayerRating(rating);
            players.push_back(CreatePlayer(PlayerKind::League, position, playerRating, teamID));
        }
    }
    return players;
}

int SquadCreator::SquadOffsetFloor(int teamRating) {
    // A strong team's players sit closer below its rating than a weak team's.
    const float strength = engine::Clamp01(static_cast<float>(teamRating) / 100.0f);
    // A rating of 75 gives -30 + 15 = -15, so that team's players are drawn from 60 to 74.
    return engine::RoundHalfEven(-30.0f + 20.0f * strength);
}

int SquadCreator::DrawSquadPlayerRating(int teamRating) {
    // The league file may hold any whole number; a rating at the bottom of the range must not
    // wrap around to the top.
    const int64_t rating =
        int64_t{teamRating} + engine::Random::Range(SquadOffsetFloor(teamRating), 0);
    // The draw is below 0, so the sum can leave the range of int only at the bottom and needs no
    // upper bound.
    return static_cast<int>(std::max<int64_t>(rating, std::numeric_limits<int>::min()));
}

int SquadCreator::DrawProspectRating(int classRating) {
    // The upper end is left out: a class of 70 draws 30 to 89, and the ten values from 80 up all
    // become 80.
    const int drawn = engine::Random::Range(classRating - 40, classRating + 20);
    return std::max(std::min(drawn, kHighestDraftRating), kLowestDraftRating);
}

PlayerList SquadCreator::CreateDraftClass(int rating) const {
    const Config& config = ConfigManager::Current();
    // Half a prospect goes to the even count: 3 picks give 4.5 and so 4, while 5 picks give 7.5
    // and so 8.
    const int count = engine::RoundHalfEven(static_cast<float>(config.DraftRounds) *
                                            static_cast<float>(config.PlayersPerDraftRound) *
                                            kDraftClassSizeFactor);
    const auto& positions = config.PositionConfig.GetPositions();
    PlayerList prospects;
    // Without a position there is no valid index for the draw in the loop.
    if (count < 1 || positions.empty()) {
        return prospects;
    }
    for (int i = 0; i < count; ++i) {
        const Position& position = positions[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(positions.size())))];
        prospects.push_back(
            CreatePlayer(PlayerKind::DraftProspect, position, DrawProspectRating(rating), -1));
    }
    return prospects;
}

PlayerPtr SquadCreator::CreatePlayer(PlayerKind kind, const Position& position, int rating,
                                     int teamID) const {
    // Two statements fix the order of the random draws; as arguments of one call their order would
    // be open.
    std::string firstName = RandomNameFromAsset(kFirstNamesPath);
    std::string lastName = RandomNameFromAsset(kLastNamesPath);
    if (kind == PlayerKind::DraftProspect) {
        // The team is left out here, which is why CreateDraftClass can pass -1.
        return std::make_shared<Player>(kDraftProspect, std::move(firstName), std::move(lastName),
                                        position, rating);
    }
    return std::make_shared<Player>(std::move(firstName), std::move(lastName), position, rating,
                                    teamID);
}

std::string SquadCreator::GetRandomNameFromList(std::string_view nameList) {
    std::vector<std::string_view> names;
    size_t start = 0;
    while (true) {
        const size_t end = nameList.find('\n', start);
        if (end == std::string_view::npos) {
            // The text after the last line feed is a piece too, so even an empty text gives one
            // piece to draw from.
            names.push_back(nameList.substr(start));
            break;
        }
        names.push_back(nameList.substr(start, end - start));
        start = end + 1;
    }
    const int index = engine::Random::Range(0, static_cast<int>(names.size()));
    // The pieces are views into the caller's text, so the drawn one is copied out.
    return std::string(names[static_cast<size_t>(index)]);
}

std::string SquadCreator::FindNameListProblem() {
    for (const char* path : {kFirstNamesPath, kLastNamesPath}) {
        std::string error;
        const auto text = engine::Resources::LoadText(path, error);
        if (!text) {
            // No text and no error means a missing list, which is allowed.
            if (!error.empty()) {
                return error;
            }
            continue;
        }
        const std::string file = engine::Resources::Resolve(path).value_or(path);
        size_t line = 1;
        size_t start = 0;
        while (start <= text->size()) {
            // On the last line find returns npos, which min cuts to the text's length; start then
            // passes that length and ends the loop.
            const size_t end = std::min(text->find('\n', start), text->size());
            if (end - start > kMostNameBytes) {
                return fmt::format("{}, line {}: a name of {} bytes, more than the {} a name may "
                                   "have",
                                   file, line, end - start, kMostNameBytes);
            }
            start = end + 1;
            ++line;
        }
    }
    return {};
}

std::string SquadCreator::RandomNameFromAsset(const char* path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Warning(std::string("No name list found at ") + path);
        return GetRandomNameFromList("");
    }
    return GetRandomNameFromList(*text);
}

}  // namespace cw
