/*
 * Turns what the save manager reports about a save file into the texts of one card.
 * DescribeSaveSlot builds the card, and DescribeAutosave starts from that same card and rewords
 * it, so a change to the first also reaches the second. The preview's fields are optional: each is
 * tested before it is read, and the details line shrinks to what is known.
 */
#include "ui/SaveSlotModel.h"

#include <fmt/format.h>

#include <optional>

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
    // The full header needs all five values: season 0, week 12, 8 wins and 4 losses give "Season 1
    // ·  Week 12  ·  8-4". If one is missing, the shorter line below is built, and it leaves the
    // record out even when wins and losses are known.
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

// The slot number a player reads ("Slot 2") of a slot file named "..._1".
std::optional<int> SlotNumber(const std::string& fileName) {
    const size_t underscore = fileName.rfind('_');
    // One to three characters must follow the last underscore. The difference counts the
    // underscore too, so "_999" gives 4 and passes; the limit also keeps the sum below far from
    // overflowing.
    if (underscore == std::string::npos || underscore + 1 == fileName.size() ||
        fileName.size() - underscore > 4) {
        return std::nullopt;
    }
    int slot = 0;
    for (size_t i = underscore + 1; i < fileName.size(); ++i) {
        if (fileName[i] < '0' || fileName[i] > '9') {
            return std::nullopt;
        }
        slot = slot * 10 + (fileName[i] - '0');
    }
    return slot + 1;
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
        // A used slot can come without a team. Whether any details were found then decides between
        // the two general titles.
        card.title = card.details.empty() ? kUnknownTitle : kUnnamedTitle;
        card.replacedName = "the saved game";
    }
    return card;
}

SaveSlotCard DescribeAutosave(GameContext& context, const std::string& autosavePath) {
    SaveSlotCard card = DescribeSaveSlot(context, autosavePath);
    if (!card.Used()) {
        card.title = "No autosave yet";
        card.hint = "Written at each new season, playoffs and off-season";
        return card;
    }
    // The slot is described a second time because the card does not carry the preview, whose
    // origin names the slot file.
    const SaveSlotDetails slot = context.LocalSaves().DescribeSlot(autosavePath);
    const std::optional<int> number =
        slot.preview.origin ? SlotNumber(*slot.preview.origin) : std::nullopt;
    card.hint = number ? fmt::format("Continue from here; your saves go to Slot {0}", *number)
                       : std::string("Continue from here");
    card.replacedName.clear();
    return card;
}

}  // namespace cw
