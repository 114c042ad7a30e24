/*
 * Keeps a ready-to-draw copy of one prospect, blurred to the accuracy he is scouted to, and passes
 * the two button presses to DraftPlayerActions. SetDetails fills the fields in one go and raises
 * OnChanged, after which the screen can read them through the getters. The button states and the
 * scout label are asked for afresh at each call, because they depend on the context and not on the
 * copy. Until SetDetails has been given a prospect, both buttons read as disabled.
 */
#include "offseason/DraftPlayerModel.h"

#include <fmt/format.h>

#include <random>

#include "core/GameContext.h"
#include "model/Player.h"
#include "model/PlayerHeight.h"
#include "model/Skill.h"
#include "offseason/DraftPlayerActions.h"
#include "offseason/DraftSystem.h"
#include "offseason/ScoutingRanges.h"
#include "ui/SkillBarState.h"

namespace cw {

namespace {
constexpr float kFullyScouted = 1.0f;
}  // namespace

DraftPlayerModel::DraftPlayerModel(GameContext& context, ScreenAvailability hasScreen)
    : _context(context), _hasScreen(std::move(hasScreen)) {
    // Another team's pick changes whether the draft button works.
    _subscriptions.push_back(DraftSystem::OnPlayerPicked.Subscribe(
        [this](const PlayerPtr&, const TeamPtr&, int) { OnChanged.Raise(); }));
}

// The prospect keeps the height he will have on his team's roster.
std::string DraftPlayerModel::HeightText(const Player& player) {
    // The cw:: prefix reaches the free function; without it the name would find this member, which
    // would call itself without end.
    return cw::HeightText(player);
}

std::vector<ProspectSkillBar> DraftPlayerModel::MakeSkillBars(const Player& player,
                                                              float scoutBonus) {
    const float accuracy = player.GetScoutingPercentage(scoutBonus);
    const int seed = Extensions::GetScoutingSeed(player);
    const auto bar = [&](std::string title, int value) {
        ProspectSkillBar shown{true, std::move(title), accuracy < kFullyScouted, value, value,
                               value};
        // Below full accuracy low and high become the bounds while value still holds the true
        // rating, so a screen must test isRange before it shows value.
        if (shown.isRange) {
            std::tie(shown.low, shown.high) =
                Extensions::GetRatingRangeNumbers(value, accuracy, seed);
        }
        return shown;
    };
    std::vector<ProspectSkillBar> bars(kSkillBars);
    bars[0] = bar("Overall", player.GetRating());
    const auto& skills = player.GetSkills();
    // Skill 0 is left out. With 12 skills, bars 1 to 11 are filled and bars 12 to 17 keep shown as
    // false.
    for (size_t k = 1; k < bars.size(); ++k) {
        if (k < skills.size()) {
            bars[k] =
                bar(SkillBarState::SkillTitle(skills[k].GetSkill()), skills[k].GetRatingForSkill());
        }
    }
    return bars;
}

void DraftPlayerModel::SetDetails(const PlayerPtr& player) {
    // A null prospect leaves the previous one on the screen and raises nothing.
    if (!player) {
        return;
    }
    _player = player;
    const float scoutBonus = Extensions::GetScoutBonus(_context.Staff());
    const float accuracy = player->GetScoutingPercentage(scoutBonus);
    // Rating and potential share this accuracy and seed, and MakeSkillBars derives the same pair,
    // so the rating text and the overall bar are built from equal inputs.
    const int seed = Extensions::GetScoutingSeed(*player);
    _portrait = player->GetPlayerPortrait();
    _playerName = player->GetFullName();
    _age = std::to_string(player->GetAge());
    _rating = Extensions::GetRatingRange(player->GetRating(), accuracy, seed);
    _scoutingPercentage = DraftPlayerActions::GetScoutingPercentageText(_context, *player);
    _potential =
        Extensions::GetPotentialRange(static_cast<int>(player->GetPotential()), accuracy, seed);
    _height = HeightText(*player);
    _position = player->GetPosition();
    _skillBars = MakeSkillBars(*player, scoutBonus);
    OnChanged.Raise();
}

bool DraftPlayerModel::IsScoutEnabled() const {
    return _player && DraftPlayerActions::IsScoutButtonEnabled(_context, *_player);
}

std::string DraftPlayerModel::ScoutLabel() const {
    return DraftPlayerActions::GetScoutButtonLabel(_context);
}

bool DraftPlayerModel::IsDraftEnabled() const {
    return _player && DraftPlayerActions::IsDraftButtonEnabled(_context);
}

void DraftPlayerModel::PressScout() {
    switch (DraftPlayerActions::PressScoutButton(_context, _player)) {
        case DraftPlayerActions::ScoutResult::Scouted:
            SetDetails(_player);
            return;
        case DraftPlayerActions::ScoutResult::StoreOpened:
            ExplainShortBalance(_context, _hasScreen, DraftPlayerActions::GetScoutCost(_context),
                                "scout this prospect");
            return;
        case DraftPlayerActions::ScoutResult::Unavailable:
            return;
    }
}

void DraftPlayerModel::PressDraft() {
    DraftPlayerActions::PressDraftButton(_context, _player);
}

}  // namespace cw
