#include "ui/SaveSlotModel.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "model/Team.h"
#include "persistence/LocalSaveManager.h"
#include "ui/SeasonHeader.h"

namespace cw {

namespace {

constexpr const char* kEmptyTitle = "Empty slot";
constexpr const char* kUnknownTitle = "Saved game, details unavailable";
constexpr const char* kUnnamedTitle = "Saved game";

std::string StageText(SeasonStage stage, int week) {
    switch (stage) {
        case SeasonStage::RegularSeason:
            return fmt::format("Week {0}", week);
        case SeasonStage::Playoffs:
            return "Playoffs";
        case SeasonStage::OffSeason:
            return "Off-season";
    }
    return {};
}

// The whole line when everything is known, else what is.
std::string DetailsText(const SavePreview& preview) {
    if (preview.stage && preview.season && preview.week && preview.wins && preview.losses) {
        return SeasonHeaderText(*preview.stage, *preview.season, *preview.week, *preview.wins,
                                *preview.losses);
    }
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += text.empty() ? part : "  ·  " + part;
    };
    if (preview.season) {
        add(fmt::format("Season {0}", *preview.season + 1));
    }
    if (preview.stage) {
        add(StageText(*preview.stage, preview.week.value_or(0)));
    }
    return text;
}

}  // namespace

SaveSlotCard DescribeSaveSlot(GameContext& context, const std::string& saveFilePath) {
    SaveSlotCard card;
    const SaveSlotDetails slot = context.LocalSaves().DescribeSlot(saveFilePath);
    if (!slot.used) {
        card.title = kEmptyTitle;
        card.hint = "Start a new game";
        return card;
    }
    card.state = SaveSlotCard::State::Used;
    card.hint = "Continue this game";
    card.details = DetailsText(slot.preview);
    if (slot.team) {
        card.title = slot.team->GetTeamName();
        card.logo = slot.team->GetTeamLogo();
        card.replacedName = "the saved game with " + card.title;
    } else {
        card.title = card.details.empty() ? kUnknownTitle : kUnnamedTitle;
        card.replacedName = "the saved game";
    }
    return card;
}

}  // namespace cw
