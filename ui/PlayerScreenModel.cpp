/*
 * Builds the texts, bars, rows and controls of one player's screen and carries out its presses.
 * SetPlayer stores the player, and Refresh rereads him and what the league, playoffs and item
 * database say about him into plain members, raising OnChanged once they are filled. The control
 * flags set there are what the presses check later, so a press obeys the state last drawn rather
 * than the state of the game at that moment. Presses either change the player or lead to another
 * screen through the navigator.
 */
#include "ui/PlayerScreenModel.h"

#include <fmt/format.h>

#include <functional>

#include "core/GameContext.h"
#include "economy/GameItem.h"
#include "economy/ItemDatabase.h"
#include "economy/ItemSlot.h"
#include "engine/Log.h"
#include "model/Extensions.h"
#include "model/Player.h"
#include "ui/InjuryText.h"
#include "model/PlayerHeight.h"
#include "model/PlayerSeason.h"
#include "model/Team.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "season/PlayoffMatchup.h"
#include "season/PlayoffSystem.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

// The slots of the items panel, in the order they stand.
constexpr ItemType kSlotTypes[] = {ItemType::Shoes, ItemType::ArmSleeves, ItemType::Sweatbands,
                                   ItemType::Undershirt};

std::string OneDecimal(float value) {
    return Extensions::PerGameText(value);
}

}  // namespace

PlayerScreenModel::PlayerScreenModel(GameContext& context) : _context(context) {}

// Null is stored too: Refresh then returns at once without an event, the previous texts stay, and
// the presses do nothing.
void PlayerScreenModel::SetPlayer(const PlayerPtr& player) {
    _player = player;
    Refresh();
}

void PlayerScreenModel::Refresh() {
    if (_player == nullptr) {
        return;
    }
    Player& player = *_player;
    _portrait = player.GetPlayerPortrait();
    SetName(player);
    _age = std::to_string(player.GetAge());
    _rating = std::to_string(player.CalculateRatingForPosition());
    SetRatingDifference(player);
    // The cw:: is needed because the member HeightText() hides the free function of that name
    // inside this class.
    _height = cw::HeightText(player);
    const TeamPtr team = _context.League().GetTeam(player.GetTeamID());
    _teamName = team != nullptr ? team->GetTeamName() : std::string();
    _teamLogo = team != nullptr ? team->GetTeamLogo() : std::string();
    _contract = fmt::format("{0}\n{1} YRS",
                            Extensions::ConvertToMonetaryString(player.GetContract().GetYearlySalary()),
                            player.GetContract().GetYearsOnContract());
    _position = player.GetPosition();
    _injured = player.IsInjured();
    _status = _injured ? InjuryText(player) : std::string("Fit");
    SetItems(player);
    SetSkills(player);
    SetStats(player);
    SetButtons(player);
    _itemsTabShown = _context.IsUserTeam(team);
    // Raised last, so a listener that reads the model sees the new player in full and no leftovers
    // of the previous one.
    OnChanged.Raise();
}

void PlayerScreenModel::SetName(const Player& player) {
    _name = player.GetFullName() + (player.GetTradingBlockStatus() ? "*" : "");
}

// Compares his rating now with the one at the start of the season: 78 against 75 gives "+3", 72
// against 75 gives "-3". The plus is added by hand because to_string writes a sign for negative
// numbers alone.
void PlayerScreenModel::SetRatingDifference(Player& player) {
    const int difference = player.GetRating() - player.GetStartSeasonRating();
    if (difference == 0) {
        _ratingChange = RatingChange::None;
        _ratingDifference.clear();
        return;
    }
    _ratingChange = difference > 0 ? RatingChange::Positive : RatingChange::Negative;
    _ratingDifference = (difference > 0 ? "+" : "") + std::to_string(difference);
}

// Makes one slot per kind in kSlotTypes and keeps that order, since PressItemSlot addresses slots
// by index. The first equipped item of the kind fills the slot; an equipped item whose ID the
// database does not know is passed over.
void PlayerScreenModel::SetItems(const Player& player) {
    _itemSlots.clear();
    const bool inventory = HasScreen(CanvasKey::ItemInventory);
    for (ItemType type : kSlotTypes) {
        ItemSlot slot;
        slot.type = type;
        for (const OwnedGameItem& entry : player.GetEquippedItems()) {
            const GameItem* item = _context.Items().GetGameItemByID(entry.GetItemID());
            if (item != nullptr && item->GetItemType() == type) {
                slot.entry = entry;
                slot.item = item;
                break;
            }
        }
        if (slot.item != nullptr) {
            slot.name = slot.item->GetItemName();
            slot.details = slot.item->GetSkillBoostsString();
            slot.gamesRemaining = slot.entry->GetGamesRemainingString();
        } else {
            slot.name = fmt::format("Add {0}", ItemTypeName(type));
            // Only an empty slot gets a shown control; a filled one keeps the default hidden
            // control, which makes PressItemSlot ignore it.
            slot.add = {true, inventory, slot.name};
        }
        _itemSlots.push_back(std::move(slot));
    }
}

int PlayerScreenModel::GetTotalBoost(const std::vector<SkillBoost>& skillBoosts, Skill skill) {
    int total = 0;
    for (const SkillBoost& boost : skillBoosts) {
        if (boost.GetSkill() == skill) {
            total += boost.GetBoost();
        }
    }
    return total;
}

// Bar 0 is the overall rating and bar k shows skill k, so the first entry of the skill list is not
// drawn. With 13 bars and a list of 10 skills, bars 1 to 9 are filled and 10 to 12 stay hidden.
void PlayerScreenModel::SetSkills(const Player& player) {
    _skillBars.assign(kSkillBars, SkillBarState::Hidden());
    _skillBars[0] = SkillBarState::ForRating("Overall", player.GetRating());
    std::vector<SkillBoost> boosts;
    for (const OwnedGameItem& entry : player.GetEquippedItems()) {
        if (const GameItem* item = _context.Items().GetGameItemByID(entry.GetItemID())) {
            boosts.insert(boosts.end(), item->GetSkillBoosts().begin(),
                          item->GetSkillBoosts().end());
        }
    }
    const auto& skills = player.GetSkills();
    for (size_t k = 1; k < _skillBars.size() && k < skills.size(); ++k) {
        const PlayerSkill& skill = skills[k];
        const int boost = GetTotalBoost(boosts, skill.GetSkill());
        // Boosts of several items add up first: +2 and +3 on one skill count as 5, while a sum of
        // 0 gives the plain bar.
        _skillBars[k] = boost != 0 ? SkillBarState::WithBoost(SkillBarState::SkillTitle(skill.GetSkill()),
                                                              skill.GetRatingForSkill(), boost)
                                   : SkillBarState::ForSkill(skill);
    }
}

void PlayerScreenModel::SetStats(const Player& player) {
    _careerMinutes = OneDecimal(player.GetAllTimeStats(Stat::Minutes));
    _careerPoints = OneDecimal(player.GetAllTimePoints());
    _careerAssists = OneDecimal(player.GetAllTimeStats(Stat::Assists));
    _careerRebounds = OneDecimal(player.GetAllTimeStats(Stat::Rebounds));
    const PlayerSeason* season = player.GetLatestSeason();
    // A player without any season shows zero means here, and SetBoxScores leaves him no rows.
    _seasonMinutes = OneDecimal(season != nullptr ? season->GetAverageOfStat(Stat::Minutes) : 0.0f);
    _seasonPoints = OneDecimal(season != nullptr ? season->GetAveragePoints() : 0.0f);
    _seasonAssists = OneDecimal(season != nullptr ? season->GetAverageOfStat(Stat::Assists) : 0.0f);
    _seasonRebounds =
        OneDecimal(season != nullptr ? season->GetAverageOfStat(Stat::Rebounds) : 0.0f);
    SetBoxScores(player);
}

void PlayerScreenModel::SetBoxScores(const Player& player) {
    _boxScores.clear();
    const PlayerSeason* season = player.GetLatestSeason();
    if (season == nullptr) {
        return;
    }
    for (const PlayerMatchStats& record : season->GetMatchStats()) {
        _boxScores.push_back({GetMatchOpponent(record.GetMatchID()),
                              {static_cast<float>(record.GetTotal(Stat::Minutes)),
                               static_cast<float>(record.GetPoints()),
                               static_cast<float>(record.GetTotal(Stat::Assists)),
                               static_cast<float>(record.GetTotal(Stat::Rebounds))}});
    }
}

// Looks through the league's matches first and turns to the playoff series when the ID is not
// there.
std::string PlayerScreenModel::GetMatchOpponent(int matchID) const {
    LeagueSystem& league = _context.League();
    MatchPtr found;
    for (const MatchPtr& match : league.GetMatches()) {
        if (match->GetMatchID() == matchID) {
            found = match;
            break;
        }
    }
    if (found == nullptr) {
        for (const PlayoffMatchupPtr& matchup : _context.Playoffs().GetAllPlayoffsMatchups()) {
            for (const MatchPtr& match : matchup->GetMatches()) {
                if (match->GetMatchID() == matchID) {
                    found = match;
                    break;
                }
            }
            if (found != nullptr) {
                break;
            }
        }
    }
    if (found == nullptr) {
        engine::Log::Info(fmt::format("No match found with matchID {0}", matchID));
        return {};
    }
    const TeamPtr away = league.GetTeam(found->GetAwayTeamID());
    const TeamPtr home = league.GetTeam(found->GetHomeTeamID());
    // An unknown team leaves its side blank but keeps the separator, as in " @ Harriers".
    return (away != nullptr ? away->GetTeamName() : std::string()) + " @ " +
           (home != nullptr ? home->GetTeamName() : std::string());
}

// Own players get all three controls at any stage, subject to the age check below. Others can be
// added to a trade outside the off-season and offered a contract during it, so those two never
// show together for them.
void PlayerScreenModel::SetButtons(const Player& player) {
    const bool ownPlayer = _context.IsUserTeam(_context.League().GetTeam(player.GetTeamID()));
    const bool offSeason = _context.Stage() == SeasonStage::OffSeason;
    _tradingBlock = {ownPlayer, true, kTradingBlockText};
    _addToTrade = {ownPlayer || !offSeason, HasScreen(CanvasKey::Trade), kAddToTradeText};
    _contractControl = {ownPlayer || offSeason, HasScreen(CanvasKey::ContractNegotiations),
                        ownPlayer ? kOfferExtensionText : kOfferContractText};
    // Applied last because it overrides both cases above: at 39 the control stays as set, at 40 it
    // is hidden even for an own player.
    if (player.GetAge() >= kNoContractAge) {
        _contractControl.shown = false;
    }
}

bool PlayerScreenModel::HasScreen(CanvasKey key) const {
    return _context.Navigator().HasCanvas(key);
}

void PlayerScreenModel::PressTradingBlock() {
    if (_player == nullptr || !_tradingBlock.shown) {
        return;
    }
    _player->ToggleTradingBlockStatus();
    // Of the drawn texts, the flag changes just the star on the name, so a full Refresh is not
    // needed.
    SetName(*_player);
    OnChanged.Raise();
}

void PlayerScreenModel::PressAddToTrade() {
    if (_player == nullptr || !_addToTrade.shown || !_addToTrade.enabled) {
        return;
    }
    // The argument is not consulted: the player announces his own team.
    _player->AddToTrade(_player->GetTeamID());
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Trade);
}

void PlayerScreenModel::PressContract() {
    if (_player == nullptr || !_contractControl.shown || !_contractControl.enabled) {
        return;
    }
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::ContractNegotiations,
                                    _player);
}

void PlayerScreenModel::PressItemSlot(size_t index) {
    if (_player == nullptr || !_itemsTabShown || index >= _itemSlots.size()) {
        return;
    }
    const Control& add = _itemSlots[index].add;
    if (!add.shown || !add.enabled) {
        return;
    }
    // The kind is announced before the inventory opens. The cw:: reaches the ItemSlot outside this
    // class, which the nested struct of the same name hides.
    cw::ItemSlot::OnFilterUpdated.Raise(true, _itemSlots[index].type);
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::ItemInventory, _player);
}

}  // namespace cw
