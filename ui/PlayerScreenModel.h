#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/ItemType.h"
#include "economy/OwnedGameItem.h"
#include "economy/SkillBoost.h"
#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/CanvasKey.h"
#include "ui/SkillBarState.h"

namespace cw {

class GameContext;
class GameItem;

// The player screen without its widgets: every text, bar, row and control of the screen for one
// player, and what each press does. The view copies it into widgets and redraws on OnChanged.
//
// Other screens reach it through the screen (CanvasKey::Player, opened with a PlayerPtr); a
// press that leads to a screen the game does not have yet leaves its control disabled, and the
// control turns on by itself once that screen is registered with the navigator.
class PlayerScreenModel {
public:
    // The laid-out bars: "Overall" and one per skill after the first of the skill list.
    static constexpr int kSkillBars = 13;
    static constexpr const char* kOfferExtensionText = "Offer extension";
    static constexpr const char* kOfferContractText = "Offer contract";
    static constexpr const char* kTradingBlockText = "Trading block";
    static constexpr const char* kAddToTradeText = "Add to trade";
    // Players at this age or older are offered no contract.
    static constexpr int kNoContractAge = 40;

    enum class RatingChange { None, Positive, Negative };

    struct Control {
        bool shown = false;
        bool enabled = false;
        std::string text;
    };

    // One match of the player's latest season: the pairing, then minutes, points, assists and
    // rebounds. The rows do not link (the player is already open).
    struct BoxScoreRow {
        std::string title;
        std::vector<float> stats;
    };

    // One item slot: the kind it takes and what the player wears of that kind, if anything.
    struct ItemSlot {
        ItemType type = ItemType::Shoes;
        std::optional<OwnedGameItem> entry;
        const GameItem* item = nullptr;
        // With an item: its name, boosts text and games left; without: "Add {kind}".
        std::string name;
        std::string details;
        std::string gamesRemaining;
        Control add;
    };

    explicit PlayerScreenModel(GameContext& context);

    // Draws the screen for a player (the screen's SetDetails).
    void SetPlayer(const PlayerPtr& player);
    // Draws the same player again (after an item was equipped, a contract signed, ...).
    void Refresh();
    const PlayerPtr& GetPlayer() const { return _player; }

    const std::string& PortraitPath() const { return _portrait; }
    const std::string& NameText() const { return _name; }
    const std::string& AgeText() const { return _age; }
    const std::string& RatingText() const { return _rating; }
    // The change since the start of the season: hidden at 0, "+3" or "-3" otherwise.
    const std::string& RatingDifferenceText() const { return _ratingDifference; }
    RatingChange GetRatingChange() const { return _ratingChange; }
    const std::string& HeightText() const { return _height; }
    const std::string& TeamName() const { return _teamName; }
    const std::string& TeamLogoPath() const { return _teamLogo; }
    const std::string& ContractText() const { return _contract; }
    const std::string& PositionText() const { return _position; }
    // "Fit", or "Injured: out for 3 matches".
    const std::string& StatusText() const { return _status; }
    bool IsInjured() const { return _injured; }

    // Means with one decimal: career first, then the latest season.
    const std::string& CareerMinutes() const { return _careerMinutes; }
    const std::string& CareerPoints() const { return _careerPoints; }
    const std::string& CareerAssists() const { return _careerAssists; }
    const std::string& CareerRebounds() const { return _careerRebounds; }
    const std::string& SeasonMinutes() const { return _seasonMinutes; }
    const std::string& SeasonPoints() const { return _seasonPoints; }
    const std::string& SeasonAssists() const { return _seasonAssists; }
    const std::string& SeasonRebounds() const { return _seasonRebounds; }

    const std::vector<SkillBarState>& SkillBars() const { return _skillBars; }
    const std::vector<BoxScoreRow>& BoxScores() const { return _boxScores; }
    const std::vector<ItemSlot>& ItemSlots() const { return _itemSlots; }
    // The items panel and its tab exist only for the user's own players.
    bool ItemsTabShown() const { return _itemsTabShown; }

    const Control& TradingBlockControl() const { return _tradingBlock; }
    const Control& AddToTradeControl() const { return _addToTrade; }
    const Control& ContractControl() const { return _contractControl; }

    // Flips the trading-block flag; the name shows a "*" while it is set.
    void PressTradingBlock();
    // Puts the player into the trade under construction and opens the trade screen.
    void PressAddToTrade();
    // Opens the contract negotiation for the player.
    void PressContract();
    // An empty slot leads to the inventory, where the user picks an item of its kind for him.
    void PressItemSlot(size_t index);

    // "{away} @ {home}" of the regular-season or playoff match with that ID; empty, with a log
    // line, when there is none.
    std::string GetMatchOpponent(int matchID) const;
    // The sum of the points the boosts give that skill.
    static int GetTotalBoost(const std::vector<SkillBoost>& skillBoosts, Skill skill);

    engine::Event<> OnChanged;

private:
    void SetRatingDifference(Player& player);
    void SetItems(const Player& player);
    void SetSkills(const Player& player);
    void SetStats(const Player& player);
    void SetBoxScores(const Player& player);
    void SetButtons(const Player& player);
    void SetName(const Player& player);
    bool HasScreen(CanvasKey key) const;

    GameContext& _context;
    PlayerPtr _player;

    std::string _portrait, _name, _age, _rating, _ratingDifference, _height, _teamName,
        _teamLogo, _contract, _position, _status;
    bool _injured = false;
    RatingChange _ratingChange = RatingChange::None;
    std::string _careerMinutes, _careerPoints, _careerAssists, _careerRebounds;
    std::string _seasonMinutes, _seasonPoints, _seasonAssists, _seasonRebounds;
    std::vector<SkillBarState> _skillBars;
    std::vector<BoxScoreRow> _boxScores;
    std::vector<ItemSlot> _itemSlots;
    bool _itemsTabShown = false;
    Control _tradingBlock, _addToTrade, _contractControl;
};

}  // namespace cw
