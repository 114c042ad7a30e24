/*
 * Turns the draft system's events into rows and texts for the draft screen and sends the screen's
 * controls back to that system. A new order resets the texts, a pick redraws the order, the
 * commentary and the round, a class update rebuilds the prospect list, and the end of the draft
 * opens the close button. The simulate controls call the draft system, whose events come back here
 * during the call. Whether those controls work depends on the ended flag, the season stage and the
 * presence of a class.
 */
#include "offseason/DraftScreenModel.h"

#include <fmt/format.h>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftSystem.h"
#include "offseason/ScoutingRanges.h"
#include "season/LeagueSystem.h"
#include "ui/Navigation.h"
#include "ui/TransitionAnimation.h"

namespace cw {

namespace {

// The last pick number still drawn wide: 9 gets size 280, and 10 is the first to get 220 with
// spacing -10.
constexpr int kLargestTightPick = 9;
constexpr int kWideFontSize = 280;
constexpr int kTightFontSize = 220;
constexpr int kTightSpacing = -10;

void ReplaceToken(std::string& text, std::string_view token, std::string_view value) {
    // The search goes on behind the inserted value, so a value that contains the token itself
    // cannot keep the loop running.
    for (size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
}

int PlayersPerDraftRound(const Config& config) {
    // RefreshDraftView divides by this, so a configured 0 must become 1.
    return std::max(config.PlayersPerDraftRound, 1);
}

}  // namespace

DraftScreenModel::DraftScreenModel(GameContext& context)
    : _context(context), _orderRows(kOrderRows) {
    _roundText = "Round 1";
    _draftInfoText = std::string(kTextBeforeDraft);
    _subscriptions.push_back(DraftSystem::OnGetDraftOrder.Subscribe(
        [this](const DraftOrderPtr& order) { SetDetails(order); }));
    _subscriptions.push_back(DraftSystem::OnPlayerPicked.Subscribe(
        [this](const PlayerPtr& player, const TeamPtr& team, int pick) {
            RefreshDraftView(player, team, pick);
        }));
    _subscriptions.push_back(DraftSystem::OnDraftClassUpdated.Subscribe(
        [this](const DraftClassPtr& draftClass) { SetDraftClassPlayers(draftClass); }));
    _subscriptions.push_back(DraftSystem::OnDraftEnded.Subscribe([this] { SetEndGraphics(); }));
}

void DraftScreenModel::Show() {
    if (const DraftClassPtr& draftClass = _context.Draft().GetUpcomingDraftClass()) {
        const bool closeEnabled = _closeEnabled;
        SetDraftClassPlayers(draftClass);
        _closeEnabled = closeEnabled;
    }
}

void DraftScreenModel::SetDetails() {
    // The draft system answers through OnGetDraftOrder, which lands in SetDetails(order).
    const std::shared_ptr<DraftOrder> order =
        _context.Draft().GetDraftOrder(_context.League().Standings());
    SetDetails(DraftOrderPtr(order));
}

void DraftScreenModel::SetDetails(const DraftOrderPtr& order) {
    _draftOrderItemWrappers = order;
    // Clearing the flag lets the simulate controls and the clock text come back after an earlier
    // draft has ended. A null order still resets the texts but keeps the rows drawn before.
    _ended = false;
    UpdateRoundText(1);
    _draftInfoText = std::string(kTextBeforeDraft);
    // The order arrives before the draft system keeps it as its picks to come.
    if (order) {
        DrawOrderRows(*order);
    }
    Changed();
}

DraftOrderRow DraftScreenModel::MakeOrderRow(const DraftOrderItemWrapper& entry) {
    DraftOrderRow row;
    row.shown = true;
    row.pickText = fmt::format("#{0}", entry.GetPickNumber());
    row.teamName = entry.GetTeamName();
    const bool tight = entry.GetPickNumber() > kLargestTightPick;
    row.fontSize = tight ? kTightFontSize : kWideFontSize;
    row.characterSpacing = tight ? kTightSpacing : 0;
    return row;
}

// The rows show the picks still to come, the one on the clock first, so the list is never empty
// while a team is on the clock.
void DraftScreenModel::DrawOrderRows(const DraftOrder& picks) {
    // The loop runs over the rows and not the picks, so with 7 picks left the last 3 of the 10
    // rows are blanked instead of keeping old text.
    for (size_t i = 0; i < _orderRows.size(); ++i) {
        _orderRows[i] = i < picks.size() ? MakeOrderRow(picks[i]) : DraftOrderRow{};
    }
}

DraftProspectRow DraftScreenModel::MakeProspectRow(const PlayerPtr& player, float scoutBonus) {
    DraftProspectRow row;
    row.player = player;
    const float accuracy = player->GetScoutingPercentage(scoutBonus);
    const int seed = Extensions::GetScoutingSeed(*player);
    row.portrait = player->GetPlayerPortrait();
    row.name = player->GetFullName();
    row.position = player->GetPosition();
    row.ratingText = Extensions::GetRatingRange(player->GetRating(), accuracy, seed);
    row.potentialText =
        Extensions::GetPotentialRange(static_cast<int>(player->GetPotential()), accuracy, seed);
    row.ageText = std::to_string(player->GetAge());
    return row;
}

void DraftScreenModel::SetDraftClassPlayers(const DraftClassPtr& draftClass) {
    _closeEnabled = false;
    _prospectRows.clear();
    if (draftClass) {
        const float scoutBonus = Extensions::GetScoutBonus(_context.Staff());
        for (const PlayerPtr& player : draftClass->GetPlayers()) {
            // Empty entries are dropped, so a row number need not equal the place in the class;
            // PressProspect therefore takes the player from the row.
            if (player) {
                _prospectRows.push_back(MakeProspectRow(player, scoutBonus));
            }
        }
    }
    Changed();
}

std::string DraftScreenModel::PickCommentary(std::string_view text, const Player& player,
                                             std::string_view teamName, int pick) {
    std::string commentary(text);
    // The exact rating is printed here, not the scouted range.
    ReplaceToken(commentary, "{{playerData}}",
                 fmt::format("{0} {1} ({2} OVR)", player.GetPosition(), player.GetFullName(),
                             player.GetRating()));
    // The pick is counted from 0, so pick 0 reads "#1".
    ReplaceToken(commentary, "{{pickNumber}}", fmt::format("#{0}", pick + 1));
    ReplaceToken(commentary, "{{teamName}}", teamName);
    return commentary;
}

void DraftScreenModel::RefreshDraftView(const PlayerPtr& player, const TeamPtr& team, int pick) {
    if (player) {
        _draftInfoText =
            PickCommentary(kTextAfterPick, *player, team ? team->GetTeamName() : "", pick);
    }
    // The draft system has already taken the finished pick off its list when it raises
    // OnPlayerPicked, so the first row is the next pick.
    DrawOrderRows(_context.Draft().GetTeamPicks());
    // This is the round of the next pick, not of the one just made. With 10 players a round, pick
    // 8 gives 9 / 10 + 1 = 1 and pick 9 gives 10 / 10 + 1 = 2.
    UpdateRoundText((pick + 1) / PlayersPerDraftRound(_context.Configuration().GetCurrentConfig()) +
                    1);
    Changed();
}

void DraftScreenModel::UpdateRoundText(int round) {
    _roundText = fmt::format("Round {0}", round);
}

void DraftScreenModel::SetEndGraphics() {
    _draftInfoText = std::string(kTextAfterDraft);
    _closeEnabled = true;
    _ended = true;
    _roundText.clear();
    Changed();
}

std::string DraftScreenModel::ClockText() const {
    if (!AreSimulateControlsEnabled()) {
        return {};
    }
    const DraftOrder& picks = _context.Draft().GetTeamPicks();
    // The list can be empty while the draft still runs: the last pick does not end it, one more
    // SimulatePick does.
    if (picks.empty()) {
        return "No picks left: simulate to end the draft";
    }
    if (_context.Draft().UserNowPicking()) {
        return fmt::format("You are on the clock with pick #{0}: choose a prospect",
                           picks.front().GetPickNumber());
    }
    return fmt::format("{0} on the clock with pick #{1}", picks.front().GetTeamName(),
                       picks.front().GetPickNumber());
}

bool DraftScreenModel::AreSimulateControlsEnabled() const {
    return !_ended && _context.Stage() == SeasonStage::OffSeason &&
           _context.Draft().GetUpcomingDraftClass() != nullptr;
}

void DraftScreenModel::PressSimUntilMyPick() {
    if (AreSimulateControlsEnabled()) {
        _context.Transition().StartTransition([this] {
            _context.Draft().SimUntilUserPick();
            // With no pick of his own ahead the draft system stops one pick short of the end;
            // the control finishes the draft instead of asking for a second press.
            if (!_context.Draft().UserNowPicking()) {
                FinishDraft();
            }
            // The events of the last pick came before the pick count moved on, so the clock text
            // needs this further redraw.
            Changed();
        });
    }
}

void DraftScreenModel::PressSimEntireDraft() {
    if (AreSimulateControlsEnabled()) {
        _context.Transition().StartTransition([this] {
            FinishDraft();
            Changed();
        });
    }
}

// SimulatePick ends the draft only when it finds the list empty: with 3 picks left, 4 calls make
// the 3 picks and then raise OnDraftEnded.
void DraftScreenModel::FinishDraft() {
    // Every pick still to come, then the one call more that ends the draft.
    _context.Draft().SimulateDraft(static_cast<int>(_context.Draft().GetTeamPicks().size()) + 1);
}

void DraftScreenModel::PressSimNextPick() {
    if (AreSimulateControlsEnabled()) {
        // This picks for whichever team is next, the user's included, and ends the draft when no
        // pick is left.
        _context.Draft().SimulateDraft(1);
        // Who is on the clock is known only once the pick is complete.
        Changed();
    }
}

void DraftScreenModel::PressProspect(int row) {
    // The list shrinks as prospects are picked, so the row is checked against the current rows
    // before it is used as an index.
    if (row < 0 || row >= static_cast<int>(_prospectRows.size())) {
        return;
    }
    _context.Navigator().GoToScreen(Presentation::Overlay, CanvasKey::Draft_Player,
                                    _prospectRows[static_cast<size_t>(row)].player);
}

void DraftScreenModel::PressClose() {
    if (_closeEnabled) {
        _context.Navigator().GoToScreen(Presentation::Replace, CanvasKey::MainMenu,
                                        _context.UserTeam());
    }
}

}  // namespace cw
