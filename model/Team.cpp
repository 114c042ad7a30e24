#include "model/Team.h"
#include "model/Transactions.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "offseason/DraftPick.h"
#include "offseason/FreeAgents.h"
#include "season/LeagueSystem.h"

namespace cw {

namespace {

// Weeks are offered while w < games x this factor, which leaves the schedule generator room to
// spread a season's games.
constexpr float kMatchdaysPerGame = 2.5f;

// Every regular-season-finished event extends about this share of the expiring contracts.
constexpr float kExtensionChance = 0.6f;

// The players a team needs to play every position with a substitute behind the starter.
constexpr int kPlayersPerPositionToFieldATeam = 2;

int SmallestPlayableRoster() {
    const auto positions = ConfigManager::Current().PositionConfig.GetPositions().size();
    return kPlayersPerPositionToFieldATeam * static_cast<int>(positions);
}

// The bytes of the first character of a UTF-8 text, so that a name starting with an accented
// letter keeps that letter whole.
std::string FirstCharacter(std::string_view word) {
    if (word.empty()) {
        return {};
    }
    size_t length = 1;
    while (length < word.size() && (static_cast<unsigned char>(word[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return std::string(word.substr(0, length));
}

std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

}  // namespace

Team::Team(int id, std::string name, int rating, PlayerList players)
    : _teamID(id),
      _teamName(std::move(name)),
      _teamRating(rating),
      _players(std::move(players)),
      _seed(id) {
    InitializeAvailableMatchdays();
    Subscribe();
}

Team::Team(int id, std::string name) : _teamID(id), _teamName(std::move(name)), _seed(id) {}

void Team::Subscribe() {
    // Re-assigning a subscription ends the previous one, so a team is never subscribed twice.
    _seedSubscription = LeagueSystem::OnRegularSeasonFinished.Subscribe(
        [this](const TeamList& teams, SeasonStage stage) { SetSeed(teams, stage); });
    // The expiring contracts are settled right after every team has its seed, by the league's
    // contract rules.
    _extendContractsSubscription = LeagueSystem::OnContractsDue.Subscribe(
        [this](const LeagueMoment& league, const ContractRules& rules) {
            rules.ExtendContracts(*this, league);
        });
    _newSeasonSubscription =
        GameManager::OnNewSeasonStarted.Subscribe([this]() { ResetForNewSeason(); });
    _contractExpiredSubscription = Player::OnContractExpired.Subscribe(
        [this](const PlayerPtr& player) { RemovePlayersWithoutContract(player); });
}

void Team::ResetEventsFromLoad() {
    Subscribe();
    for (const PlayerPtr& player : _players) {
        player->ResetEventsFromLoad();
    }
}

void Team::ResetForNewSeason() {
    InitializeAvailableMatchdays();
    _seasonStats = TeamSeason();
    _startingLineup = StartingLineup();
}

void Team::RemovePlayersWithoutContract(const PlayerPtr& player) {
    std::erase_if(_players, [&player](const PlayerPtr& held) { return held == player; });
}

void Team::SetSeed(const TeamList& teams, SeasonStage) {
    _seed = 0;
    for (size_t i = 0; i < teams.size(); ++i) {
        if (teams[i].get() == this) {
            _seed = static_cast<int>(i) + 1;
            return;
        }
    }
}

// A computer-run team has no free agency to refill its roster from: the draft brings it two
// players a season while contracts run out faster, so left to chance alone its roster drains
// season after season until it cannot field a team. It therefore keeps every expiring player
// young enough to sign again while it would otherwise start the next season unable to field a
// team with a substitute for every position. Above that, and for older players, extensions stay
// a matter of chance, so that free agency keeps its players and the league does not fill up with
// old ones; so do the user's team's, which signs free agents instead.
void Team::ExtendContracts(const TeamList&, SeasonStage, int userTeamID) {
    const bool computerRun = userTeamID != _teamID;
    const int smallestRoster = SmallestPlayableRoster();
    int staying =
        static_cast<int>(std::count_if(_players.begin(), _players.end(), [](const auto& p) {
            return p->HasContract() && p->GetContract().GetYearsOnContract() > 1;
        }));
    for (const PlayerPtr& player : _players) {
        if (!player->HasContract() || player->GetContract().GetYearsOnContract() != 1) {
            continue;
        }
        // A player of 40 is not offered another contract: he plays out the one he has and then
        // retires, so the league does not age without end.
        if (player->GetAge() >= Player::kRetirementAge) {
            continue;
        }
        const bool needed =
            computerRun && staying < smallestRoster && player->GetAge() < FreeAgents::kAgeLimit;
        if (!needed && engine::Random::Value() >= kExtensionChance) {
            continue;
        }
        ++staying;
        Contract contract = player->GetContract();
        const float factor = engine::Random::Range(0.5f, 1.5f);
        const int newSalary =
            engine::RoundHalfEven(factor * static_cast<float>(contract.GetYearlySalary()));
        const int newLength = engine::Random::Range(2, 5);
        // Set directly: an automatic extension is not a signing the checklist should hear of.
        contract.SetNewContract(newSalary, newLength);
        player->SetContract(contract);
        LogTransaction(TransactionKind::ReSigning, Transaction::kNow, Transaction::kNow,
                       player.get(), _teamID, -1, fmt::format("{0} years", newLength));
    }
}

void Team::SetLook(std::string abbreviation, std::string primaryColour,
                   std::string secondaryColour, int logo) {
    _abbreviation = std::move(abbreviation);
    _primaryColour = std::move(primaryColour);
    _secondaryColour = std::move(secondaryColour);
    _logo = logo;
}

std::string Team::GetTeamAbbreviation() const {
    if (_abbreviation) {
        return *_abbreviation;
    }
    const std::vector<std::string_view> words = SplitAtBlanks(_teamName);
    if (words.size() == 1) {
        return FirstCharacter(_teamName);
    }
    std::string abbreviation;
    for (std::string_view word : words) {
        abbreviation += FirstCharacter(word);
    }
    return abbreviation;
}

std::string Team::GetTeamLogo() const {
    return fmt::format("Logos/{}", GetLogoNumber());
}

int Team::GetAverageTeamRating() {
    if (_players.empty()) {
        _teamRating = 0;
        return _teamRating;
    }
    int sum = 0;
    for (const PlayerPtr& player : _players) {
        sum += player->CalculateRatingForPosition();
    }
    _teamRating = sum / static_cast<int>(_players.size());
    return _teamRating;
}

int Team::GetTotalSalaryAmount() const {
    int total = 0;
    for (const PlayerPtr& player : _players) {
        total += player->GetContract().GetYearlySalary();
    }
    return total;
}

void Team::RemovePlayer(const PlayerPtr& player) {
    if (!player) {
        engine::Log::Warning("No player given to remove from " + _teamName);
        return;
    }
    Extensions::RemoveByPlayerID(_players, player->GetPlayerID());
    GenerateLineup();
}

void Team::AddPlayer(const PlayerPtr& player) {
    if (!player) {
        engine::Log::Warning("No player given to add to " + _teamName);
        return;
    }
    engine::Log::Info("Player moved!");
    _players.push_back(player);
    player->ChangeTeam(_teamID);
}

void Team::AddPlayer(const PlayerPtr& player, int pick) {
    if (!player) {
        engine::Log::Warning("No player given to add to " + _teamName);
        return;
    }
    _players.push_back(player);
    player->ChangeTeam(_teamID, pick);
    GenerateLineup();
}

PlayerList Team::GetPlayersFromIDs(const std::vector<std::string>& playerIDs) const {
    PlayerList found;
    found.reserve(playerIDs.size());
    for (const std::string& id : playerIDs) {
        PlayerPtr match;
        if (!id.empty()) {
            for (const PlayerPtr& player : _players) {
                if (player->GetPlayerID() == id) {
                    match = player;
                    break;
                }
            }
            if (!match) {
                engine::Log::Warning("No player found with id " + id);
            }
        }
        found.push_back(match);
    }
    return found;
}

void Team::AddDraftPick(const DraftPickPtr& draftPick) {
    if (!draftPick) {
        engine::Log::Warning("No draft pick given to add to " + _teamName);
        return;
    }
    _draftPicks.push_back(draftPick);
}

void Team::RemoveDraftPick(const DraftPickPtr& draftPick) {
    if (!draftPick) {
        engine::Log::Warning("No draft pick given to remove from " + _teamName);
        return;
    }
    Extensions::RemoveByPickID(_draftPicks, draftPick->GetPickID());
}

std::vector<TradeablePtr> Team::GetTradeAssets() const {
    std::vector<TradeablePtr> assets;
    assets.reserve(_draftPicks.size() + _players.size());
    assets.insert(assets.end(), _draftPicks.begin(), _draftPicks.end());
    assets.insert(assets.end(), _players.begin(), _players.end());
    return assets;
}

std::vector<TradeOfferEntry> Team::GetAllTradeOffers() const {
    std::vector<TradeOfferEntry> entries;
    for (const TradeablePtr& asset : GetTradeAssets()) {
        const std::vector<TradeOfferPtr>* offers = asset->GetTradeOffers();
        if (offers == nullptr) {
            continue;
        }
        for (const TradeOfferPtr& offer : *offers) {
            entries.emplace_back(offer, asset->GetTradeableID());
        }
    }
    return entries;
}

void Team::RemoveDraftPicksAndTradeOffers() {
    _draftPicks = {};
    for (const PlayerPtr& player : _players) {
        player->RemoveTradeOffers();
    }
}

void Team::InitializeAvailableMatchdays() {
    _matchdays = {};
    _availableMatchdays = {};
    const float weeks = static_cast<float>(ConfigManager::Current().GamesPerTeamInRegularSeason) *
                        kMatchdaysPerGame;
    for (int week = 1; static_cast<float>(week) < weeks; ++week) {
        _availableMatchdays.push_back(week);
    }
}

void Team::AddMatchdayAsTaken(int week) {
    const auto available = std::find(_availableMatchdays.begin(), _availableMatchdays.end(), week);
    if (available != _availableMatchdays.end()) {
        _availableMatchdays.erase(available);
    }
    _matchdays.push_back(week);
}

TeamSeason& Team::GetCurrentSeasonStats() {
    if (!_seasonStats) {
        _seasonStats.emplace();
    }
    return *_seasonStats;
}

void Team::SetPositionInLineup(const PlayerPtr& player, std::string_view position) {
    if (!player) {
        engine::Log::Warning("No player given for the lineup position " + std::string(position));
        return;
    }
    _startingLineup.SetPosition(player->GetPlayerID(), position);
    OnLineupChanged.Raise(*this);
    engine::Log::Info("Lineup changed");
}

void Team::GenerateLineup() {
    // Without a game state there is no user's team, so every team picks by rating.
    const bool userTeam =
        GameManager::Instance != nullptr && GameManager::Instance->GetTeamID() == _teamID;
    _startingLineup.Generate(_players, userTeam ? LineupChoice::ByMinutes : LineupChoice::ByRating);
    OnLineupChanged.Raise(*this);
}

void Team::SetGeneratedLineup(const std::array<const std::string*, 5>& idsInFillOrder) {
    _startingLineup.SetSlots(idsInFillOrder);
    OnLineupChanged.Raise(*this);
}

void Team::EmptyLineup() {
    _startingLineup = StartingLineup();
    OnLineupChanged.Raise(*this);
}

}  // namespace cw
