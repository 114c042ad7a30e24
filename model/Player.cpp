/*
 * Builds players and carries them through advances, seasons, contracts and trades. The
 * constructors draw skills first, since rating, contract and potential all derive from them, and
 * then subscribe the player to the league's advance and new-season events. An advance leads
 * through the current development rules to a possible one-point skill change, while a new season
 * ages the player and opens a new record. Two scope objects, held in static pointers, supply those
 * handlers with values the events don't carry. Commands change state first and then raise their
 * event, which needs a shared owner.
 */
#include "model/Player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/PositionConfig.h"
#include "economy/GameItem.h"
#include "economy/ItemDatabase.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "model/PlayerSeason.h"
#include "model/RandomIDGenerator.h"
#include "offseason/ScoutingRanges.h"
#include "season/Match.h"

namespace cw {

namespace {

// Exclusive upper bound of the portrait draw, so the IDs run from 0 to 39.
constexpr int kPortraitCount = kPlayerPortraitCount;
constexpr float kSkillScale = 99.0f;
constexpr float kScoutingStep = 0.2f;

}  // namespace

// Defined here because the header only forward-declares PlayerSeason, and the vector of seasons
// needs the complete type.
Player::Player() = default;

Player::Player(std::string firstname, std::string lastname, const Position& position,
               int teamRating, int teamID)
    : _playerID(RandomIDGenerator::GenerateRandomID()),
      _firstName(std::move(firstname)),
      _lastName(std::move(lastname)),
      _position(position.GetPositionName()) {
    _age = engine::Random::Range(20, 39);
    _teamID = teamID;
    // Needs the age, which the trade value reads, and must come before the contract and the
    // potential, which both read the rating it produces.
    SetRandomSkills(teamRating, position.GetPositionStats());
    // Starting level with the rating makes the season improvement begin at 0.
    _startSeasonRating = _rating;
    _contract = Contract(CalculateRatingForPosition(), _age);
    _potential = SetPotential();
    _portraitID = engine::Random::Range(0, kPortraitCount);
    _seasonStats = {PlayerSeason(0, _teamID)};
    _tradeOffers = {};
    _equippedItems = {};
    SubscribeToLeagueEvents();
}

Player::Player(DraftProspectTag, std::string firstname, std::string lastname,
               const Position& position, int averageRating)
    : _playerID(RandomIDGenerator::GenerateRandomID()),
      _firstName(std::move(firstname)),
      _lastName(std::move(lastname)),
      _position(position.GetPositionName()) {
    _age = engine::Random::Range(20, 22);
    // Nothing is scouted yet; ScoutPlayer raises this fraction step by step.
    _percentageScouted = 0.0f;
    SetRandomSkills(averageRating, position.GetPositionStats());
    _startSeasonRating = _rating;
    _potential = SetPotential();
    _portraitID = engine::Random::Range(0, kPortraitCount);
    _teamID = -1;
    SubscribeToLeagueEvents();
}

Player::~Player() = default;

// --- Queries ---

std::string Player::GetFullName() const {
    std::string fullName = _firstName + " " + _lastName;
    std::erase(fullName, '\r');
    return fullName;
}

// The fallback is a function-local static, so the returned reference stays valid even for a player
// without a contract. It is shared by all such players and const, so it can't be used to give one
// of them a contract.
const Contract& Player::GetContract() const {
    static const Contract kNoContract;
    return _contract ? *_contract : kNoContract;
}

float Player::GetScoutingPercentage(float scoutBonus) const {
    // The hired scout raises what the draft screens show, never the prospect's own fraction.
    return Extensions::EffectiveScoutedFraction(_percentageScouted, scoutBonus);
}

std::string Player::GetPlayerPortrait() const {
    return fmt::format("Faces/{0}", _portraitID);
}

// Points into the season vector: adding a season may reallocate it, so don't keep the pointer
// across ChangeTeam with a pick or ResetForNewSeason.
PlayerSeason* Player::GetLatestSeason() {
    return _seasonStats.empty() ? nullptr : &_seasonStats.back();
}

const PlayerSeason* Player::GetLatestSeason() const {
    return _seasonStats.empty() ? nullptr : &_seasonStats.back();
}

// Weights each season's average by its matches. Seasons of 10 matches at 20 and 30 matches at 10
// give (200 + 300) / 40 = 12.5, where a plain mean of the averages would give 15.
float Player::GetAllTimeStats(Stat stat) const {
    int totalMatches = 0;
    float weightedSum = 0.0f;
    for (const PlayerSeason& season : _seasonStats) {
        const int matches = season.GetMatchCount();
        totalMatches += matches;
        weightedSum += season.GetAverageOfStat(stat) * static_cast<float>(matches);
    }
    return totalMatches == 0 ? 0.0f : weightedSum / static_cast<float>(totalMatches);
}

// An unknown key yields the same 0 as a player without matches; only the logged warning tells them
// apart.
float Player::GetAllTimeStats(std::string_view statKey) const {
    const auto stat = StatFromKey(statKey);
    if (!stat) {
        engine::Log::Warning(fmt::format("No statistic with key {}", statKey));
        return 0.0f;
    }
    return GetAllTimeStats(*stat);
}

float Player::GetAllTimePoints() const {
    int totalMatches = 0;
    float weightedSum = 0.0f;
    for (const PlayerSeason& season : _seasonStats) {
        const int matches = season.GetMatchCount();
        totalMatches += matches;
        weightedSum += season.GetAveragePoints() * static_cast<float>(matches);
    }
    return totalMatches == 0 ? 0.0f : weightedSum / static_cast<float>(totalMatches);
}

// --- Commands ---

void Player::ScoutPlayer() {
    // The exact comparison works because five float additions of 0.2 starting from 0 land on
    // exactly 1.0. Another step size or starting fraction could miss 1.0 and carry on past it.
    if (_percentageScouted == 1.0f) {
        return;
    }
    _percentageScouted += kScoutingStep;
    if (PlayerPtr self = Self()) {
        OnPlayerScouted.Raise(self);
    }
}

void Player::SignContract(int newSalary, int newLength) {
    // An existing contract is edited in place; a player without one first gets a blank contract to
    // hold the new terms.
    if (!_contract) {
        _contract = Contract();
    }
    _contract->SetNewContract(newSalary, newLength);
    if (PlayerPtr self = Self()) {
        OnPlayerContractSigned.Raise(self);
    }
}

// Replaces whatever contract was there and, unlike SignContract, raises no event.
const Contract& Player::SetRookieContract(int pick) {
    _contract = Contract(pick);
    return *_contract;
}

void Player::ChangeTeam(int teamID) {
    _teamID = teamID;
    // The current record moves along instead of a new one being opened, so the season's figures
    // stay in one record. A prospect has no record and only changes his team ID.
    if (PlayerSeason* season = GetLatestSeason()) {
        season->ChangeTeamID(teamID);
    }
    if (PlayerPtr self = Self()) {
        OnPlayerTeamChanged.Raise(self);
    }
}

void Player::ChangeTeam(int teamID, int pick) {
    _teamID = teamID;
    _contract = Contract(pick);
    _seasonStats.emplace_back(0, teamID);
    if (PlayerPtr self = Self()) {
        OnPlayerTeamChanged.Raise(self);
    }
}

// A player without a team stops listening here and neither ages nor gets a season record. For the
// others the order matters: the old record receives its end rating before the new one is appended,
// and the expiry event comes last, so its listeners see the finished new-season state.
void Player::ResetForNewSeason(int season) {
    if (_teamID == -1) {
        UnsubscribeFromLeagueEvents();
        return;
    }
    // The listeners of the contract-expired event drop the player from his team; holding him
    // here keeps him alive until this call returns.
    const PlayerPtr self = Self();
    _startSeasonRating = _rating;
    _tradeOffers = {};
    ++_age;
    if (_contract) {
        _contract->DecreaseYearsOnContract();
    }
    if (!_seasonStats.empty()) {
        _seasonStats.back().SetEndRating(_startSeasonRating);
    }
    _seasonStats.emplace_back(season, _teamID);
    // Tested after the decrease above, so a contract with one year left on entry expires in this
    // call. A player without a contract raises nothing.
    if (_contract && _contract->GetYearsOnContract() == 0 && self) {
        OnContractExpired.Raise(self);
    }
}

void Player::ResetEventsFromLoad() {
    SubscribeToLeagueEvents();
}

bool Player::IsSubscribedToLeagueEvents() const {
    return _advanceSubscription.Active() || _newSeasonSubscription.Active();
}

// Both handlers capture the raw this pointer. That holds only because the subscriptions are
// members that end with the player and he can't be copied or moved.
void Player::SubscribeToLeagueEvents() {
    // Assigning drops any earlier subscription, so a player is never subscribed twice.
    _advanceSubscription = GameManager::OnAdvance.Subscribe(
        [this](SeasonStage seasonStage, int week) { UpgradeDowngrade(seasonStage, week); });
    _newSeasonSubscription =
        GameManager::OnNewSeasonStarted.Subscribe(
        [this] { ResetForNewSeason(NewSeasonStart::Current()); });
}

void Player::UnsubscribeFromLeagueEvents() {
    _advanceSubscription.Reset();
    _newSeasonSubscription.Reset();
}

// Yields null inside the constructors, since no shared pointer owns the player yet, and for
// players made on the stack. Callers test the result and skip their event.
PlayerPtr Player::Self() {
    return weak_from_this().lock();
}

// --- Rating and generation ---

int Player::CalculateRatingForPosition() {
    const Position* position = ConfigManager::Current().PositionConfig.GetPosition(_position);
    if (position == nullptr) {
        // A configuration without positions (none held, or one that did not load) has been
        // reported already.
        if (!ConfigManager::Current().PositionConfig.GetPositions().empty()) {
            engine::Log::Warning(fmt::format("No position found with name {}", _position));
        }
        return _rating;
    }
    _rating = position->CalculateAverageRatingForPosition(_skills);
    return _rating;
}

// The bounds are exclusive and tested in rising order, so 0.05 is already WorldClass and 0.17 is
// Filler; 0.25 and above is Starter. The classes don't follow one another in order of quality.
Potential Player::PotentialForCurveValue(float value) {
    if (value < 0.05f) {
        return Potential::Elite;
    }
    if (value < 0.15f) {
        return Potential::WorldClass;
    }
    if (value < 0.2f) {
        return Potential::Filler;
    }
    if (value < 0.25f) {
        return Potential::Bench;
    }
    return Potential::Starter;
}

// Returns the drawn class without storing it; the constructors assign it. A rating of 80 with a
// draw of 0.9 evaluates the curve at 0.9 * 80 / 99, about 0.73.
Potential Player::SetPotential() {
    const float draw = engine::Random::Range(0.8f, 1.0f);
    const float s = draw * (static_cast<float>(CalculateRatingForPosition()) / kSkillScale);
    return PotentialForCurveValue(ConfigManager::Current().DistributionOfPotential.Evaluate(s));
}

void Player::SetRandomSkills(int averageRating, const std::vector<PositionStat>& positionStats) {
    _skills = {};
    for (const PositionStat& stat : positionStats) {
        _skills.emplace_back(stat.GetSkill(),
                             CalculateRatingForSkill(averageRating, stat, positionStats));
        // Recalculated after each added skill, so the last pass leaves the rating and trade value
        // based on the full set. With no position stats, neither is touched.
        CalculateRatingForPosition();
        CalculateTradeValue();
    }
}

// A skill is key when its weight exceeds an equal share: with five stats, anything above 0.2. Key
// skills land within 3.5% of the rating, the others anywhere from 35% to 100% of it. For a rating
// of 80, a factor of 0.5 gives 40; for 98, a factor of 1.035 would give about 101 and is clamped
// to 99.
int Player::CalculateRatingForSkill(int rating, const PositionStat& positionStat,
                                    const std::vector<PositionStat>& positionStats) {
    const float count = static_cast<float>(positionStats.size());
    const bool keySkill = positionStat.GetSkillWeight() + (-1.0f / count) > 0.0f;
    const float factor =
        keySkill ? engine::Random::Range(0.965f, 1.035f) : engine::Random::Range(0.35f, 1.0f);
    const float t = factor * static_cast<float>(rating) / kSkillScale;
    const float value = std::clamp(engine::Lerp(0.0f, kSkillScale, t), 0.0f, kSkillScale);
    return engine::RoundHalfEven(value);
}

// --- Development and equipped items ---

const AdvanceDevelopment* AdvanceDevelopment::_current = nullptr;

// Remembers the scope it replaces, so scopes can nest but must end in reverse order of creation.
// The rules are kept by reference and must outlive this object.
AdvanceDevelopment::AdvanceDevelopment(const DevelopmentRules& rules, float upgradeChanceFactor)
    : _previous(_current), _rules(rules), _upgradeChanceFactor(upgradeChanceFactor) {
    _current = this;
}

AdvanceDevelopment::~AdvanceDevelopment() {
    _current = _previous;
}

const DevelopmentRules& AdvanceDevelopment::Current() {
    return _current != nullptr ? _current->_rules : ClassicRules().Development();
}

float AdvanceDevelopment::UpgradeChanceFactor() {
    return _current != nullptr ? _current->_upgradeChanceFactor : 1.0f;
}

const NewSeasonStart* NewSeasonStart::_current = nullptr;

// Nests in the same way as AdvanceDevelopment: the destructor puts the outer season back.
NewSeasonStart::NewSeasonStart(int season) : _previous(_current), _season(season) {
    _current = this;
}

NewSeasonStart::~NewSeasonStart() {
    _current = _previous;
}

int NewSeasonStart::Current() {
    return _current != nullptr ? _current->_season : 0;
}

void Player::UpgradeDowngrade(SeasonStage seasonStage, int week) {
    UpgradeDowngrade(seasonStage, week, AdvanceDevelopment::UpgradeChanceFactor());
}

// Only the factor is given by the caller; the rules still come from the current advance scope.
void Player::UpgradeDowngrade(SeasonStage, int, float upgradeChanceFactor) {
    AdvanceDevelopment::Current().Roll(*this, upgradeChanceFactor);
}

// One draw picks the direction, the other is compared with the chance. At 25 with a PotentialValue
// of 2, an upgrade has 0.5 * (15/40 * 3/5) = 0.1125, times the coach's factor; from 40 on it is 0.
// A downgrade at 30 has 0.5 * 30/40 = 0.375, and the factor doesn't affect it.
void Player::RollDevelopment(float upgradeChanceFactor) {
    // Both numbers are drawn up front, whichever branch follows, so every roll takes the same two
    // draws before any skill is picked.
    const float chanceDraw = engine::Random::Value();
    const float directionDraw = engine::Random::Value();
    const float age = static_cast<float>(_age);
    if (directionDraw > 0.5f) {
        const float potentialRoom = static_cast<float>(5 - PotentialValue(_potential));
        const float base = ((40.0f - age) / 40.0f) * potentialRoom / 5.0f;
        const float chance = 0.5f * engine::Clamp01(base) * upgradeChanceFactor;
        if (chance > chanceDraw) {
            EditRandomSkill(1);
        }
    } else {
        const float chance = 0.5f * engine::Clamp01(age / 40.0f);
        if (chance > chanceDraw) {
            EditRandomSkill(-1);
        }
    }
}

// Refreshes the rating but not the trade value, which stays as cached until CalculateTradeValue
// runs again.
void Player::EditRandomSkill(int amount) {
    if (_skills.empty()) {
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(_skills.size()));
    _skills[static_cast<size_t>(index)].EditRating(amount);
    CalculateRatingForPosition();
}

// Adds a separate entry each time, so the same item assigned twice boosts twice and each entry
// wears off on its own.
void Player::AssignItem(const OwnedGameItem& item) {
    _equippedItems.emplace_back(item.GetItemID(), item.GetGamesRemaining(), 1);
}

// The boosts are added to a local copy, so the stored skill never changes. A skill of 70 with two
// equipped boosts of 3 reads as 76.
int Player::GetRatingForSkillWithItem(const PlayerSkill& playerSkill,
                                      const ItemDatabase& items) const {
    int rating = playerSkill.GetRatingForSkill();
    for (const OwnedGameItem& entry : _equippedItems) {
        // An ID the catalogue does not hold adds nothing; the catalogue reports it once.
        const GameItem* item = items.GetGameItemByID(entry.GetItemID());
        if (item == nullptr) {
            continue;
        }
        for (const SkillBoost& boost : item->GetSkillBoosts()) {
            if (boost.GetSkill() == playerSkill.GetSkill()) {
                rating += boost.GetBoost();
            }
        }
    }
    return rating;
}

// Works on copies and keeps those with games left, in their old order; an item with one game
// remaining is gone after this call.
void Player::DecreaseItemGames() {
    std::vector<OwnedGameItem> remaining;
    for (OwnedGameItem entry : _equippedItems) {
        entry.DecreaseGamesRemaining();
        if (entry.GetGamesRemaining() > 0) {
            remaining.push_back(entry);
        }
    }
    _equippedItems = std::move(remaining);
}

void Player::OnMatchPlayed(const Match& match) {
    if (_teamID == match.GetHomeTeamID() || _teamID == match.GetAwayTeamID()) {
        DecreaseItemGames();
    }
}

// --- Trading ---

int Player::CalculateTradeValue() {
    const float rating = static_cast<float>(CalculateRatingForPosition());
    const float base = std::pow(rating, 3.0f);
    // Integer quotients on purpose: the factors jump at age 40.
    const int ageQuotient = _age > 0 ? 40 / _age : 1;
    const float ageFactor = engine::Lerp(0.85f, 1.15f, static_cast<float>(ageQuotient));
    // Also an integer quotient: 0 below 40 and 1 from 40 to 79, so the curve is read only at whole
    // points.
    const float curvePoint = static_cast<float>(_age / 40);
    const float curveFactor =
        0.25f * ConfigManager::Current().ContractLengthImpactOnTradeValue.Evaluate(curvePoint);
    const float divisor = 0.1f * static_cast<float>(PotentialValue(_potential)) + 2.0f;
    // Ratings far off the scale (an edited league or save) would cube to values no save holds.
    const float value = std::clamp(base * ageFactor * curveFactor / divisor,
                                   -static_cast<float>(kMostTradeValue),
                                   static_cast<float>(kMostTradeValue));
    _tradeValue = engine::RoundHalfEven(value);
    return _tradeValue;
}

void Player::ToggleTradingBlockStatus() {
    _onTradingBlock = !_onTradingBlock;
    // A player made on the stack (tools, tests) has no shared self to announce.
    if (const PlayerPtr self = weak_from_this().lock()) {
        OnTradingBlockStatusChanged.Raise(self);
    }
}

void Player::AddToTrade(int) {
    if (PlayerPtr self = Self()) {
        OnAddedToTrade.Raise(_teamID, self);
    } else {
        engine::Log::Warning("A player who is not shared cannot be put into a trade");
    }
}

void Player::AddTradeOffer(const TradeOfferPtr& tradeOffer) {
    // Stored before the event is raised, so listeners already find the offer in GetTradeOffers.
    _tradeOffers.push_back(tradeOffer);
    if (PlayerPtr self = Self()) {
        OnTradeOfferReceived.Raise(self);
    }
}

// Points at the live list, which later additions and removals change; ask again after a removal,
// since an emptied list is reported as null.
const std::vector<TradeOfferPtr>* Player::GetTradeOffers() const {
    return _tradeOffers.empty() ? nullptr : &_tradeOffers;
}

void Player::RemoveTradeOffer(const TradeOfferPtr& tradeOffer) {
    // Matches by pointer identity, so a different offer object with equal contents is not removed.
    auto found = std::find(_tradeOffers.begin(), _tradeOffers.end(), tradeOffer);
    if (found != _tradeOffers.end()) {
        _tradeOffers.erase(found);
    }
    engine::Log::Info("Trade offer removed");
}

}  // namespace cw
