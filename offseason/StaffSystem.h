#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offseason/AllStaff.h"
#include "offseason/StaffMember.h"

namespace cw {

class GameContext;
class StaffSystem;

// One candidate row of the staff screen: what it shows and what its hire button does. The
// screen draws a row from these getters and forwards the button press to Hire().
class StaffMemberItem {
public:
    // (the hired candidate, the role index of the post)
    static inline engine::Event<const StaffMember&, int> OnStaffHired;

    void SetStaffDetails(const StaffMember& staffMember, int populateIndex);
    void Hide() { _shown = false; }

    // The price in gems: the strength above 1, times 20, rounded, within 0 to 99.
    static int CalculatePrice(const StaffMember& staffMember);
    // "Hire for <color="White">{0} <sprite name="Gem">" with the price.
    static std::string CalculatePriceString(const StaffMember& staffMember);

    bool IsShown() const { return _shown; }
    const StaffMember& GetMember() const { return _member; }
    int GetRoleIndex() const { return _roleIndex; }
    std::string GetPortrait() const { return _member.GetPortrait(); }
    std::string GetBoostText(const StaffSystem& staff) const {
        return _member.GetBoostTypeString(staff);
    }
    std::string GetPriceText() const { return CalculatePriceString(_member); }

    // The hire button: pays the price or opens the store; on payment the candidate takes the
    // post and the main menu opens for the user's team.
    void Hire(GameContext& context) const;

private:
    StaffMember _member;
    int _roleIndex = 0;
    bool _shown = false;
};

// One post tile of the staff screen. A filled post shows its holder and cannot be pressed; a
// vacant one shows the not-hired overlay and, when pressed, lists candidates for its role.
class StaffMemberHired {
public:
    void SetDetails(const StaffMember& member) { _member = member; }

    bool IsHired() const { return _member.IsSet(); }
    bool IsPressable() const { return !IsHired(); }
    bool IsHiredOverlayShown() const { return IsHired(); }
    bool IsNotHiredOverlayShown() const { return !IsHired(); }
    // Portrait and boost text are shown only for a filled post.
    std::string GetPortrait() const { return IsHired() ? _member.GetPortrait() : std::string(); }
    std::string GetBoostText(const StaffSystem& staff) const {
        return IsHired() ? _member.GetBoostTypeString(staff) : std::string();
    }

private:
    StaffMember _member;
};

// The user's four staff posts, the candidates offered for a post, and the boosts the holders
// give. Readers of the boosts:
// - GetUpgradeChanceBoost: the weekly development roll of every player.
// - GetScoutingPercentage (minus 1 as the scout's bonus): the draft screens.
// - GetGameBoost, GetShootingBoost: the match simulator, for the user's team only.
// - GetBetterTradePercentage: the trade judge multiplies the value the user receives by it.
// - GetLowerSalaryPercentage: the contract demand multiplies the salary demand by it.
class StaffSystem final : public engine::SingletonComponent<StaffSystem> {
public:
    static constexpr int kCoach = 0;
    static constexpr int kScout = 1;
    static constexpr int kMascot = 2;
    static constexpr int kNegotiator = 3;
    static constexpr int kRoleCount = 4;
    static constexpr int kCandidateRowCount = 10;

    // Raised after the post tiles were redrawn, so that the staff screen repaints them.
    static inline engine::Event<> OnStaffPostsRefreshed;
    // Raised after the candidate rows were refilled for a post.
    static inline engine::Event<> OnStaffListGenerated;

    explicit StaffSystem(GameContext& context);

    void Awake() override;

    // The description of a boost type, possibly with the token "{boost}"; empty for a number
    // that is no boost type.
    std::string GetBoostString(BoostType boostType) const;
    // The screen may replace a description; a number that is no boost type is logged.
    void SetBoostString(BoostType boostType, std::string description);
    static std::string DefaultBoostString(BoostType boostType);
    // Replaces every "{boost}" of the text by the percentage.
    static std::string FillBoostToken(std::string_view text, int percentage);

    // The boost types a role's candidates draw from; empty for an unknown role.
    static std::vector<BoostType> GetRoleBoosts(int role);

    void GenerateStaffList(int role);
    void GenerateStaff(int amount, const std::vector<BoostType>& boosts);
    void OnStaffMemberHire(const StaffMember& member, int roleIndex);
    void ResetStaff();
    void RefreshStaffMembers();
    AllStaff GetAllStaff() const;
    void SetStaffFromLoad(const StaffMember& coach, const StaffMember& scout,
                          const StaffMember& mascot, const StaffMember& negotiator);

    float GetUpgradeChanceBoost() const;
    float GetScoutingPercentage() const;
    float GetGameBoost() const;
    float GetShootingBoost() const;
    float GetBetterTradePercentage() const;
    float GetLowerSalaryPercentage() const;

    // What the staff screen draws and forwards.
    const StaffMember& GetCoach() const { return _coach; }
    const StaffMember& GetScout() const { return _scout; }
    const StaffMember& GetMascot() const { return _mascot; }
    const StaffMember& GetNegotiator() const { return _negotiator; }
    // The post of a role; nullptr (logged) for an unknown role.
    const StaffMember* GetPost(int role) const;
    const StaffMemberHired* GetPostTile(int role) const;
    // A press on a post tile: lists the candidates when the post is vacant.
    void PressPostTile(int role);
    const std::vector<StaffMember>& GetMembers() const { return members; }
    const std::vector<StaffMemberItem>& GetCandidateRows() const { return items; }
    // A press on a candidate row's hire button; an index without a shown row is logged.
    void PressHireButton(int rowIndex);

private:
    static bool IsRole(int role);
    // Both take a valid role index.
    StaffMember& Post(int role);
    StaffMemberHired& Tile(int role);
    std::string* BoostStringField(BoostType boostType);
    const std::string* BoostStringField(BoostType boostType) const;
    void FillCandidateRows(int role);
    static void LoadPost(StaffMember& post, const StaffMember& saved, std::string_view role);
    // p - 1 of the post when it is filled and brings that boost, else 0.
    static float ExtraFrom(const StaffMember& post, BoostType boostType);
    static bool Gives(const StaffMember& post, BoostType boostType);

    StaffMember _coach;
    StaffMember _scout;
    StaffMember _mascot;
    StaffMember _negotiator;
    StaffMemberHired _coachHired;
    StaffMemberHired _scoutHired;
    StaffMemberHired _mascotHired;
    StaffMemberHired _negotiatorHired;
    std::string _upgradeChanceString = DefaultBoostString(BoostType::UpgradeChance);
    std::string _scoutingPercentageString = DefaultBoostString(BoostType::ScoutingPercentage);
    std::string _gameBoostString = DefaultBoostString(BoostType::GameBoost);
    std::string _betterTradesString = DefaultBoostString(BoostType::BetterTrades);
    std::string _betterShootingString = DefaultBoostString(BoostType::BetterShooting);
    std::string _lowerSalaryString = DefaultBoostString(BoostType::LowerSalary);
    std::vector<StaffMember> members;
    std::vector<StaffMemberItem> items;
    std::vector<engine::Subscription> _subscriptions;
    GameContext& _context;

    // Role index to post and tile, and boost type to description.
    static constexpr std::array<StaffMember StaffSystem::*, kRoleCount> kPosts = {
        &StaffSystem::_coach, &StaffSystem::_scout, &StaffSystem::_mascot,
        &StaffSystem::_negotiator};
    static constexpr std::array<StaffMemberHired StaffSystem::*, kRoleCount> kTiles = {
        &StaffSystem::_coachHired, &StaffSystem::_scoutHired, &StaffSystem::_mascotHired,
        &StaffSystem::_negotiatorHired};
    static constexpr std::array<std::string StaffSystem::*, kBoostTypeCount> kBoostStrings = {
        &StaffSystem::_upgradeChanceString,  &StaffSystem::_scoutingPercentageString,
        &StaffSystem::_gameBoostString,      &StaffSystem::_betterTradesString,
        &StaffSystem::_betterShootingString, &StaffSystem::_lowerSalaryString};
};

}  // namespace cw
