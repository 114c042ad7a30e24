/*
 * Generates candidates for the four staff posts, sells them for gems, and turns the holders into
 * the boost factors the rest of the game reads. A press on a vacant tile fills the candidate rows;
 * a press on a row's hire button checks the post, takes payment and raises OnStaffHired, which the
 * subscription made in Awake turns into a filled post. Awake therefore has to run before the first
 * hire. The tiles hold copies of the posts, so hiring, loading and the season reset all end in
 * RefreshStaffMembers, which copies the posts over and tells the listeners.
 */
#include "offseason/StaffSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"

namespace cw {

namespace {

constexpr std::string_view kBoostToken = "{boost}";
constexpr int kMaximumPrice = 99;
// Gems for a strength of 1.0 above the neutral 1.0, so each 5 percentage points cost one gem.
constexpr float kPricePerStrength = 10.0f * 2.0f;
constexpr float kEntryPercentage = 1.02f;
constexpr int kEntryCandidates = 2;
constexpr int kScoutCandidates = 5;
constexpr float kScoutStep = 0.2f;

// Indexed by role, so the order has to follow kCoach, kScout, kMascot and kNegotiator. These
// lower-case names go into log messages.
constexpr std::array<std::string_view, StaffSystem::kRoleCount> kRoleNames = {
    "coach", "scout", "mascot", "negotiator"};

// The main menu is always shown for the user's team; before a team is found it opens as it is.
void OpenMainMenuForUserTeam(const GameContext& context) {
    Navigation& navigator = context.Navigator();
    const TeamPtr team = context.League().GetTeam(context.Game().GetTeamID());
    if (team == nullptr) {
        navigator.GoToScreen(Presentation::Replace, CanvasKey::MainMenu);
        return;
    }
    navigator.GoToScreen(Presentation::Replace, CanvasKey::MainMenu, team);
}

// Candidate i of a coach, mascot or negotiator list: two entry-level candidates, then strength
// rising by a thirtieth per place.
float CandidatePercentage(int index) {
    if (index < kEntryCandidates) {
        return kEntryPercentage;
    }
    return static_cast<float>(index + 1) * 4.0f / 120.0f + 1.0f;
}

}  // namespace

// --- Candidate row ---

void StaffMemberItem::SetStaffDetails(const StaffMember& staffMember, int populateIndex) {
    _member = staffMember;
    _roleIndex = populateIndex;
    _shown = true;
}

// A strength of 1.2 costs 0.2 * 20 = 4 gems. Rounding can give neighbours the same price: 1.133 is
// worth 2.67 and 1.167 is worth 3.33, and both cost 3. The clamp makes a strength below 1 free and
// caps the price from about 5.95 upwards.
int StaffMemberItem::CalculatePrice(const StaffMember& staffMember) {
    const float price = (staffMember.GetIncreasePercentage() - 1.0f) * kPricePerStrength;
    return std::clamp(engine::RoundHalfEven(price), 0, kMaximumPrice);
}

std::string StaffMemberItem::CalculatePriceString(const StaffMember& staffMember) {
    return fmt::format("Hire for <color=\"White\">{0} <sprite name=\"Gem\">",
                       CalculatePrice(staffMember));
}

// The checks run before the payment, so a hidden row, an unknown role or a filled post costs
// nothing. A failed payment opens the store and leaves the post vacant.
void StaffMemberItem::Hire(GameContext& context) const {
    if (!_shown) {
        engine::Log::Warning("A hidden candidate row cannot hire");
        return;
    }
    const StaffMember* post = context.Staff().GetPost(_roleIndex);
    if (post == nullptr) {
        return;
    }
    // A filled post's tile cannot be pressed, so its candidates are stale; paying for them
    // would replace the holder the user already paid for.
    if (post->IsSet()) {
        engine::Log::Warning(fmt::format("The {0} post is already filled; nothing was bought",
                                         kRoleNames[static_cast<size_t>(_roleIndex)]));
        return;
    }
    // The listeners may refill the rows, so the event gets copies.
    const StaffMember member = _member;
    const int roleIndex = _roleIndex;
    if (!context.Game().CheckBuyItem(CalculatePrice(member))) {
        context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Store);
        return;
    }
    // Raised only after the payment succeeded. The subscriber fills the post, so it is already
    // filled when the main menu opens.
    OnStaffHired.Raise(member, roleIndex);
    OpenMainMenuForUserTeam(context);
}

// --- Staff system ---

StaffSystem::StaffSystem(GameContext& context) : _context(context) {}

// Connects hiring and the season change to the posts, then starts with every post vacant. Because
// of that last reset, a saved staff must be loaded after this call or it would be wiped. The
// season subscription is what limits a hire to the current season.
void StaffSystem::Awake() {
    _subscriptions.push_back(
        StaffMemberItem::OnStaffHired.Subscribe([this](const StaffMember& member, int roleIndex) {
            OnStaffMemberHire(member, roleIndex);
        }));
    _subscriptions.push_back(GameManager::OnNewSeasonStarted.Subscribe([this] { ResetStaff(); }));
    ResetStaff();
}

std::string StaffSystem::DefaultBoostString(BoostType boostType) {
    switch (boostType) {
        case BoostType::UpgradeChance:
            return "+{boost}% player development";
        case BoostType::ScoutingPercentage:
            return "+{boost}% scouting";
        case BoostType::GameBoost:
            return "+{boost}% team performance";
        case BoostType::BetterTrades:
            return "{boost}% better trades";
        case BoostType::BetterShooting:
            return "+{boost}% shooting";
        case BoostType::LowerSalary:
            return "{boost}% lower salary demands";
    }
    // Reached for a number outside the enum, which a cast from a save can produce.
    return {};
}

std::string StaffSystem::GetBoostString(BoostType boostType) const {
    const std::string* field = BoostStringField(boostType);
    return field != nullptr ? *field : std::string();
}

void StaffSystem::SetBoostString(BoostType boostType, std::string description) {
    std::string* field = BoostStringField(boostType);
    if (field == nullptr) {
        engine::Log::Warning(fmt::format("No boost type {0}; its description was not set",
                                         static_cast<int>(boostType)));
        return;
    }
    *field = std::move(description);
}

// The table holds pointers to members and is indexed by the enum's number, so its order must match
// BoostType. The range check keeps a damaged number from reading past its end.
const std::string* StaffSystem::BoostStringField(BoostType boostType) const {
    if (!IsBoostType(boostType)) {
        return nullptr;
    }
    return &(this->*kBoostStrings[static_cast<size_t>(boostType)]);
}

std::string* StaffSystem::BoostStringField(BoostType boostType) {
    if (!IsBoostType(boostType)) {
        return nullptr;
    }
    return &(this->*kBoostStrings[static_cast<size_t>(boostType)]);
}

// Searches the original text and never the inserted number. For "+{boost}% scouting" and 20, the
// token is found at 1, "+" and "20" are appended, the search resumes at 8, and the tail "%
// scouting" completes "+20% scouting". Text without the token comes back unchanged.
std::string StaffSystem::FillBoostToken(std::string_view text, int percentage) {
    const std::string value = std::to_string(percentage);
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(kBoostToken); at != std::string_view::npos;
         at = text.find(kBoostToken, from)) {
        result.append(text.substr(from, at - from)).append(value);
        from = at + kBoostToken.size();
    }
    return result.append(text.substr(from));
}

// --- Candidates ---

std::vector<BoostType> StaffSystem::GetRoleBoosts(int role) {
    switch (role) {
        case kCoach:
            return {BoostType::UpgradeChance, BoostType::BetterShooting};
        case kScout:
            return {BoostType::ScoutingPercentage};
        case kMascot:
            return {BoostType::GameBoost, BoostType::BetterShooting};
        case kNegotiator:
            return {BoostType::BetterTrades, BoostType::LowerSalary};
        default:
            return {};
    }
}

// Does not check whether the post is vacant; PressPostTile does that first. The rows are filled
// before the screen opens, so it has the new list to draw.
void StaffSystem::GenerateStaffList(int role) {
    if (role < 0 || role >= kRoleCount) {
        engine::Log::Warning(fmt::format("No staff post with role index {0}", role));
        return;
    }
    GenerateStaff(kCandidateRowCount, GetRoleBoosts(role));
    FillCandidateRows(role);
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Staff);
}

// Replaces the candidates but not the rows made from them; FillCandidateRows must follow for the
// screen to show the change.
void StaffSystem::GenerateStaff(int amount, const std::vector<BoostType>& boosts) {
    if (boosts.empty()) {
        engine::Log::Error("Staff candidates need at least one boost type; the list is unchanged");
        return;
    }
    std::vector<StaffMember> candidates;
    // Scouts come in five fixed grades whatever the row count asks for.
    if (boosts.size() == 1 && boosts.front() == BoostType::ScoutingPercentage) {
        // Gives strengths 1.2, 1.4, 1.6, 1.8 and 2.0, priced at 4, 8, 12, 16 and 20 gems.
        for (int k = 1; k <= kScoutCandidates; ++k) {
            candidates.emplace_back(1.0f + static_cast<float>(k) * kScoutStep, boosts);
        }
    } else {
        for (int i = 0; i < amount; ++i) {
            candidates.emplace_back(CandidatePercentage(i), boosts);
        }
    }
    members = std::move(candidates);
}

// Keeps at least ten rows and hides those without a candidate: a scout list shows rows 0 to 4 and
// hides 5 to 9. The event comes last, so that listeners find all rows complete.
void StaffSystem::FillCandidateRows(int role) {
    items.resize(std::max(static_cast<size_t>(kCandidateRowCount), members.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        if (i < members.size()) {
            items[i].SetStaffDetails(members[i], role);
        } else {
            items[i].Hide();
        }
    }
    OnStaffListGenerated.Raise();
}

// The sign is tested before the cast, as a negative index would turn into a huge size_t. Rows stay
// shown after a hire, so a second press gets through here and is stopped by the filled-post check
// in Hire.
void StaffSystem::PressHireButton(int rowIndex) {
    if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= items.size() ||
        !items[static_cast<size_t>(rowIndex)].IsShown()) {
        engine::Log::Warning(fmt::format("No candidate shown in row {0}", rowIndex));
        return;
    }
    // Hiring may refill the rows, so the press works on its own copy of the row.
    const StaffMemberItem row = items[static_cast<size_t>(rowIndex)];
    row.Hire(_context);
}

void StaffSystem::PressPostTile(int role) {
    const StaffMemberHired* tile = GetPostTile(role);
    if (tile == nullptr || !tile->IsPressable()) {
        engine::Log::Info(fmt::format("The post tile of role {0} cannot be pressed", role));
        return;
    }
    GenerateStaffList(role);
}

// --- Posts ---

bool StaffSystem::IsRole(int role) {
    return role >= 0 && role < kRoleCount;
}

// Does no range check: callers pass a role that IsRole accepted or a loop index below kRoleCount.
StaffMember& StaffSystem::Post(int role) {
    return this->*kPosts[static_cast<size_t>(role)];
}

StaffMemberHired& StaffSystem::Tile(int role) {
    return this->*kTiles[static_cast<size_t>(role)];
}

const StaffMember* StaffSystem::GetPost(int role) const {
    if (!IsRole(role)) {
        engine::Log::Warning(fmt::format("No staff post with role index {0}", role));
        return nullptr;
    }
    return &(this->*kPosts[static_cast<size_t>(role)]);
}

const StaffMemberHired* StaffSystem::GetPostTile(int role) const {
    if (!IsRole(role)) {
        engine::Log::Warning(fmt::format("No staff post with role index {0}", role));
        return nullptr;
    }
    return &(this->*kTiles[static_cast<size_t>(role)]);
}

// Takes no payment and overwrites whoever holds the post; Hire makes those checks before it raises
// the event. Candidates are not set, so SetAndAssign also marks the record as a holder.
void StaffSystem::OnStaffMemberHire(const StaffMember& member, int roleIndex) {
    if (!IsRole(roleIndex)) {
        engine::Log::Warning(fmt::format("No staff post with role index {0}", roleIndex));
        return;
    }
    Post(roleIndex).SetAndAssign(member);
    RefreshStaffMembers();
}

void StaffSystem::ResetStaff() {
    for (int role = 0; role < kRoleCount; ++role) {
        Post(role) = StaffMember();
    }
    RefreshStaffMembers();
}

// Must follow every change to a post, or its tile keeps showing the old holder and stays pressable
// or blocked wrongly. All tiles are updated before the event, so a listener never sees a mix of
// old and new.
void StaffSystem::RefreshStaffMembers() {
    for (int role = 0; role < kRoleCount; ++role) {
        Tile(role).SetDetails(Post(role));
    }
    OnStaffPostsRefreshed.Raise();
}

AllStaff StaffSystem::GetAllStaff() const {
    return AllStaff(_coach, _scout, _mascot, _negotiator);
}

// All four parameters have the same type, so swapped arguments would compile and put holders in
// the wrong posts. Each record is judged alone: a damaged one leaves its own post vacant and the
// others still load.
void StaffSystem::SetStaffFromLoad(const StaffMember& coach, const StaffMember& scout,
                                   const StaffMember& mascot, const StaffMember& negotiator) {
    LoadPost(_coach, coach, kRoleNames[kCoach]);
    LoadPost(_scout, scout, kRoleNames[kScout]);
    LoadPost(_mascot, mascot, kRoleNames[kMascot]);
    LoadPost(_negotiator, negotiator, kRoleNames[kNegotiator]);
    RefreshStaffMembers();
}

// The loaded game had this post vacant when the saved record is, so a holder hired in the game
// played before the load must not carry over into it.
void StaffSystem::LoadPost(StaffMember& post, const StaffMember& saved, std::string_view role) {
    // Tested before FindProblem, so that an ordinary vacant post is not logged as an error.
    if (!saved.IsSet()) {
        post = StaffMember();
        return;
    }
    if (const auto problem = saved.FindProblem()) {
        engine::Log::Error(fmt::format("The saved {0} was not loaded and the post is vacant: {1}",
                                       role, *problem));
        post = StaffMember();
        return;
    }
    post.SetAndAssign(saved);
}

// --- Boosts ---

bool StaffSystem::Gives(const StaffMember& post, BoostType boostType) {
    return post.IsSet() && post.GetBoostType() == boostType;
}

float StaffSystem::ExtraFrom(const StaffMember& post, BoostType boostType) {
    return Gives(post, boostType) ? post.GetIncreasePercentage() - 1.0f : 0.0f;
}

float StaffSystem::GetUpgradeChanceBoost() const {
    return Gives(_coach, BoostType::UpgradeChance) ? _coach.GetIncreasePercentage() : 1.0f;
}

// Returns 0, not the neutral 1 of the other getters, when no scout gives the boost. A hired scout
// gives 1.2 to 2.0.
float StaffSystem::GetScoutingPercentage() const {
    return Gives(_scout, BoostType::ScoutingPercentage) ? _scout.GetIncreasePercentage() : 0.0f;
}

float StaffSystem::GetGameBoost() const {
    return 1.0f + ExtraFrom(_coach, BoostType::GameBoost) +
           ExtraFrom(_mascot, BoostType::GameBoost);
}

// The shares of coach and mascot are added, not multiplied: 1.2 and 1.1 give 1.3, not 1.32. A
// holder with another boost type adds 0.
float StaffSystem::GetShootingBoost() const {
    return 1.0f + ExtraFrom(_coach, BoostType::BetterShooting) +
           ExtraFrom(_mascot, BoostType::BetterShooting);
}

float StaffSystem::GetBetterTradePercentage() const {
    return Gives(_negotiator, BoostType::BetterTrades) ? 2.0f - _negotiator.GetIncreasePercentage()
                                                       : 1.0f;
}

// Mirrors the strength around 1 to get a reducing factor: 1.1 gives 0.9, a tenth off the demand.
// It stays positive only below a strength of 2; generated negotiators reach about 1.333, which
// gives 0.667.
float StaffSystem::GetLowerSalaryPercentage() const {
    return Gives(_negotiator, BoostType::LowerSalary) ? 2.0f - _negotiator.GetIncreasePercentage()
                                                      : 1.0f;
}

}  // namespace cw
