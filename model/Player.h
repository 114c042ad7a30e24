#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "core/SeasonStage.h"
#include "economy/OwnedGameItem.h"
#include "engine/AddedField.h"
#include "engine/Event.h"
#include "model/Contract.h"
#include "model/Fwd.h"
#include "model/PlayerSkill.h"
#include "model/RuleSet.h"
#include "model/Potential.h"
#include "model/StatKeys.h"
#include "offseason/ITradeable.h"

namespace cw {

// The shipped portraits, "Faces/0" to "Faces/39"; a player's portrait is one of them.
inline constexpr int kPlayerPortraitCount = 40;

class ItemDatabase;
class Position;
class PositionStat;
class PlayerSeason;

// The development rules an advance brings to the players' rolls. The advance event keeps its
// designed arguments and every player his designed place among its listeners, so the game state
// holds the league's rules for the length of the raise and each roll asks for them here: a
// player rolls by the rules of the league that advanced. Outside an advance (a test raising the
// event itself) the rules are Classic.
// The hired coach's factor on the chance of an upgrade comes the same way: the game state holds
// it beside the rules, and outside an advance it is 1 (no coach).
class AdvanceDevelopment {
public:
    explicit AdvanceDevelopment(const DevelopmentRules& rules, float upgradeChanceFactor = 1.0f);
    ~AdvanceDevelopment();
    AdvanceDevelopment(const AdvanceDevelopment&) = delete;
    AdvanceDevelopment& operator=(const AdvanceDevelopment&) = delete;

    static const DevelopmentRules& Current();
    static float UpgradeChanceFactor();

private:
    static const AdvanceDevelopment* _current;
    const AdvanceDevelopment* _previous;
    const DevelopmentRules& _rules;
    float _upgradeChanceFactor;
};

// The season a new-season event starts, held by the game state for the length of the raise in
// the same way: each player's new season record takes it. Outside such a raise (a test raising
// the event itself) it is season 0.
class NewSeasonStart {
public:
    explicit NewSeasonStart(int season);
    ~NewSeasonStart();
    NewSeasonStart(const NewSeasonStart&) = delete;
    NewSeasonStart& operator=(const NewSeasonStart&) = delete;

    static int Current();

private:
    static const NewSeasonStart* _current;
    const NewSeasonStart* _previous;
    int _season;
};

// Selects the draft-prospect constructor of Player.
struct DraftProspectTag {
    explicit DraftProspectTag() = default;
};
inline constexpr DraftProspectTag kDraftProspect{};

// The largest trade value, either way, that a player is given and a save holds.
inline constexpr int kMostTradeValue = 10'000'000;

// One player: identity, team, skills and the rating they give for his position, potential,
// scouting, trade value, contract, season statistics, trade offers and equipped items.
//
// Create players with std::make_shared: the events carry the player himself. A player listens to
// the match-played, advance and new-season events while he lives (the subscriptions end with
// him), so he is neither copied nor moved.
class Player : public ITradeable, public std::enable_shared_from_this<Player> {
public:
    // From this age a player is offered no new contract (neither the automatic extension nor
    // the user's): he retires when the one he has runs out.
    static constexpr int kRetirementAge = 40;

    // (the player's own team ID, player)
    static inline engine::Event<int, const PlayerPtr&> OnAddedToTrade;
    static inline engine::Event<const PlayerPtr&> OnTradeOfferReceived;
    static inline engine::Event<const PlayerPtr&> OnPlayerScouted;
    static inline engine::Event<const PlayerPtr&> OnPlayerTeamChanged;
    static inline engine::Event<const PlayerPtr&> OnPlayerContractSigned;
    static inline engine::Event<const PlayerPtr&> OnContractExpired;
    // The trading-block flag was flipped; the trade tab shows the block.
    static inline engine::Event<const PlayerPtr&> OnTradingBlockStatusChanged;

    // For loading a saved record: no subscriptions until ResetEventsFromLoad.
    Player();
    // A league player: age 20 to 38, skills around teamRating, a veteran contract, potential
    // and portrait drawn, one season record (season 0).
    Player(std::string firstname, std::string lastname, const Position& position, int teamRating,
           int teamID);
    // A draft prospect: age 20 or 21, skills around averageRating, team -1, no contract and no
    // season record.
    Player(DraftProspectTag, std::string firstname, std::string lastname, const Position& position,
           int averageRating);
    ~Player() override;

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    Player(Player&&) = delete;
    Player& operator=(Player&&) = delete;

    // Identity and queries.
    const std::string& GetPlayerID() const { return _playerID; }
    const std::string& GetFirstName() const { return _firstName; }
    const std::string& GetLastName() const { return _lastName; }
    // First name, a blank, last name, with every carriage return removed.
    std::string GetFullName() const;
    int GetAge() const { return _age; }
    int GetTeamID() const { return _teamID; }
    const std::string& GetPosition() const { return _position; }
    Potential GetPotential() const { return _potential; }
    // The rating cached by the last CalculateRatingForPosition.
    int GetRating() const { return _rating; }
    int GetStartSeasonRating() const { return _startSeasonRating; }
    // The value cached by the last CalculateTradeValue.
    int GetTradeValue() const { return _tradeValue; }
    const std::vector<PlayerSkill>& GetSkills() const { return _skills; }
    std::vector<PlayerSkill>& GetSkills() { return _skills; }
    bool HasContract() const { return _contract.has_value(); }
    // A prospect without a contract reads as 0 seasons at salary 0.
    const Contract& GetContract() const;
    int GetMinutes() const { return _averageMinutes; }
    bool GetTradingBlockStatus() const { return _onTradingBlock; }
    float GetPercentageScouted() const { return _percentageScouted; }
    // The scouted fraction the draft screens show ranges with, given the hired scout's bonus
    // (Extensions::GetScoutBonus of the staff).
    float GetScoutingPercentage(float scoutBonus) const;
    int GetPortraitID() const { return _portraitID; }
    // The asset path of the portrait, "Faces/{portrait ID}".
    std::string GetPlayerPortrait() const;

    // Statistics.
    const std::vector<PlayerSeason>& GetSeasonStats() const { return _seasonStats; }
    // The current season's record; nullptr for a prospect, who has none.
    PlayerSeason* GetLatestSeason();
    const PlayerSeason* GetLatestSeason() const;
    // Career means over every match record of every season, weighted by matches; 0 without
    // records.
    float GetAllTimeStats(Stat stat) const;
    float GetAllTimeStats(std::string_view statKey) const;
    float GetAllTimePoints() const;

    // Commands.
    void SetMinutes(int minutes) { _averageMinutes = minutes; }
    void ToggleTradingBlockStatus();
    // Adds 0.2 up to exactly 1.0 and raises OnPlayerScouted; at 1.0 nothing happens.
    void ScoutPlayer();
    void SignContract(int newSalary, int newLength);
    const Contract& SetRookieContract(int pick);
    // Trades and signings: the team and the current season record move to teamID.
    void ChangeTeam(int teamID);
    // The draft: the team, a rookie contract for the 0-based overall pick, a new season record.
    void ChangeTeam(int teamID, int pick);
    // Handler of the new-season event.
    // The start of `season` (the new-season event brings the game state's; see NewSeasonStart).
    void ResetForNewSeason(int season);
    // Subscribes again to the advance and new-season events (after a load).
    void ResetEventsFromLoad();
    bool IsSubscribedToLeagueEvents() const;

    // Rating and generation.
    int CalculateRatingForPosition();
    Potential SetPotential();
    void SetRandomSkills(int averageRating, const std::vector<PositionStat>& positionStats);
    static int CalculateRatingForSkill(int rating, const PositionStat& positionStat,
                                       const std::vector<PositionStat>& positionStats);
    // The potential class of a value of the potential distribution curve.
    static Potential PotentialForCurveValue(float value);

    // Direct edits for tools, tests and the loader's follow-up work.
    void SetAge(int age) { _age = age; }
    void SetStartSeasonRating(int rating) { _startSeasonRating = rating; }
    // The league editor's changes; the rating follows the position at the next calculation.
    void Rename(std::string firstName, std::string lastName) {
        _firstName = std::move(firstName);
        _lastName = std::move(lastName);
    }
    void SetPosition(std::string position) { _position = std::move(position); }
    void AssignPotential(Potential potential) { _potential = potential; }
    void SetSkills(std::vector<PlayerSkill> skills) { _skills = std::move(skills); }
    void SetContract(const Contract& contract) { _contract = contract; }

    // Development and equipped items.
    // The handler of the advance: one roll by the development rules the advance brings
    // (AdvanceDevelopment), with the hired coach's factor it brings too; neither the stage nor
    // the week is read.
    void UpgradeDowngrade(SeasonStage seasonStage, int week);
    // The same roll with the coach's factor given.
    void UpgradeDowngrade(SeasonStage seasonStage, int week, float upgradeChanceFactor);
    // The designed roll with the coach's factor given (the Classic rules' development).
    void RollDevelopment(float upgradeChanceFactor);
    int GetSeasonImprovement() const { return _rating - _startSeasonRating; }
    void AssignItem(const OwnedGameItem& item);
    const std::vector<OwnedGameItem>& GetEquippedItems() const { return _equippedItems; }
    // The skill's rating plus the boosts of every equipped item for that skill (not capped).
    int GetRatingForSkillWithItem(const PlayerSkill& playerSkill, const ItemDatabase& items) const;
    void DecreaseItemGames();
    // The booking step's part of a finished match (season/MatchBooking): a match of his team
    // wears one match off each equipped item.
    void OnMatchPlayed(const Match& match);

    // Injury: the matches of his team he is still out for; 0 when fit. He is left out of every
    // lineup meanwhile.
    int GetInjuredMatches() const { return _injuredMatches.value; }
    bool IsInjured() const { return _injuredMatches.value > 0; }
    void SetInjuredMatches(int matches) { _injuredMatches.value = std::max(matches, 0); }

    // Trading.
    int CalculateTradeValue() override;
    std::string GetTradeableID() const override { return _playerID; }
    // Announces the player with his own team ID; the argument is not consulted.
    void AddToTrade(int teamID) override;
    void AddTradeOffer(const TradeOfferPtr& tradeOffer) override;
    // nullptr when the player holds no offers.
    const std::vector<TradeOfferPtr>* GetTradeOffers() const override;
    void RemoveTradeOffer(const TradeOfferPtr& tradeOffer) override;
    void RemoveTradeOffers() override { _tradeOffers = {}; }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_playerID", _playerID);
        v("_teamID", _teamID);
        v("_firstName", _firstName);
        v("_lastName", _lastName);
        v("_position", _position);
        v("_age", _age);
        v("_potential", _potential);
        v("_percentageScouted", _percentageScouted);
        v("_rating", _rating);
        v("_startSeasonRating", _startSeasonRating);
        v("_tradeValue", _tradeValue);
        v("_averageMinutes", _averageMinutes);
        v("_onTradingBlock", _onTradingBlock);
        v("_skills", _skills);
        v("_seasonStats", _seasonStats);
        v("_tradeOffers", _tradeOffers);
        v("_equippedItems", _equippedItems);
        v("_contract", _contract);
        v("_portraitID", _portraitID);
        v("_injuredMatches", _injuredMatches);
    }

private:
    void SubscribeToLeagueEvents();
    void UnsubscribeFromLeagueEvents();
    void EditRandomSkill(int amount);
    // The player as a shared pointer for the events; nullptr when he is not owned by one.
    PlayerPtr Self();

    std::string _playerID;
    int _teamID = -1;
    std::string _firstName;
    std::string _lastName;
    std::string _position;
    int _age = 0;
    Potential _potential = Potential::Elite;
    float _percentageScouted = 0.0f;
    int _rating = 0;
    int _startSeasonRating = 0;
    int _tradeValue = 0;
    int _averageMinutes = 0;
    bool _onTradingBlock = false;
    std::vector<PlayerSkill> _skills;
    std::vector<PlayerSeason> _seasonStats;
    std::vector<TradeOfferPtr> _tradeOffers;
    std::vector<OwnedGameItem> _equippedItems;
    std::optional<Contract> _contract;
    int _portraitID = 0;
    engine::AddedField<int> _injuredMatches;

    // Not saved: subscriptions are made again after a load.
    // Whether the player follows the league's events; he hears of finished matches only while
    // he has equipped items.
    engine::Subscription _advanceSubscription;
    engine::Subscription _newSeasonSubscription;
};

}  // namespace cw
